/*
 * Maps an export option to the fixed path of its vehicle data document, and loads that document
 * into a new XML cursor. DataDocumentPath upper-cases the option and looks it up in a table of
 * thirteen entries. The first matching entry supplies a folder and a file name, and the two are
 * joined. LoadDataDocument builds the same path and converts it from Windows-1252 to UTF-8 before
 * the cursor loads it.
 */
#include "services/data_document.h"

#include <array>

#include "platform/error.h"
#include "platform/text.h"
#include "platform/win1252.h"

namespace karbex {
namespace {

// The folder is written as each exporter has always written it (the letter
// case differs); the file system ignores the case, the messages show it.
constexpr std::string_view kLowerFolder = "c:\\projects\\dorvane\\data\\karbex\\";
constexpr std::string_view kUpperFolder = "c:\\projects\\dorvane\\data\\Karbex\\";

// One option's document. `name` is set only when the file name differs from the one built from the
// option, and two options share the same name.
struct DocumentFile {
  std::string_view option;
  std::string_view folder;
  std::string_view name;  // empty: "ExpDatas" + option + ".xml"
};

constexpr std::array<DocumentFile, 13> kDocumentFiles{{
    {"PARUVENDU", kLowerFolder, ""},
    {"AUTOREFLEX", kLowerFolder, ""},
    {"AUTOSCOUT24", kUpperFolder, "ExpDatasAutoScout24.xml"},
    {"VPN", kUpperFolder, "ExpDatasVPN.xml"},
    {"NEOWEBCAR", kUpperFolder, "ExpDatasNeoWebCar.xml"},
    {"SITAUTOPRO", kUpperFolder, ""},
    {"LEBONCOIN", kUpperFolder, ""},
    {"TOPANNONCES", kUpperFolder, "ExpDatasTopAnnonces.xml"},
    {"RAD1", kUpperFolder, "ExpDatasInfoPress.xml"},
    {"INFOPRESS", kUpperFolder, "ExpDatasInfoPress.xml"},
    {"ANNONCESJAUNES", kUpperFolder, "ExpDatasAnnoncesJaunes.xml"},
    {"AXECIBLES", kUpperFolder, "ExpDatasAxeCibles.xml"},
    {"LARGUS", kLowerFolder, "ExpDatasLArgus.xml"},
}};

}  // namespace

std::string DataDocumentPath(std::string_view option) {
  const std::string key = UpperAscii(option);
  for (const DocumentFile& file : kDocumentFiles) {
    if (file.option != key) continue;
    // The default name uses the upper-cased key, not the option as given, so "vpn" and "VPN"
    // resolve to the same file.
    const std::string name = file.name.empty() ? "ExpDatas" + key + ".xml" : std::string(file.name);
    return std::string(file.folder) + name;
  }
  // Matching is exact after upper-casing, so an unknown option or one with extra blanks ends here.
  // The message quotes the option as the caller wrote it.
  throw Error("Pas de fichier de données pour l'option : "_ansi + std::string(option));
}

XMLCursorPtr LoadDataDocument(std::string_view option) {
  XMLCursorPtr document = CreateXMLCursor();
  document->Load(AnsiToUtf8(DataDocumentPath(option)));
  return document;
}

}  // namespace karbex
