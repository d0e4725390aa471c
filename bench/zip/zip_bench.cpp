// Packing a photo folder as the AutoScout24 and VPN exports do: 2,000 photos of
// 200 KB (bytes that do not compress, like JPEG data) with TZip, and the same
// folder with Info-ZIP's "zip -r" for comparison (as it comes, which deflates
// the photos, and with "-n .jpg", which stores them as TZip does).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "runcontrol/headless_window.h"
#include "test_support.h"
#include "zip/zip.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPhotoCount = 2000;
constexpr std::size_t kPhotoSize = 200 * 1024;

class PhotoFolder {
 public:
  static const PhotoFolder& Get() {
    static const PhotoFolder folder;
    return folder;
  }
  fs::path Photos() const { return temp_.Path() / "photos"; }
  fs::path Archive() const { return temp_.Path() / "photos.zip"; }

 private:
  PhotoFolder() {
    std::mt19937_64 random(42);
    std::string bytes(kPhotoSize, '\0');
    for (int photo = 0; photo < kPhotoCount; ++photo) {
      for (std::size_t i = 0; i < kPhotoSize; i += sizeof(std::uint64_t)) {
        const std::uint64_t value = random();
        bytes.replace(i, sizeof value, reinterpret_cast<const char*>(&value), sizeof value);
      }
      karbex::testing::WriteFileBytes(Photos() / ("VO" + std::to_string(100000 + photo) + "-1.jpg"), bytes);
    }
  }

  karbex::testing::TempDir temp_;
};

void SetPhotoBytes(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * kPhotoCount * static_cast<std::int64_t>(kPhotoSize));
}

void BM_TZipPhotoFolder(benchmark::State& state) {
  const PhotoFolder& folder = PhotoFolder::Get();
  karbex::HeadlessWindow window;
  for (auto _ : state) {
    fs::remove(folder.Archive());
    karbex::TZip zip(window);
    zip.SetZipFileName(folder.Archive().string());
    zip.FileSpecs.push_back((folder.Photos() / "*.*").string());
    if (zip.AddFiles() != kPhotoCount) state.SkipWithError("not every photo was added");
  }
  SetPhotoBytes(state);
}

void RunZipTool(benchmark::State& state, const std::vector<std::string>& options) {
  const PhotoFolder& folder = PhotoFolder::Get();
  std::vector<std::string> command = {"/usr/bin/zip", "-q", "-r"};
  command.insert(command.end(), options.begin(), options.end());
  command.push_back(folder.Archive().string());
  command.push_back(".");
  for (auto _ : state) {
    fs::remove(folder.Archive());
    if (karbex::testing::RunProcess(command, {}, folder.Photos()).exitCode != 0) state.SkipWithError("zip failed");
  }
  SetPhotoBytes(state);
}

void BM_ZipToolRecursive(benchmark::State& state) { RunZipTool(state, {}); }
void BM_ZipToolRecursiveStoringJpeg(benchmark::State& state) { RunZipTool(state, {"-n", ".jpg"}); }

BENCHMARK(BM_TZipPhotoFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ZipToolRecursive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ZipToolRecursiveStoringJpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
