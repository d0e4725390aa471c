#pragma once
// Small text rules of the CSV feeds and the photo services.
#include <string>
#include <string_view>

namespace karbex {

// Appends the value and ";" to a CSV line; nothing is quoted or escaped.
void AppendField(std::string& line, std::string_view value);

// The last segment of a URL or path: what follows the last "/" or ":" (a
// backslash does not separate); the whole text when it holds neither.
std::string UrlFileName(std::string_view url);

}  // namespace karbex
