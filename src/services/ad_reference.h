#pragma once
// The advert reference: a week-stamped prefix built from the dealer site and
// the showroom, "-", and the record's advert number (LILLE, ROUBAIX, week 7 and
// advert 1234 give LERX07-1234).
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "xmlcursor/xml_cursor.h"

namespace karbex {

// The prefix for a given week: first and last character of `refSite`, then
// those of `refExpo` unless it is empty or equal to `refSite`, then the week on
// two digits. An empty `refSite` contributes nothing; a one-character value
// contributes its character twice. Windows-1252 texts.
std::string AdReferencePrefix(std::string_view refSite, std::string_view refExpo, int week);

// The prefix for the week of `now` (local time).
std::string BuildAdReference(std::string_view refSite, std::string_view refExpo, TimePoint now);

// BuildAdReference of the record's RefSite and RefExpo, "-", and the value of
// the record's advert number field (idNVO, REFERENCE or refAnnonce).
std::string RecordAdReference(const IXMLCursor& record, const std::string& advertNumberField, TimePoint now);

}  // namespace karbex
