/*
 * Parsing rewrites the regional text into a portable form with a decimal point and hands it to
 * std::from_chars. Formatting rounds through std::to_chars in scientific form with 15 significant
 * digits and splits that into digits and exponent. It then lays them out in fixed or scientific
 * form with a comma. Neither path depends on the process locale, since both charconv functions
 * ignore it.
 */
#include "services/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace karbex {
namespace {

constexpr int kSignificantDigits = 15;
// Fixed notation while the decimal point stands no further than this many
// places before the first significant digit (0,0001 is fixed, 0,00001 is not).
constexpr int kLeadingZerosAllowed = 3;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // find_last_not_of cannot fail here because `first` already found a non-blank byte.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Moves the digits at the front of `text` to `out`; returns how many.
std::size_t TakeDigits(std::string_view& text, std::string& out) {
  std::size_t count = 0;
  while (count < text.size() && IsDigit(text[count])) ++count;
  out.append(text.substr(0, count));
  text.remove_prefix(count);
  return count;
}

// A leading sign moved to `out` ("-" only: "+" is the default).
void TakeSign(std::string_view& text, std::string& out) {
  if (text.empty() || (text[0] != '+' && text[0] != '-')) return;
  if (text[0] == '-') out += '-';
  text.remove_prefix(1);
}

// The regional text rewritten in the locale-independent form that
// std::from_chars reads, or "" when it is not a number.
std::string PortableForm(std::string_view text) {
  std::string out;
  TakeSign(text, out);
  std::size_t digits = TakeDigits(text, out);
  // Only a comma is taken as the decimal separator; a point stays in `text` and makes the final
  // emptiness check reject the whole text.
  if (!text.empty() && text[0] == ',') {
    out += '.';
    text.remove_prefix(1);
    digits += TakeDigits(text, out);
  }
  // Digits on both sides of the comma count together, so ",5" and "5," are numbers while "," and
  // "-" alone are not.
  if (digits == 0) return {};
  if (!text.empty() && (text[0] == 'E' || text[0] == 'e')) {
    out += 'e';
    text.remove_prefix(1);
    TakeSign(text, out);
    if (TakeDigits(text, out) == 0) return {};
  }
  // Any trailing character rejects the text, e.g. "12,5kg" gives "".
  return text.empty() ? out : std::string();
}

struct DecimalDigits {
  bool negative = false;
  std::string digits;  // significant digits, no trailing zero
  int exponent = 0;    // value = d.ddd x 10^exponent
};

DecimalDigits RoundToSignificantDigits(double value) {
  // The longest text is a sign, 15 digits, the point and a three-digit signed exponent, well under
  // 64 bytes.
  char buffer[64];
  // Precision 14 in scientific form means one digit before the point and 14 after, i.e. 15
  // significant digits: 0.1 gives "1.00000000000000e-01".
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  DecimalDigits result;
  std::size_t at = 0;
  if (text[at] == '-') {
    result.negative = true;
    ++at;
  }
  const std::size_t exponentMark = text.find('e');
  for (; at < exponentMark; ++at)
    if (IsDigit(text[at])) result.digits += text[at];
  // Trailing zeros go, "100000000000000" becoming "1"; zero itself is handled by the caller, since
  // its digits would all be erased.
  result.digits.erase(result.digits.find_last_not_of('0') + 1);
  // from_chars accepts no leading '+', so it is skipped: "e+03" reads 3 and "e-01" reads -1.
  std::from_chars(text.data() + exponentMark + 1 + (text[exponentMark + 1] == '+'), text.data() + text.size(),
                  result.exponent);
  return result;
}

std::string ScientificForm(const DecimalDigits& number) {
  std::string out = number.digits.substr(0, 1);
  if (number.digits.size() > 1) out += "," + number.digits.substr(1);
  return out + "E" + std::to_string(number.exponent);
}

std::string FixedForm(const DecimalDigits& number) {
  // Worked: digits "15" with exponent -4 give integerDigits -3 and "0,00015"; exponent 4 gives
  // "15" plus three zeros, "15000"; exponent 0 gives "1,5".
  const int integerDigits = number.exponent + 1;
  if (integerDigits <= 0) return "0," + std::string(static_cast<std::size_t>(-integerDigits), '0') + number.digits;
  const auto split = static_cast<std::size_t>(integerDigits);
  if (split >= number.digits.size()) return number.digits + std::string(split - number.digits.size(), '0');
  return number.digits.substr(0, split) + "," + number.digits.substr(split);
}

}  // namespace

// A value too large for double makes from_chars report result_out_of_range, so such a text yields
// no value rather than an infinity.
std::optional<double> ParseRegionalNumber(std::string_view text) {
  const std::string portable = PortableForm(TrimBlanks(text));
  if (portable.empty()) return std::nullopt;
  double value = 0;
  const auto parsed = std::from_chars(portable.data(), portable.data() + portable.size(), value);
  if (parsed.ec != std::errc() || parsed.ptr != portable.data() + portable.size()) return std::nullopt;
  return value;
}

std::string FormatRegionalNumber(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // Both 0 and -0 compare equal to 0 and give "0", without a sign.
  if (value == 0) return "0";
  const DecimalDigits number = RoundToSignificantDigits(value);
  // Exponent 15 and above is scientific, as is -5 and below; -4, e.g. 0,0001, stays fixed.
  const bool scientific =
      number.exponent >= kSignificantDigits || number.exponent < -(kLeadingZerosAllowed + 1);
  return (number.negative ? "-" : "") + (scientific ? ScientificForm(number) : FixedForm(number));
}

}  // namespace karbex
