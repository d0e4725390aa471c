#pragma once
// Text helpers over Windows-1252 strings, with the 1-based positions the
// exporters' rules are written in.
#include <string>
#include <string_view>

namespace karbex {

// "Upper-cased": letters a to z only.
std::string UpperAscii(std::string_view text);
// Folding used wherever texts are compared "ignoring letter case": Windows-1252
// letters with their accents (é/É, œ/Œ, š/Š, ž/Ž, ÿ/Ÿ) as well as a to z.
std::string UpperAnsi(std::string_view text);
bool SameTextNoCase(std::string_view a, std::string_view b);

// 1-based position of `needle` in `text`, 0 when absent (Pascal's Pos).
std::size_t Pos(std::string_view needle, std::string_view text);
// Same, ignoring letter case (Windows-1252 folding).
std::size_t PosNoCase(std::string_view needle, std::string_view text);
// Pascal's Copy: `count` bytes from 1-based `index`; out-of-range parts are cut.
std::string Copy(std::string_view text, std::size_t index, std::size_t count);

// Every occurrence replaced in one left-to-right pass; replaced text is not
// searched again. An empty `from` leaves the text unchanged.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string ReplaceAllNoCase(std::string_view text, std::string_view from, std::string_view to);

// Blanks and control characters (bytes <= 0x20) removed at both ends (Trim).
std::string Trim(std::string_view text);

bool StartsWith(std::string_view text, std::string_view prefix);

}  // namespace karbex
