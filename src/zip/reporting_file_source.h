#pragma once
// A libzip data source that reads one file through libzip's own file source
// (size, modification time and permissions included) and reports to the add's
// progress as libzip reads it: the start of the file when it is opened, the
// bytes as they are read. When the progress says stop, the read fails with
// "operation cancelled", which makes libzip abandon the new archive.
#include <zip.h>

#include "zip/add_progress.h"
#include "zip/file_specs.h"

namespace karbex {

// nullptr when the source cannot be made; the reason is then in `archive`'s
// error. The progress must outlive the source.
zip_source_t* CreateReportingFileSource(zip_t* archive, const FileToAdd& file, AddProgress& progress);

}  // namespace karbex
