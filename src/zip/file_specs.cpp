/*
 * Turns file specifications into the list of files to add. Each specification is split into a
 * folder and a last component, at the last separator or else just after a drive letter. A last
 * component with "*" or "?" lists that folder's regular files whose Windows-1252 names match it,
 * sorted; any other specification is taken as one path and kept only when it is a regular file.
 * ExpandFileSpecs walks the specifications in order, skips the archive and any name already taken,
 * and records each file's size.
 */
#include "zip/file_specs.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <system_error>

#include "platform/host_path.h"
#include "zip/drive_letter.h"
#include "zip/wildcard.h"

namespace karbex {
namespace fs = std::filesystem;

namespace {

struct SpecParts {
  std::string folder;   // with its trailing separator, "" for the current folder
  std::string pattern;  // the last component
};

// Examples: "C:\TEMP\*.*" gives "C:\TEMP\" and "*.*"; "C:*.csv" gives "C:" and "*.csv"; "*.csv"
// gives "" and "*.csv".
SpecParts SplitSpec(std::string_view spec) {
  const std::size_t separator = spec.find_last_of("\\/");
  if (separator != std::string_view::npos)
    return {std::string(spec.substr(0, separator + 1)), std::string(spec.substr(separator + 1))};
  if (StartsWithDriveLetter(spec)) return {std::string(spec.substr(0, 2)), std::string(spec.substr(2))};
  return {"", std::string(spec)};
}

std::vector<fs::path> FilesMatching(const fs::path& folder, std::string_view pattern) {
  std::vector<fs::path> files;
  std::error_code error;
  // An error opening or advancing the listing just ends the loop, so an unreadable folder
  // contributes no files.
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code typeError;
    // If an entry's type cannot be read, the error_code overload returns false, so the entry is
    // skipped.
    if (it->is_regular_file(typeError) && MatchesWildcard(AnsiFileName(it->path().filename()), pattern))
      files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<fs::path> FilesOfSpec(const std::string& spec) {
  const SpecParts parts = SplitSpec(spec);
  if (HasWildcard(parts.pattern)) return FilesMatching(HostPath(parts.folder), parts.pattern);
  std::error_code error;
  // Without a wildcard, the whole specification is mapped, not folder and pattern separately.
  const fs::path file = HostPath(spec);
  if (fs::is_regular_file(file, error)) return {file};
  return {};
}

bool IsSameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  // Any error, such as a path that does not exist, counts as "not the same file".
  return fs::equivalent(a, b, error);
}

}  // namespace

std::vector<FileToAdd> ExpandFileSpecs(const std::vector<std::string>& specs, const fs::path& archive) {
  std::vector<FileToAdd> files;
  std::set<std::string> takenNames;
  for (const std::string& spec : specs) {
    for (const fs::path& path : FilesOfSpec(spec)) {
      std::string name = path.filename().string();
      // The short-circuit matters: the archive is rejected before its name is inserted, so it
      // never reserves a name. The name comparison is exact, so "a.csv" and "A.csv" from different
      // folders are both kept.
      if (IsSameFile(path, archive) || !takenNames.insert(name).second) continue;
      std::error_code error;
      const std::uintmax_t size = fs::file_size(path, error);
      // A size that cannot be read becomes 0; these sizes make up the progress total.
      files.push_back({path, name, AnsiFileName(path.filename()), error ? 0 : size});
    }
  }
  return files;
}

}  // namespace karbex
