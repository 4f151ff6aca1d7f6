#include "Colors.h"

// Placeholder until the colour table lands.
namespace Platform {
QColor ToQColor(TColor color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}
std::optional<TColor> IdentToColor(const QString &) { return std::nullopt; }
std::optional<TColor> StringToColor(const QString &) { return std::nullopt; }
} // namespace Platform
