#include "services/site_contact_override.h"

#include <gtest/gtest.h>

#include "data_document_fixture.h"

namespace karbex {
namespace {

std::string Row(const std::string& idSite, const std::string& site, const std::string& telephone,
                const std::string& srTel, const std::string& mail, const std::string& srMail) {
  return "<InfosSR><idSite>" + idSite + "</idSite><Site>" + site + "</Site><Telephone>" + telephone +
         "</Telephone><SRTel>" + srTel + "</SRTel><Mail>" + mail + "</Mail><SRMail>" + srMail +
         "</SRMail></InfosSR>";
}

XMLCursorPtr Document(const std::string& vehicle, const std::string& rows) {
  return testing::DocumentOf("<document><DataVOS><DataVO>" + vehicle + "</DataVO></DataVOS><InfosSRS EOF=\"0\">" +
                             rows + "</InfosSRS></document>");
}

const std::string kLilleVehicle =
    "<id_Track>lille</id_Track><telephone>0320</telephone><email>lille@dorvane.example</email>";

struct OverrideCase {
  std::string name;
  std::string vehicle;
  std::string rows;
  std::string telephone;
  std::string email;
};

class SiteContactOverrideTest : public ::testing::TestWithParam<OverrideCase> {};

TEST_P(SiteContactOverrideTest, WritesTheSitesContact) {
  const OverrideCase& c = GetParam();
  const XMLCursorPtr document = Document(c.vehicle, c.rows);
  const XMLCursorPtr record = document->Select("/document/DataVOS/DataVO");
  ApplySiteContactOverride(*record, kSiteContactBySiteId);
  EXPECT_EQ(record->GetValue("telephone"), c.telephone);
  EXPECT_EQ(record->GetValue("email"), c.email);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SiteContactOverrideTest,
    ::testing::Values(
        OverrideCase{"BothReplaced", kLilleVehicle,
                     Row("LILLE", "", "0320", "0399", "lille@dorvane.example", "vo@dorvane.example"), "0399",
                     "vo@dorvane.example"},
        OverrideCase{"LastRowWins", kLilleVehicle,
                     Row("LILLE", "", "0320", "0311", "x", "") + Row("LILLE", "", "0320", "0322", "x", ""), "0322",
                     "lille@dorvane.example"},
        // Every row is compared with the values the record held first.
        OverrideCase{"ComparedWithTheHeldValues", kLilleVehicle,
                     Row("LILLE", "", "0320", "0311", "x", "") + Row("LILLE", "", "0311", "0999", "x", ""), "0311",
                     "lille@dorvane.example"},
        OverrideCase{"EmptySRTelEmptiesTheField", kLilleVehicle, Row("LILLE", "", "0320", "", "x", ""), "",
                     "lille@dorvane.example"},
        OverrideCase{"MailAlone", kLilleVehicle,
                     Row("LILLE", "", "0000", "0311", "lille@dorvane.example", "vo@dorvane.example"), "0320",
                     "vo@dorvane.example"},
        OverrideCase{"ComparisonIsExact", kLilleVehicle,
                     Row("LILLE", "", "0320 ", "0311", "LILLE@dorvane.example", "vo@dorvane.example"), "0320",
                     "lille@dorvane.example"},
        OverrideCase{"OtherSitesIgnored", kLilleVehicle, Row("ROUBAIX", "LILLE", "0320", "0311", "x", ""), "0320",
                     "lille@dorvane.example"},
        OverrideCase{"NoRows", kLilleVehicle, "", "0320", "lille@dorvane.example"},
        // A key with an apostrophe selects its own rows and nothing else.
        OverrideCase{"ApostropheInKey",
                     "<id_Track>Villeneuve-d'Ascq</id_Track><telephone>0320</telephone><email>v@x</email>",
                     Row("VILLENEUVE-D'ASCQ", "", "0320", "0311", "v@x", "w@x") + Row("LILLE", "", "0320", "0", "", ""),
                     "0311", "w@x"},
        OverrideCase{"EmptyKeyMatchesEmptyRowsOnly", "<telephone>0320</telephone><email>v@x</email>",
                     Row("", "", "0320", "0311", "v@x", "w@x") + Row("LILLE", "", "0320", "0", "", ""), "0311",
                     "w@x"}),
    [](const ::testing::TestParamInfo<OverrideCase>& info) { return info.param.name; });

TEST(SiteContactOverrideVariantTest, SitAutoProWritesTheDisplayedFields) {
  const XMLCursorPtr document = Document(
      "<id_Track>LILLE</id_Track><TELEPHONE_A_AFFICHER>0320</TELEPHONE_A_AFFICHER><telephone>0320</telephone>"
      "<EMAIL_A_AFFICHER>a@x</EMAIL_A_AFFICHER>",
      Row("LILLE", "", "0320", "0311", "a@x", "b@x"));
  const XMLCursorPtr record = document->Select("/document/DataVOS/DataVO");
  ApplySiteContactOverride(*record, kSiteContactDisplayed);
  EXPECT_EQ(record->GetValue("TELEPHONE_A_AFFICHER"), "0311");
  EXPECT_EQ(record->GetValue("EMAIL_A_AFFICHER"), "b@x");
  EXPECT_EQ(record->GetValue("telephone"), "0320");
}

TEST(SiteContactOverrideVariantTest, TopAnnoncesExaminesTheFirstRowOfItsTownOnly) {
  const XMLCursorPtr document =
      Document("<InfoVille>Lille</InfoVille><tel_agence>0320</tel_agence><email>a@x</email>",
               Row("X", "LILLE", "0000", "0311", "a@x", "b@x") + Row("X", "LILLE", "0320", "0322", "a@x", "c@x"));
  const XMLCursorPtr record = document->Select("/document/DataVOS/DataVO");
  ApplySiteContactOverride(*record, kSiteContactByTown);
  EXPECT_EQ(record->GetValue("tel_agence"), "0320");
  EXPECT_EQ(record->GetValue("email"), "b@x");
}

TEST(SiteContactOverrideVariantTest, WorkingCopyIsComparedAfterEachReplacement) {
  const XMLCursorPtr document =
      Document(kLilleVehicle, Row("LILLE", "", "0320", "0311", "x", "") +
                                  Row("LILLE", "", "0311", "0999", "lille@dorvane.example", "vo@dorvane.example"));
  const XMLCursorPtr record = document->Select("/document/DataVOS/DataVO");
  std::string telephone = "0320";
  EXPECT_TRUE(ApplySiteContactOverride(*record, telephone));
  EXPECT_EQ(telephone, "0999");
  EXPECT_EQ(record->GetValue("telephone"), "0320");
  EXPECT_EQ(record->GetValue("email"), "vo@dorvane.example");

  std::string unknown = "0600";
  EXPECT_FALSE(ApplySiteContactOverride(*record, unknown));
  EXPECT_EQ(unknown, "0600");
}

}  // namespace
}  // namespace karbex
