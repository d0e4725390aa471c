#pragma once
// The progress of one add, shown in the run window's progress window: the
// label names the file being added, the bar shows the bytes processed against
// the size of the whole batch (0 to 65535). Every report lets the window
// handle its pending messages, so that the window stays responsive and its
// "&Cancel" button works, and tells whether the add must stop.
#include <cstdint>
#include <string>

#include "runcontrol/run_window.h"

namespace karbex {

class AddProgress {
 public:
  static constexpr int kBarMaximum = 65535;

  // Shows the window ("wait ...") when `showWindow`; a Cancel left over from an
  // earlier add is forgotten.
  AddProgress(IRunWindow& window, bool showWindow, std::uint64_t batchSize);
  ~AddProgress();  // hides the window
  AddProgress(const AddProgress&) = delete;
  AddProgress& operator=(const AddProgress&) = delete;

  // Both return true when the add must stop.
  bool FileStarted(const std::string& name);  // Windows-1252
  bool BytesProcessed(std::uint64_t count);

  void BatchEnded();
  bool Cancelled() const;

 private:
  bool LetWindowWork();

  IRunWindow& window_;
  IProgressWindow& progressWindow_;
  bool shown_;
  std::uint64_t batchSize_;
  std::uint64_t processed_ = 0;
  int position_ = 0;
};

}  // namespace karbex
