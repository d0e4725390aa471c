#pragma once
// TZip: the archive component the exporters pack their feeds (and photos) with.
//
//   TZip zip(window);
//   zip.SetZipFileName(archivePath);          // opens, or creates the empty archive
//   zip.FileSpecs.push_back(feedPath);        // or a folder + "\*.*"
//   zip.AddFiles();
//
// Paths are Windows-style, Windows-1252, read through the host path mapping.
// Every error is a ZipException.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runcontrol/run_window.h"
#include "zip/zip_directory.h"
#include "zip/zip_exception.h"

namespace karbex {

class TZip {
 public:
  // Add new files and replace entries of the same name, storing file names
  // without their folders: how the archive is always written. The value is
  // kept for callers that set or read it.
  static constexpr int kDefaultAddOptions = 2;

  // Messages and the progress window go to `window`, which must outlive the
  // component.
  explicit TZip(IRunWindow& window);

  const std::string& ZipFileName() const { return zipFileName_; }
  // Forgets the previous archive; for a non-empty path, checks that its drive
  // can be read, creates the empty archive when no file exists there and reads
  // the archive's directory. Fires OnContentsChanged in every case that does
  // not raise.
  void SetZipFileName(const std::string& path);

  // Specifications of the files the next AddFiles adds; emptied by AddFiles.
  std::vector<std::string> FileSpecs;
  bool ShowProgressDialog = true;
  // Working folder (the system's temporary folder). libzip writes the new
  // archive beside the old one instead, so that replacing it is one rename.
  std::string TempDir;
  std::function<void()> OnContentsChanged;
  int AddOptions = kDefaultAddOptions;

  const ZipDirectory& Directory() const { return directory_; }

  // Adds the files FileSpecs names and returns how many were added. A request
  // that cannot be served (no archive, no specification, a multi-disk
  // archive) is shown in a message box and adds nothing. Cancel in the
  // progress window puts the archive back as it was and returns 0.
  int AddFiles();

 private:
  // The message of a request that cannot be served, if any.
  std::optional<std::string_view> Refusal(const std::vector<std::string>& specs) const;
  void NotifyContentsChanged();

  IRunWindow& window_;
  std::string zipFileName_;
  ZipDirectory directory_;
};

}  // namespace karbex
