#include "platform/controls/Colors.h"

#include "platform/controls/Conversions.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace Platform {

namespace {

struct ColorName
{
    const char *name;
    TColor value;
};

using namespace Colors;

// The identifiers a skin may name, in the class library's order.
constexpr std::array<ColorName, 52> kColorNames = {{
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clMedGray", clMedGray},
    {"clActiveBorder", clActiveBorder},
    {"clActiveCaption", clActiveCaption},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clBackground", clBackground},
    {"clBtnFace", clBtnFace},
    {"clBtnHighlight", clBtnHighlight},
    {"clBtnShadow", clBtnShadow},
    {"clBtnText", clBtnText},
    {"clCaptionText", clCaptionText},
    {"clDefault", clDefault},
    {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clGrayText", clGrayText},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clHotLight", clHotLight},
    {"clInactiveBorder", clInactiveBorder},
    {"clInactiveCaption", clInactiveCaption},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clInfoBk", clInfoBk},
    {"clInfoText", clInfoText},
    {"clMenu", clMenu},
    {"clMenuBar", clMenuBar},
    {"clMenuHighlight", clMenuHighlight},
    {"clMenuText", clMenuText},
    {"clNone", clNone},
    {"clScrollBar", clScrollBar},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clWindowText", clWindowText},
}};

struct PaletteRole
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Each system colour index and the palette role that plays the same part on this desktop.
// Captions and borders have no palette role of their own: captions take the selection colours
// (active, and inactive for the inactive ones), borders and menus the window colour.
std::optional<PaletteRole> PaletteRoleOf(int index)
{
    constexpr auto A = QPalette::Active;
    constexpr auto I = QPalette::Inactive;
    constexpr auto D = QPalette::Disabled;
    switch (index) {
    case 0: return PaletteRole{A, QPalette::Button};           // scroll bar
    case 1: return PaletteRole{A, QPalette::Dark};             // desktop background
    case 2: return PaletteRole{A, QPalette::Highlight};        // active caption
    case 3: return PaletteRole{I, QPalette::Highlight};        // inactive caption
    case 4: return PaletteRole{A, QPalette::Window};           // menu
    case 5: return PaletteRole{A, QPalette::Base};             // window
    case 6: return PaletteRole{A, QPalette::Shadow};           // window frame
    case 7: return PaletteRole{A, QPalette::WindowText};       // menu text
    case 8: return PaletteRole{A, QPalette::Text};             // window text
    case 9: return PaletteRole{A, QPalette::HighlightedText};  // caption text
    case 10: return PaletteRole{A, QPalette::Window};          // active border
    case 11: return PaletteRole{I, QPalette::Window};          // inactive border
    case 12: return PaletteRole{A, QPalette::Dark};            // application workspace
    case 13: return PaletteRole{A, QPalette::Highlight};       // highlight
    case 14: return PaletteRole{A, QPalette::HighlightedText}; // highlight text
    case 15: return PaletteRole{A, QPalette::Button};          // button face
    case 16: return PaletteRole{A, QPalette::Dark};            // button shadow
    case 17: return PaletteRole{D, QPalette::Text};            // grey text
    case 18: return PaletteRole{A, QPalette::ButtonText};      // button text
    case 19: return PaletteRole{I, QPalette::HighlightedText}; // inactive caption text
    case 20: return PaletteRole{A, QPalette::Light};           // button highlight
    case 21: return PaletteRole{A, QPalette::Shadow};          // 3D dark shadow
    case 22: return PaletteRole{A, QPalette::Midlight};        // 3D light
    case 23: return PaletteRole{A, QPalette::ToolTipText};     // info text
    case 24: return PaletteRole{A, QPalette::ToolTipBase};     // info background
    case 26: return PaletteRole{A, QPalette::Link};            // hot-tracked item
    case 27: return PaletteRole{A, QPalette::Highlight};       // caption gradient, active
    case 28: return PaletteRole{I, QPalette::Highlight};       // caption gradient, inactive
    case 29: return PaletteRole{A, QPalette::Highlight};       // flat menu highlight
    case 30: return PaletteRole{A, QPalette::Window};          // flat menu bar
    default: return std::nullopt;
    }
}

QPalette CurrentPalette()
{
    return qGuiApp ? QGuiApplication::palette() : QPalette();
}

} // namespace

QColor ToQColor(TColor color)
{
    if (color == Colors::clNone)
        return QColor(Qt::transparent);
    if (color == Colors::clDefault)
        return CurrentPalette().color(QPalette::Active, QPalette::Window);
    if (Colors::IsSystemColor(color)) {
        const auto role = PaletteRoleOf(int(color & 0xFF));
        // An index with no system colour reads as black, as the system answers for it.
        return role ? CurrentPalette().color(role->group, role->role) : QColor(Qt::black);
    }
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

std::optional<TColor> IdentToColor(const QString &identifier)
{
    for (const ColorName &entry : kColorNames) {
        if (identifier.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.value;
    }
    return std::nullopt;
}

std::optional<TColor> StringToColor(const QString &text)
{
    if (const auto named = IdentToColor(text))
        return named;
    if (const auto number = TryStrToInt(text))
        return TColor(*number); // negative values keep their bits, as a colour is 32 bits
    return std::nullopt;
}

} // namespace Platform
