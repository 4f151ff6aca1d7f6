// The taskbar state of a window, told to the X11 window manager through xcb: the only place
// that speaks X11 directly.

#include "platform/os/WindowTraits.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <QByteArray>
#include <QHash>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace Platform {

namespace {

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// An atom stands for its name as long as the server runs: each name is asked for once in the
// program's life, and the names one step needs are asked for together, in one round trip.
template <size_t N>
std::array<xcb_atom_t, N> internAtoms(xcb_connection_t *c, const char *const (&names)[N])
{
    static QHash<QByteArray, xcb_atom_t> known;
    std::array<xcb_atom_t, N> atoms{};
    std::array<std::optional<xcb_intern_atom_cookie_t>, N> asked;
    for (size_t i = 0; i < N; ++i) {
        const auto it = known.constFind(QByteArray(names[i]));
        if (it != known.constEnd())
            atoms[i] = *it;
        else
            asked[i] = xcb_intern_atom(c, 0, uint16_t(strlen(names[i])), names[i]);
    }
    for (size_t i = 0; i < N; ++i) {
        if (!asked[i])
            continue;
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
            xcb_intern_atom_reply(c, *asked[i], nullptr), &free);
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        if (reply)
            known.insert(QByteArray(names[i]), atoms[i]);
    }
    return atoms;
}

xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    const char *const names[] = {name};
    return internAtoms(c, names)[0];
}

// _NET_WM_STATE and the two skip states, in that order.
std::array<xcb_atom_t, 3> skipStateAtoms(xcb_connection_t *c)
{
    static const char *const names[] = {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR",
                                        "_NET_WM_STATE_SKIP_PAGER"};
    return internAtoms(c, names);
}

// Adds `wanted` to the window's _NET_WM_STATE property, keeping the atoms already there.
void addStatesToProperty(xcb_connection_t *c, xcb_window_t id, xcb_atom_t state,
                         const xcb_atom_t (&wanted)[2])
{
    const auto cookie = xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &free);
    QList<xcb_atom_t> atoms;
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        for (uint32_t i = 0; i < reply->value_len; ++i)
            atoms.append(data[i]);
    }
    for (xcb_atom_t atom : wanted)
        if (atom != XCB_ATOM_NONE && !atoms.contains(atom))
            atoms.append(atom);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        uint32_t(atoms.size()), atoms.constData());
    xcb_flush(c);
}

// Asks the window manager to add (1) or remove (0) the skip states of a mapped window (EWMH
// client message).
void sendSkipStates(xcb_connection_t *c, xcb_window_t id, uint32_t action)
{
    const auto atoms = skipStateAtoms(c);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = atoms[0];
    event.data.data32[0] = action;
    event.data.data32[1] = atoms[1];
    event.data.data32[2] = atoms[2];
    event.data.data32[3] = 1;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

} // namespace

bool LeftButtonHeld()
{
    xcb_connection_t *c = x11Connection();
    if (!c)
        return QGuiApplication::mouseButtons() & Qt::LeftButton;
    const xcb_screen_t *root = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    std::unique_ptr<xcb_query_pointer_reply_t, decltype(&free)> reply(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, root->root), nullptr), &free);
    return reply && (reply->mask & XCB_BUTTON_MASK_1);
}

void KeepOffTaskbar(QWidget *window)
{
    xcb_connection_t *c = x11Connection();
    if (!c)
        return; // offscreen or Wayland: nothing to tell a taskbar
    window->winId();
    const auto id = xcb_window_t(window->windowHandle()->winId());

    if (window->windowHandle()->isVisible()) {
        sendSkipStates(c, id, 1);
        return;
    }

    // An unmapped window carries the state in its property.
    const auto atoms = skipStateAtoms(c);
    addStatesToProperty(c, id, atoms[0], {atoms[1], atoms[2]});
}

void ShowOnTaskbar(QWidget *window)
{
    xcb_connection_t *c = x11Connection();
    if (!c || !window->windowHandle())
        return;
    sendSkipStates(c, xcb_window_t(window->windowHandle()->winId()), 0);
}

std::optional<QPoint> NativeWindowPos(const QWidget *window)
{
    xcb_connection_t *c = x11Connection();
    const QWindow *handle = window->windowHandle();
    if (!c || !handle || !handle->handle())
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto cookie = xcb_translate_coordinates(c, xcb_window_t(handle->winId()), root, 0, 0);
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&free)> reply(
        xcb_translate_coordinates_reply(c, cookie, nullptr), &free);
    if (!reply)
        return std::nullopt;
    return QPoint(reply->dst_x, reply->dst_y);
}

void AllowPlacesBeyondEdges(QWidget *window)
{
    xcb_connection_t *c = x11Connection();
    if (!c)
        return;
    window->winId();
    const auto id = xcb_window_t(window->windowHandle()->winId());
    // left, right, top, bottom, then the start and end of each edge's range; a range whose
    // start lies after its end covers nothing.
    const uint32_t strut[12] = {0, 1, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, internAtom(c, "_NET_WM_STRUT_PARTIAL"),
                        XCB_ATOM_CARDINAL, 32, 12, strut);
    xcb_flush(c);
}

void ShowKeptOffTaskbar(QWidget *window, const std::function<void()> &show)
{
    xcb_connection_t *c = x11Connection();
    if (!c || window->isVisible()) {
        show();
        return;
    }
    const auto atoms = skipStateAtoms(c);
    // Qt 6.4 writes _NET_WM_STATE afresh as it maps the window; a taskbar that sees the
    // window without the skip state gives it a button and keeps it. With the server held,
    // the window manager reads the state only after it has gone back on.
    xcb_grab_server(c);
    xcb_flush(c);
    show();
    // The id only now: a change of the stay-on-top flag makes Qt create the window anew here.
    const auto id = xcb_window_t(window->windowHandle()->winId());
    addStatesToProperty(c, id, atoms[0], {atoms[1], atoms[2]});
    xcb_ungrab_server(c);
    xcb_flush(c);
}

} // namespace Platform
