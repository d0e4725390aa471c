// Setting ZipFileName: the archive is opened, or created empty, or refused.
#include <gtest/gtest.h>

#include <string>

#include "archive_readers.h"
#include "zip_fixture.h"

namespace karbex::testing {
namespace {

class ZipOpenTest : public ZipFixture {};

// A path to no file creates an empty archive and raises OnContentsChanged once.
TEST_F(ZipOpenTest, MissingArchiveIsCreatedEmpty) {
  // The path differs in case from the host folder TEMP/Karbex yet resolves to it, and the name is
  // kept exactly as given.
  zip.SetZipFileName(R"(C:\Temp\KARBEX\1234.zip)");

  EXPECT_TRUE(IsEmptyArchive(HostFile("TEMP/Karbex/1234.zip")));
  EXPECT_EQ(zip.ZipFileName(), R"(C:\Temp\KARBEX\1234.zip)");
  EXPECT_TRUE(zip.Directory().entries.empty());
  EXPECT_EQ(contentsChanged, 1);
}

TEST_F(ZipOpenTest, ExistingArchiveIsReadNotRewritten) {
  WriteFileBytes(HostFile("TEMP/Karbex/a.txt"), "premier\n");
  WriteFileBytes(HostFile("TEMP/Karbex/b.txt"), "second\n");
  ASSERT_EQ(RunProcess({"/usr/bin/zip", "-q", "-j", HostFile("TEMP/Karbex/made.zip").string(),
                        HostFile("TEMP/Karbex/a.txt").string(), HostFile("TEMP/Karbex/b.txt").string()})
                .exitCode,
            0);
  const std::string before = ReadFileBytes(HostFile("TEMP/Karbex/made.zip"));

  // Opening an existing archive only reads its directory, and the file's bytes are compared before
  // and after.
  zip.SetZipFileName(R"(C:\TEMP\Karbex\made.zip)");

  EXPECT_EQ(ReadFileBytes(HostFile("TEMP/Karbex/made.zip")), before);
  ASSERT_EQ(zip.Directory().entries.size(), 2u);
  EXPECT_EQ(zip.Directory().entries[0].fileName, "a.txt");
  EXPECT_EQ(zip.Directory().entries[1].fileName, "b.txt");
}

TEST_F(ZipOpenTest, EmptyPathForgetsThePreviousArchive) {
  WriteFileBytes(HostFile("TEMP/Karbex/feed.csv"), "x\r\n");
  zip.SetZipFileName(R"(C:\TEMP\Karbex\1234.zip)");
  zip.FileSpecs.push_back(R"(C:\TEMP\Karbex\feed.csv)");
  ASSERT_EQ(zip.AddFiles(), 1);

  zip.SetZipFileName("");

  EXPECT_EQ(zip.ZipFileName(), "");
  EXPECT_TRUE(zip.Directory().entries.empty());
  // Three events: the open, the add, and clearing the name.
  EXPECT_EQ(contentsChanged, 3);
}

struct OpenErrorCase {
  std::string label;
  std::string path;
  std::string existingBytes;  // written at the path first when not empty
  std::string message;
};

class ZipOpenErrorTest : public ZipOpenTest, public ::testing::WithParamInterface<OpenErrorCase> {};

TEST_P(ZipOpenErrorTest, RaisesZipException) {
  // When given, these bytes are written at the 1234.zip host path before opening, so NotAZipFile
  // finds a text file there.
  if (!GetParam().existingBytes.empty()) WriteFileBytes(HostFile("TEMP/Karbex/1234.zip"), GetParam().existingBytes);

  try {
    zip.SetZipFileName(GetParam().path);
    FAIL() << "no ZipException";
  } catch (const ZipException& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }

  // A refused name leaves ZipFileName empty and raises no OnContentsChanged.
  EXPECT_EQ(zip.ZipFileName(), "");
  EXPECT_EQ(contentsChanged, 0);
  if (!GetParam().existingBytes.empty()) {
    // A refused existing file is neither replaced by an empty archive nor altered.
    EXPECT_EQ(ReadFileBytes(HostFile("TEMP/Karbex/1234.zip")), GetParam().existingBytes);
  }
}

// DriveMissing uses Q:, which has no folder in the fixture's drive tree. FolderMissing names a
// folder that does not exist on C:, so creating the archive fails.
INSTANTIATE_TEST_SUITE_P(
    Paths, ZipOpenErrorTest,
    ::testing::Values(OpenErrorCase{"FolderMissing", R"(C:\TEMP\Nowhere\1234.zip)", "",
                                    "Unable to create \n\"C:\\TEMP\\Nowhere\\1234.zip\""},
                      OpenErrorCase{"DriveMissing", R"(Q:\TEMP\1234.zip)", "", "Unable to access the selected drive!"},
                      OpenErrorCase{"NotAZipFile", R"(C:\TEMP\Karbex\1234.zip)", "ref;marque\r\n1234;Peugeot\r\n",
                                    "\"C:\\TEMP\\Karbex\\1234.zip\"\nis not a valid Zip file."}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace karbex::testing
