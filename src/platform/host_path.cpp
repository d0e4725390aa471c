/*
 * Maps Windows-style paths onto the host. SplitRoot picks the starting folder from a drive letter,
 * a leading backslash or a leading slash. Each component from SplitComponents is then resolved in
 * turn by ResolveComponent, and its result becomes the folder for the next component. The
 * existence checks and folder creators all go through HostPath, and the root is read from the
 * environment at each call.
 */
#include "platform/host_path.h"

#include <cctype>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/text.h"
#include "platform/win1252.h"

namespace karbex {
namespace fs = std::filesystem;

namespace {

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      // Empty components are dropped, so doubled or trailing separators collapse: a//b/ splits
      // into a and b.
      if (!current.empty()) parts.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

bool IsDriveSpec(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// The entry of `folder` named `name`: the exact spelling when it exists, else
// the first entry equal ignoring letter case, else `name` as given.
fs::path ResolveComponent(const fs::path& folder, const std::string& ansiName) {
  const fs::path exact = folder / AnsiToUtf8(ansiName);
  std::error_code error;
  // '.', '..' and any existing entry are taken as spelled without a folder scan. This includes a
  // dangling symlink, because symlink_status does not follow the link.
  if (ansiName == "." || ansiName == ".." || fs::symlink_status(exact, error).type() != fs::file_type::not_found)
    return exact;
  const std::string wanted = UpperAnsi(ansiName);
  // An empty folder, as for a relative path's first component, is scanned as "." instead. A folder
  // that cannot be listed ends the scan and keeps the given spelling.
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end; !error && it != end;
       it.increment(error)) {
    const fs::path candidate = it->path().filename();
    if (UpperAnsi(AnsiFileName(candidate)) == wanted) return folder / candidate;
  }
  return exact;
}

// The host folder a Windows-style path starts from, and the rest of it.
std::pair<fs::path, std::string_view> SplitRoot(std::string_view path) {
  if (IsDriveSpec(path)) {
    const char drive = static_cast<char>(std::tolower(static_cast<unsigned char>(path[0])));
    // "D:\Data" gives the root's d folder with the rest "\Data"; SplitComponents later drops the
    // rest's leading separator.
    return {KarbexRoot() / std::string(1, drive), path.substr(2)};
  }
  if (!path.empty() && path[0] == '\\') return {KarbexRoot() / "c", path};
  if (!path.empty() && path[0] == '/') return {fs::path("/"), path};
  return {fs::path(), path};
}

}  // namespace

fs::path KarbexRoot() {
  if (std::string root = EnvOrEmpty("KARBEX_ROOT"); !root.empty()) return root;
  if (std::string data = EnvOrEmpty("XDG_DATA_HOME"); !data.empty()) return fs::path(data) / "karbex";
  return fs::path(EnvOrEmpty("HOME")) / ".local" / "share" / "karbex";
}

std::string WinDir() { return EnvOrEmpty("WINDIR"); }

fs::path HostPath(std::string_view windowsPath) {
  auto [folder, rest] = SplitRoot(windowsPath);
  for (const std::string& component : SplitComponents(rest)) folder = ResolveComponent(folder, component);
  return folder;
}

std::string AnsiFileName(const fs::path& hostName) { return Utf8ToAnsi(hostName.string()); }

bool FileExists(std::string_view windowsPath) {
  std::error_code error;
  return fs::is_regular_file(HostPath(windowsPath), error);
}

bool DirectoryExists(std::string_view windowsPath) {
  std::error_code error;
  return fs::is_directory(HostPath(windowsPath), error);
}

bool CreateFolder(std::string_view windowsPath) {
  std::error_code error;
  const fs::path host = HostPath(windowsPath);
  // The create error is ignored and the result rests on whether the folder exists afterwards, so
  // an already existing folder counts as success.
  fs::create_directory(host, error);
  return fs::is_directory(host, error);
}

bool ForceDirectories(std::string_view windowsPath) {
  std::error_code error;
  const fs::path host = HostPath(windowsPath);
  fs::create_directories(host, error);
  return fs::is_directory(host, error);
}

fs::path SystemTempFolder() {
  if (std::string tmp = EnvOrEmpty("TMPDIR"); !tmp.empty()) return tmp;
  return "/tmp";
}

}  // namespace karbex
