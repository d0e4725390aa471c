#include "runcontrol/version_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <utility>

#include "platform/win1252.h"
#include "test_support.h"

namespace karbex {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::RunProcess;
using testing::TempDir;
using testing::WriteFileBytes;
using Entries = std::vector<std::pair<std::string, std::string>>;
using Lines = std::vector<std::string>;

// An executable of this machine that carries no version information.
const fs::path kPlainExecutable = "/bin/true";

void AppendWord(std::string& bytes, std::uint32_t word) {
  bytes.append(reinterpret_cast<const char*>(&word), sizeof word);
}

void AppendPadded(std::string& bytes, const std::string& field) {
  bytes += field;
  bytes.append((4 - field.size() % 4) % 4, '\0');
}

// The note the build writes: owner "Karbex", type 1, NUL-terminated UTF-8
// key/value pairs.
std::string VersionNote(const Entries& entries) {
  std::string block;
  for (const auto& [key, value] : entries) block += key + '\0' + value + '\0';
  const std::string owner("Karbex\0", 7);
  std::string note;
  AppendWord(note, static_cast<std::uint32_t>(owner.size()));
  AppendWord(note, static_cast<std::uint32_t>(block.size()));
  AppendWord(note, 1);
  AppendPadded(note, owner);
  AppendPadded(note, block);
  return note;
}

// A copy of a plain executable with `note` added as a note section.
fs::path ExecutableWithNote(const TempDir& dir, const std::string& note) {
  WriteFileBytes(dir / "note.bin", note);
  const fs::path executable = dir / "noted";
  const auto result = RunProcess({"/usr/bin/objcopy", "--add-section", ".note.karbex.version=" + (dir / "note.bin").string(),
                                  kPlainExecutable.string(), executable.string()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return executable;
}

Lines ReadLines(const fs::path& executable) {
  Lines lines;
  ReadVersionLines(executable.string(), lines);
  return lines;
}

std::string Item(const char* name) { return std::string("\\StringFileInfo\\040C04E4\\") + name; }

// The information as the build writes it for the program, with the standard
// spellings of the Windows version resource.
Entries ProgramEntries() {
  return {{"\\VarFileInfo\\Translation", "040c04e4"},
          {Item("FileDescription"), "Export des annonces VO"},
          {Item("CompanyName"), "Dorvane"},
          {Item("FileVersion"), "1.2.3"},
          {Item("InternalName"), "Karbex"},
          {Item("LegalCopyright"), "© Dorvane"},
          {Item("OriginalFilename"), "karbex"},
          {Item("ProductName"), "Karbex"},
          {Item("ProductVersion"), "1.2"}};
}

Entries Without(Entries entries, const std::string& key) {
  std::erase_if(entries, [&key](const auto& entry) { return entry.first == key; });
  return entries;
}

const Lines kProgramLines = {
    "FileDescription : Export des annonces VO", "CompanyName : Dorvane",      "FileVersion : 1.2.3",
    "InternalName : Karbex",                    "LegalCopyRight : \xA9 Dorvane", "OriginalFileName : karbex",
    "ProductName : Karbex",                     "ProductVersion : 1.2"};

Lines WithoutLine(Lines lines, const std::string& line) {
  std::erase(lines, line);
  return lines;
}

struct NoteCase {
  const char* name;
  Entries entries;
  Lines expected;
};

TEST(VersionReaderTest, ShowsTheItemsOfTheFirstTranslation) {
  Entries reversed = ProgramEntries();
  std::reverse(reversed.begin(), reversed.end());
  Entries twoLanguages = ProgramEntries();
  twoLanguages[0].second = "040904b0 040c04e4";
  for (auto& [key, value] : twoLanguages)
    if (key.starts_with("\\StringFileInfo\\")) key.replace(16, 8, "040904B0");
  twoLanguages.insert(twoLanguages.end(), {{Item("ProductName"), "Autre"}});

  const NoteCase cases[] = {
      {"labels found whatever their letter case, values in Windows-1252", ProgramEntries(), kProgramLines},
      {"display order, whatever the stored order", reversed, kProgramLines},
      {"a missing item leaves no gap", Without(ProgramEntries(), Item("InternalName")),
       WithoutLine(kProgramLines, "InternalName : Karbex")},
      {"the first translation is the one read", twoLanguages, kProgramLines},
      {"no translation table, nothing found", Without(ProgramEntries(), "\\VarFileInfo\\Translation"), {}},
      {"a translation that is no language and code page finds nothing",
       [] {
         Entries entries = ProgramEntries();
         entries[0].second = "French";
         return entries;
       }(),
       {}},
  };
  for (const NoteCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    EXPECT_EQ(ReadLines(ExecutableWithNote(dir, VersionNote(c.entries))), c.expected);
  }
}

TEST(VersionReaderTest, AppendsToTheLinesItIsGiven) {
  TempDir dir;
  Lines lines = {"-> earlier line"};
  ReadVersionLines(ExecutableWithNote(dir, VersionNote(ProgramEntries())).string(), lines);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "-> earlier line");
  EXPECT_EQ(lines[1], kProgramLines[0]);
}

TEST(VersionReaderTest, FilesWithoutTheInformationGiveNothing) {
  TempDir dir;
  const fs::path noted = ExecutableWithNote(dir, VersionNote(ProgramEntries()));
  const std::string notedBytes = ReadFileBytes(noted);
  WriteFileBytes(dir / "truncated", notedBytes.substr(0, notedBytes.size() / 2));
  WriteFileBytes(dir / "header only", notedBytes.substr(0, 64));
  WriteFileBytes(dir / "text", "FileVersion : 1.0\n");
  WriteFileBytes(dir / "empty", "");
  // A note whose sizes run past its section.
  std::string overlong = VersionNote(ProgramEntries());
  overlong[4] = '\xFF';
  const TempDir other;
  const fs::path damaged = ExecutableWithNote(other, overlong);

  for (const fs::path& file : {kPlainExecutable, dir / "truncated", dir / "header only", dir / "text",
                               dir / "empty", dir / "missing", damaged}) {
    SCOPED_TRACE(file.string());
    EXPECT_EQ(ReadLines(file), Lines{});
  }
}

TEST(VersionReaderTest, TheBuiltProgramCarriesItsInformation) {
  const Lines lines = ReadLines(testing::KarbexExe());
  ASSERT_EQ(lines.size(), 8u);
  const char* labels[] = {"FileDescription", "CompanyName", "FileVersion", "InternalName",
                          "LegalCopyRight",  "OriginalFileName", "ProductName", "ProductVersion"};
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(lines[i].starts_with(std::string(labels[i]) + " : "));
  EXPECT_EQ(lines[5], "OriginalFileName : karbex");
  EXPECT_EQ(lines[6], "ProductName : Karbex");
}

}  // namespace
}  // namespace karbex
