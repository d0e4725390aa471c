// The cursor on a vehicle data document of production size: 20,000 vehicles
// and 200,000 photo rows. Measures loading, the vehicle walk reading ten
// fields, one "DataVO[idVO=N]" selection per photo row, and saving. The
// scaled runs show how each pass grows with the document.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "test_support.h"
#include "xmlcursor/xml_cursor.h"

namespace karbex {
namespace {

constexpr int kFullVehicles = 20000;
constexpr int kPhotosPerVehicle = 10;

const char* const kFields[] = {"RefSite", "Marque", "Modele",  "Version", "Prix",
                               "Km",      "Annee",  "Energie", "Couleur", "EqutInterieur"};

void AppendField(std::string& xml, const char* name, const std::string& value) {
  xml += '<';
  xml += name;
  xml += '>';
  xml += value;
  xml += "</";
  xml += name;
  xml += '>';
}

// A data document shaped like the ones the exporters read, with `vehicles`
// records and ten photo rows per vehicle (spread over the vehicles, not
// grouped, as the photo table is ordered by photo).
std::string VehicleDocument(int vehicles) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<document>\r\n";
  xml += "<DataVOS EOF=\"1\" RecordName=\"DataVO\">\r\n";
  for (int i = 0; i < vehicles; ++i) {
    const std::string id = std::to_string(100000 + i);
    xml += "  <DataVO>";
    AppendField(xml, "idVO", id);
    AppendField(xml, "RefSite", std::to_string(i % 40));
    AppendField(xml, "Marque", i % 3 == 0 ? "Peugeot" : "Renault");
    AppendField(xml, "Modele", "Mégane " + std::to_string(i % 7));
    AppendField(xml, "Version", "1.5 dCi 110 Energy Business");
    AppendField(xml, "Prix", std::to_string(8000 + i % 20000));
    AppendField(xml, "Km", std::to_string(i * 13 % 200000));
    AppendField(xml, "Annee", std::to_string(2005 + i % 18));
    AppendField(xml, "Energie", "Diesel");
    AppendField(xml, "Couleur", "Gris Artense");
    AppendField(xml, "EqutInterieur", ";Clim;ABS;GPS;Radar;");
    AppendField(xml, "Descriptif",
                "Très bon état, entretien à jour, garantie 12 mois &amp; contrôle technique OK");
    xml += "<Photo1/></DataVO>\r\n";
  }
  xml += "</DataVOS>\r\n<LiensImagesS EOF=\"1\" RecordName=\"LiensImages\">\r\n";
  for (int photo = 0; photo < kPhotosPerVehicle; ++photo) {
    for (int i = 0; i < vehicles; ++i) {
      xml += "  <LiensImages>";
      AppendField(xml, "idVO", std::to_string(100000 + (i * 7919) % vehicles));
      AppendField(xml, "NomImage", "VO" + std::to_string(i) + "_" + std::to_string(photo) + ".jpg");
      AppendField(xml, "Ordre", std::to_string(photo + 1));
      xml += "</LiensImages>\r\n";
    }
  }
  xml += "</LiensImagesS>\r\n</document>\r\n";
  return xml;
}

// The document of each size is written once per process.
const std::string& VehicleFile(int vehicles) {
  static testing::TempDir dir;
  static std::map<int, std::string> files;
  auto [entry, added] =
      files.try_emplace(vehicles, (dir / ("ExpDatas" + std::to_string(vehicles) + ".xml")).string());
  if (added) testing::WriteFileBytes(entry->second, VehicleDocument(vehicles));
  return entry->second;
}

XMLCursorPtr LoadedVehicles(int vehicles) {
  XMLCursorPtr document = CreateXMLCursor();
  document->Load(VehicleFile(vehicles));
  return document;
}

void WalkVehicles(const XMLCursorPtr& document) {
  for (XMLCursorPtr records = document->Select("/document/DataVOS/DataVO"); !records->Eof(); records->Next())
    for (const char* field : kFields) benchmark::DoNotOptimize(records->GetValue(field));
}

// One vehicle selection per photo row, by bound key, as the exporters attach
// photos to vehicles.
void AttachPhotos(const XMLCursorPtr& document, const std::string& vehicleByKey) {
  for (XMLCursorPtr photos = document->Select("/document/LiensImagesS/LiensImages"); !photos->Eof();
       photos->Next()) {
    XMLCursorPtr vehicle = document->Select(vehicleByKey, {{"id", photos->GetValue("idVO"), true}});
    benchmark::DoNotOptimize(vehicle->GetValue("RefSite"));
  }
}

void BM_Load(benchmark::State& state) {
  const int vehicles = static_cast<int>(state.range(0));
  VehicleFile(vehicles);
  for (auto _ : state) benchmark::DoNotOptimize(LoadedVehicles(vehicles));
}

void BM_WalkVehicles(benchmark::State& state) {
  XMLCursorPtr document = LoadedVehicles(static_cast<int>(state.range(0)));
  for (auto _ : state) WalkVehicles(document);
}

void BM_PhotoRowSelections(benchmark::State& state) {
  XMLCursorPtr document = LoadedVehicles(static_cast<int>(state.range(0)));
  for (auto _ : state) AttachPhotos(document, "/document/DataVOS/DataVO[idVO=$id]");
}

// The same selections in a form the index does not answer: what the XPath
// engine alone costs (kept to small documents, it grows with their square).
void BM_PhotoRowSelectionsXPathOnly(benchmark::State& state) {
  XMLCursorPtr document = LoadedVehicles(static_cast<int>(state.range(0)));
  for (auto _ : state) AttachPhotos(document, "(/document/DataVOS/DataVO)[idVO=$id]");
}

void BM_Save(benchmark::State& state) {
  XMLCursorPtr document = LoadedVehicles(static_cast<int>(state.range(0)));
  testing::TempDir out;
  for (auto _ : state) document->Save((out / "feed.xml").string());
}

// Load, walk, attach photos, save: one export's use of the cursor.
void BM_WholePass(benchmark::State& state) {
  const int vehicles = static_cast<int>(state.range(0));
  VehicleFile(vehicles);
  testing::TempDir out;
  for (auto _ : state) {
    XMLCursorPtr document = LoadedVehicles(vehicles);
    WalkVehicles(document);
    AttachPhotos(document, "/document/DataVOS/DataVO[idVO=$id]");
    document->Save((out / "feed.xml").string());
  }
}

BENCHMARK(BM_Load)->Arg(kFullVehicles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WalkVehicles)->Arg(kFullVehicles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PhotoRowSelections)->Arg(kFullVehicles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PhotoRowSelectionsXPathOnly)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Save)->Arg(kFullVehicles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholePass)
    ->Arg(kFullVehicles / 8)
    ->Arg(kFullVehicles / 4)
    ->Arg(kFullVehicles / 2)
    ->Arg(kFullVehicles)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace karbex

BENCHMARK_MAIN();
