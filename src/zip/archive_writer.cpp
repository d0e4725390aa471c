/*
 * Opens an existing archive with libzip and adds each file as an entry that reports progress.
 * Entries of the same name are overwritten, and each entry's compression is chosen from its name.
 * Nothing reaches disk until zip_close.
 */
#include "zip/archive_writer.h"

#include <zip.h>

#include <memory>

#include "platform/win1252.h"
#include "zip/entry_compression.h"
#include "zip/reporting_file_source.h"
#include "zip/zip_exception.h"
#include "zip/zip_messages.h"

namespace karbex {

namespace {

// zip_discard abandons the open archive without writing it; it is used whenever the handle is not
// closed successfully.
struct Discard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using OpenArchive = std::unique_ptr<zip_t, Discard>;

ZipException UpdateError(const std::string& windowsPath, zip_t* archive) {
  return ZipException(zip_messages::UnableToUpdate(windowsPath, Utf8ToAnsi(zip_strerror(archive))));
}

void AddEntry(zip_t* archive, const std::string& windowsPath, const FileToAdd& file, AddProgress& progress) {
  zip_source_t* source = CreateReportingFileSource(archive, file, progress);
  if (!source) throw UpdateError(windowsPath, archive);
  const zip_int64_t index = zip_file_add(archive, file.entryName.c_str(), source, ZIP_FL_OVERWRITE);
  if (index < 0) {
    // A source that zip_file_add rejects stays the caller's, so it is freed here.
    zip_source_free(source);
    throw UpdateError(windowsPath, archive);
  }
  const EntryCompression compression = CompressionFor(file.entryName);
  if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), compression.method, compression.level) < 0)
    throw UpdateError(windowsPath, archive);
}

}  // namespace

void WriteArchive(const std::filesystem::path& archive, const std::string& windowsPath,
                  const std::vector<FileToAdd>& files, AddProgress& progress) {
  // An empty list returns before opening, so the archive is never rewritten without entries.
  if (files.empty()) return;
  int openError = 0;
  OpenArchive open(zip_open(archive.c_str(), 0, &openError));
  if (!open) throw ZipException(zip_messages::NotAValidZip(windowsPath));
  for (const FileToAdd& file : files) AddEntry(open.get(), windowsPath, file, progress);
  // A successful zip_close also frees the handle, so the unique_ptr must let it go.
  if (zip_close(open.get()) == 0) {
    open.release();  // closed and freed by libzip
    return;
  }
  // After a Cancel a failed close returns normally; in either case the deleter then discards the
  // handle.
  if (!progress.Cancelled()) throw UpdateError(windowsPath, open.get());
}

}  // namespace karbex
