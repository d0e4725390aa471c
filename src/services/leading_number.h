#pragma once
// The whole number a value starts with ("5 portes", "3p", "120 ch"), read the
// way the feeds' door, warranty and power columns expect it.
#include <cstdint>
#include <string_view>

namespace karbex {

// The text is cut at its first blank or first lower-case "p", whichever comes
// first; the part before the cut must be a whole number in its entirety: an
// optional sign and decimal digits, or a hexadecimal number introduced by "$",
// "x" or "0x" (letters of the prefix and digits in either case). A part that is
// empty, is no such number or does not fit in 32 bits gives `defaultValue`.
std::int32_t LeadingNumber(std::string_view text, std::int32_t defaultValue);

}  // namespace karbex
