/*
 * Reads the integer a column value starts with. The text is cut at its first blank or lower-case
 * "p", and the part before the cut is parsed whole as a signed decimal or hexadecimal 32-bit
 * integer. Any failure, such as an empty part, a stray character or an overflow, gives the
 * caller's default.
 */
#include "services/leading_number.h"

#include <cstdint>
#include <optional>

namespace karbex {
namespace {

std::string_view BeforeCut(std::string_view text) {
  // When neither character occurs, find_first_of returns npos and substr keeps the whole text:
  // "120" stays "120", "3p" becomes "3" and "5 portes" becomes "5".
  return text.substr(0, text.find_first_of(" p"));
}

std::optional<int> DigitValue(char c, int base) {
  // 16 is above every allowed digit, so a character that is not a hexadecimal digit is rejected in
  // both bases. A letter digit is also rejected in base 10.
  int value = 16;
  if (c >= '0' && c <= '9') value = c - '0';
  else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (value >= base) return std::nullopt;
  return value;
}

// Digits of `base`, at least one, all of the text; nullopt past `limit`.
std::optional<std::uint64_t> Magnitude(std::string_view digits, int base, std::uint64_t limit) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    const std::optional<int> digit = DigitValue(c, base);
    if (!digit) return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(*digit);
    // The limit is checked after each digit, so the value never exceeds limit times base plus
    // fifteen, which fits in 64 bits.
    if (value > limit) return std::nullopt;
  }
  return value;
}

// "$1F", "x1F", "X1F", "0x1F", "0X1F": the digits after the prefix; nullopt
// when the text has no hexadecimal prefix.
std::optional<std::string_view> HexadecimalDigits(std::string_view text) {
  if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) return text.substr(1);
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return text.substr(2);
  return std::nullopt;
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  if (const std::optional<std::string_view> hex = HexadecimalDigits(text)) {
    // Eight hexadecimal digits are a 32-bit pattern: $FFFFFFFF is -1.
    const std::optional<std::uint64_t> bits = Magnitude(*hex, 16, UINT32_MAX);
    if (!bits) return std::nullopt;
    // A sign on a hexadecimal number negates in unsigned arithmetic before the cut to 32 bits:
    // "-$1" gives the pattern FFFFFFFF and hence -1, while "-$FFFFFFFF" gives 1.
    const auto pattern = static_cast<std::uint32_t>(negative ? 0U - *bits : *bits);
    return static_cast<std::int32_t>(pattern);
  }
  // A negative number may reach one more than INT32_MAX, so "-2147483648" parses, while
  // "2147483648" without a sign gives the default.
  const std::uint64_t limit = negative ? std::uint64_t{INT32_MAX} + 1 : std::uint64_t{INT32_MAX};
  const std::optional<std::uint64_t> magnitude = Magnitude(text, 10, limit);
  if (!magnitude) return std::nullopt;
  const auto value = static_cast<std::int64_t>(*magnitude);
  // The negation happens in 64 bits, so -2147483648 is formed without overflow and then fits the
  // 32-bit result.
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

std::int32_t LeadingNumber(std::string_view text, std::int32_t defaultValue) {
  return ParseInteger(BeforeCut(text)).value_or(defaultValue);
}

}  // namespace karbex
