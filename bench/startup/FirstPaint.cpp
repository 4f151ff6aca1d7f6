#include "FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace StartupBench {
namespace {

long long NowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Taken when the program's static initialisation runs: the fallback start when the runner
// gave no start time (then the dynamic loading before main is not counted).
const long long kLoadedUs = NowUs();

long long StartUs()
{
    const char *t0 = std::getenv("VORNEX_BENCH_T0_US");
    return t0 && *t0 ? std::atoll(t0) : kLoadedUs;
}

class FirstPaintWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && !m_seen && widget && widget->isWindow()
            && (m_window.isEmpty() || widget->objectName() == m_window)) {
            m_seen = true;
            // The paint event arrives before the window and its children draw; a zero timer
            // runs once the whole backing store has been painted and flushed to the server.
            QTimer::singleShot(0, this, [] {
                std::printf("first_paint_us=%lld\n", NowUs() - StartUs());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
    // The window to wait for, by object name: a tray icon's little window may paint first.
    const QString m_window = qEnvironmentVariable("VORNEX_BENCH_WINDOW");
};

} // namespace

void WatchFirstPaint()
{
    // The idle benchmark keeps the window: no stop watch then.
    if (qEnvironmentVariableIsSet("VORNEX_BENCH_STAY"))
        return;
    QCoreApplication::instance()->installEventFilter(new FirstPaintWatch(QCoreApplication::instance()));
}

} // namespace StartupBench
