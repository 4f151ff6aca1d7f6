#pragma once

// Small drawing helpers the picture generators share.

#include <QColor>
#include <QImage>
#include <QLinearGradient>

namespace Artwork {

// Frame pieces are stored as JPEG and bitmaps, so they are opaque from the start.
inline QImage Opaque(int width, int height, const QColor &fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

inline QLinearGradient Vertical(qreal top, qreal bottom, const QColor &from, const QColor &to)
{
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

inline QLinearGradient Horizontal(qreal left, qreal right, const QColor &from, const QColor &to)
{
    QLinearGradient gradient(left, 0, right, 0);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

} // namespace Artwork
