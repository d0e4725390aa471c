#pragma once
// Everything one run shares: the window it reports to, the clock, the run
// state, the configuration file, the outcome record, the command line and the
// two FTP connections that live until the process ends. Services and exporters
// receive it; nothing of it is global.
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "runcontrol/config_file.h"
#include "runcontrol/run_outcome.h"
#include "runcontrol/run_state.h"
#include "runcontrol/run_window.h"

namespace karbex {

class FtpClient;

class RunContext {
 public:
  // `parameters[0]` is the executable; the option is `parameters[1]`.
  RunContext(IRunWindow& window, const Clock& clock, std::vector<std::string> parameters);
  ~RunContext();
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  IRunWindow& Window() { return window_; }
  TimePoint Now() const { return clock_.Now(); }
  RunState& State() { return state_; }
  const RunState& State() const { return state_; }
  ConfigFile& Config() { return config_; }
  RunOutcome& Outcome() { return outcome_; }
  const RunOutcome& Outcome() const { return outcome_; }

  // Command-line parameter `index` (0: the executable), "" when absent.
  std::string ParamStr(std::size_t index) const;
  // Number of parameters after the executable.
  std::size_t ParamCount() const;

  // Reads `key` of the section named CurrentOption.
  std::string ReadOptionKey(const std::string& key, const std::string& defaultValue) const;

  void WriteLog(const std::string& message);

  FtpClient& PortalFtp();  // the portal's upload server
  FtpClient& PhotoFtp();   // the group's photo server

 private:
  IRunWindow& window_;
  const Clock& clock_;
  std::vector<std::string> parameters_;
  RunState state_;
  ConfigFile config_;
  RunOutcome outcome_;
  std::unique_ptr<FtpClient> portalFtp_;
  std::unique_ptr<FtpClient> photoFtp_;
};

}  // namespace karbex
