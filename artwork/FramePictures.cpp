/*
 * Paints the launcher's default frame pieces from a FrameTheme. Most picture functions pick a
 * fixed size and call a private painter; the bottom edge, background and header tile are painted
 * directly. Each painter starts from an opaque image filled with a theme colour, then lays
 * gradients and one-pixel lines over it. The three title pieces share one painter that rounds only
 * the requested top corners. The borders and bottom corners share another. The two buttons share a
 * third, which takes the face colour Pick chose for the state. Each call returns a new image, so
 * callers may ask for pieces in any order.
 */
#include "FramePictures.h"

#include "PaintHelpers.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace Artwork {

namespace {

// Height of every title piece; TitleButton also uses it to line its background gradient up with
// the bar's.
constexpr int kTitleHeight = 26;
constexpr qreal kCornerRadius = 5.0;

// The title bar's face, with the outer edge on top and a light line under it. `roundLeft` and
// `roundRight` round that end's top corner; the window's region cuts the corner's outside.
QImage TitlePiece(const FrameTheme &theme, int width, bool roundLeft, bool roundRight)
{
    // Filling with the outline colour means the pixels outside a rounded corner keep that colour
    // until the window's region cuts them away.
    QImage image = Opaque(width, kTitleHeight, theme.outline);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The face runs past every side that is not rounded, so only the wanted corners curve.
    const qreal left = roundLeft ? 0.5 : -20;
    // For TitleLeft (width 75), left is 0.5 and right is 95, so the path's right end lies past the
    // image and no curve shows there.
    const qreal right = roundRight ? width - 0.5 : width + 20;
    QPainterPath face;
    // The extra 20 rows push the path's bottom corners below the image, so they never show.
    face.addRoundedRect(QRectF(left, 0.5, right - left, kTitleHeight + 20), kCornerRadius,
                        kCornerRadius);
    p.setPen(QPen(theme.outline, 1));
    p.setBrush(Vertical(0, kTitleHeight, theme.titleTop, theme.titleBottom));
    p.drawPath(face);

    // A soft highlight under the top edge gives the bar its glassy look.
    p.setClipPath(face);
    // A line one row under the outline, inset by the corner radius so it stays off the curves.
    p.setPen(QPen(theme.titleTop.lighter(112), 1));
    p.drawLine(QPointF(left + kCornerRadius, 1.5), QPointF(right - kCornerRadius, 1.5));
    QColor gloss(255, 255, 255, 70);
    // Covers rows 2 to 13, the upper half of the 26-row bar.
    p.fillRect(QRectF(left, 2, right - left, kTitleHeight / 2.0 - 2), gloss);
    return image;
}

// A side border: the outer edge, the border's face and a darker inner line next to the client.
QImage SidePiece(const FrameTheme &theme, int height, bool left)
{
    QImage image = Opaque(8, height, theme.borderLight);
    QPainter p(&image);
    // The outline goes on the side facing away from the client: column 0 for the left piece,
    // column 7 for the right.
    const int outer = left ? 0 : 7;
    const int inner = left ? 7 : 0;
    // Both gradients darken toward the client side: the left piece darkens toward column 7, the
    // right piece toward column 1.
    p.fillRect(QRect(1, 0, 6, height),
               left ? Horizontal(1, 7, theme.borderLight, theme.borderDark)
                    : Horizontal(1, 7, theme.borderDark, theme.borderLight));
    p.setPen(theme.outline);
    p.drawLine(outer, 0, outer, height - 1);
    p.setPen(theme.borderDark.darker(115));
    p.drawLine(inner, 0, inner, height - 1);
    return image;
}

QImage BottomCorner(const FrameTheme &theme, bool left)
{
    // Starting from an 8-row side piece keeps the corner's columns in line with the border above;
    // the rest is painted over it.
    QImage image = SidePiece(theme, 8, left);
    QPainter p(&image);
    // Repaints rows 1 to 6 with the same dark-to-light vertical gradient BottomEdge uses, so the
    // corner joins the bottom edge.
    p.fillRect(QRect(0, 1, 8, 6), Vertical(1, 7, theme.borderDark, theme.borderLight));
    p.setPen(theme.outline);
    p.drawLine(0, 7, 7, 7);
    p.drawLine(left ? 0 : 7, 0, left ? 0 : 7, 7);
    p.setPen(theme.borderDark.darker(115));
    p.drawLine(left ? 7 : 0, 0, left ? 7 : 0, 0);
    return image;
}

QImage TitleButton(const FrameTheme &theme, const QColor &face, bool cross)
{
    // The button lies on the title bar 6 to 21 pixels from its top: its corners show that band.
    QImage image = Opaque(28, 15, theme.titleBottom);
    QPainter p(&image);
    // The gradient runs from -6 to 20, so the button's row 0 gets the title bar's colour at row 6
    // and its corners blend into the bar.
    p.fillRect(image.rect(), Vertical(-6, kTitleHeight - 6, theme.titleTop, theme.titleBottom));
    p.setRenderHint(QPainter::Antialiasing);
    // Half-pixel offsets centre the 1-pixel outline on pixel rows and columns.
    const QRectF body(0.5, 0.5, 27, 14);
    p.setPen(QPen(face.darker(135), 1));
    p.setBrush(Vertical(0, 15, face.lighter(118), face));
    p.drawRoundedRect(body, 3, 3);

    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    if (cross) {
        p.drawLine(QPointF(10.5, 4), QPointF(17.5, 11));
        p.drawLine(QPointF(17.5, 4), QPointF(10.5, 11));
    } else {
        p.drawLine(QPointF(10, 10), QPointF(18, 10));
    }
    return image;
}

// Returns a reference into the theme passed in, valid as long as that theme lives; Normal, and any
// value not listed, yields `normal`.
const QColor &Pick(ButtonState state, const QColor &normal, const QColor &enter,
                   const QColor &down)
{
    switch (state) {
    case ButtonState::Enter: return enter;
    case ButtonState::Down: return down;
    case ButtonState::Normal: break;
    }
    return normal;
}

} // namespace

// Sets every field of the theme; the frame pictures read all of them.
FrameTheme BuiltinFrameTheme()
{
    FrameTheme theme;
    theme.titleTop = QColor(0xD6, 0xEA, 0xFC);
    theme.titleBottom = QColor(0x92, 0xC2, 0xEE);
    theme.outline = QColor(0x5B, 0x8F, 0xC6);
    theme.borderLight = QColor(0xB5, 0xD6, 0xF4);
    theme.borderDark = QColor(0x92, 0xC2, 0xEE);
    theme.backgroundTop = QColor(0xF4, 0xF9, 0xFF);
    theme.backgroundBottom = QColor(0xDE, 0xED, 0xFB);
    theme.headerTop = QColor(0x9C, 0xCA, 0xF3);
    theme.headerBottom = QColor(0x5E, 0x9E, 0xDE);
    theme.minimiseNormal = QColor(0x7F, 0xB3, 0xE6);
    theme.minimiseEnter = QColor(0xA6, 0xD0, 0xF8);
    theme.minimiseDown = QColor(0x4E, 0x86, 0xC4);
    theme.closeNormal = QColor(0xEE, 0x8E, 0xA6);
    theme.closeEnter = QColor(0xE8, 0x2A, 0x3A);
    theme.closeDown = QColor(0x9E, 0x12, 0x1E);
    return theme;
}

QImage TitleLeft(const FrameTheme &theme)
{
    return TitlePiece(theme, 75, true, false);
}

QImage TitleMiddle(const FrameTheme &theme)
{
    return TitlePiece(theme, 75, false, false);
}

QImage TitleRight(const FrameTheme &theme)
{
    return TitlePiece(theme, 120, false, true);
}

QImage BorderLeft(const FrameTheme &theme)
{
    return SidePiece(theme, 18, true);
}

QImage BorderRight(const FrameTheme &theme)
{
    return SidePiece(theme, 18, false);
}

QImage BottomLeft(const FrameTheme &theme)
{
    return BottomCorner(theme, true);
}

QImage BottomRight(const FrameTheme &theme)
{
    return BottomCorner(theme, false);
}

QImage BottomEdge(const FrameTheme &theme)
{
    // Row 0 is the darker inner line next to the client, rows 1 to 6 fade from dark to light, and
    // row 7 is the outline.
    QImage image = Opaque(50, 8, theme.borderLight);
    QPainter p(&image);
    p.fillRect(QRect(0, 1, 50, 6), Vertical(1, 7, theme.borderDark, theme.borderLight));
    p.setPen(theme.borderDark.darker(115));
    p.drawLine(0, 0, 49, 0);
    p.setPen(theme.outline);
    p.drawLine(0, 7, 49, 7);
    return image;
}

QImage Background(const FrameTheme &theme)
{
    QImage image = Opaque(160, 138, theme.backgroundTop);
    QPainter p(&image);
    p.fillRect(image.rect(), Vertical(0, 138, theme.backgroundTop, theme.backgroundBottom));
    // A few faint diagonal bands, so a stretched background does not look flat.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor band = theme.backgroundTop.lighter(104);
    band.setAlpha(90);
    p.setBrush(band);
    // Bands start at x = -138, -92, -46, 0, 46, 92 and 138. Each is 20 wide and slants 138 pixels
    // across the full height, so even the image's left edge is crossed.
    for (int x = -138; x < 160; x += 46)
        p.drawPolygon(QPolygonF({QPointF(x, 138), QPointF(x + 20, 138), QPointF(x + 158, 0),
                                 QPointF(x + 138, 0)}));
    return image;
}

QImage HeaderTile(const FrameTheme &theme)
{
    QImage image = Opaque(158, 25, theme.headerBottom);
    QPainter p(&image);
    p.fillRect(image.rect(), Vertical(0, 25, theme.headerTop, theme.headerBottom));
    // A lighter top row and a darker bottom row give the tile a raised edge.
    p.setPen(theme.headerTop.lighter(115));
    p.drawLine(0, 0, 157, 0);
    p.setPen(theme.headerBottom.darker(120));
    p.drawLine(0, 24, 157, 24);
    return image;
}

// The cross glyph marks the close button; MinimiseButton passes false for a bar.
QImage CloseButton(const FrameTheme &theme, ButtonState state)
{
    return TitleButton(theme, Pick(state, theme.closeNormal, theme.closeEnter, theme.closeDown),
                       true);
}

QImage MinimiseButton(const FrameTheme &theme, ButtonState state)
{
    return TitleButton(
        theme, Pick(state, theme.minimiseNormal, theme.minimiseEnter, theme.minimiseDown), false);
}

} // namespace Artwork
