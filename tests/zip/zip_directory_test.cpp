// The archive directory, read from the central directory, against what
// Python's zipfile reads; damaged archives are refused with the exact texts.
#include "zip/zip_directory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "archive_readers.h"
#include "platform/win1252.h"
#include "test_support.h"
#include "zip/zip_exception.h"

namespace karbex::testing {
namespace {

namespace fs = std::filesystem;

// The 22-byte end-of-central-directory record of an archive with no entries: the signature, then
// disk numbers, counts, directory size and offset, and comment length, all zero.
const std::string kEmpty = std::string("PK\x05\x06", 4) + std::string(18, '\0');

// Formats the entry's DOS date and time the way Python's zipfile does. In the date, the year minus
// 1980 starts at bit 9, the month is in bits 5–8 and the day in bits 0–4. In the time, the hours
// start at bit 11, the minutes are in bits 5–10 and the halved seconds in bits 0–4. For example,
// dosDate 22591 and dosTime 21135 give "2024-01-31 10:20:30".
std::string DosDateTime(const ZipDirEntry& entry) {
  char text[20];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", 1980 + (entry.dosDate >> 9),
                (entry.dosDate >> 5) & 0x0F, entry.dosDate & 0x1F, entry.dosTime >> 11, (entry.dosTime >> 5) & 0x3F,
                (entry.dosTime & 0x1F) * 2);
  return text;
}

// Reads the archive both ways and requires the same comment and entry order. For each entry it
// also requires the same name, method, CRC, sizes, local header offset and time. Names are
// compared after the directory's Windows-1252 bytes are turned into UTF-8.
void ExpectSameAsPython(const fs::path& archive) {
  const PythonView python = ReadWithPython(archive);
  ASSERT_TRUE(python.ok) << python.error;
  const ZipDirectory directory = ReadZipDirectory(archive, "archive.zip");
  EXPECT_EQ(directory.comment, python.comment);
  EXPECT_FALSE(directory.multiDisk);
  ASSERT_EQ(directory.entries.size(), python.entries.size());
  for (std::size_t i = 0; i < python.entries.size(); ++i) {
    const ZipDirEntry& entry = directory.entries[i];
    const ReadEntry& expected = python.entries[i];
    EXPECT_EQ(AnsiToUtf8(entry.fileName), expected.name);
    EXPECT_EQ(entry.method, expected.method);
    EXPECT_EQ(entry.crc32, expected.crc);
    EXPECT_EQ(entry.compressedSize, expected.compressedSize);
    EXPECT_EQ(entry.uncompressedSize, expected.size);
    EXPECT_EQ(entry.localHeaderOffset, expected.headerOffset);
    EXPECT_EQ(DosDateTime(entry), expected.dateTime);
  }
}

class ZipDirectoryTest : public ::testing::Test {
 protected:
  // Writes feed.csv (2010 bytes that compress) and photo.jpg (3000 equal bytes) into a temporary
  // folder that each archive maker packs.
  ZipDirectoryTest() {
    WriteFileBytes(temp_ / "feed.csv", "ref;prix\r\n" + std::string(2000, 'x'));
    WriteFileBytes(temp_ / "photo.jpg", std::string(3000, '\xD8'));
  }

  fs::path MadeWith(const std::vector<std::string>& zipArguments) {
    const fs::path archive = temp_ / "made.zip";
    // -j stores the files without their folders, so the entries are named feed.csv and photo.jpg;
    // extra arguments go before the archive name.
    std::vector<std::string> command = {"/usr/bin/zip", "-q", "-j"};
    command.insert(command.end(), zipArguments.begin(), zipArguments.end());
    command.push_back(archive.string());
    command.push_back((temp_ / "feed.csv").string());
    command.push_back((temp_ / "photo.jpg").string());
    EXPECT_EQ(RunProcess(command).exitCode, 0);
    return archive;
  }

  // Runs the given zipfile statements on an archive opened for writing as z, so a test can pick
  // names and methods itself.
  fs::path MadeWithPython(const std::string& statements) {
    const fs::path archive = temp_ / "python.zip";
    const std::string script =
        "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n" + statements + "z.close()\n";
    EXPECT_EQ(RunProcess({"/usr/bin/python3", "-c", script, archive.string()}).exitCode, 0);
    return archive;
  }

  fs::path Written(const std::string& bytes) {
    const fs::path archive = temp_ / "written.zip";
    WriteFileBytes(archive, bytes);
    return archive;
  }

  TempDir temp_;
};

TEST_F(ZipDirectoryTest, ArchiveOfZipTool) { ExpectSameAsPython(MadeWith({})); }

TEST_F(ZipDirectoryTest, ArchiveWithCommentFoundBySearchingBackwards) {
  const fs::path archive = MadeWith({});
  // zip -z reads the archive comment from standard input. The comment puts bytes after the end
  // record's fixed part, so the record must be found by searching back from the end.
  ASSERT_EQ(RunProcess({"/bin/sh", "-c", "echo 'annonces VO' | /usr/bin/zip -q -z " + archive.string()}).exitCode, 0);
  ExpectSameAsPython(archive);
  EXPECT_EQ(ReadZipDirectory(archive, "archive.zip").comment, "annonces VO");
}

TEST_F(ZipDirectoryTest, Zip64ArchiveOfZipTool) { ExpectSameAsPython(MadeWith({"-fz"})); }

TEST_F(ZipDirectoryTest, Utf8NamesAreReadAsWindows1252) {
  const fs::path archive = MadeWithPython(
      "z.writestr('véhicule.csv', 'a;b\\r\\n' * 50, zipfile.ZIP_DEFLATED)\n"
      "z.writestr('photo.jpg', b'\\xff' * 10, zipfile.ZIP_STORED)\n");
  ExpectSameAsPython(archive);
  // Python writes the non-ASCII name in UTF-8, while the directory holds it as Windows-1252 bytes.
  EXPECT_EQ(ReadZipDirectory(archive, "archive.zip").entries[0].fileName, "véhicule.csv"_ansi);
}

TEST_F(ZipDirectoryTest, EndRecordFollowedByDataWithinTheLast64KiB) {
  // With 60000 bytes trailing the end record, the record is still found, because it starts within
  // the last 64 KiB.
  const ZipDirectory directory = ReadZipDirectory(Written(kEmpty + std::string(60000, 'x')), "archive.zip");
  EXPECT_TRUE(directory.entries.empty());
}

TEST_F(ZipDirectoryTest, PartOfASpannedSetIsMarkedMultiDisk) {
  std::string record = kEmpty;
  // Bytes 4–5 are this disk's number and bytes 6–7 the disk holding the directory, both
  // little-endian. Disk 1000 is accepted but marks the set as multi-disk, while 1001 is refused
  // below.
  record[4] = record[6] = static_cast<char>(0xE8);  // disk 1000 (0x03E8), directory on it
  record[5] = record[7] = 0x03;
  EXPECT_TRUE(ReadZipDirectory(Written(record), "archive.zip").multiDisk);
}

// Bytes of a one-entry archive made by Python, changed by `damage`, which is
// given the offset of the central directory.
struct DamageCase {
  std::string label;
  std::string (*damage)(std::string bytes, std::size_t centralDirectory);
  std::string message;
};

const std::string kNotValid = "\"C:\\TEMP\\Karbex\\1234.zip\"\nis not a valid Zip file.";
const std::string kCentralHeader = "Error reading CentralFileHeader.";

class ZipDirectoryDamageTest : public ZipDirectoryTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ZipDirectoryDamageTest, IsRefusedWithTheExactText) {
  const std::string good = ReadFileBytes(MadeWithPython("z.writestr('a.txt', 'bonjour')\n"));
  // Python's archive has no comment, so its end record is the last 22 bytes. Bytes 16–17 of that
  // record hold the low 16 bits of the central directory offset, which is small for this one-entry
  // file.
  const std::size_t endRecord = good.size() - 22;
  const std::size_t centralDirectory =
      static_cast<unsigned char>(good[endRecord + 16]) | static_cast<unsigned char>(good[endRecord + 17]) << 8;
  const fs::path archive = Written(GetParam().damage(good, centralDirectory));

  // The texts quote the archive name passed here, not the host path.
  try {
    ReadZipDirectory(archive, R"(C:\TEMP\Karbex\1234.zip)");
    FAIL() << "no ZipException";
  } catch (const ZipException& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Damages, ZipDirectoryDamageTest,
    ::testing::Values(
        DamageCase{"NotAZip", [](std::string, std::size_t) { return std::string("ref;marque\r\n1;VW\r\n"); },
                   kNotValid},
        DamageCase{"ShorterThanAnEndRecord", [](std::string, std::size_t) { return kEmpty.substr(1); }, kNotValid},
        DamageCase{"EndRecordBeforeTheLast64KiB",
                   [](std::string bytes, std::size_t) { return bytes + std::string(70000, 'x'); }, kNotValid},
        DamageCase{"MoreThan1000Disks",
                   [](std::string bytes, std::size_t) {
                     // size-18 is byte 4 of the end record, this disk's number; 0x03E9 is 1001.
                     bytes[bytes.size() - 18] = static_cast<char>(0xE9);  // disk 1001
                     bytes[bytes.size() - 17] = 0x03;
                     return bytes;
                   },
                   kNotValid},
        DamageCase{"CentralHeaderSignature",
                   [](std::string bytes, std::size_t directory) {
                     // Byte 3 of the central header's 4-byte signature, so the signature no longer
                     // matches.
                     bytes[directory + 3] = 0x03;
                     return bytes;
                   },
                   kCentralHeader},
        DamageCase{"CentralDirectoryOffsetWrong",
                   [](std::string bytes, std::size_t) {
                     // size-6 is byte 16 of the end record, the low byte of the central directory
                     // offset.
                     bytes[bytes.size() - 6] = 0x01;  // offset 1 instead of the directory's
                     bytes[bytes.size() - 5] = 0x00;
                     return bytes;
                   },
                   kCentralHeader},
        DamageCase{"CentralHeaderCutShort",
                   [](std::string bytes, std::size_t directory) {
                     // Bytes 28–29 of a central header hold the name length, and 65535 runs past
                     // the end of the file.
                     bytes[directory + 28] = bytes[directory + 29] = static_cast<char>(0xFF);  // name of 65535 bytes
                     return bytes;
                   },
                   kCentralHeader}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace karbex::testing
