/*
 * Wraps libzip's file source in a callback source that reports progress. SourceState holds the
 * inner source, the display name, the progress and the error to report. Callback forwards each
 * libzip command to a helper that calls the inner source. Opening reports the file start and each
 * non-empty read reports its byte count; if either report asks to stop, the command fails with
 * ZIP_ER_CANCELLED. Errors of the inner source are copied into the state so ZIP_SOURCE_ERROR can
 * return them. CreateReportingFileSource allocates the state, and ZIP_SOURCE_FREE deletes it.
 */
#include "zip/reporting_file_source.h"

#include <memory>
#include <string>

namespace karbex {

namespace {

struct SourceState {
  SourceState() { zip_error_init(&error); }
  // The inner source belongs to the state and is freed along with it.
  ~SourceState() {
    zip_source_free(file);
    zip_error_fini(&error);
  }
  // A copy would free the same inner source twice.
  SourceState(const SourceState&) = delete;
  SourceState& operator=(const SourceState&) = delete;

  zip_source_t* file = nullptr;
  std::string displayName;
  AddProgress* progress = nullptr;
  zip_error_t error{};
};

// Returning -1 tells libzip the command failed; libzip then asks ZIP_SOURCE_ERROR for the code
// stored here.
zip_int64_t Fail(SourceState& state, int zipError) {
  zip_error_set(&state.error, zipError, 0);
  return -1;
}

zip_int64_t FailLike(SourceState& state, zip_source_t* source) {
  zip_error_set(&state.error, zip_error_code_zip(zip_source_error(source)),
                zip_error_code_system(zip_source_error(source)));
  return -1;
}

zip_int64_t Open(SourceState& state) {
  // A true result from FileStarted means stop; the inner source is then never opened.
  if (state.progress->FileStarted(state.displayName)) return Fail(state, ZIP_ER_CANCELLED);
  return zip_source_open(state.file) < 0 ? FailLike(state, state.file) : 0;
}

zip_int64_t Read(SourceState& state, void* data, zip_uint64_t length) {
  const zip_int64_t count = zip_source_read(state.file, data, length);
  if (count < 0) return FailLike(state, state.file);
  // A zero count means end of file and is not reported.
  if (count > 0 && state.progress->BytesProcessed(static_cast<std::uint64_t>(count)))
    return Fail(state, ZIP_ER_CANCELLED);
  return count;
}

zip_int64_t Stat(SourceState& state, void* data) {
  if (zip_source_stat(state.file, static_cast<zip_stat_t*>(data)) < 0) return FailLike(state, state.file);
  // For ZIP_SOURCE_STAT the return value is the number of bytes written into the stat structure.
  return sizeof(zip_stat_t);
}

zip_int64_t Attributes(SourceState& state, void* data) {
  if (zip_source_get_file_attributes(state.file, static_cast<zip_file_attributes_t*>(data)) < 0)
    return FailLike(state, state.file);
  return 0;
}

// The destructor also frees the inner source; once this returns, the userdata pointer is dangling
// and libzip sends no more commands.
zip_int64_t Free(SourceState* state) {
  delete state;
  return 0;
}

zip_int64_t Callback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto& state = *static_cast<SourceState*>(userdata);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      return Open(state);
    case ZIP_SOURCE_READ:
      return Read(state, data, length);
    case ZIP_SOURCE_CLOSE:
      return zip_source_close(state.file) < 0 ? FailLike(state, state.file) : 0;
    case ZIP_SOURCE_STAT:
      return Stat(state, data);
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES:
      return Attributes(state, data);
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&state.error, data, length);
    case ZIP_SOURCE_FREE:
      return Free(&state);
    case ZIP_SOURCE_SUPPORTS:
      // The -1 ends the argument list; libzip sends only the commands listed here.
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_GET_FILE_ATTRIBUTES, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      return Fail(state, ZIP_ER_OPNOTSUPP);
  }
}

}  // namespace

zip_source_t* CreateReportingFileSource(zip_t* archive, const FileToAdd& file, AddProgress& progress) {
  auto state = std::make_unique<SourceState>();
  state->displayName = file.displayName;
  state->progress = &progress;
  // Start 0 and length -1 mean the whole file.
  state->file = zip_source_file(archive, file.hostPath.c_str(), 0, -1);
  // Returning here lets the unique_ptr delete the state; its file is still null at this point.
  if (!state->file) return nullptr;
  zip_source_t* source = zip_source_function(archive, Callback, state.get());
  // Ownership passes only on success; if zip_source_function fails, the unique_ptr deletes the
  // state, and that frees the inner source.
  if (source) state.release();  // owned by the source from now on
  return source;
}

}  // namespace karbex
