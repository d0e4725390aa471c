/*
 * Builds semicolon-terminated CSV lines field by field and takes the last segment of a URL or
 * path.
 */
#include "services/text_value_helpers.h"

namespace karbex {

void AppendField(std::string& line, std::string_view value) {
  line.append(value);
  line += ';';
}

std::string UrlFileName(std::string_view url) {
  const std::size_t separator = url.find_last_of("/:");
  return std::string(separator == std::string_view::npos ? url : url.substr(separator + 1));
}

}  // namespace karbex
