/*
 * Implements TZip. SetZipFileName checks the drive, writes the 22-byte empty archive when no file
 * exists there, and caches the directory. AddFiles takes and clears FileSpecs and shows a refusal
 * message when it cannot proceed. Otherwise it backs up the archive, expands the specifications,
 * and writes the new archive with progress. It then either restores the backup on cancel or
 * rereads the directory. OnContentsChanged fires after each successful open and after each add
 * that expanded at least one file.
 */
#include "zip/zip.h"

#include <fstream>
#include <numeric>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/host_path.h"
#include "zip/add_progress.h"
#include "zip/archive_backup.h"
#include "zip/archive_writer.h"
#include "zip/drive_letter.h"
#include "zip/file_specs.h"
#include "zip/zip_messages.h"

namespace karbex {
namespace fs = std::filesystem;

namespace {

// The root of the drive a Windows-style path is on: "X:\" for a drive letter,
// the leading separator for a rooted path, "" for a relative path (the current
// drive).
std::string DriveRoot(std::string_view path) {
  // Examples: "D:\Export\a.zip" gives "D:\", and "\TEMP\a.zip" gives "\".
  if (StartsWithDriveLetter(path)) return std::string(path.substr(0, 2)) + "\\";
  if (!path.empty() && (path[0] == '\\' || path[0] == '/')) return std::string(1, path[0]);
  return "";
}

bool DriveReadable(std::string_view path) {
  const std::string root = DriveRoot(path);
  // A relative path is on the current drive, which is taken as readable.
  if (root.empty()) return true;
  std::error_code error;
  // The listing is only opened: an error reaching the root is what marks the drive unreadable.
  fs::directory_iterator listing(HostPath(root), error);
  return !error;
}

bool CreateEmptyArchive(const fs::path& archive) {
  std::ofstream out(archive, std::ios::binary | std::ios::trunc);
  out.write(kEmptyArchive.data(), static_cast<std::streamsize>(kEmptyArchive.size()));
  out.close();
  // The stream is false if the write or the close failed; the partial file is removed so a later
  // call tries again.
  if (out) return true;
  std::error_code ignored;
  fs::remove(archive, ignored);
  return false;
}

void CreateWhenMissing(const fs::path& archive, const std::string& path) {
  std::error_code error;
  // If exists reports an error it returns false, so the path is treated as missing and creation is
  // attempted.
  if (!fs::exists(archive, error) && !CreateEmptyArchive(archive))
    throw ZipException(zip_messages::UnableToCreate(path));
}

std::uint64_t TotalSize(const std::vector<FileToAdd>& files) {
  return std::accumulate(files.begin(), files.end(), std::uint64_t{0},
                         [](std::uint64_t total, const FileToAdd& file) { return total + file.size; });
}

}  // namespace

TZip::TZip(IRunWindow& window) : TempDir(AnsiFileName(SystemTempFolder())), window_(window) {}

void TZip::SetZipFileName(const std::string& path) {
  // The old archive is forgotten first, so after a throw no archive is set and AddFiles refuses
  // with kNoArchive.
  zipFileName_.clear();
  directory_ = {};
  if (!path.empty()) {
    if (!DriveReadable(path)) throw ZipException(std::string(zip_messages::kDriveUnreadable));
    const fs::path archive = HostPath(path);
    CreateWhenMissing(archive, path);
    directory_ = ReadZipDirectory(archive, path);
    zipFileName_ = path;
  }
  NotifyContentsChanged();
}

int TZip::AddFiles() {
  // The specifications are taken out before any check, so FileSpecs is empty afterwards even when
  // the add is refused.
  const std::vector<std::string> specs = std::exchange(FileSpecs, {});
  if (const std::optional<std::string_view> refusal = Refusal(specs)) {
    window_.ShowMessage(std::string(*refusal));
    return 0;
  }

  const fs::path archive = HostPath(zipFileName_);
  // The backup must exist before WriteArchive touches the file, so that a cancel can put the
  // original back.
  const ArchiveBackup backup(archive);
  const std::vector<FileToAdd> files = ExpandFileSpecs(specs, archive);
  AddProgress progress(window_, ShowProgressDialog, TotalSize(files));
  WriteArchive(archive, zipFileName_, files, progress);
  progress.BatchEnded();
  if (progress.Cancelled()) {
    if (!backup.Restore()) throw ZipException(zip_messages::UnableToCreate(zipFileName_));
    return 0;
  }
  // When nothing was expanded, the directory is not reread and no change is notified.
  if (files.empty()) return 0;
  directory_ = ReadZipDirectory(archive, zipFileName_);
  NotifyContentsChanged();
  // The count is the number of files expanded, not entries read back from the archive.
  return static_cast<int>(files.size());
}

std::optional<std::string_view> TZip::Refusal(const std::vector<std::string>& specs) const {
  if (zipFileName_.empty()) return zip_messages::kNoArchive;
  if (specs.empty()) return zip_messages::kNoFileSpecs;
  if (directory_.multiDisk) return zip_messages::kMultiDisk;
  return std::nullopt;
}

void TZip::NotifyContentsChanged() {
  if (OnContentsChanged) OnContentsChanged();
}

}  // namespace karbex
