#include "services/text_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/error.h"
#include "test_support.h"

namespace karbex {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

class TextFilesTest : public ::testing::Test {
 protected:
  testing::TempDir root_;
  testing::ScopedEnv karbexRoot_{"KARBEX_ROOT", root_.Path().string()};

  fs::path Host(const std::string& relative) const { return root_ / relative; }
};

// Windows-1252 bytes, a CR LF inside, no line end at the close.
const std::string kFeedBytes = "N\xB0 Ch\xE2ssis;Marque;\r\n\x80 12;\xE9t\xE9";

TEST_F(TextFilesTest, WriteCreatesMissingFoldersAndKeepsTheBytes) {
  WriteAnsiStringToFile(kFeedBytes, "C:\\WINDOWS\\Temp\\AS24\\photos\\1234.csv");
  EXPECT_EQ(ReadFileBytes(Host("c/WINDOWS/Temp/AS24/photos/1234.csv")), kFeedBytes);
}

TEST_F(TextFilesTest, WriteReplacesALongerFileWhole) {
  WriteFileBytes(Host("c/WINDOWS/TEMP/Karbex/feed.csv"), std::string(1000, 'x'));
  WriteAnsiStringToFile("short", "C:\\windows\\temp\\karbex\\FEED.CSV");
  EXPECT_EQ(ReadFileBytes(Host("c/WINDOWS/TEMP/Karbex/feed.csv")), "short");
}

TEST_F(TextFilesTest, WriteOfAnEmptyTextCreatesAnEmptyFile) {
  WriteAnsiStringToFile("", "C:\\out.csv");
  EXPECT_EQ(ReadFileBytes(Host("c/out.csv")), "");
}

TEST_F(TextFilesTest, WriteFailureNamesTheFile) {
  WriteFileBytes(Host("c/WINDOWS/TEMP/Karbex"), "a file where the folder should be");
  const std::string path = "C:\\WINDOWS\\TEMP\\Karbex\\feed.csv";
  try {
    WriteAnsiStringToFile(kFeedBytes, path);
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_THAT(error.what(), HasSubstr(path));
  }
}

TEST_F(TextFilesTest, WriteOnAFullDiskRaises) {
  EXPECT_THROW(WriteAnsiStringToFile(kFeedBytes, "/dev/full"), InOutError);
}

TEST_F(TextFilesTest, AppendLineCreatesThenAppendsWithCrLf) {
  fs::create_directories(Host("c/WINDOWS/Temp/Argus"));
  AppendLine("C:\\WINDOWS\\Temp\\Argus\\C1.csv", "\"Quorvel\";\"\xE9\"");
  AppendLine("C:\\WINDOWS\\Temp\\Argus\\C1.csv", "");
  AppendLine("C:\\WINDOWS\\Temp\\Argus\\C1.csv", "second");
  EXPECT_EQ(ReadFileBytes(Host("c/WINDOWS/Temp/Argus/C1.csv")), "\"Quorvel\";\"\xE9\"\r\n\r\nsecond\r\n");
}

TEST_F(TextFilesTest, AppendLineIntoAMissingFolderRaisesAndCreatesNothing) {
  const std::string path = "C:\\WINDOWS\\Temp\\Argus\\C1.csv";
  try {
    AppendLine(path, "line");
    FAIL() << "no error";
  } catch (const InOutError& error) {
    EXPECT_THAT(error.what(), HasSubstr(path));
  }
  EXPECT_FALSE(fs::exists(Host("c/WINDOWS/Temp/Argus")));
}

TEST_F(TextFilesTest, AppendLineOnAFullDiskRaises) { EXPECT_THROW(AppendLine("/dev/full", "line"), InOutError); }

}  // namespace
}  // namespace karbex
