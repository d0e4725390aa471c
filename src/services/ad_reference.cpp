/*
 * Builds the advert reference from the record's RefSite and RefExpo, the week of the run time, and
 * the advert number field.
 */
#include "services/ad_reference.h"

#include "services/record_fields.h"
#include "services/week_number.h"

namespace karbex {
namespace {

std::string FirstAndLast(std::string_view text) {
  if (text.empty()) return {};
  return {text.front(), text.back()};
}

std::string TwoDigits(int number) {
  const std::string digits = std::to_string(number);  // integers: no locale involved
  // Week 7 becomes 07; a number of two or more digits stays as it is.
  return digits.size() == 1 ? "0" + digits : digits;
}

}  // namespace

std::string AdReferencePrefix(std::string_view refSite, std::string_view refExpo, int week) {
  // A showroom equal to the site is dropped, so LILLE, LILLE and week 7 give LE07 rather than
  // LELE07.
  const std::string_view showroom = refExpo == refSite ? std::string_view() : refExpo;
  return FirstAndLast(refSite) + FirstAndLast(showroom) + TwoDigits(week);
}

std::string BuildAdReference(std::string_view refSite, std::string_view refExpo, TimePoint now) {
  return AdReferencePrefix(refSite, refExpo, WeekNumber(now));
}

std::string RecordAdReference(const IXMLCursor& record, const std::string& advertNumberField, TimePoint now) {
  return BuildAdReference(FieldText(record, "RefSite"), FieldText(record, "RefExpo"), now) + "-" +
         FieldText(record, advertNumberField);
}

}  // namespace karbex
