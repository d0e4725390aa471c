/*
 * Writes a whole byte string to a mapped host file with POSIX open and write, looping until every
 * byte is out. Each failure becomes an InOutError that carries the Windows path and the errno
 * text.
 */
#include "platform/file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/error.h"
#include "platform/host_path.h"

namespace karbex {
namespace {

[[noreturn]] void RaiseInOutError(std::string_view path, int error) {
  throw InOutError("I/O error " + std::to_string(error) + " (" + std::strerror(error) + "): " + std::string(path));
}

}  // namespace

void WriteFileBytes(std::string_view windowsPath, std::string_view bytes, WriteMode mode) {
  const int modeFlag = mode == WriteMode::Append ? O_APPEND : O_TRUNC;
  const int fd = ::open(HostPath(windowsPath).c_str(), modeFlag | O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) RaiseInOutError(windowsPath, errno);
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // A write interrupted by a signal is retried. A write of zero bytes is reported as ENOSPC, so
    // the loop cannot spin forever.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int error = written < 0 ? errno : ENOSPC;
      ::close(fd);
      RaiseInOutError(windowsPath, error);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::close(fd) != 0) RaiseInOutError(windowsPath, errno);
}

}  // namespace karbex
