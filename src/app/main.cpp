// Karbex: one export to one advertising portal per process.
#include <cstdio>

#include "app/command_line.h"
#include "app/headless_run.h"
#include "exporters/exporter_entries.h"

int main(int argc, char** argv) {
  const karbex::CommandLine commandLine = karbex::ParseCommandLine(argc, argv);
  if (commandLine.help) {
    std::fputs(karbex::UsageText().c_str(), stdout);
    return 0;
  }
  return karbex::RunHeadless(commandLine.parameters, karbex::AllExporters());
}
