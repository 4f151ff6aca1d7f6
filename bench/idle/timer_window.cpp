// The floor of the docking idle benchmark: a bare Qt Widgets window of the launcher's size
// with one 100 ms timer whose tick does nothing, left open.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(174, 639);
    window.setObjectName(QStringLiteral("timer"));
    window.setWindowTitle(QStringLiteral("timer"));
    QTimer timer;
    timer.setInterval(100);
    QObject::connect(&timer, &QTimer::timeout, &window, [] {});
    timer.start();
    window.show();
    return app.exec();
}
