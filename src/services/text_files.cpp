#include "services/text_files.h"

#include "platform/file_write.h"
#include "platform/host_path.h"

namespace karbex {
namespace {

// Everything up to the last folder separator ("C:\a\b.csv" gives "C:\a\").
std::string_view FolderPart(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/:");
  return separator == std::string_view::npos ? std::string_view() : path.substr(0, separator + 1);
}

}  // namespace

void AppendLine(std::string_view path, std::string_view line) {
  WriteFileBytes(path, std::string(line) + "\r\n", WriteMode::Append);
}

void WriteAnsiStringToFile(std::string_view content, std::string_view path) {
  // A folder that cannot be created makes the file's creation fail, which
  // raises with the file's name.
  const std::string_view folder = FolderPart(path);
  if (!folder.empty() && !DirectoryExists(folder)) ForceDirectories(folder);
  WriteFileBytes(path, content, WriteMode::Replace);
}

}  // namespace karbex
