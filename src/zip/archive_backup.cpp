/*
 * Protects an archive during an add. The constructor copies the archive into a unique "zzz" file
 * in the system's temporary folder, and the destructor deletes that copy. Restore copies it back
 * to a unique file beside the archive and renames that file over the archive, so the copy survives
 * for a second Restore.
 */
#include "zip/archive_backup.h"

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "platform/host_path.h"
#include "zip/zip_exception.h"
#include "zip/zip_messages.h"

namespace karbex {
namespace fs = std::filesystem;

namespace {

// A new empty file with a unique name made from `prefix` + six characters;
// empty path when it cannot be made.
fs::path CreateUniqueFile(const fs::path& prefix) {
  // mkstemp replaces the six X's in place, hence the writable buffer.
  std::string name = prefix.string() + "XXXXXX";
  const int descriptor = mkstemp(name.data());
  if (descriptor < 0) return {};
  // Only the name is needed; the copy reopens the file by path.
  close(descriptor);
  return name;
}

bool CopyOver(const fs::path& from, const fs::path& to) {
  std::error_code error;
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
}

}  // namespace

ArchiveBackup::ArchiveBackup(const fs::path& archive)
    : archive_(archive), copy_(CreateUniqueFile(SystemTempFolder() / "zzz")) {
  if (copy_.empty()) throw ZipException(zip_messages::UnableToCreate(AnsiFileName(SystemTempFolder() / "zzz")));
  // The empty unique file is removed before throwing, so a failed backup leaves nothing behind.
  if (!CopyOver(archive_, copy_)) {
    std::error_code ignored;
    fs::remove(copy_, ignored);
    throw ZipException(zip_messages::UnableToCreate(AnsiFileName(copy_)));
  }
}

ArchiveBackup::~ArchiveBackup() {
  std::error_code ignored;
  if (!copy_.empty()) fs::remove(copy_, ignored);
}

bool ArchiveBackup::Restore() const {
  // The staged file sits in the archive's own folder, so the rename stays within one filesystem.
  const fs::path staged = CreateUniqueFile(archive_.string() + ".");
  if (staged.empty()) return false;
  std::error_code error;
  if (CopyOver(copy_, staged)) {
    fs::rename(staged, archive_, error);
    if (!error) return true;
  }
  // Reached when the copy or the rename failed; the staged file is removed and false is returned.
  fs::remove(staged, error);
  return false;
}

}  // namespace karbex
