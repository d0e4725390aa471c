#include "services/make_rule.h"

#include <gtest/gtest.h>

#include "data_document_fixture.h"

namespace karbex {
namespace {

struct MakeCase {
  std::string make;
  std::string published;
};

class MakeRuleTest : public ::testing::TestWithParam<MakeCase> {};

TEST_P(MakeRuleTest, PublishesVWAsVolkswagen) {
  EXPECT_EQ(MakeName(GetParam().make), GetParam().published);
  const XMLCursorPtr document =
      testing::DocumentOf("<document><DataVOS><DataVO><Marque>" + GetParam().make + "</Marque></DataVO></DataVOS></document>");
  const XMLCursorPtr record = document->Select("/document/DataVOS/DataVO");
  ApplyMakeRule(*record, "Marque");
  EXPECT_EQ(record->GetValue("Marque"), GetParam().published);
}

INSTANTIATE_TEST_SUITE_P(Makes, MakeRuleTest,
                         ::testing::Values(MakeCase{"VW", "Volkswagen"}, MakeCase{"vw", "vw"}, MakeCase{"VW ", "VW "},
                                           MakeCase{"VW GOLF", "VW GOLF"}, MakeCase{"RENAULT", "RENAULT"},
                                           MakeCase{"", ""}));

TEST(MakeRuleRecordTest, LeavesARecordWithoutTheFieldAsItIs) {
  const XMLCursorPtr document = testing::DocumentOf("<document><DataVOS><DataVO/></DataVOS></document>");
  const XMLCursorPtr record = document->Select("/document/DataVOS/DataVO");
  ApplyMakeRule(*record, "MARQUE");
  EXPECT_EQ(record->XML(), "<DataVO/>");
}

}  // namespace
}  // namespace karbex
