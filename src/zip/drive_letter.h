#pragma once
// The drive letter at the start of a Windows-style path ("C:\TEMP", "c:feed.csv").
#include <cctype>
#include <string_view>

namespace karbex {

inline bool StartsWithDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

}  // namespace karbex
