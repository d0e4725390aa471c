#pragma once
// Helpers shared by the tests: temporary folders, environment overrides, child
// processes (the real executable, the Python test servers) and file contents.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace karbex::testing {

// A fresh folder under the system's temporary folder, removed with its content.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Sets (or with nullopt, unsets) an environment variable for the scope.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// tests/support (KARBEX_TEST_SUPPORT_DIR overrides it).
std::filesystem::path SupportDir();
// The built executable (KARBEX_EXE overrides it).
std::filesystem::path KarbexExe();

struct ProcessResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs a program to its end. `env` entries are added to (or, with an empty
// optional, removed from) the current environment.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::map<std::string, std::optional<std::string>>& env = {},
                         const std::optional<std::filesystem::path>& workingDir = std::nullopt);

// A test server: a Python script run with /usr/bin/python3 (Debian's packages
// are seen by that interpreter only). The script prints "PORT <n>" on its first
// line of standard output once it listens on 127.0.0.1; later lines are kept
// and can be read back (for example a command log). Stopped on destruction.
class ServerProcess {
 public:
  ServerProcess(const std::string& script, const std::vector<std::string>& args);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int Port() const { return port_; }
  // Everything the server wrote to standard output after the PORT line so far.
  std::string Output();
  void Stop();

 private:
  int pid_ = -1;
  int outFd_ = -1;
  int port_ = 0;
  std::string buffered_;
};

}  // namespace karbex::testing
