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
  struct Delivery {
    std::string result;  // the text the run logged for it
    bool succeeded;
  };

  // Every upload and mail the run attempted, in order.
  void RecordDelivery(const std::string& result, bool succeeded);
  // The error that stopped the run (the first one counts).
  void RecordError(const std::string& text);

  const std::vector<Delivery>& Deliveries() const { return deliveries_; }
  std::vector<std::string> FailedDeliveries() const;
  const std::optional<std::string>& Error() const { return error_; }

  ExitStatus Status(const RunState& state) const;

 private:
  std::vector<Delivery> deliveries_;
  std::optional<std::string> error_;
};

}  // namespace karbex
