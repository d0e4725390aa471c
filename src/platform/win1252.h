#pragma once
// Windows-1252 <-> UTF-8. Inside the exporters every text is an 8-bit Windows-1252
// string (lengths and positions count bytes); the XML cursor, the terminal, file
// names on the host and Qt speak UTF-8.
#include <string>
#include <string_view>

namespace karbex {

// Every byte has a character: the five bytes Windows leaves undefined map to the
// C1 controls of the same value.
std::string AnsiToUtf8(std::string_view ansi);

// A character Windows-1252 lacks becomes "?"; an invalid UTF-8 sequence too.
std::string Utf8ToAnsi(std::string_view utf8);

// Source files are UTF-8: write the system's French literals as "...é..."_ansi.
inline namespace literals {
inline std::string operator""_ansi(const char* text, std::size_t size) {
  return Utf8ToAnsi(std::string_view(text, size));
}
}  // namespace literals

}  // namespace karbex
