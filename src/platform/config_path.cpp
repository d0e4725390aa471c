/*
 * Finds the running executable through the /proc/self/exe link and splits that path at its last
 * '/' into folder and bare name. It then builds the configuration file's path from a non-empty
 * KARBEX_INI, or from that folder. Every result is Windows-1252 text.
 */
#include "platform/config_path.h"

#include <cstdlib>
#include <filesystem>

#include "platform/host_path.h"
#include "platform/win1252.h"

namespace karbex {
namespace fs = std::filesystem;

std::string ExecutablePath() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : Utf8ToAnsi(self.string());
}

std::string ExecutableFolder() {
  const std::string path = ExecutablePath();
  // When there is no '/', as with the empty path of a failed link read, npos + 1 wraps to 0 and
  // the folder comes out empty.
  return path.substr(0, path.rfind('/') + 1);
}

std::string ExecutableBaseName() {
  const std::string path = ExecutablePath();
  return path.substr(path.rfind('/') + 1);
}

std::string ConfigFilePath(const std::string& fileName) {
  if (const char* configured = std::getenv("KARBEX_INI"); configured && *configured) return Utf8ToAnsi(configured);
  // HostPath resolves the name without regard to letter case.
  return Utf8ToAnsi(HostPath(ExecutableFolder() + fileName).string());
}

}  // namespace karbex
