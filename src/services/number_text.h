#pragma once
// Decimal numbers as the French regional settings of the deployment write them:
// decimal separator ",", no thousands separator. Never through the process
// locale, which the window library changes.
#include <optional>
#include <string>
#include <string_view>

namespace karbex {

// Blanks around the number are allowed; then an optional sign, digits with at
// most one "," among or after them (at least one digit), and an optional
// exponent ("E" or "e", optional sign, digits). Anything else, a decimal point
// included, is no number.
std::optional<double> ParseRegionalNumber(std::string_view text);

// The shortest general form with up to 15 significant digits: 0.1 gives "0,1",
// 18000 gives "18000", trailing zeros dropped. Values of 1E15 and above, or
// below 1E-4 in magnitude, are written in scientific form ("1E15", "1,5E-7").
std::string FormatRegionalNumber(double value);

}  // namespace karbex
