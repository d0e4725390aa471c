#pragma once
// Field values of a data document record in the exporters' code page: the
// cursor speaks UTF-8, the exporters Windows-1252.
#include <string>
#include <string_view>

#include "xmlcursor/xml_cursor.h"

namespace karbex {

// The field's text ("" when the record lacks it), in Windows-1252.
std::string FieldText(const IXMLCursor& record, const std::string& field);

// Sets the field's text from Windows-1252, creating the field when missing.
void SetFieldText(IXMLCursor& record, const std::string& field, std::string_view text);

}  // namespace karbex
