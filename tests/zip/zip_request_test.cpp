// Adds that are refused, cancelled or fail: the message shown, the archive
// left as it was, FileSpecs emptied.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "archive_readers.h"
#include "zip_fixture.h"

namespace karbex::testing {
namespace {

const std::string kArchive = R"(C:\TEMP\Karbex\1234.zip)";

class ZipRequestTest : public ZipFixture {
 protected:
  fs::path Archive() const { return HostFile("TEMP/Karbex/1234.zip"); }

  // An archive already holding "old.txt", and two new files to add.
  void PrepareArchiveAndNewFiles() {
    WriteFileBytes(HostFile("TEMP/Karbex/old.txt"), "ancien\n");
    zip.SetZipFileName(kArchive);
    zip.FileSpecs.push_back(R"(C:\TEMP\Karbex\old.txt)");
    // The first add puts old.txt in the archive. The source is then deleted, so the archive holds
    // its only copy.
    ASSERT_EQ(zip.AddFiles(), 1);
    fs::remove(HostFile("TEMP/Karbex/old.txt"));
    WriteFileBytes(HostFile("TEMP/Karbex/New/a.csv"), std::string(50000, 'a'));
    WriteFileBytes(HostFile("TEMP/Karbex/New/b.jpg"), std::string(50000, 'b'));
    // Counting restarts here so that the zero in ExpectArchiveUnchanged covers only the add under
    // test.
    contentsChanged = 0;
    // Left in FileSpecs for the test's own AddFiles call: two 50000-byte files in New.
    zip.FileSpecs.push_back(R"(C:\TEMP\Karbex\New\*.*)");
  }

  // The archive is byte for byte the one before the add, and nothing was left
  // behind: no temporary file beside it, no backup, no specification.
  void ExpectArchiveUnchanged(const std::string& before) {
    EXPECT_EQ(ReadFileBytes(Archive()), before);
    EXPECT_TRUE(UnzipTestPasses(Archive()));
    const PythonView view = ReadWithPython(Archive());
    EXPECT_EQ(view.BytesByName(), (std::map<std::string, std::string>{{"old.txt", "ancien\n"}}));
    ASSERT_EQ(zip.Directory().entries.size(), 1u);
    EXPECT_EQ(zip.Directory().entries[0].fileName, "old.txt");
    // Only the archive and the New folder remain, so no temporary archive was left beside it.
    EXPECT_EQ(FolderNames(HostFile("TEMP/Karbex")), (std::vector<std::string>{"1234.zip", "New"}));
    EXPECT_TRUE(BackupsLeft().empty());
    EXPECT_TRUE(zip.FileSpecs.empty());
    EXPECT_EQ(contentsChanged, 0);
  }
};

struct RefusalCase {
  std::string label;
  std::string archiveBytes;  // "" for no archive at all
  std::vector<std::string> specs;
  std::string message;
};

class ZipRefusalTest : public ZipRequestTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ZipRefusalTest, ShowsTheMessageAndAddsNothing) {
  WriteFileBytes(HostFile("TEMP/Karbex/feed.csv"), "x\r\n");
  // With no archive bytes, SetZipFileName is never called and no archive is open; this is the
  // NoArchive case.
  if (!GetParam().archiveBytes.empty()) {
    WriteFileBytes(Archive(), GetParam().archiveBytes);
    zip.SetZipFileName(kArchive);
  }
  zip.FileSpecs = GetParam().specs;

  EXPECT_EQ(zip.AddFiles(), 0);

  EXPECT_EQ(window.messages, std::vector<std::string>{GetParam().message});
  EXPECT_TRUE(zip.FileSpecs.empty());
  // A refused add never touches the progress window.
  EXPECT_TRUE(window.progress.events.empty());
  EXPECT_TRUE(BackupsLeft().empty());
  if (!GetParam().archiveBytes.empty()) {
    EXPECT_EQ(ReadFileBytes(Archive()), GetParam().archiveBytes);
  }
}

// A valid end record of an empty archive, used for the NoFileSpecs case. kSecondDisk below sets
// both the disk number and the directory's disk to 1.
const std::string kEmpty = std::string("PK\x05\x06", 4) + std::string(18, '\0');
// The last part of a set spanning two disks, its directory on that disk.
const std::string kSecondDisk = std::string("PK\x05\x06\x01\x00\x01\x00", 8) + std::string(14, '\0');

// Each refusal sends exactly one message to ShowMessage and returns 0.
INSTANTIATE_TEST_SUITE_P(
    Requests, ZipRefusalTest,
    ::testing::Values(
        RefusalCase{"NoArchive",
                    "",
                    {R"(C:\TEMP\Karbex\feed.csv)"},
                    "A Zip file must be openned or created before\nAdding, Deleting or Extracting files."},
        RefusalCase{"NoFileSpecs", kEmpty, {}, "No files have been selected."},
        RefusalCase{"MultiDiskArchive",
                    kSecondDisk,
                    {R"(C:\TEMP\Karbex\feed.csv)"},
                    "Cannot Add, Delete or Extract from a multiple disk Zip file...\nMerge this Zip "
                    "file onto the hard disk before retrying."}),
    [](const auto& info) { return info.param.label; });

struct CancelCase {
  std::string label;
  std::string cancelOn;  // progress window event at which "&Cancel" is pressed
};

class ZipCancelTest : public ZipRequestTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(ZipCancelTest, RestoresTheArchiveAsItWasBeforeTheAdd) {
  PrepareArchiveAndNewFiles();
  const std::string before = ReadFileBytes(Archive());
  // Presses Cancel when the chosen progress event is recorded; the component sees it through
  // CancelRequested.
  window.progress.onEvent = [this](const std::string& event) {
    if (event == GetParam().cancelOn) window.progress.cancelPressed = true;
  };

  EXPECT_EQ(zip.AddFiles(), 0);

  ExpectArchiveUnchanged(before);
}

// "Text b.jpg" is shown after a.csv was added, so the cancel falls between files. "Hide" comes
// after the new archive was written, yet the old one is still restored.
INSTANTIATE_TEST_SUITE_P(Moments, ZipCancelTest,
                         ::testing::Values(CancelCase{"AfterTheFirstFile", "Text b.jpg"},
                                           CancelCase{"AfterTheArchiveWasWritten", "Hide"}),
                         [](const auto& info) { return info.param.label; });

TEST_F(ZipRequestTest, CancelOfAnEarlierAddIsForgotten) {
  PrepareArchiveAndNewFiles();
  // A Cancel left pressed from before does not stop this add: both files are added, making 3
  // entries in all.
  window.progress.cancelPressed = true;

  EXPECT_EQ(zip.AddFiles(), 2);

  EXPECT_EQ(ReadWithPython(Archive()).entries.size(), 3u);
}

TEST_F(ZipRequestTest, FailureInTheMiddleRaisesAndLeavesTheArchiveWhole) {
  PrepareArchiveAndNewFiles();
  const std::string before = ReadFileBytes(Archive());
  window.progress.onEvent = [this](const std::string& event) {
    // b.jpg is deleted while a.csv is being added, so reading it fails when its turn comes.
    if (event == "Text a.csv") fs::remove(HostFile("TEMP/Karbex/New/b.jpg"));
  };

  try {
    zip.AddFiles();
    FAIL() << "no ZipException";
  } catch (const ZipException& error) {
    // The text starts with the archive name as given; the detail after it is not checked.
    EXPECT_TRUE(std::string(error.what()).starts_with("Unable to update \n\"C:\\TEMP\\Karbex\\1234.zip\"\n"))
        << error.what();
  }

  // The progress window is hidden even though the add raised an exception.
  EXPECT_EQ(window.progress.events.back(), "Hide");
  ExpectArchiveUnchanged(before);
}

}  // namespace
}  // namespace karbex::testing
