#pragma once
// Where the configuration file is: KARBEX_INI when set, else "Karbex.ini" beside
// the executable, found without regard to letter case.
#include <string>

namespace karbex {

// Path of the running executable (from /proc/self/exe).
std::string ExecutablePath();

// The folder of the running executable, with a trailing "/".
std::string ExecutableFolder();

// File name of the running executable without folder ("karbex").
std::string ExecutableBaseName();

// The configuration file's path as a host path (Windows-1252 text): KARBEX_INI
// when set; else `fileName` in the executable's folder, matched without regard
// to letter case (the given spelling when no such file exists). The dispatcher
// asks for "Karbex.ini", the mail notification for ExecutableBaseName() + ".ini".
std::string ConfigFilePath(const std::string& fileName = "Karbex.ini");

}  // namespace karbex
