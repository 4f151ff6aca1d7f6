// Tells which cursor the X server shows for the pointer, read through the XFixes extension:
//   cursor_probe              prints "<width>x<height> hot <x>,<y>"
//   cursor_probe <file.ani>   exits 0 when the shown cursor is one of the file's frames (size,
//                             hot spot and pixels), 1 when it is not, 2 when it cannot tell.

#include "platform/controls/CursorFile.h"

#include <QImage>
#include <QString>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool SameFrame(const XFixesCursorImage &shown, const Platform::CursorFrame &frame)
{
    // The server keeps cursor pixels premultiplied.
    const QImage expected = frame.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (shown.width != expected.width() || shown.height != expected.height()
        || shown.xhot != frame.hotSpot.x() || shown.yhot != frame.hotSpot.y())
        return false;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const unsigned long pixel = shown.pixels[y * shown.width + x];
            const QRgb want = expected.pixel(x, y);
            const int got[4] = {int((pixel >> 24) & 0xFF), int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF),
                                int(pixel & 0xFF)};
            const int wanted[4] = {qAlpha(want), qRed(want), qGreen(want), qBlue(want)};
            for (int c = 0; c < 4; ++c)
                if (std::abs(got[c] - wanted[c]) > 3)
                    return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cursor_probe: no display\n");
        return 2;
    }
    int eventBase = 0, errorBase = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "cursor_probe: the server has no XFixes\n");
        return 2;
    }
    XFixesCursorImage *shown = XFixesGetCursorImage(display);
    if (!shown) {
        std::fprintf(stderr, "cursor_probe: no cursor image\n");
        return 2;
    }
    std::printf("%dx%d hot %d,%d\n", shown->width, shown->height, shown->xhot, shown->yhot);
    int result = 0;
    if (argc > 1) {
        const auto cursor = Platform::ReadCursorFile(QString::fromLocal8Bit(argv[1]));
        if (!cursor) {
            std::fprintf(stderr, "cursor_probe: %s is no cursor\n", argv[1]);
            result = 2;
        } else {
            result = 1;
            for (size_t i = 0; i < cursor->frames.size(); ++i) {
                if (SameFrame(*shown, cursor->frames[i])) {
                    std::printf("frame %zu of %zu\n", i, cursor->frames.size());
                    result = 0;
                    break;
                }
            }
        }
    }
    XFree(shown);
    XCloseDisplay(display);
    return result;
}
