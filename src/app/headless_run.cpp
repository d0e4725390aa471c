#include "app/headless_run.h"

#include <cstdio>
#include <exception>

#include "platform/clock.h"
#include "platform/text.h"
#include "platform/win1252.h"
#include "runcontrol/dispatcher.h"
#include "runcontrol/headless_window.h"
#include "runcontrol/run_context.h"

namespace karbex {

std::string UsageText() {
  std::string text = std::string(kSyntaxLine) + "\noptions :";
  for (std::string_view option : kPortalListItems) text += " " + UpperAscii(option);
  return text + "\n";
}

int RunHeadless(const std::vector<std::string>& parameters, ExporterEntries exporters) {
  // Unlike the window, nobody is there to pick a portal: a wrong command line
  // is refused before anything is logged.
  if (parameters.size() != 2 || !IsRecognisedOption(UpperAscii(parameters[1]))) {
    std::fputs(UsageText().c_str(), stderr);
    return kExitUsage;
  }
  HeadlessWindow window;
  SystemClock clock;
  RunContext context(window, clock, parameters);
  Dispatcher dispatcher(context, std::move(exporters));
  try {
    dispatcher.StartUp();
  } catch (const std::exception& error) {
    context.Outcome().RecordError(error.what());
    window.ShowMessage(error.what());
  }
  return context.Outcome().Status(context.State());
}

}  // namespace karbex
