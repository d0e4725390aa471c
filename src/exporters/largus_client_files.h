#pragma once
// The LArgus feed is one CSV file per dealer client, named after the client
// code of the data document, in the CSV folder.
#include <optional>
#include <string>
#include <vector>

namespace karbex {

// The client's file in the CSV folder: `idClient` + ".csv" (".csv" for an
// empty code). No file for a code that would not stay a plain file name of
// the folder (a folder separator, "..", a control character): the code comes
// from outside the program.
std::optional<std::string> ClientFilePath(const std::string& csvFolder, const std::string& idClient);

// Every file of the CSV folder matching "*.csv" as Windows matches it (letter
// case ignored, the file ".csv" included), by name; full Windows-style paths.
std::vector<std::string> ClientFiles(const std::string& csvFolder);

}  // namespace karbex
