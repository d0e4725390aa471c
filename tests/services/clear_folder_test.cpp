#include "services/clear_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/host_path.h"
#include "test_support.h"

namespace karbex {
namespace {

namespace fs = std::filesystem;
using testing::WriteFileBytes;

bool IsReadOnly(const fs::path& path) {
  return (fs::status(path).permissions() & fs::perms::owner_write) == fs::perms::none;
}

void MakeReadOnly(const fs::path& path) {
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

// WINDIR is a host folder of the test; its TEMP folder holds the folder to clear,
// the working folder and the sent mails.
class ClearFolderTest : public ::testing::Test {
 protected:
  ClearFolderTest() {
    fs::create_directories(temp_ / "Karbex");
    fs::create_directories(temp_ / "Draumel");
    WriteFileBytes(temp_ / "Karbex" / "202401010000.xml", "copy");
    WriteFileBytes(temp_ / "Draumel" / "20240101.eml", "mail");
    WriteFileBytes(temp_ / "TolvaneLARGUS.log", "log");
    WriteFileBytes(windir_ / "system.ini", "windows");
  }

  void ExpectOthersUntouched() const {
    EXPECT_TRUE(fs::exists(temp_ / "Karbex" / "202401010000.xml"));
    EXPECT_TRUE(fs::exists(temp_ / "Draumel" / "20240101.eml"));
    EXPECT_TRUE(fs::exists(temp_ / "TolvaneLARGUS.log"));
    EXPECT_TRUE(fs::exists(windir_ / "system.ini"));
  }

  testing::TempDir root_;
  fs::path windir_ = root_ / "WINDOWS";
  fs::path temp_ = windir_ / "TEMP";
  fs::path folder_ = temp_ / "AS24";
  testing::ScopedEnv windirEnv_{"WINDIR", windir_.string()};
};

TEST_F(ClearFolderTest, DeletesEveryFileBelowAndKeepsTheFolders) {
  WriteFileBytes(folder_ / "1234_1.jpg", "jpeg");
  WriteFileBytes(folder_ / ".hidden.jpg", "jpeg");
  WriteFileBytes(folder_ / "locked.jpg", "jpeg");
  MakeReadOnly(folder_ / "locked.jpg");
  WriteFileBytes(folder_ / "sub" / "2.jpg", "jpeg");
  WriteFileBytes(folder_ / "sub" / "deeper" / "3.jpg", "jpeg");

  ClearFolder(WinDir() + "\\Temp\\AS24");

  EXPECT_TRUE(fs::is_directory(folder_ / "sub" / "deeper"));
  for (const auto& entry : fs::recursive_directory_iterator(folder_))
    EXPECT_TRUE(entry.is_directory()) << entry.path();
  ExpectOthersUntouched();
}

TEST_F(ClearFolderTest, DoesNotEnterHiddenOrReadOnlySubfolders) {
  WriteFileBytes(folder_ / ".cache" / "keep.jpg", "jpeg");
  WriteFileBytes(folder_ / "archive" / "keep.jpg", "jpeg");
  MakeReadOnly(folder_ / "archive");
  WriteFileBytes(folder_ / "gone.jpg", "jpeg");

  ClearFolder(WinDir() + "\\TEMP\\AS24");

  EXPECT_TRUE(fs::exists(folder_ / ".cache" / "keep.jpg"));
  EXPECT_TRUE(fs::exists(folder_ / "archive" / "keep.jpg"));
  EXPECT_TRUE(IsReadOnly(folder_ / "archive"));
  EXPECT_FALSE(fs::exists(folder_ / "gone.jpg"));
}

TEST_F(ClearFolderTest, RemovesSymbolicLinksWithoutFollowingThem) {
  const fs::path outside = root_ / "outside";
  WriteFileBytes(outside / "precious.jpg", "jpeg");
  fs::create_directories(folder_);
  fs::create_directory_symlink(outside, folder_ / "to-folder");
  fs::create_symlink(outside / "precious.jpg", folder_ / "to-file.jpg");
  MakeReadOnly(outside / "precious.jpg");

  ClearFolder(WinDir() + "\\TEMP\\AS24");

  EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "to-folder")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "to-file.jpg")));
  EXPECT_TRUE(fs::exists(outside / "precious.jpg"));
  EXPECT_TRUE(IsReadOnly(outside / "precious.jpg"));
}

TEST_F(ClearFolderTest, LeavesAMissingFolderAlone) {
  EXPECT_NO_THROW(ClearFolder(WinDir() + "\\Temp\\Argus"));
  EXPECT_FALSE(fs::exists(temp_ / "Argus"));
}

class ClearFolderRefusalTest : public ClearFolderTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ClearFolderRefusalTest, RefusesBeforeDeletingAnything) {
  WriteFileBytes(folder_ / "1234_1.jpg", "jpeg");
  const std::string folder = WinDir() + GetParam();
  try {
    ClearFolder(folder);
    FAIL() << "no error for " << folder;
  } catch (const RefusedFolderError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr(folder));
  }
  EXPECT_TRUE(fs::exists(folder_ / "1234_1.jpg"));
  ExpectOthersUntouched();
}

INSTANTIATE_TEST_SUITE_P(PathTempValues, ClearFolderRefusalTest,
                         ::testing::Values("", "\\", "\\TEMP", "\\Temp\\", "\\TEMP\\.", "\\TEMP\\AS24\\..",
                                           "\\TEMP\\Karbex", "\\temp\\KARBEX\\", "\\TEMP\\Draumel",
                                           "\\TEMP\\AS24\\..\\Karbex", "\\..", "\\TEMP\\..\\..",
                                           "\\TEMP\\..\\AS24", "\\Other", "/TEMP/../TEMP"));

TEST_F(ClearFolderTest, RefusesAFolderReachedThroughALink) {
  const fs::path outside = root_ / "outside";
  WriteFileBytes(outside / "precious.jpg", "jpeg");
  fs::create_directories(temp_);
  fs::create_directory_symlink(outside, folder_);
  EXPECT_THROW(ClearFolder(WinDir() + "\\TEMP\\AS24"), RefusedFolderError);
  EXPECT_THROW(ClearFolder(WinDir() + "\\TEMP\\AS24\\sub"), RefusedFolderError);
  EXPECT_TRUE(fs::exists(outside / "precious.jpg"));
}

TEST_F(ClearFolderTest, AcceptsFoldersBelowTemp) {
  for (const std::string pathTemp : {"\\Temp\\AS24", "\\Temp\\Argus", "\\TEMP\\Karbex2", "\\TEMP\\.\\AS24\\sub"}) {
    WriteFileBytes(HostPath(WinDir() + pathTemp) / "file.csv", "csv");
    ClearFolder(WinDir() + pathTemp);
    EXPECT_FALSE(fs::exists(HostPath(WinDir() + pathTemp) / "file.csv")) << pathTemp;
  }
  ExpectOthersUntouched();
}

TEST_F(ClearFolderTest, AcceptsATempFolderThatIsALink) {
  const fs::path realTemp = root_ / "realtemp";
  fs::create_directories(realTemp / "AS24");
  WriteFileBytes(realTemp / "AS24" / "1.jpg", "jpeg");
  fs::create_directories(root_ / "LINKED");
  fs::create_directory_symlink(realTemp, root_ / "LINKED" / "TEMP");
  testing::ScopedEnv linkedWindir("WINDIR", (root_ / "LINKED").string());
  ClearFolder(WinDir() + "\\TEMP\\AS24");
  EXPECT_FALSE(fs::exists(realTemp / "AS24" / "1.jpg"));
}

TEST_F(ClearFolderTest, WithoutWindirClearsBelowTheCurrentDrivesTemp) {
  testing::ScopedEnv noWindir("WINDIR", std::nullopt);
  testing::ScopedEnv karbexRoot("KARBEX_ROOT", root_.Path().string());
  WriteFileBytes(root_ / "c" / "TEMP" / "AS24" / "1.jpg", "jpeg");
  EXPECT_THROW(ClearFolder("\\Temp"), RefusedFolderError);
  ClearFolder("\\Temp\\AS24");
  EXPECT_FALSE(fs::exists(root_ / "c" / "TEMP" / "AS24" / "1.jpg"));
}

}  // namespace
}  // namespace karbex
