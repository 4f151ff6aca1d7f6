#pragma once

// The seven skins that ship in the program folder's "skins": for each its colours (the seven
// keys of config.ini), its animated cursor and its sixteen pictures, in the sizes the frame's
// own pictures have. Each skin has a palette and an ornament of its own, so no two look alike.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

namespace Artwork {

enum class SkinOrnament { Grass, Streaks, Pinstripes, Waves, Diamonds, Rays, Petals };

struct SkinTheme
{
    QString name; // the folder, exactly as the skin is named

    // The frame.
    QColor titleTop, titleBottom; // title bar gradient
    QColor outline;               // the window's outer edge
    QColor borderLight, borderDark;
    QColor backgroundTop, backgroundBottom;
    QColor headerTop, headerBottom; // category header tile
    QColor minimiseFace, closeFace; // title buttons, normal state
    SkinOrnament ornament = SkinOrnament::Grass;
    bool gloss = true; // a glassy highlight on the title bar and buttons

    // The seven colours of config.ini, in the order of SkinFormat::Colour.
    QColor titleText;
    QColor headerText;
    QColor buttonText;
    QColor buttonBack;
    QColor buttonFrame;
    QColor pressedBack;
    QColor hotText;

    QColor cursorFill; // the arrow of Normal.ani
};

// In menu order.
std::vector<SkinTheme> ShippedSkins();

// config.ini: the section with the seven colour keys, UTF-8, CRLF line ends.
QByteArray SkinConfig(const SkinTheme &skin);
// A colour as config.ini holds it: an identifier where one names it exactly, else $00BBGGRR.
QString ConfigColor(const QColor &color);

// Normal.ani: an arrow of 32 × 32 with its hot spot at the tip, shimmering in four frames.
QByteArray SkinCursor(const SkinTheme &skin);

// The sixteen pictures, by their role.
QImage SkinTitleLeft(const SkinTheme &skin);   // 75 × 26, rounded top-left corner
QImage SkinTitleMiddle(const SkinTheme &skin); // 75 × 26
QImage SkinTitleRight(const SkinTheme &skin);  // 120 × 26, rounded top-right corner
QImage SkinBorder(const SkinTheme &skin, bool left);      // 8 × 18
QImage SkinBottomCorner(const SkinTheme &skin, bool left); // 8 × 8
QImage SkinBottomEdge(const SkinTheme &skin); // 50 × 8
QImage SkinBackground(const SkinTheme &skin); // 160 × 138
QImage SkinHeaderTile(const SkinTheme &skin); // 158 × 25
enum class SkinButtonState { Normal, Enter, Down };
QImage SkinCloseButton(const SkinTheme &skin, SkinButtonState state);    // 28 × 15
QImage SkinMinimiseButton(const SkinTheme &skin, SkinButtonState state); // 28 × 15

// An animated cursor file of 32-bit frames (AND masks from their alpha) at `jiffies` each.
QByteArray AniFileOf(const std::vector<QImage> &frames, QPoint hotSpot, int jiffies);

} // namespace Artwork
