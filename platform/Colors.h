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
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBtnFace = 0xFF00000F;
constexpr TColor clWindow = 0xFF000005;
constexpr TColor clWindowText = 0xFF000008;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor FromRgb(int r, int g, int b)
{
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}
} // namespace Colors

namespace Platform {

// System colours through the desktop's palette (QPalette roles of the same meaning).
QColor ToQColor(TColor color);

// One of the 52 colour identifiers ("clRed", "clBtnFace" …), compared without regard to case.
std::optional<TColor> IdentToColor(const QString &identifier);
// An identifier, else an integer by the platform's integer conversion; nullopt otherwise.
std::optional<TColor> StringToColor(const QString &text);

} // namespace Platform
