#include "window/windowed_run.h"

#include <QApplication>
#include <clocale>

#include "platform/clock.h"
#include "window/main_window.h"

namespace karbex {

int RunWindowed(int argc, char** argv, const std::vector<std::string>& parameters, ExporterEntries exporters) {
  QApplication application(argc, argv);
  // QApplication adopts the user's locale for the C library; a headless run
  // keeps the "C" locale. Numbers and the system's error texts (which end up
  // in Windows-1252 messages) must come out the same in both.
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_MESSAGES, "C");

  const SystemClock clock;
  TForm1 form(clock, parameters, std::move(exporters));
  form.show();
  QApplication::exec();
  return 0;
}

}  // namespace karbex
