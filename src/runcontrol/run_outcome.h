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
  // An upload's result text; anything but "Transfert FTP OK : " is a failure.
  void RecordUpload(const std::string& resultText);
  // A mail that could not be delivered ("ERROR: " + reason).
  void RecordMailFailure(const std::string& errorLine);
  void RecordError(const std::string& text);

  const std::vector<std::string>& FailedDeliveries() const { return failedDeliveries_; }
  const std::optional<std::string>& Error() const { return error_; }
  int Uploads() const { return uploads_; }

  ExitStatus Status(const RunState& state) const;

 private:
  int uploads_ = 0;
  std::vector<std::string> failedDeliveries_;
  std::optional<std::string> error_;
};

}  // namespace karbex
