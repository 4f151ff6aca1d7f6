// The launcher's own program entry, unchanged, with the stop watch hooked into the making of
// its application object: it quits at the first paint of the launcher's window.
#include "FirstPaint.h"
#include "ProgramEntry.h"

#include <QCoreApplication>

static void WatchFirstPaint()
{
    StartupBench::WatchFirstPaint();
}
Q_COREAPP_STARTUP_FUNCTION(WatchFirstPaint)

int main(int argc, char **argv)
{
    return Tarnelo::RunProgram(argc, argv);
}
