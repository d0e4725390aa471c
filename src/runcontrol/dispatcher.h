#pragma once
// Start-up and dispatch of one export.
#include <string>

#include "runcontrol/options.h"

namespace karbex {

class RunContext;

inline constexpr const char* kSyntaxLine = "Syntax : Karbex \"option\"";

class Dispatcher {
 public:
  Dispatcher(RunContext& context, ExporterEntries exporters);

  // Start-up: with exactly one parameter, runs its export; otherwise shows the
  // syntax line in the memo. Errors of the export propagate.
  void StartUp();

  // Dispatches one export (the "Démarrer" button and StartUp).
  void RunExport(const std::string& option);

 private:
  RunContext& context_;
  ExporterEntries exporters_;
};

// The window's 1-second tick: counts ticks once RunFinished is set; returns
// true when the window must be asked to close (the 30th tick and after).
bool AutoCloseTick(RunContext& context);

}  // namespace karbex
