/*
 * Parses integer text by hand, digit by digit, checking a bound after every digit so the 64-bit
 * accumulator never overflows; StrToInt raises EConvertError where TryStrToInt gives nullopt.
 */
#include "platform/controls/Conversions.h"

#include "platform/controls/Exceptions.h"

#include <cstdint>

namespace Platform {

std::optional<int> TryStrToInt(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only the space character counts as a leading blank; tabs, or blanks after the digits, make
    // the text invalid.
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;

    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }

    int base = 10;
    if (i < n && text.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i < n && (text.at(i) == QLatin1Char('x') || text.at(i) == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == QLatin1Char('0')
               && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }

    // An empty text, or a sign or prefix with no digits after it, is no integer.
    if (i >= n)
        return std::nullopt;

    // A negative decimal may reach 2147483648 so that "-2147483648" gives INT_MIN.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t value = 0;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        value = value * std::uint64_t(base) + std::uint64_t(digit);
        if (value > limit)
            return std::nullopt;
    }

    const auto bits = static_cast<std::uint32_t>(value);
    // Negation wraps in 32 bits: "-1" gives 0xFFFFFFFF, read back as -1, and "$FFFFFFFF" is -1
    // too.
    const std::uint32_t result = negative ? (0u - bits) : bits;
    return static_cast<int>(result);
}

int StrToInt(const QString &text)
{
    if (const auto value = TryStrToInt(text))
        return *value;
    throw EConvertError(QStringLiteral("''%1'' is not a valid integer value").arg(text));
}

} // namespace Platform
