#pragma once
// Where the cursor saves: the folder of a Windows-style file name is created
// with its missing parents, and the file is replaced only once the new content
// is completely written.
#include <string>

namespace karbex {

// Everything of `fileName` up to and including its last "\", "/" or ":"; ""
// when it has none.
std::string FolderPart(const std::string& fileName);

// Creates `folder` and its missing parents. An empty folder fails with "Cannot
// Create Blank Directory"; one trailing separator is ignored; a folder of two
// characters or less ("C:") or one that exists is left alone. A folder that
// cannot be created is not reported here: writing the file then fails.
void ForceSaveFolder(const std::string& folder);

// Writes the bytes as the file's whole new content (UTF-8 Windows-style name).
void WriteWholeFile(const std::string& fileName, const std::string& bytes);

}  // namespace karbex
