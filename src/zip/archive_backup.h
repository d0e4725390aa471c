#pragma once
// A copy of the archive taken before an add, so that a Cancel can put the
// archive back as it was even when libzip had already written the new one. The
// copy lives in the system's temporary folder under a unique name starting
// with "zzz" and is deleted when the add is over.
#include <filesystem>

namespace karbex {

class ArchiveBackup {
 public:
  // Throws ZipException when the copy cannot be made.
  explicit ArchiveBackup(const std::filesystem::path& archive);
  ~ArchiveBackup();
  ArchiveBackup(const ArchiveBackup&) = delete;
  ArchiveBackup& operator=(const ArchiveBackup&) = delete;

  // Puts the copy back in place of the archive. The archive is replaced by one
  // rename, so it is never left half written. False when that failed.
  bool Restore() const;

 private:
  std::filesystem::path archive_;
  std::filesystem::path copy_;
};

}  // namespace karbex
