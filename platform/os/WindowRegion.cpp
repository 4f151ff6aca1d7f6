/*
 * Normalises GDI-style round-rectangle arguments and turns them into a QRegion built from
 * one-pixel scan-line rectangles.
 */
#include "platform/os/WindowRegion.h"

#include <algorithm>
#include <cmath>

namespace Platform {

RoundRectRegion CreateRoundRectRgn(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight)
{
    RoundRectRegion r;
    r.x1 = std::min(x1, x2);
    r.x2 = std::max(x1, x2);
    r.y1 = std::min(y1, y2);
    r.y2 = std::max(y1, y2);
    // Ellipse sizes are made positive and no bigger than the box: an ellipse width of -300 on a
    // 100-wide box becomes 100.
    r.ellipseWidth = std::min(std::abs(ellipseWidth), r.x2 - r.x1);
    r.ellipseHeight = std::min(std::abs(ellipseHeight), r.y2 - r.y1);
    return r;
}

QRegion RoundRectRegion::toRegion() const
{
    const int width = x2 - x1;
    const int height = y2 - y1;
    if (width <= 0 || height <= 0)
        return QRegion();
    // Ellipses under 2 pixels give plain square corners.
    if (ellipseWidth < 2 || ellipseHeight < 2)
        return QRegion(bounds());

    // One span per scan line; the rows between the corners are a single rectangle.
    const double rx = ellipseWidth / 2.0;
    const double ry = ellipseHeight / 2.0;
    // For ellipse height 5 this gives 3 corner rows, leaving a middle rectangle of height minus 6.
    const int cornerRows = (ellipseHeight + 1) / 2;
    QRegion region(x1, y1 + cornerRows, width, std::max(0, height - 2 * cornerRows));
    for (int row = 0; row < cornerRows; ++row) {
        const double dy = ry - (row + 0.5);
        const double dx = rx * std::sqrt(std::max(0.0, 1.0 - (dy * dy) / (ry * ry)));
        // Example with a 10 × 10 ellipse, row 0: dy = 4.5, dx = 5·√0.19 ≈ 2.18, inset =
        // lround(2.82) = 3.
        const int inset = std::max(0, int(std::lround(rx - dx)));
        const int spanWidth = width - 2 * inset;
        if (spanWidth <= 0)
            continue;
        region += QRect(x1 + inset, y1 + row, spanWidth, 1);
        // The mirrored bottom row may repeat a top row when the height is odd; adding it to the
        // region again changes nothing.
        region += QRect(x1 + inset, y2 - 1 - row, spanWidth, 1);
    }
    return region;
}

} // namespace Platform
