#pragma once
// A run in the Qt window. Only called when the run has a display: nothing of
// Qt's GUI exists in a headless run.
#include <string>
#include <vector>

#include "runcontrol/options.h"

namespace karbex {

// Shows the window, runs the command line's export (or waits for "Démarrer")
// and returns when the window has closed: 30 ticks after a normal end, or
// when the user closes it. `parameters[0]` is the executable, the option
// follows (flags removed). Always returns 0: the outcome shows in the memo and
// the run log.
int RunWindowed(int argc, char** argv, const std::vector<std::string>& parameters, ExporterEntries exporters);

}  // namespace karbex
