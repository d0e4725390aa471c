#include "services/text_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/error.h"
#include "platform/host_path.h"

namespace karbex {
namespace {

[[noreturn]] void RaiseInOutError(std::string_view path, int error) {
  throw InOutError("I/O error " + std::to_string(error) + " (" + std::strerror(error) + "): " + std::string(path));
}

// Everything up to the last folder separator ("C:\a\b.csv" gives "C:\a\").
std::string_view FolderPart(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/:");
  return separator == std::string_view::npos ? std::string_view() : path.substr(0, separator + 1);
}

// Opens, writes every byte and closes; any failure raises for `path`.
void WriteWhole(std::string_view path, int openFlags, std::string_view bytes) {
  const int fd = ::open(HostPath(path).c_str(), openFlags | O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) RaiseInOutError(path, errno);
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int error = written < 0 ? errno : ENOSPC;
      ::close(fd);
      RaiseInOutError(path, error);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::close(fd) != 0) RaiseInOutError(path, errno);
}

}  // namespace

void AppendLine(std::string_view path, std::string_view line) {
  WriteWhole(path, O_APPEND, std::string(line) + "\r\n");
}

void WriteAnsiStringToFile(std::string_view content, std::string_view path) {
  // A folder that cannot be created makes the file's creation fail, which
  // raises with the file's name.
  const std::string_view folder = FolderPart(path);
  if (!folder.empty() && !DirectoryExists(folder)) ForceDirectories(folder);
  WriteWhole(path, O_TRUNC, content);
}

}  // namespace karbex
