#pragma once
// Emptying a delivery folder before an export fills it again (the AutoScout24
// and VPN photo folder, the LArgus CSV folder).
#include <string_view>

#include "platform/error.h"

namespace karbex {

// The folder handed to ClearFolder is one it must not empty.
class RefusedFolderError : public Error {
 public:
  using Error::Error;
};

// Deletes every file below `folder`, recursively; the folders themselves stay.
// Hidden, system and read-only files go too (read-only is cleared first). Only
// plain folders (not hidden, not read-only, not symbolic links) are entered;
// any other entry is deleted as a file, which silently fails for a folder, and
// a symbolic link is removed without touching what it points to. File-system
// errors are ignored; a missing or empty folder is left as it is.
//
// The folder is built from a setting, so before anything is deleted it must,
// once "." and ".." are resolved, lie strictly below WINDIR\TEMP, be neither
// WINDIR\TEMP\Karbex (the working folder) nor WINDIR\TEMP\Draumel (the sent
// mails) nor a folder holding them, and not be reached through a symbolic link
// below WINDIR\TEMP. Otherwise RefusedFolderError names it.
void ClearFolder(std::string_view folder);

}  // namespace karbex
