#pragma once
// What happened to a run, as a scheduler needs to know it: every delivery's
// result and the error that stopped the run. A headless run's exit status is
// derived from it.
#include <optional>
#include <string>
#include <vector>

namespace karbex {

struct RunState;

enum ExitStatus : int {
  kExitOk = 0,              // normal end, every delivery succeeded
  kExitDeliveryFailed = 1,  // normal end, an upload or the mail failed
  kExitStopped = 2,         // the export stopped with an error
  kExitUsage = 64,          // wrong parameters or unknown option
};

class RunOutcome {
 public:
  // An upload or a mail that did not reach its server, with the text the run
  // logged for it.
  void RecordFailedDelivery(const std::string& text);
  // The error that stopped the run (the first one counts).
  void RecordError(const std::string& text);

  const std::vector<std::string>& FailedDeliveries() const { return failedDeliveries_; }
  const std::optional<std::string>& Error() const { return error_; }

  ExitStatus Status(const RunState& state) const;

 private:
  std::vector<std::string> failedDeliveries_;
  std::optional<std::string> error_;
};

}  // namespace karbex
