#pragma once

#include <QString>
#include <optional>

namespace Platform {

// The integer grammar of the settings texts: optional leading blanks and sign, then decimal
// digits, or hexadecimal digits after "$", "x" or "0x" (x in either case), nothing after.
// Decimal values must fit 32 bits signed; hexadecimal ones 32 bits, read as two's complement.
std::optional<int> TryStrToInt(const QString &text);

// As TryStrToInt, raising EConvertError "''text'' is not a valid integer value" on failure.
int StrToInt(const QString &text);

} // namespace Platform
