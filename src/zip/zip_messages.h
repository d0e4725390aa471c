#pragma once
// The archive component's texts, as the exporters' users know them.
#include <string>
#include <string_view>

namespace karbex::zip_messages {

inline constexpr std::string_view kDriveUnreadable = "Unable to access the selected drive!";
inline constexpr std::string_view kCentralHeaderUnreadable = "Error reading CentralFileHeader.";

// Reasons an add is refused before anything is written.
inline constexpr std::string_view kNoArchive =
    "A Zip file must be openned or created before\nAdding, Deleting or Extracting files.";
inline constexpr std::string_view kNoFileSpecs = "No files have been selected.";
inline constexpr std::string_view kMultiDisk =
    "Cannot Add, Delete or Extract from a multiple disk Zip file...\nMerge this Zip file onto the hard disk before "
    "retrying.";

inline std::string UnableToCreate(std::string_view path) { return "Unable to create \n\"" + std::string(path) + "\""; }

inline std::string NotAValidZip(std::string_view path) {
  return "\"" + std::string(path) + "\"\nis not a valid Zip file.";
}

// The add failed while the new archive was being written; the previous
// archive is left as it was.
inline std::string UnableToUpdate(std::string_view path, std::string_view reason) {
  return "Unable to update \n\"" + std::string(path) + "\"\n" + std::string(reason);
}

}  // namespace karbex::zip_messages
