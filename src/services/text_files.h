#pragma once
// Writing the feeds' text files. Paths are Windows-style and go through the
// host mapping; contents are written byte for byte (Windows-1252 text).
#include <string>
#include <string_view>

namespace karbex {

// Appends the line and CR LF to the file, creating the file when it is missing.
// The folder must exist. Raises InOutError naming the file when the file cannot
// be opened or written (missing folder, access denied, full disk).
void AppendLine(std::string_view path, std::string_view line);

// Replaces the file by exactly `content` (no byte-order mark, no conversion, no
// added line end), creating missing folders first. Raises InOutError naming
// the file when a folder or the file cannot be created or the content cannot
// be written whole, so that no stale or truncated feed is ever uploaded.
void WriteAnsiStringToFile(std::string_view content, std::string_view path);

}  // namespace karbex
