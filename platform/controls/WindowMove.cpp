#include "platform/controls/WindowMove.h"

#include "platform/os/WindowTraits.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace Platform {

namespace {

// Our own drag: every move of the held pointer moves the window by the pointer's travel.
class PointerFollower : public QObject
{
public:
    PointerFollower(QWidget *window, const QPoint &pointer)
        : m_window(window), m_pointer(pointer), m_origin(window->pos())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_window || !(mouse->buttons() & Qt::LeftButton)) {
            deleteLater();
            QCoreApplication::instance()->removeEventFilter(this);
            return false;
        }
        const QPoint travel = mouse->globalPosition().toPoint() - m_pointer;
        if (m_window->pos() != m_origin + travel)
            m_window->move(m_origin + travel);
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QPoint m_pointer;
    QPoint m_origin;
};

QPointer<PointerFollower> g_follower;

} // namespace

bool FollowingPointer()
{
    return !g_follower.isNull();
}

void StartWindowMove(QWidget *window, const QPoint &pointer)
{
    // Qt's state can only be stale the other way (a release it never saw), so the server is
    // asked only when Qt believes the button is held.
    if (!window || FollowingPointer() || !(QGuiApplication::mouseButtons() & Qt::LeftButton)
        || !LeftButtonHeld())
        return;
    QWindow *handle = window->windowHandle();
    // startSystemMove returns false where no window manager takes the move (offscreen, a
    // bare X server).
    if (handle && handle->startSystemMove())
        return;
    g_follower = new PointerFollower(window, pointer);
}

} // namespace Platform
