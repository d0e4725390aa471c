#pragma once
// The one mapping from the Windows-style paths the program builds to host paths.
// Every file-system access of the program goes through HostPath.
//
//   X:\rest or X:/rest   -> $KARBEX_ROOT/x/rest   (drive letter lower-cased)
//   \rest                -> $KARBEX_ROOT/c/rest   (the current drive)
//   /rest                -> unchanged (already a host path)
//   rest                 -> relative to the current directory
//
// "\" and "/" both separate folders. Each component is matched against the
// entries of its folder without regard to letter case (an exact match first);
// components that exist under no spelling keep the spelling given, so creating
// them creates that spelling. Paths are Windows-1252; host names are UTF-8.
#include <filesystem>
#include <string>
#include <string_view>

namespace karbex {

// $KARBEX_ROOT, else $XDG_DATA_HOME/karbex, else ~/.local/share/karbex.
std::filesystem::path KarbexRoot();

// WINDIR as the environment holds it ("" when unset).
std::string WinDir();

std::filesystem::path HostPath(std::string_view windowsPath);

// Windows-1252 text of a host file name (for listings shown to the exporters).
std::string AnsiFileName(const std::filesystem::path& hostName);

bool FileExists(std::string_view windowsPath);       // a regular file
bool DirectoryExists(std::string_view windowsPath);  // a folder

// Creates the folder (one level: its parent must exist). Working folders are
// made this way; a failure shows when a file is written into the folder.
bool CreateFolder(std::string_view windowsPath);

// Creates the folder and any missing parents, each with the spelling given.
// Returns false when it could not.
bool ForceDirectories(std::string_view windowsPath);

// TMPDIR, else /tmp.
std::filesystem::path SystemTempFolder();

}  // namespace karbex
