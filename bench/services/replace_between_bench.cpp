// ReplaceBetween over a serialised vehicle document: the ParuVendu feed removes
// every <idVO> element of documents of tens of megabytes. The time must grow
// linearly with the document (50 MB and 100,000 spans at the top).
#include <benchmark/benchmark.h>

#include <string>

#include "services/replace_between.h"

namespace {

// 500 bytes per vehicle, one <idVO> span each: 100,000 vehicles make 50 MB.
std::string SerialisedDocument(std::int64_t vehicles) {
  static constexpr char kFields[] =
      "<Marque>RENAULT</Marque><ModeleVersion>CLIO 1.5 DCI 90 ENERGY BUSINESS NAV</ModeleVersion>"
      "<telephone>03 20 00 00 00</telephone><email>contact@dorvane.example</email>"
      "<EqutInterieur>;Clim;RadCD;VitreElect;</EqutInterieur><EqutExterieur>;JantAll;</EqutExterieur>"
      "<EqutSecurite>;ABS;</EqutSecurite><InfoComplement>;Gar;</InfoComplement>"
      "<Kilometrage>145210</Kilometrage><PrixDuBien>12990</PrixDuBien>"
      "<NomPhoto1>http://photos.dorvane.example/fotheq/000000.jpg</NomPhoto1>";
  static_assert(sizeof kFields - 1 + sizeof "<DataVO><idVO>100000</idVO></DataVO>" - 1 == 500);
  std::string text = "<?xml version=\"1.0\"?>\r\n<document><DataVOS EOF=\"0\" RecordName=\"DataVO\">";
  text.reserve(static_cast<std::size_t>(vehicles) * 520 + 200);
  for (std::int64_t i = 0; i < vehicles; ++i)
    text += "<DataVO><idVO>" + std::to_string(100000 + i) + "</idVO>" + kFields + "</DataVO>";
  return text + "</DataVOS></document>\r\n";
}

void BM_ReplaceBetweenRemovesEverySpan(benchmark::State& state) {
  const std::string document = SerialisedDocument(state.range(0));
  std::size_t resultSize = 0;
  for (auto _ : state) {
    const std::string result = karbex::ReplaceBetween(document, "<idVO>", "</idVO>", "");
    resultSize = result.size();
    benchmark::DoNotOptimize(resultSize);
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
  state.counters["MB"] = static_cast<double>(document.size()) / 1e6;
  state.counters["removed"] = static_cast<double>(document.size() - resultSize);
}
BENCHMARK(BM_ReplaceBetweenRemovesEverySpan)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// No span at all: one search over the whole text.
void BM_ReplaceBetweenWithoutSpan(benchmark::State& state) {
  const std::string document = SerialisedDocument(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(karbex::ReplaceBetween(document, "<InfosSRS ", "</InfosSRS>", ""));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
}
BENCHMARK(BM_ReplaceBetweenWithoutSpan)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
