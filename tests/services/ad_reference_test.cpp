#include "services/ad_reference.h"

#include <gtest/gtest.h>

#include "data_document_fixture.h"

namespace karbex {
namespace {

struct PrefixCase {
  std::string refSite;
  std::string refExpo;
  int week;
  std::string prefix;
};

class AdReferencePrefixTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(AdReferencePrefixTest, TakesFirstAndLastCharactersAndTheWeek) {
  const PrefixCase& c = GetParam();
  EXPECT_EQ(AdReferencePrefix(c.refSite, c.refExpo, c.week), c.prefix);
}

INSTANTIATE_TEST_SUITE_P(Examples, AdReferencePrefixTest,
                         ::testing::Values(PrefixCase{"LILLE", "ROUBAIX", 7, "LERX07"},
                                           PrefixCase{"LILLE", "LILLE", 7, "LE07"},
                                           PrefixCase{"", "ROUBAIX", 12, "RX12"},
                                           PrefixCase{"LILLE", "", 45, "LE45"},
                                           PrefixCase{"L", "R", 3, "LLRR03"},
                                           PrefixCase{"", "", 1, "01"},
                                           PrefixCase{"LILLE", "lille", 53, "LEle53"},
                                           PrefixCase{"\xC9VREUX", "ARRAS", 10, "\xC9XAS10"}));

TEST(RecordAdReferenceTest, JoinsThePrefixAndTheAdvertNumber) {
  const XMLCursorPtr document = testing::DocumentOf(
      "<document><DataVOS><DataVO><RefSite>LILLE</RefSite><RefExpo>ROUBAIX</RefExpo><idNVO>1234</idNVO>"
      "<refAnnonce>A-9</refAnnonce></DataVO></DataVOS></document>");
  const XMLCursorPtr record = document->Select("/document/DataVOS/DataVO");
  // Wednesday 11 February 2009 at noon UTC lies in week 6 in every time zone.
  const TimePoint now = std::chrono::sys_days{std::chrono::year{2009} / 2 / 11} + std::chrono::hours{12};
  EXPECT_EQ(RecordAdReference(*record, "idNVO", now), "LERX06-1234");
  EXPECT_EQ(RecordAdReference(*record, "refAnnonce", now), "LERX06-A-9");
  EXPECT_EQ(RecordAdReference(*record, "REFERENCE", now), "LERX06-");
}

}  // namespace
}  // namespace karbex
