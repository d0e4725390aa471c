#pragma once
// File names that come from outside the program (the data document) become
// local paths and FTP command arguments.
#include <string>

namespace karbex {

// A name that stays inside its folder, locally and on an FTP server, and cannot
// smuggle a second FTP command: not empty, not "." or "..", without "/" or "\"
// and without control characters (CR, LF, ..., the C1 controls included).
bool IsPlainFileName(const std::string& name);

}  // namespace karbex
