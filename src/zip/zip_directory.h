#pragma once
// The directory of a ZIP archive, read from its central directory: the
// end-of-central-directory record is looked for in the last 22 bytes of the
// file, else searched backwards through the last 64 KiB; the ZIP64 end record
// is followed when the classic one overflows.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace karbex {

struct ZipDirEntry {
  std::string fileName;      // Windows-1252: names flagged UTF-8 are converted, others kept as stored
  std::uint16_t flags = 0;   // general purpose bit flags
  std::uint16_t method = 0;  // 0 stored, 8 deflated
  std::uint16_t dosTime = 0;
  std::uint16_t dosDate = 0;
  std::uint32_t crc32 = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t uncompressedSize = 0;
  std::uint64_t localHeaderOffset = 0;
  std::uint32_t externalAttributes = 0;
  std::string comment;
};

struct ZipDirectory {
  std::vector<ZipDirEntry> entries;
  std::string comment;  // the archive comment
  // A part of a spanned set: it cannot be changed, and its entries are not
  // read since the central directory may start on another disk.
  bool multiDisk = false;
};

// An archive without entries: the end-of-central-directory record alone,
// signature 50 4B 05 06 and 18 zero bytes.
inline constexpr std::string_view kEmptyArchive{"PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22};

// Throws ZipException: "not a valid Zip file" (with `windowsPath`) when no end
// record is found or it claims more than 1000 disks, "Error reading
// CentralFileHeader." when an entry lacks its signature or is cut short.
ZipDirectory ReadZipDirectory(const std::filesystem::path& hostPath, const std::string& windowsPath);

}  // namespace karbex
