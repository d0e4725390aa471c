#include "runcontrol/run_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/date_format.h"
#include "platform/error.h"
#include "platform/host_path.h"
#include "runcontrol/run_context.h"

namespace karbex {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

[[noreturn]] void RaiseInOutError(const std::string& path, int error) {
  throw InOutError("I/O error " + std::to_string(error) + " (" + std::strerror(error) + "): " + path);
}

void WriteWhole(const std::string& path, const char* mode, const std::string& bytes) {
  File file(std::fopen(HostPath(path).c_str(), mode), &std::fclose);
  if (!file) RaiseInOutError(path, errno);
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) RaiseInOutError(path, errno);
  std::FILE* raw = file.release();
  if (std::fclose(raw) != 0) RaiseInOutError(path, errno);
}

}  // namespace

std::string RunLogPath(const std::string& currentOption) {
  return WinDir() + "\\TEMP\\Tolvane" + currentOption + ".log";
}

// A non-empty message creates the file when it is missing, so that a warning
// written before any run log exists is kept instead of ending the run; a
// missing folder still raises the input/output error.
void WriteLog(RunContext& context, const std::string& message) {
  const std::string path = RunLogPath(context.State().CurrentOption);
  if (message.empty()) {
    WriteWhole(path, "wb", "");
    context.Window().AddMemoLine("-> ");
    return;
  }
  const std::string line = FormatLogTimestamp(context.Now()) + " - " + message;
  WriteWhole(path, "ab", line + "\r\n");
  context.Window().AddMemoLine("-> " + line);
}

}  // namespace karbex
