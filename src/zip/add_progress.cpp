/*
 * Reports one add's progress in the run window's progress window. Each report lets the window
 * handle its messages and returns whether Cancel was pressed. The bar maps the bytes processed
 * onto 0–65535.
 */
#include "zip/add_progress.h"

#include <algorithm>

namespace karbex {

AddProgress::AddProgress(IRunWindow& window, bool showWindow, std::uint64_t batchSize)
    : window_(window), progressWindow_(window.ProgressWindow()), shown_(showWindow), batchSize_(batchSize) {
  progressWindow_.ResetCancel();
  if (!shown_) return;
  progressWindow_.SetText("wait ...");
  progressWindow_.SetPosition(0);
  progressWindow_.Show();
}

// BatchEnded clears shown_, so calling it first leaves nothing for the destructor to hide.
AddProgress::~AddProgress() { BatchEnded(); }

bool AddProgress::FileStarted(const std::string& name) {
  if (shown_) progressWindow_.SetText(name);
  return LetWindowWork();
}

bool AddProgress::BytesProcessed(std::uint64_t count) {
  processed_ += count;
  // With a batch of 1000 bytes, 500 processed gives 500 * 65535 / 1000 = 32767. A batch size of 0
  // keeps the bar at 0. More bytes than the batch size are clamped to 65535.
  const std::uint64_t scaled = batchSize_ == 0 ? 0 : processed_ * kBarMaximum / batchSize_;
  const int position = static_cast<int>(std::min<std::uint64_t>(scaled, kBarMaximum));
  // The bar is redrawn only when its position changes.
  if (shown_ && position != position_) progressWindow_.SetPosition(position);
  position_ = position;
  return LetWindowWork();
}

void AddProgress::BatchEnded() {
  if (shown_) progressWindow_.Hide();
  shown_ = false;
}

bool AddProgress::Cancelled() const { return progressWindow_.CancelRequested(); }

bool AddProgress::LetWindowWork() {
  window_.ProcessMessages();
  return Cancelled();
}

}  // namespace karbex
