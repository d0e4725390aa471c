#pragma once
// How a file is put into the archive: text (the feeds) is deflated; files that
// are already compressed (JPEG and PNG photos, ZIP archives) are stored as they
// are, since deflating them costs time and saves nothing.
#include <string_view>

namespace karbex {

struct EntryCompression {
  int method;          // libzip's ZIP_CM_* value
  unsigned int level;  // 0 for the method's default
};

EntryCompression CompressionFor(std::string_view fileName);

}  // namespace karbex
