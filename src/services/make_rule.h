#pragma once
// The make "VW" is published as "Volkswagen".
#include <string>
#include <string_view>

#include "xmlcursor/xml_cursor.h"

namespace karbex {

// "Volkswagen" for exactly "VW" (not "vw"), the make itself otherwise.
std::string MakeName(std::string_view make);

// Writes "Volkswagen" into the record's make field (Marque, MARQUE) when it
// holds exactly "VW"; other values are left untouched.
void ApplyMakeRule(IXMLCursor& record, const std::string& makeField);

}  // namespace karbex
