/*
 * Records the deliveries and the first error, and combines them with the run state into an exit
 * status.
 */
#include "runcontrol/run_outcome.h"

#include "runcontrol/run_state.h"

namespace karbex {

void RunOutcome::RecordDelivery(const std::string& result, bool succeeded) {
  deliveries_.push_back({result, succeeded});
}

std::vector<std::string> RunOutcome::FailedDeliveries() const {
  std::vector<std::string> failed;
  for (const Delivery& delivery : deliveries_)
    if (!delivery.succeeded) failed.push_back(delivery.result);
  return failed;
}

void RunOutcome::RecordError(const std::string& text) {
  if (!error_) error_ = text;
}

ExitStatus RunOutcome::Status(const RunState& state) const {
  // An error, or a run that never set RunFinished, counts as stopped even when every delivery
  // succeeded.
  if (error_ || !state.RunFinished) return kExitStopped;
  return FailedDeliveries().empty() ? kExitOk : kExitDeliveryFailed;
}

}  // namespace karbex
