#include "runcontrol/run_log.h"

#include "platform/date_format.h"
#include "platform/file_write.h"
#include "platform/host_path.h"
#include "runcontrol/run_context.h"

namespace karbex {

std::string RunLogPath(const std::string& currentOption) {
  return WinDir() + "\\TEMP\\Tolvane" + currentOption + ".log";
}

// A non-empty message creates the file when it is missing, so that a warning
// written before any run log exists is kept instead of ending the run; a
// missing folder still raises the input/output error.
void WriteLog(RunContext& context, const std::string& message) {
  const std::string path = RunLogPath(context.State().CurrentOption);
  if (message.empty()) {
    WriteFileBytes(path, "", WriteMode::Replace);
    context.Window().AddMemoLine("-> ");
    return;
  }
  const std::string line = FormatLogTimestamp(context.Now()) + " - " + message;
  WriteFileBytes(path, line + "\r\n", WriteMode::Append);
  context.Window().AddMemoLine("-> " + line);
}

}  // namespace karbex
