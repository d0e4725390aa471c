#pragma once
// A private drive tree (KARBEX_ROOT) and system temporary folder (TMPDIR) for
// each test, a recording window and a component counting its
// OnContentsChanged events.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "recording_window.h"
#include "test_support.h"
#include "zip/zip.h"

namespace karbex::testing {

namespace fs = std::filesystem;

// Local time as libzip turns it into the entries' DOS date and time.
inline void SetLocalModificationTime(const fs::path& file, int year, int month, int day, int hour, int minute,
                                     int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
  fs::last_write_time(file, std::chrono::file_clock::from_sys(when));
}

inline std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ZipFixture : public ::testing::Test {
 protected:
  ZipFixture() {
    fs::create_directories(HostFile("TEMP/Karbex"));
    fs::create_directories(temp_.Path() / "tmp");
    zip.OnContentsChanged = [this] { ++contentsChanged; };
  }

  // A file of drive C:.
  fs::path HostFile(const std::string& relative) const { return temp_.Path() / "root" / "c" / relative; }
  fs::path TempFolder() const { return temp_.Path() / "tmp"; }

  // Backup copies left in the system's temporary folder.
  std::vector<std::string> BackupsLeft() const {
    std::vector<std::string> names = FolderNames(TempFolder());
    std::erase_if(names, [](const std::string& name) { return !name.starts_with("zzz"); });
    return names;
  }

 private:
  TempDir temp_;
  ScopedEnv root_{"KARBEX_ROOT", (temp_.Path() / "root").string()};
  ScopedEnv tmp_{"TMPDIR", (temp_.Path() / "tmp").string()};

 protected:
  RecordingWindow window;
  TZip zip{window};
  int contentsChanged = 0;
};

}  // namespace karbex::testing
