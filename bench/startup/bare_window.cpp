// The floor of the start-up benchmark: a bare Qt Widgets window of the launcher's size that
// quits at its first paint.
#include "FirstPaint.h"

#include <QApplication>
#include <QWidget>

static void WatchFirstPaint()
{
    StartupBench::WatchFirstPaint();
}
Q_COREAPP_STARTUP_FUNCTION(WatchFirstPaint)

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(174, 639);
    window.setObjectName(QStringLiteral("bare"));
    window.setWindowTitle(QStringLiteral("bare"));
    window.show();
    return app.exec();
}
