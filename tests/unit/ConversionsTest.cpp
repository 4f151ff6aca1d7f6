/*
 * Checks the integer grammar that TryStrToInt accepts, returning nullopt instead of throwing.
 * StrToInt raises EConvertError with the text in doubled single quotes.
 */
#include "platform/controls/Conversions.h"
#include "platform/controls/Exceptions.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

struct Case
{
    const char *text;
    std::optional<int> expected;
};

// The grammar: spaces (not tabs) before the number, one optional sign, then decimal digits or hex
// after "$", "0x" or "x", with nothing following. "0700" is decimal. A decimal value must fit a
// 32-bit int, while hex may use all 32 bits, so $FFFFFFFF is -1 but $100000000 fails.
const Case kCases[] = {
    {"0", 0},
    {"639", 639},
    {"0700", 700},
    {"  42", 42},          // leading blanks
    {"+7", 7},
    {"-20", -20},
    {"  -5", -5},
    {"$FF", 255},
    {"$ff", 255},
    {"0xFF", 255},
    {"0XfF", 255},
    {"xFF", 255},
    {"XFF", 255},
    {"-$10", -16},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"$7FFFFFFF", 2147483647},
    {"$FFFFFFFF", -1},      // hexadecimal is read as 32 bits
    {"$1FFFFFFF", 0x1FFFFFFF},
    {"", std::nullopt},
    {" ", std::nullopt},
    {"-", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"42 ", std::nullopt},  // nothing may follow
    {"4 2", std::nullopt},
    {"1.5", std::nullopt},
    {"abc", std::nullopt},
    {"$G1", std::nullopt},
    {"#FF", std::nullopt},
    {"red", std::nullopt},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"$100000000", std::nullopt},
    {"\t5", std::nullopt},
    {"１２", std::nullopt},  // full-width digits
    {"+-1", std::nullopt},
    {"0x-1", std::nullopt},
};

TEST(Conversions, GrammarTable)
{
    for (const Case &c : kCases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Platform::TryStrToInt(text), c.expected) << '"' << c.text << '"';
    }
}

TEST(Conversions, FailureRaisesTheConversionMessage)
{
    try {
        Platform::StrToInt(QStringLiteral("abc"));
        FAIL() << "no error";
    } catch (const Platform::EConvertError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("''abc'' is not a valid integer value"));
    }
    try {
        Platform::StrToInt(QString());
        FAIL() << "no error";
    } catch (const Platform::EConvertError &e) {
        // An empty text still gets its quote pairs, giving four quotes in a row.
        EXPECT_EQ(e.message(), QStringLiteral("'''' is not a valid integer value"));
    }
    EXPECT_EQ(Platform::StrToInt(QStringLiteral("$1F")), 31);
}

} // namespace
