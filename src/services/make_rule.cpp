/*
 * MakeName maps a make text and ApplyMakeRule rewrites a record field in place; both compare bytes
 * exactly, so "vw" or " VW" stay unchanged.
 */
#include "services/make_rule.h"

namespace karbex {
namespace {

constexpr std::string_view kShortMake = "VW";
constexpr std::string_view kFullMake = "Volkswagen";

}  // namespace

std::string MakeName(std::string_view make) { return std::string(make == kShortMake ? kFullMake : make); }

void ApplyMakeRule(IXMLCursor& record, const std::string& makeField) {
  if (record.GetValue(makeField) == kShortMake) record.SetValue(makeField, std::string(kFullMake));
}

}  // namespace karbex
