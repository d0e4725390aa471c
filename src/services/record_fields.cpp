/*
 * Both functions only convert between the cursor's UTF-8 and Windows-1252 around GetValue and
 * SetValue.
 */
#include "services/record_fields.h"

#include "platform/win1252.h"

namespace karbex {

std::string FieldText(const IXMLCursor& record, const std::string& field) {
  return Utf8ToAnsi(record.GetValue(field));
}

void SetFieldText(IXMLCursor& record, const std::string& field, std::string_view text) {
  record.SetValue(field, AnsiToUtf8(text));
}

}  // namespace karbex
