/*
 * Reads a ZIP archive's central directory into a ZipDirectory. ArchiveFile reads at offsets and
 * returns short blocks instead of failing; FieldReader decodes little-endian fields from a block,
 * giving zeros past its end and setting a flag that callers check. ReadZipDirectory decodes the
 * end record and follows the ZIP64 locator when a classic field holds its overflow value. A
 * multi-disk archive stops there. Otherwise it seeks to the central directory and reads headers
 * one after another, each ReadCentralHeader leaving the stream at the next one.
 */
#include "zip/zip_directory.h"

#include <fstream>
#include <optional>
#include <utility>

#include "platform/win1252.h"
#include "zip/zip_exception.h"
#include "zip/zip_messages.h"

namespace karbex {

namespace {

constexpr std::string_view kEndSignature{"PK\x05\x06", 4};
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kZip64LocatorSize = 20;
constexpr std::size_t kZip64EndSize = 56;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::uint64_t kEndSearchSpan = 64 * 1024;
constexpr std::uint32_t kMaxDisks = 1000;
constexpr std::uint16_t kZip64ExtraId = 0x0001;
constexpr std::uint16_t kUtf8NameFlag = 0x0800;
// An all-ones classic field means the real value is stored in a ZIP64 record or extra field.
constexpr std::uint16_t kOverflow16 = 0xFFFF;
constexpr std::uint32_t kOverflow32 = 0xFFFFFFFF;

// Little-endian fields of a block of bytes, read in sequence. Reading past the
// end yields zeros and marks the block as short.
class FieldReader {
 public:
  explicit FieldReader(std::string bytes) : bytes_(std::move(bytes)) {}

  std::uint16_t U16() { return static_cast<std::uint16_t>(Unsigned(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Unsigned(4)); }
  std::uint64_t U64() { return Unsigned(8); }
  // A short read returns empty and moves to the end, so every later read is short too.
  std::string Text(std::size_t count) {
    if (!Has(count)) return {};
    std::string text = bytes_.substr(position_, count);
    position_ += count;
    return text;
  }
  bool Short() const { return short_; }
  bool AtEnd() const { return position_ >= bytes_.size(); }

 private:
  bool Has(std::size_t count) {
    // Written as a subtraction because position_ never exceeds the size, so no sum can overflow.
    if (bytes_.size() - position_ >= count) return true;
    short_ = true;
    position_ = bytes_.size();
    return false;
  }
  std::uint64_t Unsigned(std::size_t count) {
    if (!Has(count)) return 0;
    std::uint64_t value = 0;
    // Bytes are folded from the highest offset down, so the first byte is the least significant:
    // bytes 01 02 give 0x0201.
    for (std::size_t i = count; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes_[position_ + i]);
    position_ += count;
    return value;
  }

  std::string bytes_;
  std::size_t position_ = 0;
  bool short_ = false;
};

// Random and sequential reads of the archive file; a read past the end of the
// file returns what there is.
class ArchiveFile {
 public:
  explicit ArchiveFile(const std::filesystem::path& path) : in_(path, std::ios::binary) {
    in_.seekg(0, std::ios::end);
    // A file that cannot be opened gets size 0; FindEndRecord then finds nothing and the archive
    // is reported as not valid.
    size_ = in_ ? static_cast<std::uint64_t>(in_.tellg()) : 0;
  }
  std::uint64_t Size() const { return size_; }
  void Seek(std::uint64_t offset) {
    // A short read sets eof and fail; without clear, every later seek and read would fail.
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(offset));
  }
  std::string Read(std::uint64_t offset, std::size_t count) {
    Seek(offset);
    return ReadNext(count);
  }
  std::string ReadNext(std::size_t count) {
    std::string bytes(count, '\0');
    in_.read(bytes.data(), static_cast<std::streamsize>(count));
    // Trims the buffer to the bytes actually read, so a read past the end comes back shorter.
    bytes.resize(static_cast<std::size_t>(in_.gcount()));
    return bytes;
  }

 private:
  std::ifstream in_;
  std::uint64_t size_ = 0;
};

struct EndRecord {
  std::uint64_t position = 0;
  std::uint32_t diskNumber = 0;
  std::uint32_t centralDirectoryDisk = 0;
  std::uint64_t entryCount = 0;
  std::uint64_t centralDirectoryOffset = 0;
  std::string comment;
};

std::optional<std::uint64_t> FindEndRecord(ArchiveFile& file) {
  if (file.Size() < kEndRecordSize) return std::nullopt;
  const std::uint64_t lastPossible = file.Size() - kEndRecordSize;
  // Fast path for an archive without a comment, whose end record is exactly the last 22 bytes.
  if (file.Read(lastPossible, kEndSignature.size()) == kEndSignature) return lastPossible;
  const std::uint64_t searchStart = file.Size() > kEndSearchSpan ? file.Size() - kEndSearchSpan : 0;
  const std::string tail = file.Read(searchStart, static_cast<std::size_t>(file.Size() - searchStart));
  // The search starts 22 bytes before the end, so any match leaves room for a whole record. rfind
  // returns the match nearest the end. Example: a 100-byte file searches backwards from offset 78.
  // The size check above keeps the subtraction from wrapping.
  const std::size_t found = tail.rfind(kEndSignature, tail.size() - kEndRecordSize);
  if (found == std::string::npos) return std::nullopt;
  return searchStart + found;
}

// The ZIP64 end record replaces the classic fields when they overflow. Returns
// false when its locator points at no such record.
bool ReadZip64End(ArchiveFile& file, EndRecord& end) {
  // A record starting this close to the file start cannot have a locator before it, so the classic
  // fields are kept.
  if (end.position < kZip64LocatorSize) return true;
  FieldReader locator(file.Read(end.position - kZip64LocatorSize, kZip64LocatorSize));
  if (locator.U32() != kZip64LocatorSignature) return true;
  locator.U32();  // disk of the ZIP64 end record
  // The locator's offset is absolute. An offset past the end gives a short block whose signature
  // reads 0, so the check fails.
  FieldReader record(file.Read(locator.U64(), kZip64EndSize));
  if (record.U32() != kZip64EndSignature) return false;
  record.U64();  // size of the record
  record.U16();  // version made by
  record.U16();  // version needed
  end.diskNumber = record.U32();
  end.centralDirectoryDisk = record.U32();
  record.U64();  // entries on this disk
  end.entryCount = record.U64();
  record.U64();  // size of the central directory
  end.centralDirectoryOffset = record.U64();
  // A record cut short is treated as invalid even when its signature matched.
  return !record.Short();
}

EndRecord ReadEndRecord(ArchiveFile& file, const std::string& windowsPath) {
  const std::optional<std::uint64_t> position = FindEndRecord(file);
  if (!position) throw ZipException(zip_messages::NotAValidZip(windowsPath));
  FieldReader reader(file.Read(*position, kEndRecordSize));
  EndRecord end;
  end.position = *position;
  reader.U32();  // signature
  end.diskNumber = reader.U16();
  end.centralDirectoryDisk = reader.U16();
  reader.U16();  // entries on this disk
  end.entryCount = reader.U16();
  const std::uint32_t centralDirectorySize = reader.U32();
  end.centralDirectoryOffset = reader.U32();
  // The comment follows the fixed fields directly; in a truncated file it comes back shorter than
  // its stated length.
  end.comment = file.Read(end.position + kEndRecordSize, reader.U16());
  const bool overflows =
      end.entryCount == kOverflow16 || centralDirectorySize == kOverflow32 || end.centralDirectoryOffset == kOverflow32;
  // The disk limit is checked whether or not the ZIP64 record was used.
  if ((overflows && !ReadZip64End(file, end)) || end.diskNumber > kMaxDisks)
    throw ZipException(zip_messages::NotAValidZip(windowsPath));
  return end;
}

// Sizes and offset that overflow their 32-bit fields are in the ZIP64 extra
// field, in this order, each present only when its field overflows.
void ApplyZip64Extra(const std::string& extra, ZipDirEntry& entry) {
  FieldReader blocks(extra);
  // Each block is an id, a 16-bit length and that many data bytes.
  while (!blocks.AtEnd()) {
    const std::uint16_t id = blocks.U16();
    FieldReader data(blocks.Text(blocks.U16()));
    // A truncated block ends the scan, and the entry keeps its 32-bit values.
    if (blocks.Short()) return;
    if (id != kZip64ExtraId) continue;
    // A short ZIP64 block yields 0 for the fields it lacks.
    if (entry.uncompressedSize == kOverflow32) entry.uncompressedSize = data.U64();
    if (entry.compressedSize == kOverflow32) entry.compressedSize = data.U64();
    if (entry.localHeaderOffset == kOverflow32) entry.localHeaderOffset = data.U64();
    return;
  }
}

ZipDirEntry ReadCentralHeader(ArchiveFile& file) {
  // ReadNext relies on the stream sitting right after the previous header or at the directory
  // offset.
  FieldReader header(file.ReadNext(kCentralHeaderSize));
  const std::uint32_t signature = header.U32();
  ZipDirEntry entry;
  header.U16();  // version made by
  header.U16();  // version needed
  entry.flags = header.U16();
  entry.method = header.U16();
  entry.dosTime = header.U16();
  entry.dosDate = header.U16();
  entry.crc32 = header.U32();
  entry.compressedSize = header.U32();
  entry.uncompressedSize = header.U32();
  const std::uint16_t nameLength = header.U16();
  const std::uint16_t extraLength = header.U16();
  const std::uint16_t commentLength = header.U16();
  header.U16();  // disk number start
  header.U16();  // internal attributes
  entry.externalAttributes = header.U32();
  entry.localHeaderOffset = header.U32();
  // The checks come after all fields are read, since reads past the end only return zeros.
  if (signature != kCentralHeaderSignature || header.Short())
    throw ZipException(std::string(zip_messages::kCentralHeaderUnreadable));

  // The three lengths are summed as size_t, and name, extra and comment are read in one block in
  // stored order.
  FieldReader parts(file.ReadNext(std::size_t{nameLength} + extraLength + commentLength));
  const std::string name = parts.Text(nameLength);
  const std::string extra = parts.Text(extraLength);
  entry.comment = parts.Text(commentLength);
  if (parts.Short()) throw ZipException(std::string(zip_messages::kCentralHeaderUnreadable));
  entry.fileName = (entry.flags & kUtf8NameFlag) ? Utf8ToAnsi(name) : name;
  ApplyZip64Extra(extra, entry);
  return entry;
}

}  // namespace

ZipDirectory ReadZipDirectory(const std::filesystem::path& hostPath, const std::string& windowsPath) {
  ArchiveFile file(hostPath);
  const EndRecord end = ReadEndRecord(file, windowsPath);
  ZipDirectory directory;
  directory.comment = end.comment;
  directory.multiDisk = end.diskNumber != 0 || end.centralDirectoryDisk != 0;
  // Entries stay empty, since the directory may begin on another disk.
  if (directory.multiDisk) return directory;
  file.Seek(end.centralDirectoryOffset);
  // The count comes from the file; the first malformed header throws and nothing is returned.
  for (std::uint64_t i = 0; i < end.entryCount; ++i) directory.entries.push_back(ReadCentralHeader(file));
  return directory;
}

}  // namespace karbex
