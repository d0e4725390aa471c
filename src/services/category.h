#pragma once
// Removing the category word from a model text ("CLIO BREAK 1.5" with the
// category Break gives "CLIO 1.5").
#include <string>
#include <string_view>

namespace karbex {

// Removes, ignoring letter case, every occurrence of the category followed by
// one blank, then every occurrence of the category written with "e" for "é"
// followed by one blank, and trims blanks and control characters at both ends.
// A category word at the very end of the text stays. An empty category only
// trims (removing every lone blank would glue the words together).
std::string StripCategory(std::string_view text, std::string_view category);

}  // namespace karbex
