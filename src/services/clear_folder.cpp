#include "services/clear_folder.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/host_path.h"
#include "platform/text.h"
#include "platform/win1252.h"

namespace karbex {
namespace {

namespace fs = std::filesystem;

// The folders below WINDIR\TEMP that other steps of the run keep their files in.
constexpr std::string_view kProtectedFolders[] = {"Karbex", "Draumel"};

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// "." and ".." resolved on the text of the path, as Windows resolves them; a
// ".." at the root stays at the root.
std::string ResolveDots(std::string_view path) {
  std::string root;
  if (path.size() >= 2 && path[1] == ':') {
    root = std::string(path.substr(0, 2)) + "\\";
    path.remove_prefix(2);
  } else if (!path.empty() && IsSeparator(path[0])) {
    root = std::string(1, path[0]);
  }
  std::vector<std::string_view> components;
  while (!path.empty()) {
    const std::size_t end = std::min(path.find_first_of("\\/"), path.size());
    const std::string_view component = path.substr(0, end);
    path.remove_prefix(std::min(end + 1, path.size()));
    if (component.empty() || component == ".") continue;
    if (component != "..") components.push_back(component);
    else if (!components.empty() && components.back() != "..") components.pop_back();
    else if (root.empty()) components.push_back(component);
  }
  std::string resolved = root;
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (i > 0) resolved += '\\';
    resolved.append(components[i]);
  }
  return resolved;
}

fs::path ResolvedHostPath(const std::string& windowsPath) {
  return fs::absolute(HostPath(ResolveDots(windowsPath))).lexically_normal();
}

// Host path components compared the way Windows compares names: without
// regard to letter case.
std::vector<std::string> FoldedComponents(const fs::path& path) {
  std::vector<std::string> components;
  for (const fs::path& component : path)
    if (!component.empty()) components.push_back(UpperAnsi(AnsiFileName(component)));
  return components;
}

bool SameOrBelow(const std::vector<std::string>& path, const std::vector<std::string>& folder) {
  return path.size() >= folder.size() && std::equal(folder.begin(), folder.end(), path.begin());
}

// Whether a component after the first `depth` ones is a symbolic link.
bool PassesThroughLinkBelow(const fs::path& path, std::size_t depth) {
  fs::path partial;
  std::size_t index = 0;
  for (const fs::path& component : path) {
    partial /= component;
    std::error_code error;
    if (++index > depth && fs::is_symlink(fs::symlink_status(partial, error))) return true;
  }
  return false;
}

bool IsClearable(const fs::path& hostFolder, const fs::path& hostTemp) {
  const std::vector<std::string> folder = FoldedComponents(hostFolder);
  const std::vector<std::string> temp = FoldedComponents(hostTemp);
  if (!SameOrBelow(folder, temp) || folder.size() == temp.size()) return false;
  for (std::string_view name : kProtectedFolders) {
    std::vector<std::string> protectedFolder = temp;
    protectedFolder.push_back(UpperAnsi(name));
    if (SameOrBelow(protectedFolder, folder)) return false;
  }
  return !PassesThroughLinkBelow(hostFolder, temp.size());
}

[[noreturn]] void Refuse(std::string_view folder, const std::string& tempFolder) {
  throw RefusedFolderError("Vidage du dossier refusé : "_ansi + std::string(folder) +
                           " (seul un sous-dossier de "_ansi + tempFolder +
                           " autre que Karbex et Draumel peut être vidé)"_ansi);
}

// "The directory attribute alone": a folder that is not a link, not hidden and
// not read-only.
bool IsPlainFolder(const fs::path& entry, const fs::file_status& status) {
  return status.type() == fs::file_type::directory && entry.filename().string().front() != '.' &&
         (status.permissions() & fs::perms::owner_write) != fs::perms::none;
}

// A folder with further attributes is not entered and keeps them: its
// deletion as a file fails and leaves it as it was.
void DeleteAsFile(const fs::path& entry, const fs::file_status& status) {
  std::error_code error;
  if (status.type() == fs::file_type::regular && (status.permissions() & fs::perms::owner_write) == fs::perms::none)
    fs::permissions(entry, fs::perms::owner_write, fs::perm_options::add, error);
  ::unlink(entry.c_str());
}

void ClearEntries(const fs::path& folder) {
  std::error_code error;
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    entries.push_back(it->path());
  for (const fs::path& entry : entries) {
    const fs::file_status status = fs::symlink_status(entry, error);
    if (error) continue;
    if (IsPlainFolder(entry, status)) ClearEntries(entry);
    else DeleteAsFile(entry, status);
  }
}

}  // namespace

void ClearFolder(std::string_view folder) {
  const std::string tempFolder = WinDir() + "\\TEMP";
  const fs::path hostFolder = ResolvedHostPath(std::string(folder));
  if (!IsClearable(hostFolder, ResolvedHostPath(tempFolder))) Refuse(folder, tempFolder);
  ClearEntries(hostFolder);
}

}  // namespace karbex
