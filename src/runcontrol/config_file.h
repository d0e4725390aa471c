#pragma once
// The configuration file, read with the Windows private-profile rules:
// - section and key names match without regard to letter case;
// - lines starting with ";" are comments;
// - blanks around a value are dropped, one pair of surrounding double or single
//   quotes is removed;
// - a key present with an empty value gives "", only an absent key (section,
//   file) gives the default;
// - at most 2047 characters of a value are returned;
// - the file is read at every call, so a change during a run is seen.
// The file is Windows-1252 text; lines end in CR LF or LF.
#include <string>

namespace karbex {

class ConfigFile {
 public:
  ConfigFile() = default;
  explicit ConfigFile(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  bool Exists() const;

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;

 private:
  std::string path_;
};

}  // namespace karbex
