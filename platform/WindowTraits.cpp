/*
 * Window behaviour for top-level widgets under X11 through xcb, plus screen geometry and edge
 * snapping. Stay-on-top goes through the QWindow's flags, and the widget's own record is kept in
 * step. The taskbar and pager skip states go into _NET_WM_STATE. A mapped window asks the window
 * manager with an EWMH client message. An unmapped window gets the property written directly, or
 * written while the server is grabbed during show(). The snapping filter picks the work area
 * nearest the window and pulls its edges onto that area's edges on each plain move.
 */
#include "WindowTraits.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace Platform {

namespace {

// Null when there is no application or the platform is not X11, since nativeInterface then gives
// no X11 interface; callers treat null as "skip the X11 work".
xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// only_if_exists is 0, so the server creates the atom if it is new. This blocks on the reply. A
// failed request gives XCB_ATOM_NONE, and the reply that xcb allocates is released with free.
xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    const auto cookie = xcb_intern_atom(c, 0, uint16_t(strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Adds `wanted` to the window's _NET_WM_STATE property, keeping the atoms already there.
void addStatesToProperty(xcb_connection_t *c, xcb_window_t id, xcb_atom_t state,
                         const xcb_atom_t (&wanted)[2])
{
    // Reads at most 1024 32-bit items from offset 0 without deleting the property.
    const auto cookie = xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &free);
    QList<xcb_atom_t> atoms;
    // Only a 32-bit ATOM property is kept. Example: existing {ABOVE} with wanted {SKIP_TASKBAR,
    // SKIP_PAGER} writes {ABOVE, SKIP_TASKBAR, SKIP_PAGER}, and a second call writes the same
    // three.
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        for (uint32_t i = 0; i < reply->value_len; ++i)
            atoms.append(data[i]);
    }
    // An atom that failed to intern (NONE) is skipped, and duplicates are not added twice.
    for (xcb_atom_t atom : wanted)
        if (atom != XCB_ATOM_NONE && !atoms.contains(atom))
            atoms.append(atom);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        uint32_t(atoms.size()), atoms.constData());
    // Flushes so the change reaches the server now rather than at Qt's next flush.
    xcb_flush(c);
}

} // namespace

void SetStayOnTop(QWidget *window, bool onTop)
{
    // QWidget::setWindowFlag would re-create the native window (losing its place and shape);
    // changing the QWindow's flags keeps it and only toggles _NET_WM_STATE_ABOVE.
    window->winId();
    // The winId() call above creates the native window, so windowHandle() is non-null here.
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
    // Before a native window exists, the widget's own flags answer instead.
    const Qt::WindowFlags flags = handle ? handle->flags() : window->windowFlags();
    return flags.testFlag(Qt::WindowStaysOnTopHint);
}

void KeepOffTaskbar(QWidget *window)
{
    xcb_connection_t *c = x11Connection();
    if (!c)
        return; // offscreen or Wayland: nothing to tell a taskbar
    window->winId();
    // Read after winId() so the id refers to an existing native window.
    const auto id = xcb_window_t(window->windowHandle()->winId());
    const xcb_atom_t state = internAtom(c, "_NET_WM_STATE");
    const xcb_atom_t wanted[] = {internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 internAtom(c, "_NET_WM_STATE_SKIP_PAGER")};

    if (window->windowHandle()->isVisible()) {
        // A mapped window asks the window manager (EWMH client message, action "add").
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_client_message_event_t event = {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = state;
        // Under EWMH, 1 in the first slot means "add" the two atoms that follow; the 1 in the
        // fourth slot marks a normal application as the source.
        event.data.data32[0] = 1;
        event.data.data32[1] = wanted[0];
        event.data.data32[2] = wanted[1];
        event.data.data32[3] = 1;
        xcb_send_event(c, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
        xcb_flush(c);
        return;
    }

    // An unmapped window carries the state in its property.
    addStatesToProperty(c, id, state, wanted);
}

void ShowKeptOffTaskbar(QWidget *window, const std::function<void()> &show)
{
    xcb_connection_t *c = x11Connection();
    // Without X11, or when the window is already shown, there is no mapping to race, so it only
    // calls show().
    if (!c || window->isVisible()) {
        show();
        return;
    }
    const xcb_atom_t state = internAtom(c, "_NET_WM_STATE");
    const xcb_atom_t wanted[] = {internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 internAtom(c, "_NET_WM_STATE_SKIP_PAGER")};
    // Qt 6.4 writes _NET_WM_STATE afresh as it maps the window; a taskbar that sees the
    // window without the skip state gives it a button and keeps it. With the server held,
    // the window manager reads the state only after it has gone back on.
    xcb_grab_server(c);
    // Flushes so the grab is in effect at the server before show() sends the map request.
    xcb_flush(c);
    show();
    // The id only now: a change of the stay-on-top flag makes Qt create the window anew here.
    const auto id = xcb_window_t(window->windowHandle()->winId());
    addStatesToProperty(c, id, state, wanted);
    // The property is already written when the grab is released, so the window manager first sees
    // the window with the skip states.
    xcb_ungrab_server(c);
    xcb_flush(c);
}

QRect PrimaryScreenRect()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // An empty rect when there is no primary screen.
    return screen ? screen->geometry() : QRect();
}

// A screen containing the window's centre wins at once. Otherwise the screen at the smallest
// squared distance wins, and ties keep the earlier one. Example: centre (2000,100) against a
// screen at 0..1919 × 0..1079 gives dx 81, dy 0, d 6561. qint64 keeps the squares from
// overflowing.
QRect WorkAreaNear(const QRect &window)
{
    const QScreen *best = QGuiApplication::primaryScreen();
    qint64 bestDistance = -1;
    const QPoint centre = window.center();
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        if (g.contains(centre))
            return screen->availableGeometry();
        const qint64 dx = centre.x() < g.left() ? g.left() - centre.x()
                          : centre.x() > g.right() ? centre.x() - g.right() : 0;
        const qint64 dy = centre.y() < g.top() ? g.top() - centre.y()
                          : centre.y() > g.bottom() ? centre.y() - g.bottom() : 0;
        const qint64 d = dx * dx + dy * dy;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = screen;
        }
    }
    return best ? best->availableGeometry() : QRect();
}

// A top-left of exactly (0,0) is returned unchanged. The right and bottom tests run last, so they
// win for a window near both edges. Example: work area (0,0,1920,1040), size 300×200, distance 10,
// pos (5,835) gives left 0, and 835+200−1040 = −5, so top becomes 840.
QPoint SnapToWorkArea(const QPoint &topLeft, const QSize &size, const QRect &workArea, int distance)
{
    if (topLeft == QPoint(0, 0))
        return topLeft;
    int left = topLeft.x();
    int top = topLeft.y();
    const int areaRight = workArea.x() + workArea.width();
    const int areaBottom = workArea.y() + workArea.height();
    if (std::abs(left - workArea.x()) < distance)
        left = workArea.x();
    if (std::abs(top - workArea.y()) < distance)
        top = workArea.y();
    if (std::abs(left + size.width() - areaRight) < distance)
        left = areaRight - size.width();
    if (std::abs(top + size.height() - areaBottom) < distance)
        top = areaBottom - size.height();
    return QPoint(left, top);
}

namespace {

class ScreenSnapFilter : public QObject
{
public:
    // Parented to the window, so the filter is deleted with it.
    ScreenSnapFilter(QWidget *window, int distance) : QObject(window), m_window(window), m_distance(distance) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // m_snapping stops the filter's own move() from being snapped again.
        if (watched == m_window && event->type() == QEvent::Move && !m_snapping) {
            const QSize size = m_window->size();
            // Only a move with an unchanged size, or the first move seen, is snapped; a move that
            // comes with a size change is left where it is.
            if (size == m_lastSize || !m_lastSize.isValid()) {
                const QPoint pos = m_window->pos();
                const QPoint snapped = SnapToWorkArea(pos, size, WorkAreaNear(QRect(pos, size)), m_distance);
                if (snapped != pos) {
                    m_snapping = true;
                    m_window->move(snapped);
                    m_snapping = false;
                }
            }
            m_lastSize = size;
        } else if (watched == m_window && event->type() == QEvent::Resize) {
            m_lastSize = m_window->size();
        }
        // Never consumes the event; the window still gets every move and resize.
        return false;
    }

private:
    QPointer<QWidget> m_window;
    int m_distance;
    QSize m_lastSize;
    bool m_snapping = false;
};

} // namespace

void InstallScreenSnap(QWidget *window, int distance)
{
    // The filter is owned by the window, and nothing removes it.
    window->installEventFilter(new ScreenSnapFilter(window, distance));
}

} // namespace Platform
