/*
 * Reads one value from an INI-style file, scanning it from the start at every ReadString call.
 * FindValue tracks whether the current section is the wanted one and stops at the first matching
 * key. ReadString opens the mapped host path and falls back to the default when nothing is found.
 * Otherwise it cuts the value to kMaxValueLength bytes.
 */
#include "runcontrol/config_file.h"

#include <fstream>
#include <optional>

#include "platform/host_path.h"
#include "platform/text.h"

namespace karbex {
namespace {

constexpr std::size_t kMaxValueLength = 2047;

std::string WithoutLineEnd(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string WithoutSurroundingQuotes(const std::string& value) {
  // Both ends must hold the same quote character, so a value that opens with a double quote and
  // closes with a single one stays whole.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// The section name of a "[name]" line, or nothing.
std::optional<std::string> SectionName(const std::string& trimmedLine) {
  if (trimmedLine.empty() || trimmedLine.front() != '[') return std::nullopt;
  const auto close = trimmedLine.find(']');
  if (close == std::string::npos) return std::nullopt;
  // Text after the first ']' is ignored, and blanks inside the brackets are trimmed.
  return Trim(trimmedLine.substr(1, close - 1));
}

// The value of `key` in `section`, or nothing when the file, the section or
// the key is absent. The first section and the first key of that name win.
std::optional<std::string> FindValue(std::istream& in, const std::string& section, const std::string& key) {
  const std::string wantedSection = UpperAnsi(section);
  const std::string wantedKey = UpperAnsi(key);
  bool inSection = false, sectionSeen = false;
  std::string line;
  while (std::getline(in, line)) {
    const std::string text = Trim(WithoutLineEnd(line));
    if (text.empty() || text.front() == ';') continue;
    if (auto name = SectionName(text)) {
      // Once the wanted section has been entered, the next section header ends the search, so a
      // later repeat of the same section is never read.
      if (sectionSeen && inSection) return std::nullopt;
      inSection = UpperAnsi(*name) == wantedSection;
      sectionSeen = sectionSeen || inSection;
      continue;
    }
    const auto equals = text.find('=');
    if (!inSection || equals == std::string::npos) continue;
    if (UpperAnsi(Trim(text.substr(0, equals))) == wantedKey)
      return WithoutSurroundingQuotes(Trim(text.substr(equals + 1)));
  }
  return std::nullopt;
}

}  // namespace

bool ConfigFile::Exists() const { return !path_.empty() && FileExists(path_); }

std::string ConfigFile::ReadString(const std::string& section, const std::string& key,
                                   const std::string& defaultValue) const {
  std::ifstream in(HostPath(path_), std::ios::binary);
  std::optional<std::string> value;
  if (in) value = FindValue(in, section, key);
  return value ? value->substr(0, kMaxValueLength) : defaultValue;
}

}  // namespace karbex
