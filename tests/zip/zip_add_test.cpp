// Adding files: what unzip and Python's zipfile find in the archive afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "archive_readers.h"
#include "platform/win1252.h"
#include "zip_fixture.h"

namespace karbex::testing {
namespace {

// Compression method codes of the ZIP format as Python's zipfile reports them: 0 for stored, 8 for
// deflated.
constexpr int kStored = 0;
constexpr int kDeflated = 8;

// Bytes that do not compress, like a photo's.
std::string PhotoBytes(std::size_t size, std::uint32_t seed) {
  // Four fixed leading bytes, then pseudo-random ones until size is reached. The same seed always
  // gives the same bytes, so each photo's content can be rebuilt for the comparisons below.
  std::string bytes = "\xFF\xD8\xFF\xE0";
  for (std::uint32_t state = seed; bytes.size() < size;) {
    // A linear congruential step modulo 2^32; only the top 8 bits of each state become a byte.
    state = state * 1664525u + 1013904223u;
    bytes += static_cast<char>(state >> 24);
  }
  return bytes;
}

const std::string kArchive = R"(C:\TEMP\Karbex\1234.zip)";

class ZipAddTest : public ZipFixture {
 protected:
  // Host path of kArchive: drive C: maps to root/c under the fixture's temporary tree.
  fs::path Archive() const { return HostFile("TEMP/Karbex/1234.zip"); }

  // The photo folder of an exporter: the feed, photos and a subfolder.
  std::map<std::string, std::string> WritePhotoFolder() {
    const std::map<std::string, std::string> files = {
        {"feed.csv", "ref;photo\r\n1234-1;1234-1.jpg\r\n"},
        {"1234-1.jpg", PhotoBytes(3000, 1)},
        {"1234-1m.JPG", PhotoBytes(800, 2)},
        {"logo.png", PhotoBytes(500, 3)},
        {"LISEZMOI", "sans extension\n"},
    };
    // Five files go at the top of Photos and one in a subfolder. The returned map holds only the
    // top-level five, which are all that a folder pattern is expected to add.
    for (const auto& [name, bytes] : files) WriteFileBytes(HostFile("TEMP/Karbex/Photos/" + name), bytes);
    WriteFileBytes(HostFile("TEMP/Karbex/Photos/sub/2345-1.jpg"), PhotoBytes(100, 4));
    return files;
  }
};

TEST_F(ZipAddTest, FeedWithWindows1252BytesIsDeflatedUnderItsNameWithItsTime) {
  // _ansi gives Windows-1252 bytes, so the feed holds bytes above 127 that must come back
  // unchanged.
  const std::string feed = "Réf;Marque;Prix\r\nVO-1;Citroën Œuvre;12 500 €\r\n"_ansi;
  WriteFileBytes(HostFile("TEMP/Karbex/Feed.csv"), feed);
  SetLocalModificationTime(HostFile("TEMP/Karbex/Feed.csv"), 2024, 1, 31, 10, 20, 30);
  zip.SetZipFileName(kArchive);
  // The spec differs from the file on disk in the case of both folder and name. The entry takes
  // the on-disk spelling "Feed.csv", not the spec's.
  zip.FileSpecs.push_back(R"(c:\temp\KARBEX\feed.CSV)");

  EXPECT_EQ(zip.AddFiles(), 1);

  EXPECT_TRUE(UnzipTestPasses(Archive()));
  const PythonView view = ReadWithPython(Archive());
  ASSERT_TRUE(view.ok) << view.error;
  ASSERT_EQ(view.entries.size(), 1u);
  EXPECT_EQ(view.entries[0].name, "Feed.csv");
  EXPECT_EQ(view.entries[0].bytes, feed);
  EXPECT_EQ(view.entries[0].method, kDeflated);
  EXPECT_EQ(view.entries[0].dateTime, "2024-01-31 10:20:30");
  // A successful add empties FileSpecs, so the next add starts with no specs.
  EXPECT_TRUE(zip.FileSpecs.empty());
  ASSERT_EQ(zip.Directory().entries.size(), 1u);
  EXPECT_EQ(zip.Directory().entries[0].fileName, "Feed.csv");
  EXPECT_EQ(zip.Directory().entries[0].uncompressedSize, feed.size());
  EXPECT_EQ(contentsChanged, 2);  // opened, then changed
}

struct PatternCase {
  std::string label;
  std::vector<std::string> specs;
  std::vector<std::string> expectedNames;
};

class ZipPatternTest : public ZipAddTest, public ::testing::WithParamInterface<PatternCase> {};

// Each case gives specs for the photo folder and the entry names expected. The check compares
// exact name-to-bytes maps, so any extra entry, such as sub/2345-1.jpg, fails the test.
TEST_P(ZipPatternTest, EntriesAreTheMatchingFilesOfTheFolderNamedWithoutFolder) {
  const std::map<std::string, std::string> files = WritePhotoFolder();
  zip.SetZipFileName(kArchive);
  zip.FileSpecs = GetParam().specs;

  EXPECT_EQ(zip.AddFiles(), static_cast<int>(GetParam().expectedNames.size()));

  EXPECT_TRUE(UnzipTestPasses(Archive()));
  const PythonView view = ReadWithPython(Archive());
  ASSERT_TRUE(view.ok) << view.error;
  std::map<std::string, std::string> expected;
  for (const std::string& name : GetParam().expectedNames) expected[name] = files.at(name);
  EXPECT_EQ(view.BytesByName(), expected);
  for (const ReadEntry& entry : view.entries) {
    // The expected method follows the extension in either case: .jpg, .JPG and .png are stored,
    // and everything else is deflated, including the extensionless LISEZMOI.
    const bool photo = entry.name.ends_with(".jpg") || entry.name.ends_with(".JPG") || entry.name.ends_with(".png");
    EXPECT_EQ(entry.method, photo ? kStored : kDeflated) << entry.name;
  }
}

// Case labels become the test names. FileNamedTwiceAddedOnce shows that a file reached both by a
// pattern and by its own name yields one entry. MissingFileSkipped shows that an absent file does
// not stop the other specs.
INSTANTIATE_TEST_SUITE_P(
    Specs, ZipPatternTest,
    ::testing::Values(PatternCase{"AllFilesWithOrWithoutDot",
                                  {R"(C:\TEMP\Karbex\Photos\*.*)"},
                                  {"1234-1.jpg", "1234-1m.JPG", "LISEZMOI", "feed.csv", "logo.png"}},
                      PatternCase{
                          "ExtensionIgnoringCase", {R"(c:\temp\karbex\photos\*.jpg)"}, {"1234-1.jpg", "1234-1m.JPG"}},
                      PatternCase{"QuestionMark", {R"(C:\TEMP\Karbex\Photos\1234-1?.jpg)"}, {"1234-1m.JPG"}},
                      PatternCase{"FileAndPattern",
                                  {R"(C:\TEMP\Karbex\Photos\feed.csv)", R"(C:\TEMP\Karbex\Photos\*.png)"},
                                  {"feed.csv", "logo.png"}},
                      PatternCase{"FileNamedTwiceAddedOnce",
                                  {R"(C:\TEMP\Karbex\Photos\*.csv)", R"(C:\TEMP\Karbex\Photos\feed.csv)"},
                                  {"feed.csv"}},
                      PatternCase{"MissingFileSkipped",
                                  {R"(C:\TEMP\Karbex\Photos\absent.csv)", R"(C:\TEMP\Karbex\Photos\*.png)"},
                                  {"logo.png"}}),
    [](const auto& info) { return info.param.label; });

struct EmptyAddCase {
  std::string label;
  std::string spec;
};

class ZipEmptyAddTest : public ZipAddTest, public ::testing::WithParamInterface<EmptyAddCase> {};

// Each spec here finds nothing. The archive created by SetZipFileName stays empty, no second
// contents event is raised and no backup is left in TMPDIR.
TEST_P(ZipEmptyAddTest, LeavesTheEmptyArchive) {
  WritePhotoFolder();
  fs::create_directories(HostFile("TEMP/Karbex/Empty"));
  zip.SetZipFileName(kArchive);
  zip.FileSpecs.push_back(GetParam().spec);

  EXPECT_EQ(zip.AddFiles(), 0);

  EXPECT_TRUE(IsEmptyArchive(Archive()));
  EXPECT_TRUE(zip.FileSpecs.empty());
  EXPECT_EQ(contentsChanged, 1);  // when opened only
  EXPECT_TRUE(BackupsLeft().empty());
}

// FolderWithoutPattern names the Photos folder itself, and that adds nothing rather than the
// folder's files.
INSTANTIATE_TEST_SUITE_P(Specs, ZipEmptyAddTest,
                         ::testing::Values(EmptyAddCase{"MissingFile", R"(C:\TEMP\Karbex\absent.csv)"},
                                           EmptyAddCase{"MissingFolder", R"(C:\TEMP\Nowhere\*.*)"},
                                           EmptyAddCase{"EmptyFolder", R"(C:\TEMP\Karbex\Empty\*.*)"},
                                           EmptyAddCase{"NothingMatches", R"(C:\TEMP\Karbex\Photos\*.xml)"},
                                           EmptyAddCase{"FolderWithoutPattern", R"(C:\TEMP\Karbex\Photos)"}),
                         [](const auto& info) { return info.param.label; });

// Two adds run on the same archive. The second replaces feed.csv with a longer version and adds
// new.csv, while old.txt from the first add stays.
TEST_F(ZipAddTest, EntriesAlreadyThereAreKeptAndOnesOfTheSameNameReplaced) {
  WriteFileBytes(HostFile("TEMP/Karbex/old.txt"), "ancien\n");
  WriteFileBytes(HostFile("TEMP/Karbex/feed.csv"), "version 1\r\n");
  zip.SetZipFileName(kArchive);
  zip.FileSpecs = {R"(C:\TEMP\Karbex\old.txt)", R"(C:\TEMP\Karbex\feed.csv)"};
  ASSERT_EQ(zip.AddFiles(), 2);
  WriteFileBytes(HostFile("TEMP/Karbex/feed.csv"), "version 2, plus longue\r\n");
  WriteFileBytes(HostFile("TEMP/Karbex/new.csv"), "nouveau\r\n");

  zip.FileSpecs = {R"(C:\TEMP\Karbex\feed.csv)", R"(C:\TEMP\Karbex\new.csv)"};
  EXPECT_EQ(zip.AddFiles(), 2);

  EXPECT_TRUE(UnzipTestPasses(Archive()));
  const PythonView view = ReadWithPython(Archive());
  ASSERT_TRUE(view.ok) << view.error;
  EXPECT_EQ(view.BytesByName(),
            (std::map<std::string, std::string>{
                {"feed.csv", "version 2, plus longue\r\n"}, {"new.csv", "nouveau\r\n"}, {"old.txt", "ancien\n"}}));
  // The component's directory also shows 3 entries, with no duplicate feed.csv.
  EXPECT_EQ(zip.Directory().entries.size(), 3u);
}

TEST_F(ZipAddTest, ArchiveInsideTheFolderIsNotAddedToItself) {
  WritePhotoFolder();
  // The archive lies in the very folder the pattern covers. The 5 files counted are the photo
  // folder's files, and the archive's own name must not appear as an entry.
  zip.SetZipFileName(R"(C:\TEMP\Karbex\Photos\1234.zip)");
  zip.FileSpecs.push_back(R"(C:\TEMP\Karbex\Photos\*.*)");

  EXPECT_EQ(zip.AddFiles(), 5);

  const PythonView view = ReadWithPython(HostFile("TEMP/Karbex/Photos/1234.zip"));
  ASSERT_TRUE(view.ok) << view.error;
  EXPECT_EQ(view.BytesByName().count("1234.zip"), 0u);
}

TEST_F(ZipAddTest, PatternRightAfterTheDriveLetterSearchesTheDriveRoot) {
  WriteFileBytes(HostFile("feed.csv"), "racine\r\n");
  zip.SetZipFileName(kArchive);
  // A drive letter followed directly by a pattern, with no backslash, is taken as the root of that
  // drive; HostFile("feed.csv") is root/c/feed.csv.
  zip.FileSpecs.push_back("c:*.csv");

  EXPECT_EQ(zip.AddFiles(), 1);

  EXPECT_EQ(ReadWithPython(Archive()).BytesByName(),
            (std::map<std::string, std::string>{{"feed.csv", "racine\r\n"}}));
}

TEST_F(ZipAddTest, ProgressWindowShowsEachFileAndTheBytesAgainstTheBatch) {
  WriteFileBytes(HostFile("TEMP/Karbex/Photos/a.csv"), std::string(100000, 'a'));
  WriteFileBytes(HostFile("TEMP/Karbex/Photos/b.jpg"), PhotoBytes(300000, 5));
  zip.SetZipFileName(kArchive);
  zip.FileSpecs.push_back(R"(C:\TEMP\Karbex\Photos\*.*)");

  ASSERT_EQ(zip.AddFiles(), 2);

  const RecordingProgressWindow& progress = window.progress;
  // "wait ..." is set before Show, then each file's name is shown as it is added, then Hide.
  EXPECT_EQ(progress.events, (std::vector<std::string>{"Text wait ...", "Show", "Text a.csv", "Text b.jpg", "Hide"}));
  ASSERT_GE(progress.positions.size(), 3u);
  // Positions run on a 0 to 65535 scale over the bytes of the whole batch and never go back: 0
  // before the first file and 65535 at the end.
  EXPECT_EQ(progress.positions.front(), 0);
  EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
  EXPECT_EQ(progress.positions.back(), 65535);
  // ProcessMessages must be called more than twice during a two-file add.
  EXPECT_GT(window.processMessagesCalls, 2);
}

TEST_F(ZipAddTest, WithoutProgressDialogNothingIsShownButTheWindowKeepsWorking) {
  WriteFileBytes(HostFile("TEMP/Karbex/feed.csv"), "x\r\n");
  zip.SetZipFileName(kArchive);
  // With ShowProgressDialog off, the progress window gets no call at all, yet ProcessMessages is
  // still called.
  zip.ShowProgressDialog = false;
  zip.FileSpecs.push_back(R"(C:\TEMP\Karbex\feed.csv)");

  ASSERT_EQ(zip.AddFiles(), 1);

  EXPECT_TRUE(window.progress.events.empty());
  EXPECT_TRUE(window.progress.positions.empty());
  EXPECT_GT(window.processMessagesCalls, 0);
}

TEST_F(ZipAddTest, BackupOfThePreviousArchiveExistsDuringTheAddOnly) {
  WriteFileBytes(HostFile("TEMP/Karbex/old.txt"), "ancien\n");
  WriteFileBytes(HostFile("TEMP/Karbex/feed.csv"), "nouveau\r\n");
  zip.SetZipFileName(kArchive);
  zip.FileSpecs.push_back(R"(C:\TEMP\Karbex\old.txt)");
  ASSERT_EQ(zip.AddFiles(), 1);
  const std::string before = ReadFileBytes(Archive());
  std::vector<std::string> backupsDuringAdd;
  std::string backupBytes;
  // The hook runs when the second add shows "Text feed.csv", partway through the add. At that
  // moment it records the backups in TMPDIR and reads the bytes of the one backup.
  window.progress.onEvent = [&](const std::string& event) {
    if (event != "Text feed.csv") return;
    backupsDuringAdd = BackupsLeft();
    if (backupsDuringAdd.size() == 1) backupBytes = ReadFileBytes(TempFolder() / backupsDuringAdd[0]);
  };

  zip.FileSpecs.push_back(R"(C:\TEMP\Karbex\feed.csv)");
  ASSERT_EQ(zip.AddFiles(), 1);

  ASSERT_EQ(backupsDuringAdd.size(), 1u);
  // The backup is a copy of the archive as it was before this add, and it is gone once the add
  // succeeds.
  EXPECT_EQ(backupBytes, before);
  EXPECT_TRUE(BackupsLeft().empty());
}

}  // namespace
}  // namespace karbex::testing
