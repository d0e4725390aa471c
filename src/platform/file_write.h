#pragma once
// Writing a whole text to a file in one call. Every failure (the file cannot
// be created or opened, a short write, a failed close) raises InOutError
// naming the file, so that no truncated file is ever taken for a good one.
#include <string_view>

namespace karbex {

enum class WriteMode {
  Replace,  // create the file, or truncate it
  Append,   // create the file when missing, else add at its end
};

// `windowsPath` goes through the host mapping; the folder must exist.
void WriteFileBytes(std::string_view windowsPath, std::string_view bytes, WriteMode mode);

}  // namespace karbex
