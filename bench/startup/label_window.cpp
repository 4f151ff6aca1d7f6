// The second floor of the start-up benchmark: a window of the launcher's size showing one line
// of Chinese text in "宋体", substituted as the launcher substitutes it, that quits at its
// first paint. Any window that shows text pays fontconfig and the font database; this one pays
// them as the launcher does. Built with VORNEX_LABEL_TRAY it also puts an icon in the
// notification area first, as the launcher does before its window shows: the third floor.
#include "FirstPaint.h"

#include "platform/controls/Application.h"
#include "platform/controls/ClassicFont.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

static void WatchFirstPaint()
{
    StartupBench::WatchFirstPaint();
}
Q_COREAPP_STARTUP_FUNCTION(WatchFirstPaint)

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Platform::InstallFontSubstitutions();
    QWidget window;
    window.resize(174, 639);
    window.setObjectName(QStringLiteral("label"));
    window.setWindowTitle(QStringLiteral("label"));
    QLabel label(QStringLiteral("常用软件"), &window);
    label.setFont(Platform::ClassicFont());
    label.move(8, 8);
#ifdef VORNEX_LABEL_TRAY
    QPixmap picture(32, 32);
    picture.fill(Qt::darkBlue);
    QSystemTrayIcon tray{QIcon(picture)};
    tray.show();
#endif
    window.show();
    return app.exec();
}
