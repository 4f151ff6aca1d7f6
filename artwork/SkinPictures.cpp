/*
 * Builds what each shipped skin needs from a SkinTheme: opaque frame pieces and title buttons, and
 * a background decorated by the theme's ornament. It also writes the colour section of the skin's
 * config and an animated cursor as bytes. ShippedSkins fills the themes in order, naming each from
 * SkinFormat::kSkinNames. The piece functions then take one theme and return a new image or byte
 * array. The painters follow the same layout as the default frame, but also follow the theme's
 * gloss flag and derive all three button states from one face colour. The cursor goes from four
 * ArrowFrame images, through CurFileOf for each frame, to AniFileOf, which wraps them in a RIFF
 * container.
 */
#include "SkinPictures.h"

#include "PaintHelpers.h"
#include "shared/SkinFormat.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace Artwork {

namespace {

constexpr int kTitleHeight = 26;
constexpr qreal kCornerRadius = 6.0;

// Takes the colour by value, so the caller's colour keeps its alpha.
QColor WithAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

QColor Rgb(int rgb)
{
    // Splits a 0xRRGGBB value into channels: 0x123456 gives red 0x12, green 0x34, blue 0x56.
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The title bar's face under the outer edge; only the wanted top corners are rounded, the
// window's region cuts what lies outside them.
QImage TitlePiece(const SkinTheme &skin, int width, bool roundLeft, bool roundRight)
{
    QImage image = Opaque(width, kTitleHeight, skin.outline);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal left = roundLeft ? 0.5 : -20;
    // As in the default frame, sides that are not rounded run 20 pixels past the image so their
    // corners never show.
    const qreal right = roundRight ? width - 0.5 : width + 20;
    QPainterPath face;
    face.addRoundedRect(QRectF(left, 0.5, right - left, kTitleHeight + 20), kCornerRadius, kCornerRadius);
    p.setPen(QPen(skin.outline, 1));
    p.setBrush(Vertical(0, kTitleHeight, skin.titleTop, skin.titleBottom));
    p.drawPath(face);

    p.setClipPath(face);
    // Glossy bars get a translucent white upper half; flat ones get the rules below.
    if (skin.gloss) {
        p.fillRect(QRectF(left, 1.5, right - left, kTitleHeight / 2.0 - 1.5), QColor(255, 255, 255, 60));
    } else {
        // Flat bars get fine horizontal rules instead, as old panels had.
        p.setPen(QPen(WithAlpha(skin.titleBottom.darker(115), 110), 1));
        // Rules fall at y = 5, 8, … 23, seven in all, each centred on its pixel row by the 0.5
        // offset.
        for (int y = 5; y < kTitleHeight - 2; y += 3)
            p.drawLine(QPointF(left, y + 0.5), QPointF(right, y + 0.5));
    }
    p.setPen(QPen(skin.titleTop.lighter(125), 1));
    p.drawLine(QPointF(left + kCornerRadius, 1.5), QPointF(right - kCornerRadius, 1.5));
    p.setPen(QPen(skin.titleBottom.darker(125), 1));
    // A darker last row separates the bar from the borders under it.
    p.drawLine(QPointF(left, kTitleHeight - 0.5), QPointF(right, kTitleHeight - 0.5));
    return image;
}

QImage SidePiece(const SkinTheme &skin, int height, bool left)
{
    QImage image = Opaque(8, height, skin.borderLight);
    QPainter p(&image);
    p.fillRect(QRect(1, 0, 6, height), left ? Horizontal(1, 7, skin.borderLight, skin.borderDark)
                                            : Horizontal(1, 7, skin.borderDark, skin.borderLight));
    p.setPen(skin.outline);
    // The outline goes on the column away from the client, and the darker inner line on the column
    // next to it.
    p.drawLine(left ? 0 : 7, 0, left ? 0 : 7, height - 1);
    p.setPen(skin.borderDark.darker(125));
    p.drawLine(left ? 7 : 0, 0, left ? 7 : 0, height - 1);
    return image;
}

QImage TitleButton(const SkinTheme &skin, const QColor &face, bool cross, bool pressed)
{
    // The button lies 6 to 21 pixels from the top of the title bar: its corners show that band.
    QImage image = Opaque(28, 15, skin.titleBottom);
    QPainter p(&image);
    // The gradient is shifted by the button's 6-row offset in the bar, so its corners match the
    // title behind them.
    p.fillRect(image.rect(), Vertical(-6, kTitleHeight - 6, skin.titleTop, skin.titleBottom));
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(0.5, 0.5, 27, 14);
    p.setPen(QPen(face.darker(150), 1));
    // Pressed buttons get a dark-to-light face, so they read as sunken.
    p.setBrush(pressed ? Vertical(0, 15, face.darker(110), face.lighter(108))
                       : Vertical(0, 15, face.lighter(125), face));
    p.drawRoundedRect(body, 3.5, 3.5);
    // Only unpressed buttons on glossy skins get the highlight band.
    if (skin.gloss && !pressed) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawRoundedRect(QRectF(2, 1.5, 24, 5.5), 2.5, 2.5);
    }
    // The glyph moves half a pixel down and right while pressed.
    const QPointF shift = pressed ? QPointF(0.5, 0.5) : QPointF();
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    if (cross) {
        p.drawLine(QPointF(10.5, 4) + shift, QPointF(17.5, 11) + shift);
        p.drawLine(QPointF(17.5, 4) + shift, QPointF(10.5, 11) + shift);
    } else {
        p.drawLine(QPointF(10, 10) + shift, QPointF(18, 10) + shift);
    }
    return image;
}

// One face colour yields all three states: 22% lighter under the pointer and 30% darker while
// pressed. Any unlisted state keeps the face as is.
QColor ButtonFace(const QColor &normal, SkinButtonState state)
{
    switch (state) {
    case SkinButtonState::Enter: return normal.lighter(122);
    case SkinButtonState::Down: return normal.darker(130);
    case SkinButtonState::Normal: break;
    }
    return normal;
}

void DrawOrnament(QPainter &p, const SkinTheme &skin, const QRect &area)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Two translucent tints shared by every ornament: a shade of the background's lower colour and
    // white.
    const QColor soft = WithAlpha(skin.backgroundBottom.darker(112), 110);
    const QColor light = WithAlpha(Qt::white, 110);
    const int w = area.width(), h = area.height();
    switch (skin.ornament) {
    case SkinOrnament::Grass: {
        // Blades along the bottom, leaning as if in wind.
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 14; ++i) {
            // Fourteen blades run from x 4 to 153.5. Heights cycle through 18 + (i·7 mod 17):
            // blade 3 is 18 + 4 = 22 tall. The tip leans right by 4 to 6.
            const qreal x = 4 + i * 11.5;
            const qreal tall = 18 + (i * 7) % 17;
            QPainterPath blade;
            blade.moveTo(x - 3, h);
            blade.quadTo(x, h - tall * 0.6, x + 4 + (i % 3), h - tall);
            blade.quadTo(x + 1, h - tall * 0.5, x + 3, h);
            blade.closeSubpath();
            p.setBrush(i % 2 ? soft : WithAlpha(skin.borderDark, 70));
            p.drawPath(blade);
        }
        break;
    }
    case SkinOrnament::Streaks:
        // Fast diagonal streaks.
        for (int i = -4; i < 10; ++i) {
            // Starting at i = -4 lets the first streaks enter from the left. For odd i, including
            // negative ones, the pen is white and 6 wide; even ones are the soft tint and 3 wide.
            p.setPen(QPen(i % 2 ? light : soft, 3 + (i & 1) * 3));
            p.drawLine(QPointF(i * 24, h), QPointF(i * 24 + 90, 0));
        }
        break;
    case SkinOrnament::Pinstripes:
        p.setPen(QPen(soft, 1));
        // One-pixel stripes every 6 pixels from x = 3, centred on their columns.
        for (int x = 3; x < w; x += 6)
            p.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, h));
        break;
    case SkinOrnament::Waves:
        for (int row = 0; row < 5; ++row) {
            QPainterPath wave;
            const qreal y0 = 30 + row * 24;
            wave.moveTo(0, y0);
            for (int x = 0; x <= w; x += 4)
                wave.lineTo(x, y0 + 5 * std::sin((x + row * 17) / 14.0));
            p.setPen(QPen(row % 2 ? light : soft, 2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(wave);
        }
        break;
    case SkinOrnament::Diamonds:
        p.setPen(QPen(soft, 1));
        p.setBrush(WithAlpha(Qt::white, 60));
        for (int y = 10; y < h; y += 28)
            for (int x = (y / 28) % 2 ? 14 : 0; x < w + 14; x += 28)
                p.drawPolygon(QPolygonF({QPointF(x, y - 7), QPointF(x + 6, y), QPointF(x, y + 7), QPointF(x - 6, y)}));
        break;
    case SkinOrnament::Rays: {
        // A low sun in the corner with its rays.
        const QPointF sun(w - 10, h - 6);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 9; ++i) {
            // Nine wedges fan from straight up (π/2) to straight left (π) in steps of π/16, each
            // 0.07 rad wide. At 260 long they run past the 160 × 138 image. The sine is negated
            // because y grows downward.
            const qreal a = M_PI / 2 + i * (M_PI / 2) / 8;
            const qreal b = a + 0.07;
            p.setBrush(i % 2 ? light : soft);
            p.drawPolygon(QPolygonF({sun, sun + QPointF(std::cos(a) * 260, -std::sin(a) * 260),
                                     sun + QPointF(std::cos(b) * 260, -std::sin(b) * 260)}));
        }
        // A white glow fading to clear over 36 pixels marks the sun.
        QRadialGradient glow(sun, 36);
        glow.setColorAt(0, WithAlpha(Qt::white, 170));
        glow.setColorAt(1, WithAlpha(Qt::white, 0));
        p.setBrush(glow);
        p.drawEllipse(sun, 36, 36);
        break;
    }
    case SkinOrnament::Petals: {
        p.setPen(Qt::NoPen);
        const QPointF flowers[] = {{22, 26}, {128, 58}, {50, 104}, {140, 124}};
        for (const QPointF &centre : flowers) {
            for (int i = 0; i < 5; ++i) {
                const qreal a = i * 2 * M_PI / 5;
                p.setBrush(i % 2 ? soft : light);
                // Five petals sit 6 pixels from each centre, 72° apart, with a darker dot on top.
                p.drawEllipse(centre + QPointF(std::cos(a) * 6, std::sin(a) * 6), 5.5, 5.5);
            }
            p.setBrush(WithAlpha(skin.borderDark, 120));
            p.drawEllipse(centre, 3, 3);
        }
        break;
    }
    }
}

void Put16(QByteArray &out, quint32 v)
{
    // Writes the low byte first, as the little-endian cursor and RIFF formats need; Put32 likewise
    // writes its low half first, so 40 becomes 28 00 00 00.
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void Put32(QByteArray &out, quint32 v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

QByteArray Chunk(const char *id, const QByteArray &data)
{
    // A RIFF chunk is a 4-byte id, the data's length and the data. Odd lengths get one zero byte
    // of padding that the length does not count: 5 bytes of data make a 14-byte chunk with length
    // 5.
    QByteArray out(id, 4);
    Put32(out, quint32(data.size()));
    out += data;
    if (data.size() % 2)
        out.append(char(0));
    return out;
}

// One cursor file: a single 32-bit image with its AND mask, the hot spot in its directory.
QByteArray CurFileOf(const QImage &source, QPoint hotSpot)
{
    // Non-premultiplied ARGB lets the colour and alpha bytes be written to the file unchanged.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    QByteArray dib;
    // The BITMAPINFOHEADER size; the bitmap follows without a colour table.
    Put32(dib, 40);
    Put32(dib, quint32(w));
    // The height is doubled because the colour rows are followed by the AND mask rows of the same
    // image.
    Put32(dib, quint32(2 * h));
    Put16(dib, 1);
    Put16(dib, 32);
    // Compression, image size, both resolutions and both colour counts, all zero.
    for (int i = 0; i < 6; ++i)
        Put32(dib, 0);
    // Rows go bottom-up and pixels in blue, green, red, alpha order, as bitmaps store them.
    for (int y = h - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            dib.append(char(qBlue(line[x])));
            dib.append(char(qGreen(line[x])));
            dib.append(char(qRed(line[x])));
            dib.append(char(qAlpha(line[x])));
        }
    }
    // Mask rows are one bit per pixel, padded to 4-byte multiples: widths 20 and 32 both give 4
    // bytes.
    const int maskStride = ((w + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, 0);
        for (int x = 0; x < w; ++x)
            if (qAlpha(image.pixel(x, y)) < 128)
                row[x / 8] = char(quint8(row[x / 8]) | (0x80 >> (x % 8)));
        dib += row;
    }

    QByteArray out;
    // The directory header: a reserved zero, type 2, and one image.
    Put16(out, 0);
    Put16(out, 2); // a cursor
    Put16(out, 1);
    // Width and height are stored as bytes, keeping only their low 8 bits.
    out.append(char(w & 0xFF));
    out.append(char(h & 0xFF));
    out.append(char(0));
    out.append(char(0));
    // In a cursor entry, the hot spot takes the fields icons use for planes and bit count.
    Put16(out, quint32(hotSpot.x()));
    Put16(out, quint32(hotSpot.y()));
    Put32(out, quint32(dib.size()));
    // The image starts after the 6-byte header and the one 16-byte entry.
    Put32(out, 22);
    return out + dib;
}

QImage ArrowFrame(const SkinTheme &skin, int frame)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    // The arrow's tip at (0.5, 0.5) matches the (0, 0) hot spot SkinCursor gives.
    arrow.moveTo(0.5, 0.5);
    arrow.lineTo(0.5, 19);
    arrow.lineTo(5, 14.5);
    arrow.lineTo(8.5, 22.5);
    arrow.lineTo(12, 21);
    arrow.lineTo(8.5, 13.5);
    arrow.lineTo(14.5, 13.5);
    arrow.closeSubpath();
    p.setPen(QPen(skin.cursorFill.darker(230), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Vertical(0, 22, skin.cursorFill.lighter(135), skin.cursorFill));
    p.drawPath(arrow);
    // A shine that runs down the arrow from frame to frame.
    p.setClipPath(arrow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    // The shine band starts at y = 2, 7, 12 and 17 for frames 0 to 3, clipped to the arrow.
    const qreal y = 2 + frame * 5;
    p.drawPolygon(QPolygonF({QPointF(0, y), QPointF(16, y - 8), QPointF(16, y - 5), QPointF(0, y + 3)}));
    return image;
}

} // namespace

std::vector<SkinTheme> ShippedSkins()
{
    std::vector<SkinTheme> skins;
    // The themes come in menu order, each taking the next name.
    auto add = [&]() -> SkinTheme & {
        skins.emplace_back();
        // The n-th theme takes the n-th name, so kSkinNames needs at least as many names as there
        // are themes.
        skins.back().name = SkinFormat::kSkinNames.at(int(skins.size()) - 1);
        return skins.back();
    };

    {
        SkinTheme &s = add(); // 春草绿
        // The commas chain several assignments in one statement.
        s.titleTop = Rgb(0x6FBF4A), s.titleBottom = Rgb(0x2C7418), s.outline = Rgb(0x2F6A1C);
        s.borderLight = Rgb(0xA9DC8B), s.borderDark = Rgb(0x5FAE45);
        s.backgroundTop = Rgb(0xF5FCEE), s.backgroundBottom = Rgb(0xDCF1CB);
        s.headerTop = Rgb(0xB8E59C), s.headerBottom = Rgb(0x6DBB4E);
        s.minimiseFace = Rgb(0x5AAE3C), s.closeFace = Rgb(0xD9534F);
        s.ornament = SkinOrnament::Grass;
        s.titleText = Qt::white, s.headerText = Rgb(0x1E4A10), s.buttonText = Rgb(0x24501A);
        s.buttonBack = Rgb(0xE4F6D6), s.buttonFrame = Rgb(0x7CC45C), s.pressedBack = Rgb(0xC6EAAE);
        s.hotText = Rgb(0x2E7D12), s.cursorFill = Rgb(0x4CAF2F);
    }
    {
        SkinTheme &s = add(); // 动感兰
        s.titleTop = Rgb(0x6FB6FF), s.titleBottom = Rgb(0x1560D8), s.outline = Rgb(0x0B3C8C);
        s.borderLight = Rgb(0x79B4F4), s.borderDark = Rgb(0x2B73DA);
        s.backgroundTop = Rgb(0xEFF6FF), s.backgroundBottom = Rgb(0xCFE3FB);
        s.headerTop = Rgb(0x5FA8F5), s.headerBottom = Rgb(0x1F62C8);
        s.minimiseFace = Rgb(0x2F7DE0), s.closeFace = Rgb(0xE5484D);
        s.ornament = SkinOrnament::Streaks;
        s.titleText = Qt::white, s.headerText = Qt::white, s.buttonText = Rgb(0x0D2E66);
        s.buttonBack = Rgb(0xDDEBFE), s.buttonFrame = Rgb(0x3B82E6), s.pressedBack = Rgb(0xB5D3FA);
        s.hotText = Rgb(0x0A50C0), s.cursorFill = Rgb(0x1E6FE8);
    }
    {
        SkinTheme &s = add(); // 复古灰
        s.titleTop = Rgb(0xB4B4B0), s.titleBottom = Rgb(0x6E6E6A), s.outline = Rgb(0x3A3A38);
        s.borderLight = Rgb(0xB8B8B4), s.borderDark = Rgb(0x7A7A76);
        s.backgroundTop = Rgb(0xF1F0EC), s.backgroundBottom = Rgb(0xD9D8D2);
        s.headerTop = Rgb(0xA6A6A2), s.headerBottom = Rgb(0x6A6A66);
        s.minimiseFace = Rgb(0x7E7E7A), s.closeFace = Rgb(0xA4524A);
        s.ornament = SkinOrnament::Pinstripes;
        // This skin alone is set flat, so its title bars and buttons use the ruled, unglossed
        // look.
        s.gloss = false;
        s.titleText = Rgb(0xF4F1E8), s.headerText = Qt::white, s.buttonText = Qt::black;
        s.buttonBack = Rgb(0xE6E4DE), s.buttonFrame = Rgb(0x8C8A84), s.pressedBack = Rgb(0xC8C6BE);
        s.hotText = Rgb(0x6B3A1E), s.cursorFill = Rgb(0x7A7872);
    }
    {
        SkinTheme &s = add(); // 古典青
        s.titleTop = Rgb(0x4FAEA4), s.titleBottom = Rgb(0x106A63), s.outline = Rgb(0x0F524D);
        s.borderLight = Rgb(0x86CFC6), s.borderDark = Rgb(0x2E9A90);
        s.backgroundTop = Rgb(0xF0FAF8), s.backgroundBottom = Rgb(0xD2EEEA);
        s.headerTop = Rgb(0x46A89D), s.headerBottom = Rgb(0x126A62);
        s.minimiseFace = Rgb(0x279A8F), s.closeFace = Rgb(0xC8574A);
        s.ornament = SkinOrnament::Waves;
        s.titleText = Qt::white, s.headerText = Rgb(0xFFFFF0), s.buttonText = Rgb(0x0E3F3A);
        s.buttonBack = Rgb(0xDDF3F0), s.buttonFrame = Rgb(0x3AA89C), s.pressedBack = Rgb(0xB8E4DE);
        s.hotText = Rgb(0x0B6E64), s.cursorFill = Rgb(0x1F9C90);
    }
    {
        SkinTheme &s = add(); // 冷艳紫
        s.titleTop = Rgb(0xC7A4F2), s.titleBottom = Rgb(0x6A34B8), s.outline = Rgb(0x3C1872);
        s.borderLight = Rgb(0xC2A6EC), s.borderDark = Rgb(0x7D4CC6);
        s.backgroundTop = Rgb(0xF8F3FE), s.backgroundBottom = Rgb(0xE4D6F8);
        s.headerTop = Rgb(0xB58CEB), s.headerBottom = Rgb(0x6D38BC);
        s.minimiseFace = Rgb(0x8050CC), s.closeFace = Rgb(0xD8457A);
        s.ornament = SkinOrnament::Diamonds;
        s.titleText = Qt::white, s.headerText = Qt::white, s.buttonText = Rgb(0x34145E);
        s.buttonBack = Rgb(0xEDE2FB), s.buttonFrame = Rgb(0x9466D8), s.pressedBack = Rgb(0xD8C4F5);
        s.hotText = Rgb(0x6A22B8), s.cursorFill = Rgb(0x8A4FD8);
    }
    {
        SkinTheme &s = add(); // 落日黄
        s.titleTop = Rgb(0xFFD66B), s.titleBottom = Rgb(0xE88A14), s.outline = Rgb(0x8C4A06);
        s.borderLight = Rgb(0xFFD27A), s.borderDark = Rgb(0xE8951E);
        s.backgroundTop = Rgb(0xFFFBEA), s.backgroundBottom = Rgb(0xFDE9B8);
        s.headerTop = Rgb(0xFFC655), s.headerBottom = Rgb(0xE0820F);
        s.minimiseFace = Rgb(0xE99A22), s.closeFace = Rgb(0xD2431F);
        s.ornament = SkinOrnament::Rays;
        s.titleText = Rgb(0x4A2300), s.headerText = Rgb(0x4A2300), s.buttonText = Rgb(0x5A2D00);
        s.buttonBack = Rgb(0xFFF0C6), s.buttonFrame = Rgb(0xF0A030), s.pressedBack = Rgb(0xFFDF92);
        s.hotText = Rgb(0xB04A00), s.cursorFill = Rgb(0xF09A10);
    }
    {
        SkinTheme &s = add(); // 玫瑰红
        s.titleTop = Rgb(0xF27297), s.titleBottom = Rgb(0xB81848), s.outline = Rgb(0x7E1032);
        s.borderLight = Rgb(0xF7A3BC), s.borderDark = Rgb(0xD84472);
        s.backgroundTop = Rgb(0xFFF3F6), s.backgroundBottom = Rgb(0xFAD8E2);
        s.headerTop = Rgb(0xF68FAE), s.headerBottom = Rgb(0xCC2E60);
        s.minimiseFace = Rgb(0xD8497A), s.closeFace = Rgb(0xB81830);
        s.ornament = SkinOrnament::Petals;
        s.titleText = Qt::white, s.headerText = Qt::white, s.buttonText = Rgb(0x5C0A24);
        s.buttonBack = Rgb(0xFDE2EA), s.buttonFrame = Rgb(0xE0608A), s.pressedBack = Rgb(0xF8C0D2);
        s.hotText = Rgb(0xB0103E), s.cursorFill = Rgb(0xE0306A);
    }
    return skins;
}

QString ConfigColor(const QColor &color)
{
    // White and black get names; any other colour becomes hex with blue in the highest byte.
    // QColor(0x12, 0x34, 0x56) gives "$563412".
    if (color == QColor(Qt::white))
        return QStringLiteral("clWhite");
    if (color == QColor(Qt::black))
        return QStringLiteral("clBlack");
    const unsigned value = unsigned(color.red()) | (unsigned(color.green()) << 8) | (unsigned(color.blue()) << 16);
    return QStringLiteral("$%1").arg(value, 6, 16, QLatin1Char('0')).toUpper();
}

QByteArray SkinConfig(const SkinTheme &skin)
{
    using namespace SkinFormat;
    // The rows' order sets the order of the lines written.
    const struct
    {
        Colour key;
        QColor value;
    } rows[] = {
        {TitleText, skin.titleText},     {HeaderText, skin.headerText},   {ButtonText, skin.buttonText},
        {ButtonBack, skin.buttonBack},   {ButtonFrame, skin.buttonFrame}, {PressedBack, skin.pressedBack},
        {HotText, skin.hotText},
    };
    // A section header, with each line ending in CR LF.
    QString text = QLatin1Char('[') + kSection + QStringLiteral("]\r\n");
    for (const auto &row : rows)
        text += kColourKeys[row.key] + QLatin1Char('=') + ConfigColor(row.value) + QStringLiteral("\r\n");
    return text.toUtf8();
}

QByteArray AniFileOf(const std::vector<QImage> &frames, QPoint hotSpot, int jiffies)
{
    QByteArray header;
    // The anih header's own size in bytes. Frames and steps are equal because the frames play once
    // each, in order.
    Put32(header, 36);
    Put32(header, quint32(frames.size())); // frames
    Put32(header, quint32(frames.size())); // steps
    for (int i = 0; i < 4; ++i)
        Put32(header, 0); // width, height, bits, planes: unused when frames are cursor files
    Put32(header, quint32(jiffies));
    Put32(header, 1); // frames are cursor files, shown in order

    QByteArray rates;
    // Every step gets the same rate as the header's default.
    for (size_t i = 0; i < frames.size(); ++i)
        Put32(rates, quint32(jiffies));
    QByteArray list("fram");
    // Each frame becomes a complete cursor file inside an "icon" chunk of the frame list.
    for (const QImage &frame : frames)
        list += Chunk("icon", CurFileOf(frame, hotSpot));
    // The outer RIFF chunk holds the "ACON" form type and the three sub-chunks, and its length
    // covers them all.
    return Chunk("RIFF", QByteArray("ACON") + Chunk("anih", header) + Chunk("rate", rates) + Chunk("LIST", list));
}

QByteArray SkinCursor(const SkinTheme &skin)
{
    std::vector<QImage> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(ArrowFrame(skin, i));
    // At 12 jiffies of 1/60 s, each frame shows for 0.2 s, and the four-frame loop lasts 0.8 s.
    return AniFileOf(frames, QPoint(0, 0), 12);
}

QImage SkinTitleLeft(const SkinTheme &skin)
{
    return TitlePiece(skin, 75, true, false);
}

QImage SkinTitleMiddle(const SkinTheme &skin)
{
    return TitlePiece(skin, 75, false, false);
}

QImage SkinTitleRight(const SkinTheme &skin)
{
    return TitlePiece(skin, 120, false, true);
}

QImage SkinBorder(const SkinTheme &skin, bool left)
{
    return SidePiece(skin, 18, left);
}

QImage SkinBottomCorner(const SkinTheme &skin, bool left)
{
    QImage image = SidePiece(skin, 8, left);
    QPainter p(&image);
    // Rows 0 to 6 between the columns are repainted dark to light to meet the bottom edge. Row 7
    // and the outer column become outline.
    p.fillRect(QRect(1, 0, 6, 7), Vertical(0, 7, skin.borderDark, skin.borderLight));
    p.setPen(skin.outline);
    p.drawLine(0, 7, 7, 7);
    p.drawLine(left ? 0 : 7, 0, left ? 0 : 7, 7);
    return image;
}

QImage SkinBottomEdge(const SkinTheme &skin)
{
    QImage image = Opaque(50, 8, skin.borderLight);
    QPainter p(&image);
    // Rows 0 to 6 fade dark to light. Row 0 is then overdrawn darker next to the client, and row 7
    // is the outline.
    p.fillRect(QRect(0, 0, 50, 7), Vertical(0, 7, skin.borderDark, skin.borderLight));
    p.setPen(skin.borderDark.darker(125));
    p.drawLine(0, 0, 49, 0);
    p.setPen(skin.outline);
    p.drawLine(0, 7, 49, 7);
    return image;
}

QImage SkinBackground(const SkinTheme &skin)
{
    QImage image = Opaque(160, 138, skin.backgroundTop);
    QPainter p(&image);
    p.fillRect(image.rect(), Vertical(0, 138, skin.backgroundTop, skin.backgroundBottom));
    // The ornament is drawn over the gradient and stays inside the 160 × 138 image.
    DrawOrnament(p, skin, image.rect());
    return image;
}

QImage SkinHeaderTile(const SkinTheme &skin)
{
    QImage image = Opaque(158, 25, skin.headerBottom);
    QPainter p(&image);
    p.fillRect(image.rect(), Vertical(0, 25, skin.headerTop, skin.headerBottom));
    // Glossy skins brighten rows 1 to 11, the upper half of the tile.
    if (skin.gloss)
        p.fillRect(QRect(0, 1, 158, 11), QColor(255, 255, 255, 50));
    p.setPen(skin.headerTop.lighter(120));
    p.drawLine(0, 0, 157, 0);
    p.setPen(skin.headerBottom.darker(135));
    p.drawLine(0, 24, 157, 24);
    // A small mark at the left end of every header, in the skin's frame colour.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(WithAlpha(skin.outline, 150));
    p.drawRoundedRect(QRectF(3, 7, 3, 11), 1.5, 1.5);
    return image;
}

QImage SkinCloseButton(const SkinTheme &skin, SkinButtonState state)
{
    // Only the Down state counts as pressed; Enter merely lightens the face.
    return TitleButton(skin, ButtonFace(skin.closeFace, state), true, state == SkinButtonState::Down);
}

QImage SkinMinimiseButton(const SkinTheme &skin, SkinButtonState state)
{
    return TitleButton(skin, ButtonFace(skin.minimiseFace, state), false, state == SkinButtonState::Down);
}

} // namespace Artwork
