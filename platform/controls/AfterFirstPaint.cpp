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

class FirstPaintHook : public QObject
{
public:
    FirstPaintHook(QWidget *window, std::function<void()> work)
        : QObject(window), m_window(window), m_work(std::move(work))
    {
        window->installEventFilter(this);
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FirstPaintHook() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_done)
            return false;
        if (watched == m_window && event->type() == QEvent::Paint && !m_scheduled) {
            // The paint event comes before the window and its children draw; a zero timer
            // runs once the backing store has been painted and flushed to the server.
            m_scheduled = true;
            QTimer::singleShot(0, this, [this] { Run(); });
        } else if (IsUserInput(event)) {
            Run();
        }
        return false;
    }

private:
    void Run()
    {
        if (m_done)
            return;
        m_done = true;
        QCoreApplication::instance()->removeEventFilter(this);
        if (m_window)
            m_window->removeEventFilter(this);
        const std::function<void()> work = std::move(m_work);
        deleteLater();
        work();
    }

    QPointer<QWidget> m_window;
    std::function<void()> m_work;
    bool m_scheduled = false;
    bool m_done = false;
};

} // namespace

void AfterFirstPaint(QWidget *window, std::function<void()> work)
{
    new FirstPaintHook(window, std::move(work));
}

} // namespace Platform
