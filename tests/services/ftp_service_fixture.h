#pragma once
// A run of the FTP services against the tests' FTP server: a headless window,
// the run log under a temporary WINDIR, and a server with a read-write account
// ("alice", folder "incoming" ready) and a read-only one ("reader").
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ftp_test_server.h"
#include "platform/clock.h"
#include "platform/win1252.h"
#include "runcontrol/config_file.h"
#include "runcontrol/headless_window.h"
#include "runcontrol/run_context.h"
#include "runcontrol/run_log.h"
#include "services/ftp_delivery.h"
#include "test_support.h"

namespace karbex::testing {

inline constexpr const char* kAlicePassword = "Al1ce-Pw";
inline constexpr const char* kReaderPassword = "R3ader-Pw";

class FtpServiceTest : public ::testing::Test {
 protected:
  FtpServiceTest()
      : server_({{"alice", kAlicePassword, dir_ / "alice", true}, {"reader", kReaderPassword, dir_ / "reader", false}}) {
    std::filesystem::create_directories(dir_ / "alice" / "incoming");
    std::filesystem::create_directories(dir_ / "win" / "TEMP");
    context_.State().CurrentOption = "LARGUS";
    context_.Config() = ConfigFile((dir_ / "Karbex.ini").string());
  }

  void WriteIni(const std::string& text) { WriteFileBytes(dir_ / "Karbex.ini", text); }

  // The messages of the run log file, without their time stamps.
  std::vector<std::string> LogMessages() {
    const auto path = dir_ / "win" / "TEMP" / ("Tolvane" + context_.State().CurrentOption + ".log");
    std::vector<std::string> messages;
    if (!std::filesystem::exists(path)) return messages;
    std::istringstream text(ReadFileBytes(path));
    constexpr std::size_t kStampLength = std::char_traits<char>::length("dd/mm/yyyy hh:mm:ss - ");
    for (std::string line; std::getline(text, line);) {
      EXPECT_TRUE(!line.empty() && line.back() == '\r') << line;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      messages.push_back(line.substr(kStampLength));
    }
    return messages;
  }

  std::string RemoteFile(const std::filesystem::path& relative) { return ReadFileBytes(dir_ / relative); }

  TempDir dir_;
  ScopedEnv winDir_{"WINDIR", (dir_ / "win").string()};
  ScopedEnv root_{"KARBEX_ROOT", (dir_ / "root").string()};
  FtpTestServer server_;
  HeadlessWindow window_{nullptr, nullptr};
  FixedClock clock_{TimePoint{}};
  RunContext context_{window_, clock_, {"karbex", "LARGUS"}};
};

}  // namespace karbex::testing
