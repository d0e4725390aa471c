#pragma once
// The add itself, through libzip. libzip writes the new archive to a temporary
// file beside the old one and renames it into place only once it is complete,
// so a failure or a Cancel in the middle leaves the old archive whole.
#include <filesystem>
#include <string>
#include <vector>

#include "zip/add_progress.h"
#include "zip/file_specs.h"

namespace karbex {

// Adds `files` to the existing archive, replacing entries of the same name.
// With no file the archive is left untouched (libzip would delete an archive
// left without entries). Returns normally when the progress asked to stop;
// throws ZipException when the archive cannot be opened or written.
// `windowsPath` names the archive in messages.
void WriteArchive(const std::filesystem::path& archive, const std::string& windowsPath,
                  const std::vector<FileToAdd>& files, AddProgress& progress);

}  // namespace karbex
