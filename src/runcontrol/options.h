#pragma once
// The thirteen portal options and the dispatch to their exporters.
#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace karbex {

class RunContext;

inline constexpr std::array<std::string_view, 13> kRecognisedOptions = {
    "PARUVENDU", "RAD1",      "AXECIBLES",   "LARGUS",    "AUTOREFLEX",
    "AUTOSCOUT24", "VPN",     "NEOWEBCAR",   "SITAUTOPRO", "TOPANNONCES",
    "LEBONCOIN", "INFOPRESS", "ANNONCESJAUNES"};

// The portal list of the window, in its order.
inline constexpr std::array<std::string_view, 13> kPortalListItems = {
    "ParuVendu", "AutoScout24", "SitAutoPro", "TopAnnonces", "LeBonCoin",
    "InfoPress", "AnnoncesJaunes", "AutoReflex", "LArgus",   "AxeCibles",
    "NeoWebCar", "Rad1",        "VPN"};

bool IsRecognisedOption(std::string_view upperOption);

// An exporter entry point; `argument` is the option for ParuVendu, the display
// name for InfoPress, "" for the others.
using ExporterEntry = std::function<void(RunContext&, const std::string& argument)>;

struct ExporterEntries {
  ExporterEntry ParuVendu;
  ExporterEntry AxeCibles;
  ExporterEntry InfoPress;
  ExporterEntry LArgus;
  ExporterEntry AutoScout24;
  ExporterEntry NeoWebCar;
  ExporterEntry SitAutoPro;
  ExporterEntry TopAnnonces;
  ExporterEntry AnnoncesJaunes;
};

struct DispatchTarget {
  ExporterEntry ExporterEntries::*entry = nullptr;
  std::string argument;
};

// The exporter that serves an upper-case option, tested in the dispatcher's
// order; entry is null for an unrecognised option.
DispatchTarget DispatchTargetFor(std::string_view upperOption);

}  // namespace karbex
