#include "xmlcursor/xml_save.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/host_path.h"
#include "platform/win1252.h"
#include "xmlcursor/xml_cursor.h"

namespace karbex {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::filesystem::path HostPathOf(const std::string& utf8Name) { return HostPath(Utf8ToAnsi(utf8Name)); }

}  // namespace

std::string FolderPart(const std::string& fileName) {
  const std::size_t last = fileName.find_last_of("\\/:");
  return last == std::string::npos ? "" : fileName.substr(0, last + 1);
}

void ForceSaveFolder(const std::string& folder) {
  if (folder.empty()) throw XMLCursorError("Cannot Create Blank Directory");
  std::string dir = folder;
  if (IsSeparator(dir.back())) dir.pop_back();
  if (dir.size() <= 2 || DirectoryExists(Utf8ToAnsi(dir))) return;
  const std::string parent = FolderPart(dir);
  // "x:" names itself as its own folder: there is nothing above it to create.
  if (parent == dir) return;
  ForceSaveFolder(parent);
  // The drive folder a Windows drive maps to may not exist yet on the host;
  // on Windows the drive is always there.
  std::error_code ignored;
  std::filesystem::create_directories(HostPathOf(dir), ignored);
}

void WriteWholeFile(const std::string& fileName, const std::string& bytes) {
  const std::filesystem::path target = HostPathOf(fileName);
  std::filesystem::path partial = target;
  partial += ".part" + std::to_string(::getpid());
  std::error_code failure;
  {
    errno = 0;
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (out) out.close();
    if (!out) failure = std::error_code(errno != 0 ? errno : EIO, std::generic_category());
  }
  if (!failure) std::filesystem::rename(partial, target, failure);
  if (failure) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    throw XMLCursorError("Cannot write the file \"" + target.string() + "\": " + failure.message());
  }
}

}  // namespace karbex
