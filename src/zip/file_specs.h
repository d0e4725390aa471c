#pragma once
// Expansion of the file specifications handed to the archive component. A
// specification is a Windows-style file path, or a folder followed by a
// wildcard pattern ("C:\TEMP\Karbex\Photos\*.*", "*.csv"); it is read through
// the host path mapping. Only the folder itself is searched, not its
// subfolders, and entries are named by the file's name alone, so that the
// feed and the photos sit at the top of the archive.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace karbex {

struct FileToAdd {
  std::filesystem::path hostPath;
  std::string entryName;    // the host file name (UTF-8), as stored in the archive
  std::string displayName;  // the same name in Windows-1252, for the progress window
  std::uintmax_t size = 0;
};

// The existing regular files the specifications name, in specification order
// and by name within a folder. A name already taken by an earlier file is
// skipped; the archive itself is never added to itself. Specifications that
// name nothing contribute nothing.
std::vector<FileToAdd> ExpandFileSpecs(const std::vector<std::string>& specs, const std::filesystem::path& archive);

}  // namespace karbex
