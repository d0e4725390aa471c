#pragma once
// The run log: WINDIR + "\TEMP\Tolvane" + CurrentOption + ".log", one line per
// call ("dd/mm/yyyy hh:mm:ss - message", Windows-1252, CR LF), echoed into the
// memo as "-> " + line. An empty message starts the file afresh.
#include <string>

namespace karbex {

class RunContext;

// The file name for the given option (read from WINDIR at each call).
std::string RunLogPath(const std::string& currentOption);

// Raises InOutError when the file cannot be created, opened or written (a
// missing WINDIR\TEMP folder, a read-only file, a full disk).
void WriteLog(RunContext& context, const std::string& message);

}  // namespace karbex
