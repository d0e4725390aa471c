#pragma once
// The tests' FTP server (ftp_server.py, pyftpdlib on 127.0.0.1) with its
// command log: every command a client sent, as received, with PASS masked.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace karbex::testing {

struct FtpTestAccount {
  std::string name;
  std::string password;
  std::filesystem::path home;  // created when missing
  bool writable = true;
};

class FtpTestServer {
 public:
  explicit FtpTestServer(const std::vector<FtpTestAccount>& accounts)
      : process_("ftp_server.py", Arguments(accounts)) {}

  int Port() const { return process_.Port(); }
  // The server as a settings field names it: host and ":port".
  std::string Host() const { return "127.0.0.1:" + std::to_string(Port()); }

  // The command log so far, one entry per line ("USER alice", "PASS ********",
  // "# connect 127.0.0.1", "# disconnect").
  std::vector<std::string> Log() {
    std::vector<std::string> lines;
    std::istringstream text(process_.Output());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

  // Commands of the log with this verb ("USER", "CWD", ...).
  std::vector<std::string> Commands(const std::string& verb) {
    std::vector<std::string> found;
    for (const std::string& line : Log())
      if (line == verb || line.rfind(verb + " ", 0) == 0) found.push_back(line);
    return found;
  }

  // The server writes some lines (a connection's end) after the client has
  // moved on: wait, within bounds, until `line` shows up `count` times.
  bool AwaitLine(const std::string& line, std::size_t count = 1) {
    for (int attempt = 0; attempt < 200; ++attempt) {
      const auto log = Log();
      if (static_cast<std::size_t>(std::count(log.begin(), log.end(), line)) >= count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  static std::vector<std::string> Arguments(const std::vector<FtpTestAccount>& accounts) {
    std::vector<std::string> arguments;
    for (const auto& account : accounts)
      arguments.insert(arguments.end(), {"--account", account.name, account.password, account.home.string(),
                                         account.writable ? "rw" : "ro"});
    return arguments;
  }

  ServerProcess process_;
};

}  // namespace karbex::testing
