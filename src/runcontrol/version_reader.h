#pragma once
// The version information an executable carries, shown by the "Version" button.
//
// The build writes it into the executable as an ELF note (owner "Karbex", type
// kVersionNoteType; see cmake/KarbexVersionInfo.cmake), laid out like a Windows
// version resource so that it is looked up the same way. The note's content is
// a list of NUL-terminated UTF-8 key/value pairs:
//   "\VarFileInfo\Translation"               "040c04e4"  (language, code page;
//                                                         blank-separated entries)
//   "\StringFileInfo\040C04E4\FileDescription"  "..."     (one per item)
#include <string>
#include <string_view>
#include <vector>

namespace karbex {

inline constexpr std::string_view kVersionNoteOwner = "Karbex";
inline constexpr unsigned kVersionNoteType = 1;

// Appends "label : value" (Windows-1252) for each item the file carries, in the
// display order; an item it lacks is skipped. A file without the information,
// or one that cannot be read, appends nothing. `executablePath` goes through
// HostPath.
void ReadVersionLines(const std::string& executablePath, std::vector<std::string>& lines);

}  // namespace karbex
