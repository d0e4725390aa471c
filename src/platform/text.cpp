/*
 * Implements byte-wise Windows-1252 case folding and the Pascal-style 1-based search, copy,
 * replace and trim helpers. Case-insensitive operations fold both sides with UpperAnsi before
 * comparing. ReplaceAllNoCase searches folded copies but copies text from the original; this works
 * because folding maps each byte to one byte, so positions match.
 */
#include "platform/text.h"

#include <algorithm>

namespace karbex {
namespace {

char UpperAsciiChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Windows-1252 upper case: a-z, à-þ except ÷, and the letters of 0x80-0x9F
// (š/Š, œ/Œ, ž/Ž) and ÿ/Ÿ.
char UpperAnsiChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 32);
  // Uses the same offset of 32 as ASCII, e.g. byte 0xE9 becomes 0xC9.
  if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<char>(byte - 32);
  switch (byte) {
    case 0x9A: return static_cast<char>(0x8A);  // š
    case 0x9C: return static_cast<char>(0x8C);  // œ
    case 0x9E: return static_cast<char>(0x8E);  // ž
    case 0xFF: return static_cast<char>(0x9F);  // ÿ
    default: return c;
  }
}

template <typename Fold>
std::string Map(std::string_view text, Fold fold) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), fold);
  return out;
}

std::string ReplaceAllFolded(std::string_view text, std::string_view from, std::string_view to,
                             std::string_view searchedText, std::string_view searchedFrom) {
  // An empty pattern would match at every position without advancing, so the text is returned as
  // it is.
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  // The search resumes after the whole match, so matches never overlap: replacing "aa" by "X" in
  // "aaa" matches only at 0 and gives "Xa".
  for (std::size_t at; (at = searchedText.find(searchedFrom, start)) != std::string_view::npos;
       start = at + from.size()) {
    out.append(text.substr(start, at - start));
    out.append(to);
  }
  out.append(text.substr(start));
  return out;
}

}  // namespace

std::string UpperAscii(std::string_view text) { return Map(text, UpperAsciiChar); }
std::string UpperAnsi(std::string_view text) { return Map(text, UpperAnsiChar); }
bool SameTextNoCase(std::string_view a, std::string_view b) { return UpperAnsi(a) == UpperAnsi(b); }

std::size_t Pos(std::string_view needle, std::string_view text) {
  // An empty needle gives 0, meaning absent, unlike std::string_view::find, which finds it at 0.
  if (needle.empty()) return 0;
  const auto at = text.find(needle);
  // Turns the 0-based index into a 1-based one so that 0 can mean absent; "b" in "abc" gives 2.
  return at == std::string_view::npos ? 0 : at + 1;
}

std::size_t PosNoCase(std::string_view needle, std::string_view text) {
  return Pos(UpperAnsi(needle), UpperAnsi(text));
}

std::string Copy(std::string_view text, std::size_t index, std::size_t count) {
  // Index 0 is treated as 1 and an index past the end gives ""; Copy("abcd", 3, 10) gives "cd",
  // because substr cuts the count.
  if (index < 1) index = 1;
  if (index > text.size()) return {};
  return std::string(text.substr(index - 1, count));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  return ReplaceAllFolded(text, from, to, text, from);
}

std::string ReplaceAllNoCase(std::string_view text, std::string_view from, std::string_view to) {
  const std::string foldedText = UpperAnsi(text);
  const std::string foldedFrom = UpperAnsi(from);
  return ReplaceAllFolded(text, from, to, foldedText, foldedFrom);
}

std::string Trim(std::string_view text) {
  auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  std::size_t first = 0, last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace karbex
