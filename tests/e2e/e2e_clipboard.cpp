// Prints the text of the X clipboard and ends: the tests read a message box's text this way,
// after Ctrl+C made the box copy it (no clipboard tool is part of the test dependencies).
#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Asked from inside the event loop, so the selection request is answered normally.
    QTimer::singleShot(0, &app, [&app] {
        const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        app.exit(text.isEmpty() ? 1 : 0);
    });
    return app.exec();
}
