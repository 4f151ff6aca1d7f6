// The colour conversion: identifiers in any letter case, otherwise the integer conversion with
// its 32 bits kept; a fixed colour draws with exactly its three bytes.

#include "FuzzCheck.h"

#include "platform/controls/Colors.h"
#include "platform/controls/Conversions.h"

namespace {

// Returns true for empty text and false at the first code unit above 127; the case-folding check
// below runs only on such text, where upper- and lowercasing change letters alone.
bool IsAscii(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() > 127)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const QString text = FuzzText(data, size);
    const auto colour = Platform::StringToColor(text);
    const auto ident = Platform::IdentToColor(text);
    const auto number = Platform::TryStrToInt(text);

    // An identifier match wins over a numeric reading of the same text, and text that is neither
    // must give no colour at all.
    if (ident)
        FUZZ_CHECK(colour == ident);
    else if (number)
        FUZZ_CHECK(colour == TColor(*number));
    else
        FUZZ_CHECK(!colour);

    if (ident) {
        FUZZ_CHECK(text.startsWith(QLatin1String("cl"), Qt::CaseInsensitive));
        if (IsAscii(text)) {
            FUZZ_CHECK(Platform::IdentToColor(text.toUpper()) == ident);
            FUZZ_CHECK(Platform::IdentToColor(text.toLower()) == ident);
        }
    }

    // System colours, clNone and clDefault are left out; every other colour must come out opaque.
    if (colour && !Colors::IsSystemColor(*colour) && *colour != Colors::clNone
        && *colour != Colors::clDefault) {
        const QColor drawn = Platform::ToQColor(*colour);
        FUZZ_CHECK(drawn.isValid() && drawn.alpha() == 255);
        // The low byte is red, the next green, the third blue: 0x00FF8000 draws as red 0x00, green
        // 0x80, blue 0xFF.
        FUZZ_CHECK(drawn.red() == int(*colour & 0xFF));
        FUZZ_CHECK(drawn.green() == int((*colour >> 8) & 0xFF));
        FUZZ_CHECK(drawn.blue() == int((*colour >> 16) & 0xFF));
    }
    return 0;
}
