#include "exporters/exporter_entries.h"

#include "exporters/largus_export.h"

namespace karbex {
namespace {

// Stops the run loudly instead of reporting a success for a feed never made.
ExporterEntry NotAvailable(const std::string& portal) {
  return [portal](RunContext&, const std::string&) {
    throw ExportNotAvailable("L'export " + portal + " n'est pas disponible dans cette version de Karbex.");
  };
}

}  // namespace

ExporterEntries AllExporters() {
  return ExporterEntries{
      .ParuVendu = NotAvailable("ParuVendu/AutoReflex"),
      .AxeCibles = NotAvailable("AxeCibles"),
      .InfoPress = NotAvailable("Rad1/InfoPress"),
      .LArgus = [](RunContext& context, const std::string&) { ExportLArgus(context); },
      .AutoScout24 = NotAvailable("AutoScout24/VPN"),
      .NeoWebCar = NotAvailable("NeoWebCar"),
      .SitAutoPro = NotAvailable("SitAutoPro/LeBonCoin"),
      .TopAnnonces = NotAvailable("TopAnnonces"),
      .AnnoncesJaunes = NotAvailable("AnnoncesJaunes"),
  };
}

}  // namespace karbex
