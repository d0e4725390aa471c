/*
 * Maps an upper-case portal option to the exporter entry that serves it and the argument passed to
 * that entry.
 */
#include "runcontrol/options.h"

#include <algorithm>

namespace karbex {

bool IsRecognisedOption(std::string_view upperOption) {
  return std::find(kRecognisedOptions.begin(), kRecognisedOptions.end(), upperOption) != kRecognisedOptions.end();
}

DispatchTarget DispatchTargetFor(std::string_view option) {
  // Options may share an exporter: AUTOREFLEX calls ParuVendu with its own name, VPN calls
  // AutoScout24, LEBONCOIN calls SitAutoPro.
  struct Row {
    std::string_view option;
    // A pointer to member, so the table stays constant and the caller applies it to its own
    // ExporterEntries.
    ExporterEntry ExporterEntries::*entry;
    std::string_view argument;
  };
  // Tested in this order; the first match is called.
  static constexpr Row kTable[] = {
      {"PARUVENDU", &ExporterEntries::ParuVendu, "PARUVENDU"},
      {"AUTOREFLEX", &ExporterEntries::ParuVendu, "AUTOREFLEX"},
      {"AXECIBLES", &ExporterEntries::AxeCibles, ""},
      {"RAD1", &ExporterEntries::InfoPress, "Rad1"},
      {"LARGUS", &ExporterEntries::LArgus, ""},
      {"AUTOSCOUT24", &ExporterEntries::AutoScout24, ""},
      {"VPN", &ExporterEntries::AutoScout24, ""},
      {"NEOWEBCAR", &ExporterEntries::NeoWebCar, ""},
      {"SITAUTOPRO", &ExporterEntries::SitAutoPro, ""},
      {"TOPANNONCES", &ExporterEntries::TopAnnonces, ""},
      {"LEBONCOIN", &ExporterEntries::SitAutoPro, ""},
      {"INFOPRESS", &ExporterEntries::InfoPress, "InfoPress"},
      {"ANNONCESJAUNES", &ExporterEntries::AnnoncesJaunes, ""},
  };
  for (const Row& row : kTable)
    if (row.option == option) return {row.entry, std::string(row.argument)};
  // Comparison is exact, so a lower-case or unknown option gives a null entry and an empty
  // argument.
  return {};
}

}  // namespace karbex
