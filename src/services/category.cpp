/*
 * Removes a category word, in its own and its unaccented spelling, from a model text.
 */
#include "services/category.h"

#include "platform/text.h"
#include "platform/win1252.h"

namespace karbex {

std::string StripCategory(std::string_view text, std::string_view category) {
  if (category.empty()) return Trim(text);
  // For Coupé this gives Coupe, so both spellings are stripped, the original first.
  const std::string withoutAccent = ReplaceAllNoCase(category, "é"_ansi, "e");
  const std::string stripped = ReplaceAllNoCase(text, std::string(category) + " ", "");
  return Trim(ReplaceAllNoCase(stripped, withoutAccent + " ", ""));
}

}  // namespace karbex
