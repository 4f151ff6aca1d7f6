// The integer conversion against a plain reading of its grammar, written independently:
// blanks, sign, "$" / "x" / "0x" for hexadecimal, digits, 32-bit range.

#include "FuzzCheck.h"

#include "platform/controls/Conversions.h"
#include "platform/controls/Exceptions.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// Gives the value the grammar allows, or nullopt for any text outside it.
std::optional<int> Reference(const std::u16string &text)
{
    std::string s;
    for (char16_t c : text) {
        if (c > 127)
            return std::nullopt; // nothing outside ASCII belongs to the grammar
        s += char(c);
    }
    // Only leading spaces are skipped; empty or all-space text gives nothing, and trailing blanks
    // fail the end check after from_chars.
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos)
        return std::nullopt;
    bool negative = false;
    // One sign at most is taken; from_chars itself rejects a second sign, so "-+5" gives nothing.
    if (s[i] == '+' || s[i] == '-')
        negative = s[i++] == '-';
    int base = 10;
    if (s.compare(i, 1, "$") == 0 || s.compare(i, 1, "x") == 0 || s.compare(i, 1, "X") == 0) {
        base = 16;
        i += 1;
    } else if (s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0) {
        base = 16;
        i += 2;
    }
    const std::string digits = s.substr(i);
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    // Reading into 64 bits lets the range test below see values past 32 bits; digits beyond even
    // 64 bits make from_chars fail.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    // Hexadecimal takes all 32 bits, so "$FFFFFFFF" reads as -1; decimal stops at 2147483647, or
    // 2147483648 after a minus.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    if (value > limit)
        return std::nullopt;
    const auto bits = std::uint32_t(value);
    // Negation happens in unsigned arithmetic: "-x10" gives 0u - 16, read back as -16.
    return int(negative ? 0u - bits : bits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const QString text = FuzzText(data, size);
    const std::optional<int> value = Platform::TryStrToInt(text);
    FUZZ_CHECK(value == Reference(text.toStdU16String()));

    // StrToInt must give the same value, or raise EConvertError with that exact message, and it
    // must raise exactly when TryStrToInt finds nothing.
    bool raised = false;
    try {
        FUZZ_CHECK(Platform::StrToInt(text) == value.value_or(0));
    } catch (const Platform::EConvertError &e) {
        raised = true;
        FUZZ_CHECK(e.message() == QStringLiteral("''%1'' is not a valid integer value").arg(text));
    }
    FUZZ_CHECK(raised == !value.has_value());

    if (value) // what the programs write back (a position, a height) reads the same
        FUZZ_CHECK(Platform::TryStrToInt(QString::number(*value)) == value);
    return 0;
}
