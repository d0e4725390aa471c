#include "exporters/largus_client_files.h"

#include "platform/file_name.h"
#include "zip/file_specs.h"

namespace karbex {

std::optional<std::string> ClientFilePath(const std::string& csvFolder, const std::string& idClient) {
  const std::string name = idClient + ".csv";
  if (!IsPlainFileName(name)) return std::nullopt;
  return csvFolder + "\\" + name;
}

std::vector<std::string> ClientFiles(const std::string& csvFolder) {
  std::vector<std::string> paths;
  for (const FileToAdd& file : ExpandFileSpecs({csvFolder + "\\*.csv"}, {}))
    paths.push_back(csvFolder + "\\" + file.displayName);
  return paths;
}

}  // namespace karbex
