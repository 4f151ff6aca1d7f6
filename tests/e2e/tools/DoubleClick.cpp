// A double-click at a point of the screen, as the X server sees a quick one: the pointer moves
// there, then press, release, press, release of the button go out in one flush (XTest), so the
// server stamps them within a millisecond or two of each other however busy the machine is.
// xdotool sleeps between them, and a loaded machine can stretch such a sleep past the
// double-click time, when every program rightly sees two single clicks.
//   e2e_double_click X Y [BUTTON]   (BUTTON 1 unless given)
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s X Y [BUTTON]\n", argv[0]);
        return 2;
    }
    const auto x = std::int16_t(std::strtol(argv[1], nullptr, 10));
    const auto y = std::int16_t(std::strtol(argv[2], nullptr, 10));
    const auto button = std::uint8_t(argc == 4 ? std::strtoul(argv[3], nullptr, 10) : 1);
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return 1;
    const xcb_window_t root = screens.data->root;
    const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(c, &xcb_test_id);
    if (!xtest || !xtest->present) {
        std::fprintf(stderr, "%s: the X server has no XTEST extension\n", argv[0]);
        return 1;
    }

    // A time of 0: each event comes straight after the one before it.
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, 0, root, x, y, 0);
    for (int click = 0; click < 2; ++click) {
        xcb_test_fake_input(c, XCB_BUTTON_PRESS, button, 0, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c, XCB_BUTTON_RELEASE, button, 0, XCB_NONE, 0, 0, 0);
    }
    // A round trip: the server has taken all five events when the answer comes.
    xcb_get_input_focus_reply_t *reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const bool ok = reply != nullptr && !xcb_connection_has_error(c);
    std::free(reply);
    xcb_disconnect(c);
    return ok ? 0 : 1;
}
