#pragma once
// What real ZIP readers see in an archive: Info-ZIP's "unzip -t" and Python's
// zipfile module (Debian's /usr/bin/python3).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace karbex::testing {

struct ReadEntry {
  std::string name;      // UTF-8, as Python decodes it
  int method = -1;       // 0 stored, 8 deflated
  std::string dateTime;  // "yyyy-mm-dd hh:mm:ss" from the DOS date and time
  unsigned long crc = 0;
  unsigned long long compressedSize = 0;
  unsigned long long size = 0;
  unsigned long long headerOffset = 0;
  std::string bytes;
};

struct PythonView {
  bool ok = false;  // opened, and testzip() found every CRC right
  std::string error;
  std::string comment;
  std::vector<ReadEntry> entries;
  std::map<std::string, std::string> BytesByName() const {
    std::map<std::string, std::string> result;
    for (const ReadEntry& entry : entries) result[entry.name] = entry.bytes;
    return result;
  }
};

inline std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

inline PythonView ReadWithPython(const std::filesystem::path& archive) {
  static const std::string script = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    bad = z.testzip()
    if bad is not None:
        sys.exit('bad CRC in ' + bad)
    print('comment', z.comment.hex(), sep='\t')
    for i in z.infolist():
        print('entry', i.filename, i.compress_type, '%04d-%02d-%02d %02d:%02d:%02d' % i.date_time, i.CRC,
              i.compress_size, i.file_size, i.header_offset, z.read(i).hex(), sep='\t')
)";
  const ProcessResult result = RunProcess({"/usr/bin/python3", "-c", script, archive.string()});
  PythonView view;
  view.ok = result.exitCode == 0;
  view.error = result.err;
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
    if (fields.size() == 2 && fields[0] == "comment") view.comment = FromHex(fields[1]);
    if (fields.size() == 9 && fields[0] == "entry")
      view.entries.push_back({fields[1], std::stoi(fields[2]), fields[3], std::stoul(fields[4]), std::stoull(fields[5]),
                              std::stoull(fields[6]), std::stoull(fields[7]), FromHex(fields[8])});
  }
  return view;
}

// unzip -t: exit status 0 and its "No errors detected" line.
inline ::testing::AssertionResult UnzipTestPasses(const std::filesystem::path& archive) {
  const ProcessResult result = RunProcess({"/usr/bin/unzip", "-t", archive.string()});
  if (result.exitCode == 0 && result.out.find("No errors detected") != std::string::npos)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "unzip -t exit " << result.exitCode << "\n" << result.out << result.err;
}

// The 22-byte archive without entries, as unzip and Python see it.
inline ::testing::AssertionResult IsEmptyArchive(const std::filesystem::path& archive) {
  const std::string expected = std::string("PK\x05\x06", 4) + std::string(18, '\0');
  if (ReadFileBytes(archive) != expected) return ::testing::AssertionFailure() << "not the 22-byte empty archive";
  const ProcessResult unzip = RunProcess({"/usr/bin/unzip", "-t", archive.string()});
  if (unzip.out.find("zipfile is empty") == std::string::npos)
    return ::testing::AssertionFailure() << "unzip -t: " << unzip.out << unzip.err;
  const PythonView view = ReadWithPython(archive);
  if (!view.ok || !view.entries.empty()) return ::testing::AssertionFailure() << "Python: " << view.error;
  return ::testing::AssertionSuccess();
}

}  // namespace karbex::testing
