/*
 * Checks the colour helpers a skin's config.ini relies on. StringToColor accepts a colour
 * identifier or an integer; IdentToColor accepts identifiers only, with 20 fixed colours and the
 * system ones as $FF0000nn. ToQColor turns a TColor into a QColor: a fixed value has red in its
 * low byte, and a system value is looked up in the running application's palette. The palette test
 * builds its own QGuiApplication, since those lookups need one.
 */
#include "platform/controls/Colors.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>
#include <optional>

namespace {

// An expected value of nullopt means the text must be rejected.
struct ColorCase
{
    const char *text;
    std::optional<TColor> expected;
};

// What a skin's config.ini may hold, and what each gives.
const ColorCase kStringCases[] = {
    {"clRed", 0x0000FF},
    {"CLRED", 0x0000FF},
    {"clred", 0x0000FF},
    {"255", 0x0000FF},
    {"0xFF", 0x0000FF},
    {"$0000FF", 0x0000FF},
    {"  255", 0x0000FF},
    {"$FFEFC1", 0xFFEFC1},
    {"16773057", 0xFFEFC1},
    {"clBtnFace", 0xFF00000F},
    {"CL3DDKSHADOW", 0xFF000015},
    {"clMenuBar", 0xFF00001E},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"-1", 0xFFFFFFFF},    // a negative integer keeps its 32 bits
    {"$FF000005", 0xFF000005},
    {"red", std::nullopt},
    {"#FF", std::nullopt},
    {"#0000FF", std::nullopt},
    {"#FF0000", std::nullopt},
    {"", std::nullopt},
    {" clRed", std::nullopt}, // identifiers are not trimmed
    {"clRed ", std::nullopt},
    {"cl", std::nullopt},
    {"clReddish", std::nullopt},
    {"255 ", std::nullopt},
};

class StringToColorTest : public testing::TestWithParam<ColorCase>
{
};

// Worked from the table: "255", "0xFF" and "$0000FF" all give red. "16773057" is the decimal form
// of $FFEFC1. "-1" keeps all 32 bits. Leading blanks are accepted before a number but never after
// it, and identifiers are matched case-insensitively but not trimmed at either end.
TEST_P(StringToColorTest, GivesTheColourOrNone)
{
    const ColorCase &c = GetParam();
    EXPECT_EQ(Platform::StringToColor(QString::fromUtf8(c.text)), c.expected) << "text: '" << c.text << "'";
}

// ValuesIn makes one test instance per row of kStringCases.
INSTANTIATE_TEST_SUITE_P(Texts, StringToColorTest, testing::ValuesIn(kStringCases));

TEST(IdentToColor, TakesNoIntegers)
{
    EXPECT_EQ(Platform::IdentToColor(QStringLiteral("255")), std::nullopt);
    EXPECT_EQ(Platform::IdentToColor(QStringLiteral("clWhite")), Colors::clWhite);
}

// All 52 identifiers with their values: fixed colours as given, system ones $FF0000nn.
TEST(IdentToColor, KnowsEveryIdentifier)
{
    // Index 0x19 has no identifier, which is why System(25) at the end of this file maps to black.
    const std::pair<const char *, TColor> table[] = {
        {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000},
        {"clOlive", 0x008080}, {"clNavy", 0x800000}, {"clPurple", 0x800080},
        {"clTeal", 0x808000}, {"clGray", 0x808080}, {"clSilver", 0xC0C0C0},
        {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
        {"clWhite", 0xFFFFFF}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
        {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
        {"clScrollBar", 0xFF000000}, {"clBackground", 0xFF000001},
        {"clActiveCaption", 0xFF000002}, {"clInactiveCaption", 0xFF000003},
        {"clMenu", 0xFF000004}, {"clWindow", 0xFF000005}, {"clWindowFrame", 0xFF000006},
        {"clMenuText", 0xFF000007}, {"clWindowText", 0xFF000008},
        {"clCaptionText", 0xFF000009}, {"clActiveBorder", 0xFF00000A},
        {"clInactiveBorder", 0xFF00000B}, {"clAppWorkSpace", 0xFF00000C},
        {"clHighlight", 0xFF00000D}, {"clHighlightText", 0xFF00000E},
        {"clBtnFace", 0xFF00000F}, {"clBtnShadow", 0xFF000010}, {"clGrayText", 0xFF000011},
        {"clBtnText", 0xFF000012}, {"clInactiveCaptionText", 0xFF000013},
        {"clBtnHighlight", 0xFF000014}, {"cl3DDkShadow", 0xFF000015},
        {"cl3DLight", 0xFF000016}, {"clInfoText", 0xFF000017}, {"clInfoBk", 0xFF000018},
        {"clHotLight", 0xFF00001A}, {"clGradientActiveCaption", 0xFF00001B},
        {"clGradientInactiveCaption", 0xFF00001C}, {"clMenuHighlight", 0xFF00001D},
        {"clMenuBar", 0xFF00001E}, {"clNone", 0x1FFFFFFF}, {"clDefault", 0x20000000},
    };
    // Keeps the table's length equal to the count stated in the test's comment.
    static_assert(std::size(table) == 52);
    for (const auto &[name, value] : table)
        EXPECT_EQ(Platform::IdentToColor(QString::fromLatin1(name)), value) << name;
}

TEST(ToQColor, FixedColoursAreBlueGreenRedBytes)
{
    // The low byte is red: 0xD38F19 splits into red 0x19, green 0x8F and blue 0xD3.
    EXPECT_EQ(Platform::ToQColor(0xD38F19), QColor(0x19, 0x8F, 0xD3));
    EXPECT_EQ(Platform::ToQColor(Colors::clRed), QColor(Qt::red));
    // clNone converts to a fully transparent colour.
    EXPECT_EQ(Platform::ToQColor(Colors::clNone).alpha(), 0);
}

TEST(ToQColor, SystemColoursFollowThePalette)
{
    // argc and argv must outlive the application object; both live until the end of the test, as
    // app does.
    int argc = 1;
    char name[] = "colors_test";
    char *argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    QPalette palette;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Text, QColor(4, 5, 6));
    palette.setColor(QPalette::Button, QColor(7, 8, 9));
    palette.setColor(QPalette::Highlight, QColor(10, 11, 12));
    // System colours are read from the application palette, so it is set before any lookup.
    QGuiApplication::setPalette(palette);

    EXPECT_EQ(Platform::ToQColor(Colors::clWindow), QColor(1, 2, 3));
    EXPECT_EQ(Platform::ToQColor(Colors::clWindowText), QColor(4, 5, 6));
    EXPECT_EQ(Platform::ToQColor(Colors::clBtnFace), QColor(7, 8, 9));
    EXPECT_EQ(Platform::ToQColor(Colors::clHighlight), QColor(10, 11, 12));
    EXPECT_EQ(Platform::ToQColor(Colors::System(25)), QColor(Qt::black)); // no such colour
}

} // namespace
