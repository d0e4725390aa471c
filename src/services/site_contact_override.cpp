/*
 * Both overloads select the record's InfosSR rows through SelectSiteRows, which upper-cases the
 * key and binds it, and walk them with ForEachSiteRow. Each row may overwrite the telephone and
 * the e-mail. The e-mail is read once before the walk, so every row is compared with the record's
 * original e-mail.
 */
#include "services/site_contact_override.h"

#include "platform/text.h"
#include "platform/win1252.h"

namespace karbex {
namespace {

XMLCursorPtr SelectSiteRows(IXMLCursor& record, const SiteContactFields& fields) {
  // Only the key is upper-cased; the row field is compared as stored, so a row whose site value is
  // not upper-case does not match.
  const std::string key = UpperAscii(record.GetValue(fields.siteKeyField));
  return record.Select("/document/InfosSRS/InfosSR[" + std::string(fields.rowSiteField) + "=$site]",
                       {{"site", key}});
}

// Calls `apply` on each row the override examines.
template <typename Apply>
void ForEachSiteRow(IXMLCursor& record, const SiteContactFields& fields, Apply apply) {
  const XMLCursorPtr rows = SelectSiteRows(record, fields);
  for (; !rows->Eof(); rows->Next()) {
    apply(*rows);
    // With firstRowOnly the loop breaks after the first apply, so one row is examined even when it
    // changes nothing.
    if (fields.firstRowOnly) break;
  }
}

void OverrideEmail(IXMLCursor& record, const IXMLCursor& row, const char* emailField, const std::string& heldEmail) {
  // Comparing with the e-mail held before the walk means one row's SRMail cannot make a later row
  // match.
  if (row.GetValue("Mail") == heldEmail) record.SetValue(emailField, row.GetValue("SRMail"));
}

}  // namespace

void ApplySiteContactOverride(IXMLCursor& record, const SiteContactFields& fields) {
  const std::string heldTelephone = record.GetValue(fields.telephoneField);
  const std::string heldEmail = record.GetValue(fields.emailField);
  ForEachSiteRow(record, fields, [&](const IXMLCursor& row) {
    if (row.GetValue("Telephone") == heldTelephone) record.SetValue(fields.telephoneField, row.GetValue("SRTel"));
    OverrideEmail(record, row, fields.emailField, heldEmail);
  });
}

bool ApplySiteContactOverride(IXMLCursor& record, std::string& telephone) {
  const std::string heldEmail = record.GetValue(kSiteContactBySiteId.emailField);
  bool replaced = false;
  ForEachSiteRow(record, kSiteContactBySiteId, [&](const IXMLCursor& row) {
    // The working copy may already have been replaced by an earlier row, so rows mapping A to B
    // and B to C turn A into C.
    if (Utf8ToAnsi(row.GetValue("Telephone")) == telephone) {
      telephone = Utf8ToAnsi(row.GetValue("SRTel"));
      replaced = true;
    }
    OverrideEmail(record, row, kSiteContactBySiteId.emailField, heldEmail);
  });
  // True when any row matched, even if its SRTel equals the old telephone.
  return replaced;
}

}  // namespace karbex
