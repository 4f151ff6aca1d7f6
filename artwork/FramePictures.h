#pragma once

// The launcher's frame pictures, drawn in one colour theme: the title-bar pieces, borders,
// bottom edge, background, the two title buttons in their three states and the header tile.
// Sizes are those the launcher's frame expects of its built-in pictures.

#include <QColor>
#include <QImage>

namespace Artwork {

struct FrameTheme
{
    QColor titleTop;        // title bar, top of its gradient
    QColor titleBottom;     // title bar, bottom of its gradient
    QColor outline;         // the window's outer edge
    QColor borderLight;     // side and bottom borders, outer part
    QColor borderDark;      // side and bottom borders, inner part
    QColor backgroundTop;   // behind the category bar
    QColor backgroundBottom;
    QColor headerTop;       // category header tile
    QColor headerBottom;
    QColor minimiseNormal;  // minimise button faces: normal, pointer over, pressed
    QColor minimiseEnter;
    QColor minimiseDown;
    QColor closeNormal;     // close button faces
    QColor closeEnter;
    QColor closeDown;
};

// The light-blue look the launcher shows without a skin.
FrameTheme BuiltinFrameTheme();

QImage TitleLeft(const FrameTheme &theme);   // 75 × 26, rounded top-left corner
QImage TitleMiddle(const FrameTheme &theme); // 75 × 26
QImage TitleRight(const FrameTheme &theme);  // 120 × 26, rounded top-right corner
QImage BorderLeft(const FrameTheme &theme);  // 8 × 18
QImage BorderRight(const FrameTheme &theme); // 8 × 18
QImage BottomLeft(const FrameTheme &theme);  // 8 × 8
QImage BottomRight(const FrameTheme &theme); // 8 × 8
QImage BottomEdge(const FrameTheme &theme);  // 50 × 8
QImage Background(const FrameTheme &theme);  // 160 × 138
QImage HeaderTile(const FrameTheme &theme);  // 158 × 25

enum class ButtonState { Normal, Enter, Down };
QImage CloseButton(const FrameTheme &theme, ButtonState state);    // 28 × 15
QImage MinimiseButton(const FrameTheme &theme, ButtonState state); // 28 × 15

} // namespace Artwork
