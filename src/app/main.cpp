// Karbex: one export to one advertising portal per process.
#include <cstdio>

#include "app/command_line.h"
#include "app/headless_run.h"
#include "exporters/exporter_entries.h"
#include "platform/win1252.h"
#include "runcontrol/version_reader.h"
#include "window/windowed_run.h"

int main(int argc, char** argv) {
  const karbex::CommandLine commandLine = karbex::ParseCommandLine(argc, argv);
  if (commandLine.help) {
    std::fputs(karbex::UsageText().c_str(), stdout);
    return 0;
  }
  if (commandLine.version) {
    std::vector<std::string> lines;
    karbex::ReadVersionLines(commandLine.parameters[0], lines);
    for (const std::string& line : lines) std::puts(karbex::AnsiToUtf8(line).c_str());
    return 0;
  }
  if (commandLine.headless) return karbex::RunHeadless(commandLine.parameters, karbex::AllExporters());
  return karbex::RunWindowed(argc, argv, commandLine.parameters, karbex::AllExporters());
}
