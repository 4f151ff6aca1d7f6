#pragma once

// The design's font: "宋体" at 12 pixels, for every form and control that takes it.

#include <QFont>
#include <QString>

namespace Platform {

inline const QString kClassicFontFamily = QStringLiteral("宋体");
constexpr int kClassicFontPixels = 12;

inline QFont ClassicFont()
{
    QFont font(kClassicFontFamily);
    font.setPixelSize(kClassicFontPixels);
    return font;
}

} // namespace Platform
