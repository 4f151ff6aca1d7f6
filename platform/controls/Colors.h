#pragma once

// Colours stay $00BBGGRR values (red in the lowest byte) in our code, as the stored skins and
// the design give them; they become QColors only when drawn. A system colour is $FF0000nn with
// the classic system-colour index nn and follows the desktop's palette.

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

using TColor = std::uint32_t;

namespace Colors {

constexpr TColor SystemColorFlag = 0xFF000000;
constexpr TColor System(int index)
{
    return SystemColorFlag | TColor(index);
}

// Fixed colours.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

// System colours, by their classic system-colour index.
constexpr TColor clScrollBar = System(0);
constexpr TColor clBackground = System(1);
constexpr TColor clActiveCaption = System(2);
constexpr TColor clInactiveCaption = System(3);
constexpr TColor clMenu = System(4);
constexpr TColor clWindow = System(5);
constexpr TColor clWindowFrame = System(6);
constexpr TColor clMenuText = System(7);
constexpr TColor clWindowText = System(8);
constexpr TColor clCaptionText = System(9);
constexpr TColor clActiveBorder = System(10);
constexpr TColor clInactiveBorder = System(11);
constexpr TColor clAppWorkSpace = System(12);
constexpr TColor clHighlight = System(13);
constexpr TColor clHighlightText = System(14);
constexpr TColor clBtnFace = System(15);
constexpr TColor clBtnShadow = System(16);
constexpr TColor clGrayText = System(17);
constexpr TColor clBtnText = System(18);
constexpr TColor clInactiveCaptionText = System(19);
constexpr TColor clBtnHighlight = System(20);
constexpr TColor cl3DDkShadow = System(21);
constexpr TColor cl3DLight = System(22);
constexpr TColor clInfoText = System(23);
constexpr TColor clInfoBk = System(24);
constexpr TColor clHotLight = System(26);
constexpr TColor clGradientActiveCaption = System(27);
constexpr TColor clGradientInactiveCaption = System(28);
constexpr TColor clMenuHighlight = System(29);
constexpr TColor clMenuBar = System(30);

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor FromRgb(int r, int g, int b)
{
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}

constexpr bool IsSystemColor(TColor color)
{
    return (color & SystemColorFlag) == SystemColorFlag;
}

} // namespace Colors

namespace Platform {

// The colour to draw with. Fixed colours give their red, green and blue bytes (the flag byte
// above them is ignored); system colours come from the application's palette; clNone is
// transparent and clDefault the palette's window colour.
QColor ToQColor(TColor color);

// One of the 52 colour identifiers ("clRed", "clBtnFace" …), compared without regard to case.
std::optional<TColor> IdentToColor(const QString &identifier);
// An identifier, else an integer by the platform's integer conversion; nullopt otherwise.
std::optional<TColor> StringToColor(const QString &text);

} // namespace Platform
