/*
 * Window placement helpers over Qt: they switch and read the stay-on-top flag on the native
 * QWindow, and pick screen rectangles for positioning.
 */
#include "platform/os/WindowTraits.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace Platform {

void SetStayOnTop(QWidget *window, bool onTop)
{
    // QWidget::setWindowFlag would re-create the native window (losing its place and shape);
    // changing the QWindow's flags keeps it and only toggles _NET_WM_STATE_ABOVE.
    window->winId();
    QWindow *handle = window->windowHandle();
    Qt::WindowFlags flags = handle->flags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    handle->setFlags(flags);
    // Keep the widget's own record in step without re-creating anything.
    window->overrideWindowFlags(flags);
}

bool IsStayOnTop(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    // Before a native window exists, the widget's own flags are the answer.
    const Qt::WindowFlags flags = handle ? handle->flags() : window->windowFlags();
    return flags.testFlag(Qt::WindowStaysOnTopHint);
}

QRect PrimaryScreenRect()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

QRect WorkAreaNear(const QRect &window)
{
    // The primary screen is kept when there are no screens to compare; with no screen at all the
    // result is an empty rectangle.
    const QScreen *best = QGuiApplication::primaryScreen();
    qint64 bestDistance = -1;
    const QPoint centre = window.center();
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        if (g.contains(centre))
            return screen->availableGeometry();
        // dx and dy measure from the centre to the screen's edges and are 0 on an axis the centre
        // lies within; the squared sum is kept in qint64 so it cannot overflow int.
        const qint64 dx = centre.x() < g.left() ? g.left() - centre.x()
                          : centre.x() > g.right() ? centre.x() - g.right() : 0;
        const qint64 dy = centre.y() < g.top() ? g.top() - centre.y()
                          : centre.y() > g.bottom() ? centre.y() - g.bottom() : 0;
        const qint64 d = dx * dx + dy * dy;
        // Because the test is strictly less, a tie keeps the screen that comes first in screens().
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = screen;
        }
    }
    return best ? best->availableGeometry() : QRect();
}

} // namespace Platform
