#include "platform/host_path.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace karbex {
namespace {

using testing::ScopedEnv;
using testing::TempDir;
namespace fs = std::filesystem;

class HostPathTest : public ::testing::Test {
 protected:
  TempDir root;
  ScopedEnv rootEnv{"KARBEX_ROOT", root.Path().string()};
};

struct MappingCase {
  const char* windowsPath;
  const char* expectedBelowRoot;  // nullptr: expected path is `absolute`
  const char* absolute;
};

TEST_F(HostPathTest, MapsDrivesDriveRelativeAndHostPaths) {
  const MappingCase cases[] = {
      {"C:\\WINDOWS\\TEMP\\Tolvane.log", "c/WINDOWS/TEMP/Tolvane.log", nullptr},
      {"d:/data/file.xml", "d/data/file.xml", nullptr},
      {"Z:\\", "z", nullptr},
      {"\\TEMP\\Karbex", "c/TEMP/Karbex", nullptr},
      {"/srv/win/TEMP", nullptr, "/srv/win/TEMP"},
      {"C:\\a\\\\b\\", "c/a/b", nullptr},
  };
  for (const auto& c : cases) {
    const fs::path expected = c.expectedBelowRoot ? root.Path() / c.expectedBelowRoot : fs::path(c.absolute);
    EXPECT_EQ(HostPath(c.windowsPath), expected) << c.windowsPath;
  }
}

TEST_F(HostPathTest, RelativePathStaysRelative) {
  EXPECT_EQ(HostPath("data\\x.xml"), fs::path("data/x.xml"));
}

TEST_F(HostPathTest, FindsExistingEntriesWithoutRegardToCase) {
  fs::create_directories(root.Path() / "c/projects/dorvane/data/Karbex");
  testing::WriteFileBytes(root.Path() / "c/projects/dorvane/data/Karbex/ExpDatasLARGUS.xml", "x");
  const fs::path found = HostPath("c:\\Projects\\DORVANE\\data\\karbex\\ExpDatasLArgus.xml");
  EXPECT_EQ(found, root.Path() / "c/projects/dorvane/data/Karbex/ExpDatasLARGUS.xml");
  EXPECT_TRUE(FileExists("C:\\PROJECTS\\dorvane\\DATA\\KARBEX\\expdataslargus.XML"));
  EXPECT_TRUE(DirectoryExists("\\projects\\Dorvane"));
  EXPECT_FALSE(FileExists("\\projects\\Dorvane"));
}

TEST_F(HostPathTest, ExactSpellingWinsOverAnotherCase) {
  fs::create_directories(root.Path() / "c/Temp");
  fs::create_directories(root.Path() / "c/TEMP");
  EXPECT_EQ(HostPath("\\TEMP"), root.Path() / "c/TEMP");
  EXPECT_EQ(HostPath("\\Temp"), root.Path() / "c/Temp");
}

TEST_F(HostPathTest, AccentedNamesMatchIgnoringCase) {
  fs::create_directories(root.Path() / "c/Véhicules");
  EXPECT_EQ(HostPath(std::string("\\V\xC9HICULES")), root.Path() / "c/Véhicules");
}

TEST_F(HostPathTest, CreatesMissingFoldersWithTheGivenSpelling) {
  fs::create_directories(root.Path() / "c/temp");
  ASSERT_TRUE(ForceDirectories("\\TEMP\\Karbex\\Photos"));
  EXPECT_TRUE(fs::is_directory(root.Path() / "c/temp/Karbex/Photos"));
  EXPECT_FALSE(fs::exists(root.Path() / "c/TEMP"));
}

TEST_F(HostPathTest, WinDirIsTakenAsItIs) {
  {
    ScopedEnv unset("WINDIR", std::nullopt);
    EXPECT_EQ(WinDir(), "");
  }
  ScopedEnv set("WINDIR", "C:\\WINDOWS");
  EXPECT_EQ(WinDir(), "C:\\WINDOWS");
}

TEST(KarbexRootTest, DefaultsToTheUsersDataFolder) {
  ScopedEnv noRoot("KARBEX_ROOT", std::nullopt);
  {
    ScopedEnv data("XDG_DATA_HOME", "/x/data");
    EXPECT_EQ(KarbexRoot(), fs::path("/x/data/karbex"));
  }
  ScopedEnv noData("XDG_DATA_HOME", std::nullopt);
  ScopedEnv home("HOME", "/home/u");
  EXPECT_EQ(KarbexRoot(), fs::path("/home/u/.local/share/karbex"));
}

}  // namespace
}  // namespace karbex
