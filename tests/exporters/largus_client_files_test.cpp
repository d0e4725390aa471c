#include "exporters/largus_client_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

namespace karbex {
namespace {

struct ClientCase {
  const char* idClient;
  const char* expectedName;  // nullptr: refused
};

class ClientFilePathTest : public ::testing::TestWithParam<ClientCase> {};

TEST_P(ClientFilePathTest, KeepsTheFileInTheCsvFolder) {
  const std::optional<std::string> path = ClientFilePath("C:\\WINDOWS\\Temp\\Argus", GetParam().idClient);
  if (GetParam().expectedName == nullptr) {
    EXPECT_FALSE(path.has_value()) << *path;
  } else {
    EXPECT_EQ(path, "C:\\WINDOWS\\Temp\\Argus\\" + std::string(GetParam().expectedName));
  }
}

INSTANTIATE_TEST_SUITE_P(Codes, ClientFilePathTest,
                         ::testing::Values(ClientCase{"10452", "10452.csv"}, ClientCase{"", ".csv"},
                                           ClientCase{"C 12 bis", "C 12 bis.csv"}, ClientCase{"..", "...csv"},
                                           ClientCase{"../evil", nullptr}, ClientCase{"..\\evil", nullptr},
                                           ClientCase{"a/b", nullptr}, ClientCase{"\\\\server\\x", nullptr},
                                           ClientCase{"10452\r\nDELE x", nullptr}, ClientCase{"a\tb", nullptr},
                                           ClientCase{"a\x7F" "b", nullptr},
                                           // Bytes Windows-1252 leaves undefined are C1 controls.
                                           ClientCase{"a\x81" "b", nullptr}, ClientCase{"a\x9D" "b", nullptr},
                                           ClientCase{"Ren\xE9\x80", "Ren\xE9\x80.csv"}));

TEST(ClientFiles, ListsTheCsvFilesAsWindowsMatchesThem) {
  testing::TempDir folder;
  for (const char* name : {".csv", "10452.csv", "20871.CSV", "notes.txt", "10452.csv.bak", "a.csvx"})
    testing::WriteFileBytes(folder / name, "x");
  std::filesystem::create_directory(folder / "old.csv");
  const std::string csvFolder = folder.Path().string();
  EXPECT_EQ(ClientFiles(csvFolder),
            (std::vector<std::string>{csvFolder + "\\.csv", csvFolder + "\\10452.csv", csvFolder + "\\20871.CSV"}));
}

TEST(ClientFiles, MissingFolderHasNoFiles) { EXPECT_TRUE(ClientFiles("/nonexistent/karbex/Argus").empty()); }

}  // namespace
}  // namespace karbex
