#include "runcontrol/version_reader.h"

#include <elf.h>

#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <utility>

#include "platform/host_path.h"
#include "platform/text.h"
#include "platform/win1252.h"

namespace karbex {
namespace {

// The items shown, in this order, under these labels. The lookup ignores
// letter case, so "LegalCopyRight" finds the usual "LegalCopyright".
constexpr std::array<std::string_view, 8> kLabels = {
    "FileDescription", "CompanyName",      "FileVersion", "InternalName",
    "LegalCopyRight",  "OriginalFileName", "ProductName", "ProductVersion"};

constexpr std::string_view kTranslationKey = "\\VarFileInfo\\Translation";

// A note section larger than this cannot be ours; skipping it keeps a damaged
// file from costing memory.
constexpr std::uint64_t kMaxNoteSectionSize = 1 << 20;

// Reads byte ranges of a file, refusing any range that does not lie in it.
class FileRanges {
 public:
  explicit FileRanges(const std::filesystem::path& path) : in_(path, std::ios::binary) {
    in_.seekg(0, std::ios::end);
    const std::streamoff end = in_.tellg();
    size_ = in_ && end > 0 ? static_cast<std::uint64_t>(end) : 0;
  }

  bool Read(std::uint64_t offset, std::uint64_t count, void* out) {
    if (offset > size_ || count > size_ - offset) return false;
    in_.seekg(static_cast<std::streamoff>(offset));
    in_.read(static_cast<char*>(out), static_cast<std::streamsize>(count));
    return static_cast<bool>(in_);
  }

  template <typename T>
  std::optional<T> ReadStruct(std::uint64_t offset) {
    T value;
    if (!Read(offset, sizeof(T), &value)) return std::nullopt;
    return value;
  }

 private:
  std::ifstream in_;
  std::uint64_t size_ = 0;
};

bool IsNativeElf64(const Elf64_Ehdr& header) {
  constexpr unsigned char kNativeData = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
  return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS64 &&
         header.e_ident[EI_DATA] == kNativeData && header.e_shentsize == sizeof(Elf64_Shdr);
}

std::uint64_t AlignUp(std::uint64_t size, std::uint64_t alignment) {
  return (size + alignment - 1) / alignment * alignment;
}

// The description of the version note among the notes of one section.
std::optional<std::string> FindVersionNote(std::string_view notes, std::uint64_t alignment) {
  const std::string owner = std::string(kVersionNoteOwner) + '\0';
  std::uint64_t at = 0;
  while (at + sizeof(Elf64_Nhdr) <= notes.size()) {
    Elf64_Nhdr note;
    std::memcpy(&note, notes.data() + at, sizeof note);
    const std::uint64_t nameAt = at + sizeof note;
    const std::uint64_t descAt = nameAt + AlignUp(note.n_namesz, alignment);
    if (descAt + note.n_descsz > notes.size()) return std::nullopt;
    if (note.n_type == kVersionNoteType && notes.substr(nameAt, note.n_namesz) == owner)
      return std::string(notes.substr(descAt, note.n_descsz));
    at = descAt + AlignUp(note.n_descsz, alignment);
  }
  return std::nullopt;
}

// The content of the version note; nullopt when the file is no executable of
// this machine, cannot be read or carries no such note.
std::optional<std::string> ReadVersionBlock(const std::filesystem::path& path) {
  FileRanges file(path);
  const auto header = file.ReadStruct<Elf64_Ehdr>(0);
  if (!header || !IsNativeElf64(*header)) return std::nullopt;
  for (std::uint64_t index = 0; index < header->e_shnum; ++index) {
    const auto section = file.ReadStruct<Elf64_Shdr>(header->e_shoff + index * sizeof(Elf64_Shdr));
    if (!section) return std::nullopt;
    if (section->sh_type != SHT_NOTE || section->sh_size > kMaxNoteSectionSize) continue;
    std::string notes(section->sh_size, '\0');
    if (!file.Read(section->sh_offset, section->sh_size, notes.data())) continue;
    // 8-byte aligned note sections (GNU properties) pad their fields to 8.
    if (auto block = FindVersionNote(notes, section->sh_addralign == 8 ? 8 : 4)) return block;
  }
  return std::nullopt;
}

using VersionEntries = std::vector<std::pair<std::string, std::string>>;

// The block's key/value pairs in Windows-1252; nullopt when it is malformed
// (not a whole number of NUL-terminated pairs).
std::optional<VersionEntries> ParseVersionBlock(std::string_view block) {
  std::vector<std::string> texts;
  while (!block.empty()) {
    const std::size_t end = block.find('\0');
    if (end == std::string_view::npos) return std::nullopt;
    texts.push_back(Utf8ToAnsi(block.substr(0, end)));
    block.remove_prefix(end + 1);
  }
  if (texts.size() % 2 != 0) return std::nullopt;
  VersionEntries entries;
  for (std::size_t i = 0; i < texts.size(); i += 2) entries.emplace_back(std::move(texts[i]), std::move(texts[i + 1]));
  return entries;
}

const std::string* Query(const VersionEntries& entries, std::string_view key) {
  for (const auto& [entryKey, value] : entries)
    if (SameTextNoCase(entryKey, key)) return &value;
  return nullptr;
}

bool IsHexDigits(std::string_view text) {
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "\StringFileInfo\llllcccc\" for the first entry of the translation table
// (language and code page, four hexadecimal digits each). Without a table the
// query is the label alone, which finds nothing.
std::string StringTablePrefix(const VersionEntries& entries) {
  const std::string* translation = Query(entries, kTranslationKey);
  if (!translation) return "";
  const std::string first = translation->substr(0, translation->find(' '));
  if (first.size() != 8 || !IsHexDigits(first)) return "";
  return "\\StringFileInfo\\" + first + "\\";
}

}  // namespace

void ReadVersionLines(const std::string& executablePath, std::vector<std::string>& lines) {
  const std::optional<std::string> block = ReadVersionBlock(HostPath(executablePath));
  if (!block) return;
  const std::optional<VersionEntries> entries = ParseVersionBlock(*block);
  if (!entries) return;
  const std::string prefix = StringTablePrefix(*entries);
  for (std::string_view label : kLabels)
    if (const std::string* value = Query(*entries, prefix + std::string(label)))
      lines.push_back(std::string(label) + " : " + *value);
}

}  // namespace karbex
