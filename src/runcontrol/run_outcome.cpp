#include "runcontrol/run_outcome.h"

#include "runcontrol/run_state.h"

namespace karbex {

void RunOutcome::RecordFailedDelivery(const std::string& text) { failedDeliveries_.push_back(text); }

void RunOutcome::RecordError(const std::string& text) {
  if (!error_) error_ = text;
}

ExitStatus RunOutcome::Status(const RunState& state) const {
  if (error_ || !state.RunFinished) return kExitStopped;
  return failedDeliveries_.empty() ? kExitOk : kExitDeliveryFailed;
}

}  // namespace karbex
