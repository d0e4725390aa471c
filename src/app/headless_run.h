#pragma once
// A run without a window, for the scheduler: memo on standard output, errors
// on standard error, and an exit status that tells what happened.
#include <string>
#include <vector>

#include "runcontrol/options.h"

namespace karbex {

// The syntax line and the thirteen options, for a wrong command line.
std::string UsageText();

int RunHeadless(const std::vector<std::string>& parameters, ExporterEntries exporters);

}  // namespace karbex
