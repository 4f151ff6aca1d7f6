#include "platform/controls/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace Platform {

namespace {

bool IsUserInput(const QEvent *event)
{
    if (event->isInputEvent()) // pointer, key, wheel, touch, tablet, hover, context menu
        return true;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}

// Watches the window for its first paint. Every application-wide filter sees that paint first
// (a filter on the application runs before the receiver's own), so whatever those schedule
// for right after the paint comes before this work.
class FirstPaintHook : public QObject
{
public:
    FirstPaintHook(QWidget *window, std::function<void()> work)
        : QObject(window), m_window(window), m_work(std::move(work)), m_inputGuard(this)
    {
        window->installEventFilter(this);
        QCoreApplication::instance()->installEventFilter(&m_inputGuard);
    }
    ~FirstPaintHook() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(&m_inputGuard);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_done && !m_scheduled && watched == m_window && event->type() == QEvent::Paint) {
            // The paint event comes before the window and its children draw; a zero timer
            // runs once the backing store has been painted and flushed to the server.
            m_scheduled = true;
            QTimer::singleShot(0, this, [this] { Run(); });
        }
        return false;
    }

private:
    // Runs the work before any input event reaches its receiver.
    class InputGuard : public QObject
    {
    public:
        explicit InputGuard(FirstPaintHook *hook) : m_hook(hook) {}

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (IsUserInput(event))
                m_hook->Run();
            return false;
        }

    private:
        FirstPaintHook *m_hook;
    };

    void Run()
    {
        if (m_done)
            return;
        m_done = true;
        QCoreApplication::instance()->removeEventFilter(&m_inputGuard);
        if (m_window)
            m_window->removeEventFilter(this);
        const std::function<void()> work = std::move(m_work);
        deleteLater();
        work();
    }

    QPointer<QWidget> m_window;
    std::function<void()> m_work;
    InputGuard m_inputGuard;
    bool m_scheduled = false;
    bool m_done = false;
};

} // namespace

void AfterFirstPaint(QWidget *window, std::function<void()> work)
{
    new FirstPaintHook(window, std::move(work));
}

} // namespace Platform
