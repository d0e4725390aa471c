#include "runcontrol/run_outcome.h"

#include "runcontrol/run_state.h"

namespace karbex {

inline constexpr const char* kUploadSucceeded = "Transfert FTP OK : ";

void RunOutcome::RecordUpload(const std::string& resultText) {
  ++uploads_;
  if (resultText != kUploadSucceeded) failedDeliveries_.push_back(resultText);
}

void RunOutcome::RecordMailFailure(const std::string& errorLine) { failedDeliveries_.push_back(errorLine); }

void RunOutcome::RecordError(const std::string& text) {
  if (!error_) error_ = text;
}

ExitStatus RunOutcome::Status(const RunState& state) const {
  if (error_ || !state.RunFinished) return kExitStopped;
  return failedDeliveries_.empty() ? kExitOk : kExitDeliveryFailed;
}

}  // namespace karbex
