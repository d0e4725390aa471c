#pragma once
// Shared by the cursor tests: small documents, fixtures, error capture.
#include <filesystem>
#include <string>
#include <vector>

#include "xmlcursor/xml_cursor.h"

namespace karbex::testing {

// Three vehicle records A, B, C.
inline const std::string kThreeRecords =
    "<?xml version=\"1.0\"?>"
    "<document><DataVOS EOF=\"1\" RecordName=\"DataVO\">"
    "<DataVO code=\"A\"><idVO>1</idVO><Marque>Peugeot</Marque><Options><Option>Clim</Option>"
    "<Option>ABS</Option></Options></DataVO>"
    "<DataVO code=\"B\"><idVO>2</idVO><Marque>Renault</Marque></DataVO>"
    "<DataVO code=\"C\"><idVO>3</idVO><Marque>Citroen</Marque></DataVO>"
    "</DataVOS></document>";

inline const std::string kRecordsPath = "/document/DataVOS/DataVO";

inline XMLCursorPtr LoadedFrom(const std::string& xml) {
  XMLCursorPtr cursor = CreateXMLCursor();
  cursor->LoadXML(xml);
  return cursor;
}

inline std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(KARBEX_XMLCURSOR_FIXTURES) / name;
}

// The UTF-8 message of the cursor error `action` throws, "" when it throws none.
template <typename Action>
std::string ErrorOf(Action&& action) {
  try {
    action();
  } catch (const XMLCursorError& error) {
    return error.Utf8Message();
  }
  return "";
}

// `path` read on every record from the cursor's position to the end.
inline std::vector<std::string> ValuesToEnd(const XMLCursorPtr& records, const std::string& path) {
  std::vector<std::string> values;
  for (; !records->Eof(); records->Next()) values.push_back(records->GetValue(path));
  return values;
}

}  // namespace karbex::testing
