// Writes every change of a window's place, size and mapping as the X server reports it, one line
// each, flushed at once, so a test can wait for a state that lasts a single tick without the
// risk of a poll looking away at that moment:
//   <ms> at X Y W H     the window's inside on the screen (as xwininfo's absolute upper-left)
//   <ms> map | unmap
// <ms> is the wall clock in milliseconds when the event was read (as `date +%s%3N`). The first
// two lines tell the state once the watch is on; the tool ends when the window is destroyed.
//   e2e_xwatch WINDOW-ID (decimal or 0x hexadecimal)
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Link {
    xcb_window_t window = XCB_WINDOW_NONE;
    int x = 0; // the outer corner in the parent, as ConfigureNotify tells it
    int y = 0;
    int border = 0;
};

long long NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

class Watch
{
public:
    Watch(xcb_connection_t *c, xcb_window_t window) : c_(c), window_(window) {}

    // The window and every ancestor below the root, each watched for its own moves; an
    // ancestor's move (the window manager's frame) moves the window on the screen.
    bool Follow()
    {
        chain_.clear();
        xcb_window_t w = window_;
        for (;;) {
            const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, &mask);
            xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
            xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr);
            if (!geometry || !tree) {
                std::free(geometry);
                std::free(tree);
                return false;
            }
            chain_.push_back({w, geometry->x, geometry->y, geometry->border_width});
            if (w == window_) {
                width_ = geometry->width;
                height_ = geometry->height;
            }
            const xcb_window_t parent = tree->parent;
            const xcb_window_t root = tree->root;
            std::free(geometry);
            std::free(tree);
            if (parent == root || parent == XCB_WINDOW_NONE)
                return true;
            w = parent;
        }
    }

    void Configured(const xcb_configure_notify_event_t &e)
    {
        // The window manager's synthetic copies give root coordinates of the window alone; the
        // real events of the chain say the same and more.
        if (e.response_type & 0x80)
            return;
        for (Link &link : chain_) {
            if (link.window != e.window)
                continue;
            link.x = e.x;
            link.y = e.y;
            link.border = e.border_width;
            if (e.window == window_) {
                width_ = e.width;
                height_ = e.height;
            }
            Tell();
        }
    }

    // Writes the place when it differs from the last one written.
    void Tell(bool always = false)
    {
        int x = 0;
        int y = 0;
        for (const Link &link : chain_) {
            x += link.x + link.border;
            y += link.y + link.border;
        }
        if (!always && x == x_ && y == y_ && width_ == toldWidth_ && height_ == toldHeight_)
            return;
        x_ = x;
        y_ = y;
        toldWidth_ = width_;
        toldHeight_ = height_;
        std::printf("%lld at %d %d %d %d\n", NowMs(), x, y, width_, height_);
        std::fflush(stdout);
    }

    xcb_window_t Window() const { return window_; }

private:
    xcb_connection_t *c_;
    xcb_window_t window_;
    std::vector<Link> chain_;
    int width_ = 0;
    int height_ = 0;
    int x_ = 0;
    int y_ = 0;
    int toldWidth_ = -1;
    int toldHeight_ = -1;
};

void TellMapped(bool mapped)
{
    std::printf("%lld %s\n", NowMs(), mapped ? "map" : "unmap");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW-ID\n", argv[0]);
        return 2;
    }
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "e2e_xwatch: cannot connect to the X server\n");
        return 1;
    }
    Watch watch(c, xcb_window_t(std::strtoul(argv[1], nullptr, 0)));
    if (!watch.Follow()) {
        std::fprintf(stderr, "e2e_xwatch: no window %s\n", argv[1]);
        return 1;
    }
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, watch.Window()), nullptr);
    const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    watch.Tell(true);
    TellMapped(mapped);

    while (xcb_generic_event_t *event = xcb_wait_for_event(c)) {
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CONFIGURE_NOTIFY) {
            watch.Configured(*reinterpret_cast<xcb_configure_notify_event_t *>(event));
        }
        else if (type == XCB_MAP_NOTIFY) {
            if (reinterpret_cast<xcb_map_notify_event_t *>(event)->window == watch.Window())
                TellMapped(true);
        }
        else if (type == XCB_UNMAP_NOTIFY) {
            if (reinterpret_cast<xcb_unmap_notify_event_t *>(event)->window == watch.Window())
                TellMapped(false);
        }
        else if (type == XCB_REPARENT_NOTIFY) {
            if (reinterpret_cast<xcb_reparent_notify_event_t *>(event)->window == watch.Window() &&
                watch.Follow())
                watch.Tell();
        }
        else if (type == XCB_DESTROY_NOTIFY) {
            if (reinterpret_cast<xcb_destroy_notify_event_t *>(event)->window == watch.Window()) {
                std::free(event);
                break;
            }
        }
        std::free(event);
    }
    xcb_disconnect(c);
    return 0;
}
