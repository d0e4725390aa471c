#pragma once
// The command line as the program sees it: "--" flags apart, parameter 0 the
// executable itself, the remaining parameters in Windows-1252.
#include <string>
#include <vector>

namespace karbex {

struct CommandLine {
  std::vector<std::string> parameters;  // [0] executable, then the parameters
  bool headless = false;                // --headless, or no display at all
  bool help = false;
  bool version = false;
};

CommandLine ParseCommandLine(int argc, char** argv);

}  // namespace karbex
