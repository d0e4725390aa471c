#pragma once
// Windows file-name patterns ("*.*", "*.csv", "photo?.jpg") over Windows-1252
// names, compared without regard to letter case as Windows does.
#include <string_view>

namespace karbex {

bool HasWildcard(std::string_view pattern);

// "*" matches any run of characters, "?" exactly one. A pattern ending in ".*"
// also matches names without that extension, so "*.*" matches every name,
// with or without a dot.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace karbex
