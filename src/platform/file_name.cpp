#include "platform/file_name.h"

namespace karbex {
namespace {

// The five bytes Windows-1252 leaves undefined stand for C1 control
// characters, no more at home in a file name than the C0 ones.
bool IsUndefinedWin1252Byte(unsigned char c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

}  // namespace

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F || IsUndefinedWin1252Byte(c)) return false;
  return true;
}

}  // namespace karbex
