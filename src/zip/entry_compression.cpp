/*
 * Chooses the libzip method and level for an entry from the file name's extension alone.
 */
#include "zip/entry_compression.h"

#include <zip.h>

#include <array>
#include <string>

#include "platform/text.h"

namespace karbex {

namespace {

constexpr std::array<std::string_view, 4> kCompressedExtensions = {".JPG", ".JPEG", ".PNG", ".ZIP"};
constexpr unsigned int kBestDeflate = 9;

}  // namespace

EntryCompression CompressionFor(std::string_view fileName) {
  const std::string upper = UpperAscii(fileName);
  for (std::string_view extension : kCompressedExtensions) {
    // "photo.jpg" upper-cases to "PHOTO.JPG" and is stored; "feed.csv" is deflated at level 9.
    if (upper.ends_with(extension)) return {ZIP_CM_STORE, 0};
  }
  return {ZIP_CM_DEFLATE, kBestDeflate};
}

}  // namespace karbex
