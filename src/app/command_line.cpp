#include "app/command_line.h"

#include <cstdlib>
#include <string_view>

#include "platform/config_path.h"
#include "platform/win1252.h"

namespace karbex {
namespace {

bool HasDisplay() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  line.parameters.push_back(ExecutablePath());
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.rfind("--", 0) == 0) {
      line.headless = line.headless || argument == "--headless";
      line.help = line.help || argument == "--help";
      line.version = line.version || argument == "--version";
      continue;  // flags are not parameters
    }
    line.parameters.push_back(Utf8ToAnsi(argument));
  }
  line.headless = line.headless || !HasDisplay();
  return line;
}

}  // namespace karbex
