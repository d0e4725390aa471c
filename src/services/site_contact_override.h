#pragma once
// A site may publish other contact details than those stored with the vehicle:
// the InfosSR rows of the data document map a telephone or e-mail of the site
// to the one to show.
#include <string>

#include "xmlcursor/xml_cursor.h"

namespace karbex {

// Where each portal document keeps the values the override works with.
struct SiteContactFields {
  const char* siteKeyField;    // record field holding the site key (upper-cased)
  const char* rowSiteField;    // InfosSR field matched against the key
  const char* telephoneField;  // record field of the telephone shown
  const char* emailField;      // record field of the e-mail shown
  bool firstRowOnly;           // only the first row of the site is examined
};

// ParuVendu, AutoReflex, AnnoncesJaunes, AxeCibles, LArgus.
inline constexpr SiteContactFields kSiteContactBySiteId{"id_Track", "idSite", "telephone", "email", false};
// SitAutoPro, LeBonCoin.
inline constexpr SiteContactFields kSiteContactDisplayed{"id_Track", "idSite", "TELEPHONE_A_AFFICHER",
                                                         "EMAIL_A_AFFICHER", false};
// TopAnnonces: the town is the key.
inline constexpr SiteContactFields kSiteContactByTown{"InfoVille", "Site", "tel_agence", "email", true};

// Walks the rows of the record's site in document order: a row whose
// Telephone equals the telephone the record held before the walk writes its
// SRTel into the telephone field; independently, a row whose Mail equals the
// e-mail held before writes its SRMail into the e-mail field. Comparisons are
// exact, so when several rows match the last one wins, and an empty SRTel or
// SRMail empties the field. The site key is bound as a variable: any key, an
// apostrophe included, selects only its own rows.
void ApplySiteContactOverride(IXMLCursor& record, const SiteContactFields& fields);

// The Rad1 and InfoPress variant, on the exporter's working copy of the
// telephone (Windows-1252): a row whose Telephone equals the copy replaces the
// copy by its SRTel, and later rows are compared with the new copy; the
// e-mail is handled as above. Returns whether the telephone was replaced.
bool ApplySiteContactOverride(IXMLCursor& record, std::string& telephone);

}  // namespace karbex
