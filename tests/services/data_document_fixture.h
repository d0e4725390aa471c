#pragma once
// Small vehicle data documents for the record preparation tests.
#include <string>

#include "xmlcursor/xml_cursor.h"

namespace karbex::testing {

// A cursor holding `xml` (UTF-8 text), positioned on the root element.
inline XMLCursorPtr DocumentOf(const std::string& xml) {
  XMLCursorPtr document = CreateXMLCursor();
  document->LoadXML(xml);
  return document;
}

}  // namespace karbex::testing
