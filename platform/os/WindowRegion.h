#pragma once

#include <QRect>
#include <QRegion>

namespace Platform {

// A rounded rectangle as the classic GDI call makes it: corners (x1, y1) and (x2, y2) with the
// right and bottom edges exclusive, corner ellipses of ellipseWidth × ellipseHeight.
struct RoundRectRegion
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int ellipseWidth = 0, ellipseHeight = 0;

    QRect bounds() const { return QRect(x1, y1, x2 - x1, y2 - y1); }
    QRegion toRegion() const;
};

RoundRectRegion CreateRoundRectRgn(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight);

} // namespace Platform
