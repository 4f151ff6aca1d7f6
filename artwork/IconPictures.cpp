/*
 * Paints the transparent icons. BuiltinIcon, EditorPicture and ProgramIcon each make a transparent
 * square and wrap it in a GridPainter scaled from a fixed design grid (24, 16 or 64 units). Each
 * then dispatches by index or program to a painter function. The shared shapes (folder, page,
 * monitor, globe, arrow) take rectangles or centres in grid units, so one shape serves several
 * icons at different sizes. Later drawings cover earlier ones, so the order of calls inside an
 * icon decides what lies in front.
 */
#include "IconPictures.h"

#include "PaintHelpers.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace Artwork {

namespace {

QImage Transparent(int size)
{
    // Premultiplied ARGB keeps the antialiased edges' partial alpha while painting.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A painter that draws in a `units` × `units` design grid on an image of any size.
class GridPainter : public QPainter
{
public:
    GridPainter(QImage *image, qreal units) : QPainter(image)
    {
        setRenderHint(QPainter::Antialiasing);
        // Scales each axis from grid units to pixels; ProgramIcon at size 16 on the 64-unit grid
        // scales by 0.25, and BuiltinIcon's 24 on 24 scales by 1.
        scale(image->width() / units, image->height() / units);
    }
};

QPen Outline(const QColor &color, qreal width = 1.0)
{
    // Round caps and joins keep thin outlines smooth at sharp path corners.
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// --- shapes shared by several icons (24-unit grid unless said otherwise) ---------------------

void DrawFolder(QPainter &p, const QRectF &r, bool open)
{
    const QColor edge(0xB0, 0x80, 0x10);
    // Back with its tab.
    QPainterPath back;
    // The back's outline rises to 12% of the height for the tab's first 38% of width, then slopes
    // down to 26% at 46% of the width.
    back.moveTo(r.left(), r.top() + r.height() * 0.12);
    back.lineTo(r.left() + r.width() * 0.38, r.top() + r.height() * 0.12);
    back.lineTo(r.left() + r.width() * 0.46, r.top() + r.height() * 0.26);
    back.lineTo(r.right(), r.top() + r.height() * 0.26);
    back.lineTo(r.right(), r.bottom());
    back.lineTo(r.left(), r.bottom());
    back.closeSubpath();
    p.setPen(Outline(edge, 0.8));
    p.setBrush(Vertical(r.top(), r.bottom(), QColor(0xF6, 0xC8, 0x4A), QColor(0xE0, 0xA4, 0x20)));
    p.drawPath(back);

    // Front flap: leaning forward when open.
    QPainterPath front;
    const qreal top = r.top() + r.height() * 0.40;
    // An open folder's front shifts right by 14% of the width. For the editor's 15-unit folder
    // that is 2.1 units, with the top-right corner pushed a further 0.84.
    const qreal lean = open ? r.width() * 0.14 : 0.0;
    front.moveTo(r.left() + lean, top);
    front.lineTo(r.right() + (open ? lean * 0.4 : 0.0), top);
    front.lineTo(r.right(), r.bottom());
    front.lineTo(r.left(), r.bottom());
    front.closeSubpath();
    p.setBrush(Vertical(top, r.bottom(), QColor(0xFF, 0xE2, 0x7A), QColor(0xF2, 0xB8, 0x30)));
    p.drawPath(front);
}

void DrawPage(QPainter &p, const QRectF &r, bool lines)
{
    // The dog-ear is 32% of the width, and the same distance down from the top.
    const qreal fold = r.width() * 0.32;
    QPainterPath page;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.setPen(Outline(QColor(0x70, 0x7C, 0x8C), 0.8));
    p.setBrush(Vertical(r.top(), r.bottom(), Qt::white, QColor(0xE4, 0xEA, 0xF2)));
    p.drawPath(page);

    // Drawn after the page in a darker fill so the folded corner stands out.
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    corner.closeSubpath();
    p.setBrush(QColor(0xC8, 0xD2, 0xDE));
    p.drawPath(corner);

    if (lines) {
        p.setPen(Outline(QColor(0x6A, 0x9A, 0xD8), 1.0));
        // For Document's 15 × 21 page at (4.5, 1.5), the fold is 4.8. Lines fall at y = 8.8, 11.4,
        // 14.0, 16.6 and 19.2, and stop before 20.5, giving five text lines.
        for (qreal y = r.top() + fold + 2.5; y < r.bottom() - 2; y += 2.6)
            p.drawLine(QPointF(r.left() + 2.5, y), QPointF(r.right() - 2.5, y));
    }
}

void DrawMonitor(QPainter &p, const QRectF &screen)
{
    const QColor frame(0x4A, 0x52, 0x5E);
    p.setPen(Outline(frame, 0.8));
    p.setBrush(Vertical(screen.top(), screen.bottom(), QColor(0xD0, 0xD6, 0xDE),
                        QColor(0x9A, 0xA2, 0xAE)));
    p.drawRoundedRect(screen, 1.2, 1.2);
    // A 1.5-unit bezel is left around the blue glass.
    const QRectF glass = screen.adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(glass.top(), glass.bottom(), QColor(0x5C, 0xB4, 0xF4),
                        QColor(0x1C, 0x62, 0xC4)));
    p.drawRect(glass);
}

void DrawGlobe(QPainter &p, const QPointF &centre, qreal radius)
{
    // The gradient's centre lies up and left of the sphere's and spreads over 1.4 radii, so the
    // light spot sits upper left and the rim darkens lower right.
    QRadialGradient sea(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.4);
    sea.setColorAt(0, QColor(0x9E, 0xDC, 0xFF));
    sea.setColorAt(1, QColor(0x1E, 0x6C, 0xCC));
    p.setPen(Outline(QColor(0x16, 0x4E, 0x96), 0.8));
    p.setBrush(sea);
    p.drawEllipse(centre, radius, radius);

    // Two land masses, clipped to the sphere.
    p.save();
    QPainterPath sphere;
    sphere.addEllipse(centre, radius, radius);
    // Clipping to the sphere lets the land shapes run past its edge without showing outside it;
    // restore() at the end drops the clip for later drawings.
    p.setClipPath(sphere);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4C, 0xB0, 0x3C));
    const qreal r = radius;
    QPainterPath land;
    land.moveTo(centre + QPointF(-0.9 * r, -0.3 * r));
    land.cubicTo(centre + QPointF(-0.5 * r, -0.9 * r), centre + QPointF(0.0, -0.6 * r),
                 centre + QPointF(-0.1 * r, -0.1 * r));
    land.cubicTo(centre + QPointF(-0.2 * r, 0.3 * r), centre + QPointF(-0.6 * r, 0.5 * r),
                 centre + QPointF(-0.9 * r, -0.3 * r));
    // moveTo starts a second, separate land mass in the same path.
    land.moveTo(centre + QPointF(0.3 * r, 0.1 * r));
    land.cubicTo(centre + QPointF(0.8 * r, -0.2 * r), centre + QPointF(1.0 * r, 0.4 * r),
                 centre + QPointF(0.5 * r, 0.9 * r));
    land.cubicTo(centre + QPointF(0.2 * r, 0.7 * r), centre + QPointF(0.1 * r, 0.4 * r),
                 centre + QPointF(0.3 * r, 0.1 * r));
    p.drawPath(land);

    // Meridian and parallels.
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(255, 255, 255, 120), 0.6));
    // An ellipse 0.45 radii wide stands for a meridian; the horizontal line is the equator.
    p.drawEllipse(centre, radius * 0.45, radius);
    p.drawLine(centre - QPointF(radius, 0), centre + QPointF(radius, 0));
    p.restore();
}

void DrawArrowRight(QPainter &p, const QPointF &tip, qreal size, const QColor &fill)
{
    // The arrow points right with its tip at `tip`. In the editor's picture 1 (size 8, tip at
    // 15.5, 12) the head ends at x 11.1 and the tail at 7.5. The head's half-height is 4 and the
    // shaft's is 1.76.
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(tip + QPointF(-size * 0.55, -size * 0.5));
    arrow.lineTo(tip + QPointF(-size * 0.55, -size * 0.22));
    arrow.lineTo(tip + QPointF(-size, -size * 0.22));
    arrow.lineTo(tip + QPointF(-size, size * 0.22));
    arrow.lineTo(tip + QPointF(-size * 0.55, size * 0.22));
    arrow.lineTo(tip + QPointF(-size * 0.55, size * 0.5));
    arrow.closeSubpath();
    p.setPen(Outline(fill.darker(150), 0.7));
    p.setBrush(fill);
    p.drawPath(arrow);
}

// --- the eight built-in icons ----------------------------------------------------------------

void WebPage(QPainter &p)
{
    // The globe is drawn after the page so it covers the page's lower-right part.
    DrawPage(p, QRectF(3.5, 1.5, 14, 18), true);
    DrawGlobe(p, QPointF(15, 15), 7.2);
}

void Folder(QPainter &p)
{
    DrawFolder(p, QRectF(1.5, 3.5, 21, 17), false);
}

void Computer(QPainter &p)
{
    // The screen comes first, then the neck and base below it.
    DrawMonitor(p, QRectF(2.5, 2.5, 19, 14));
    p.setPen(Outline(QColor(0x4A, 0x52, 0x5E), 0.8));
    p.setBrush(QColor(0x8A, 0x92, 0x9E));
    p.drawRect(QRectF(10, 16.5, 4, 2.5));
    p.setBrush(Vertical(19, 22, QColor(0xC4, 0xCA, 0xD2), QColor(0x8A, 0x92, 0x9E)));
    p.drawRoundedRect(QRectF(5.5, 19, 13, 3), 1, 1);
}

void ControlPanel(QPainter &p)
{
    p.setPen(Outline(QColor(0x3C, 0x5A, 0x86), 0.8));
    p.setBrush(Vertical(2, 22, QColor(0xF0, 0xF4, 0xFA), QColor(0xC6, 0xD2, 0xE4)));
    p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 2, 2);
    // Three sliders with their knobs at different places.
    const qreal knobs[] = {8.0, 15.0, 11.0};
    const QColor colours[] = {QColor(0xE0, 0x50, 0x40), QColor(0x40, 0xA0, 0x40),
                              QColor(0x30, 0x70, 0xD0)};
    // Sliders sit at y = 7, 12 and 17; each knob is 3.2 wide, centred on its entry in `knobs`.
    for (int i = 0; i < 3; ++i) {
        const qreal y = 7 + i * 5;
        p.setPen(Outline(QColor(0x6A, 0x78, 0x8C), 1.2));
        p.drawLine(QPointF(5.5, y), QPointF(18.5, y));
        p.setPen(Outline(colours[i].darker(140), 0.7));
        p.setBrush(colours[i]);
        p.drawRoundedRect(QRectF(knobs[i] - 1.6, y - 2, 3.2, 4), 0.8, 0.8);
    }
}

void Document(QPainter &p)
{
    DrawPage(p, QRectF(4.5, 1.5, 15, 21), true);
}

void Printer(QPainter &p)
{
    // Paper coming out of the top, the body, the tray.
    p.setPen(Outline(QColor(0x70, 0x7C, 0x8C), 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 2.5, 11, 8));
    p.setPen(Outline(QColor(0x40, 0x46, 0x50), 0.8));
    p.setBrush(Vertical(9, 18, QColor(0xD8, 0xDC, 0xE2), QColor(0x90, 0x98, 0xA4)));
    p.drawRoundedRect(QRectF(1.5, 9.5, 21, 9), 1.5, 1.5);
    p.setBrush(QColor(0x5A, 0x62, 0x6E));
    p.drawRect(QRectF(5.5, 15.5, 13, 2));
    p.setPen(Outline(QColor(0x70, 0x7C, 0x8C), 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 17.5, 11, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0xD0, 0x40));
    p.drawEllipse(QPointF(19, 12), 1, 1);
}

void Network(QPainter &p)
{
    // Two computers joined by a cable through a hub.
    p.setPen(Outline(QColor(0x2C, 0x5C, 0x9C), 1.4));
    // Cables are drawn before the monitors and the hub so those cover the cable ends.
    p.drawLine(QPointF(6.5, 13), QPointF(6.5, 19.5));
    p.drawLine(QPointF(17.5, 13), QPointF(17.5, 19.5));
    p.drawLine(QPointF(6.5, 19.5), QPointF(17.5, 19.5));
    DrawMonitor(p, QRectF(1.5, 3.5, 10, 8));
    DrawMonitor(p, QRectF(12.5, 3.5, 10, 8));
    p.setPen(Outline(QColor(0x2C, 0x5C, 0x9C), 0.8));
    p.setBrush(QColor(0x5C, 0xA8, 0x4C));
    p.drawRoundedRect(QRectF(9, 17.5, 6, 4), 1, 1);
}

void RecycleBin(QPainter &p)
{
    const QColor edge(0x3E, 0x4A, 0x58);
    QPainterPath body;
    body.moveTo(5, 7);
    body.lineTo(19, 7);
    body.lineTo(17.5, 22);
    body.lineTo(6.5, 22);
    body.closeSubpath();
    p.setPen(Outline(edge, 0.8));
    // A horizontal gradient, lightest at 40% across, gives the bin a rounded glassy side.
    QLinearGradient glass(5, 0, 19, 0);
    glass.setColorAt(0, QColor(0xB8, 0xC8, 0xD8));
    glass.setColorAt(0.4, QColor(0xF0, 0xF6, 0xFC));
    glass.setColorAt(1, QColor(0x90, 0xA4, 0xB8));
    p.setBrush(glass);
    p.drawPath(body);
    p.setPen(Outline(QColor(0x7A, 0x8A, 0x9C), 0.8));
    for (qreal x : {9.0, 12.0, 15.0})
        p.drawLine(QPointF(x, 9.5), QPointF(x - (x - 12) * 0.12, 20));
    p.setPen(Outline(edge, 0.8));
    p.setBrush(Vertical(3, 7, QColor(0xD4, 0xDE, 0xE8), QColor(0x8C, 0x9C, 0xAE)));
    // Lid, then the handle above it.
    p.drawRoundedRect(QRectF(3.5, 4.5, 17, 2.5), 1, 1);
    p.drawRoundedRect(QRectF(9.5, 2.5, 5, 2), 0.8, 0.8);
}

// --- the editor's path-box pictures (16-unit grid) -------------------------------------------

void Tiles(QPainter &p, int lit)
{
    const QColor pale(0xC8, 0xE0, 0xF8);
    const QColor bright(0x2E, 0x86, 0xE8);
    const QRectF tiles[] = {QRectF(1.5, 1.5, 6, 6), QRectF(8.5, 1.5, 6, 6),
                            QRectF(1.5, 8.5, 6, 6), QRectF(8.5, 8.5, 6, 6)};
    // Two lit tiles lie on a diagonal, so the half state is easy to tell from the full one.
    const int order[] = {0, 3, 1, 2};
    for (int i = 0; i < 4; ++i) {
        // A tile is on when its index is among the first `lit` entries of `order`; with lit 0 none
        // is on.
        const bool on = [&] {
            for (int k = 0; k < lit; ++k)
                if (order[k] == i)
                    return true;
            return false;
        }();
        p.setPen(Outline(on ? bright.darker(140) : QColor(0x7A, 0xA8, 0xD8), 0.8));
        p.setBrush(on ? bright : pale);
        p.drawRoundedRect(tiles[i], 1, 1);
    }
}

void Pointer(QPainter &p)
{
    // An arrow pointer resting on the lower-right tiles.
    QPainterPath arrow;
    // The pointer's tip is at (8, 6), so it covers part of the lower-right tile.
    arrow.moveTo(8, 6);
    arrow.lineTo(8, 15.5);
    arrow.lineTo(10.4, 13.2);
    arrow.lineTo(12, 16);
    arrow.lineTo(13.6, 15.2);
    arrow.lineTo(12, 12.4);
    arrow.lineTo(15, 12.2);
    arrow.closeSubpath();
    p.setPen(Outline(Qt::white, 0.9));
    p.setBrush(QColor(0x10, 0x48, 0xB8));
    p.drawPath(arrow);
}

void GreenMark(QPainter &p)
{
    // A thick round-capped tick drawn over the open folder in picture 2.
    p.setPen(QPen(QColor(0x1E, 0x9A, 0x2A), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(8.5, 11), QPointF(10.8, 13.5), QPointF(15, 8)}));
}

// --- the programs' icons (64-unit grid) ------------------------------------------------------

void TarneloIcon(QPainter &p)
{
    // The launcher itself: a narrow bar with a title strip, a header and three program rows.
    const QRectF bar(14, 3, 36, 58);
    p.setPen(Outline(QColor(0x2E, 0x5E, 0x9E), 2));
    p.setBrush(Vertical(bar.top(), bar.bottom(), QColor(0xF4, 0xF9, 0xFF), QColor(0xD4, 0xE6, 0xF8)));
    p.drawRoundedRect(bar, 6, 6);

    QPainterPath title;
    title.setFillRule(Qt::WindingFill); // the two shapes overlap: their union, not a hole
    title.addRoundedRect(QRectF(bar.left(), bar.top(), bar.width(), 16), 6, 6);
    // The plain rectangle covers the rounded rectangle's lower corners, so only the strip's top
    // corners stay round.
    title.addRect(QRectF(bar.left(), bar.top() + 8, bar.width(), 8));
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(bar.top(), bar.top() + 12, QColor(0x8C, 0xC4, 0xF4), QColor(0x3C, 0x86, 0xD8)));
    // simplified() merges the two overlapping shapes into one outline before filling.
    p.drawPath(title.simplified());
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(bar.right() - 12, bar.top() + 5, 7, 4), 1.5, 1.5);

    // The header strip sits at y 22 to 28, below the title strip.
    p.setBrush(Vertical(22, 28, QColor(0x9C, 0xCA, 0xF3), QColor(0x5E, 0x9E, 0xDE)));
    p.drawRect(QRectF(bar.left() + 3, 22, bar.width() - 6, 6));

    const QColor colours[] = {QColor(0xF2, 0xB8, 0x30), QColor(0x3C, 0xA8, 0x48),
                              QColor(0xE0, 0x4C, 0x4C)};
    for (int i = 0; i < 3; ++i) {
        // Rows fall at y = 32, 41 and 50: a coloured square and a grey line each.
        const qreal y = 32 + i * 9;
        p.setPen(Outline(colours[i].darker(140), 1));
        p.setBrush(colours[i]);
        p.drawRoundedRect(QRectF(bar.left() + 5, y, 7, 7), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x7A, 0x96, 0xB8));
        p.drawRoundedRect(QRectF(bar.left() + 15, y + 2.5, bar.width() - 21, 2.5), 1, 1);
    }
}

void CendrixIcon(QPainter &p)
{
    // A database drum with a pencil across it.
    const QColor edge(0x2C, 0x56, 0x8C);
    const QRectF drum(8, 8, 40, 48);
    const qreal lid = 12;
    QLinearGradient side(drum.left(), 0, drum.right(), 0);
    side.setColorAt(0, QColor(0x4C, 0x8C, 0xD8));
    side.setColorAt(0.4, QColor(0xA8, 0xD4, 0xFA));
    side.setColorAt(1, QColor(0x2E, 0x68, 0xB4));
    QPainterPath body;
    // The path goes down the left side, along the lower half of the bottom ellipse, and up the
    // right side. Its straight top edge is hidden by the lid drawn later.
    body.moveTo(drum.left(), drum.top() + lid / 2);
    body.lineTo(drum.left(), drum.bottom() - lid / 2);
    // Starting at 180° and sweeping 180° counter-clockwise passes through the bottom of the
    // ellipse.
    body.arcTo(QRectF(drum.left(), drum.bottom() - lid, drum.width(), lid), 180, 180);
    body.lineTo(drum.right(), drum.top() + lid / 2);
    body.closeSubpath();
    p.setPen(Outline(edge, 2));
    p.setBrush(side);
    p.drawPath(body);
    p.setBrush(Qt::NoBrush);
    for (qreal y : {drum.top() + 18, drum.top() + 32})
        p.drawArc(QRectF(drum.left(), y - lid / 2, drum.width(), lid), 180 * 16, 180 * 16);
    p.setBrush(Vertical(drum.top(), drum.top() + lid, QColor(0xD8, 0xEC, 0xFF), QColor(0x8C, 0xBE, 0xF0)));
    // The lid is drawn last so it covers the body's top edge.
    p.drawEllipse(QRectF(drum.left(), drum.top(), drum.width(), lid));

    // The pencil, from the lower right corner up to the drum's side.
    p.save();
    p.translate(50, 46);
    // After this rotation local x runs up and to the right. The eraser end at local 17 lands near
    // (62, 34), and the point at local -22 near (34.4, 61.6).
    p.rotate(-45);
    p.setPen(Outline(QColor(0x6A, 0x4A, 0x10), 1.5));
    p.setBrush(Vertical(-5, 5, QColor(0xFF, 0xD8, 0x50), QColor(0xE8, 0xA0, 0x10)));
    p.drawRect(QRectF(-14, -5, 26, 10));
    p.setBrush(QColor(0xF0, 0x90, 0xA0));
    p.drawRect(QRectF(12, -5, 5, 10));
    p.setBrush(QColor(0xF4, 0xDC, 0xB0));
    // The bare-wood cone, then a dark tip over its last 2.5 units.
    p.drawPolygon(QPolygonF({QPointF(-14, -5), QPointF(-22, 0), QPointF(-14, 5)}));
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawPolygon(QPolygonF({QPointF(-19.5, -1.5), QPointF(-22, 0), QPointF(-19.5, 1.5)}));
    // Undoes the pencil's translate and rotate, which save() recorded.
    p.restore();
}

} // namespace

QImage BuiltinIcon(int index)
{
    QImage image = Transparent(24);
    GridPainter p(&image, 24);
    // An index outside the eight known ones leaves the image fully transparent.
    switch (index) {
    case kWebPageIcon: WebPage(p); break;
    case kFolderIcon: Folder(p); break;
    case kComputerIcon: Computer(p); break;
    case kControlPanelIcon: ControlPanel(p); break;
    case kDocumentsIcon: Document(p); break;
    case kPrintersIcon: Printer(p); break;
    case kNetworkIcon: Network(p); break;
    case kRecycleBinIcon: RecycleBin(p); break;
    default: break;
    }
    return image;
}

QImage EditorPicture(int index)
{
    QImage image = Transparent(16);
    GridPainter p(&image, 16);
    // An index other than 0 to 5 leaves the image transparent; pictures 3 to 5 differ only in the
    // lit count.
    switch (index) {
    case 0: DrawFolder(p, QRectF(0.5, 2.5, 15, 12), true); break;
    case 1:
        DrawFolder(p, QRectF(0.5, 2.5, 13, 11), true);
        DrawArrowRight(p, QPointF(15.5, 12), 8, QColor(0x30, 0xB0, 0x3C));
        break;
    case 2:
        DrawFolder(p, QRectF(0.5, 2.5, 15, 12), true);
        GreenMark(p);
        break;
    case 3:
        Tiles(p, 0);
        Pointer(p);
        break;
    case 4:
        Tiles(p, 2);
        Pointer(p);
        break;
    case 5:
        Tiles(p, 4);
        Pointer(p);
        break;
    default: break;
    }
    return image;
}

QImage ProgramIcon(Program program, int size)
{
    QImage image = Transparent(size);
    // The design grid is always 64 units, so the size only sets the scale. Any program other than
    // Tarnelo gets the Cendrix drawing.
    GridPainter p(&image, 64);
    if (program == Program::Tarnelo)
        TarneloIcon(p);
    else
        CendrixIcon(p);
    return image;
}

} // namespace Artwork
