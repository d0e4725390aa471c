#include "services/equipment.h"

#include <gtest/gtest.h>

#include "data_document_fixture.h"
#include "platform/win1252.h"

namespace karbex {
namespace {

const char* const kDocument =
    "<document><DataVOS><DataVO><idVO>1</idVO></DataVO></DataVOS>"
    "<LiensEquipementsS EOF=\"0\" RecordName=\"LiensEquipements\">"
    "<LiensEquipements><AbbrEquip>ABS</AbbrEquip><LibelleEquipement>Anti-blocage</LibelleEquipement></LiensEquipements>"
    "<LiensEquipements><AbbrEquip>CLIM</AbbrEquip><LibelleEquipement>Climatisation</LibelleEquipement></LiensEquipements>"
    "<LiensEquipements><AbbrEquip>CLIM</AbbrEquip><LibelleEquipement>Clim bis</LibelleEquipement></LiensEquipements>"
    "<LiensEquipements><AbbrEquip>JANT'ALU</AbbrEquip><LibelleEquipement>Jantes alliage</LibelleEquipement></LiensEquipements>"
    "<LiensEquipements><AbbrEquip>SCHAUF</AbbrEquip><LibelleEquipement>Sièges chauffants</LibelleEquipement></LiensEquipements>"
    "</LiensEquipementsS></document>";

struct ExpandCase {
  std::string list;
  std::string labels;  // UTF-8 for readability
};

class ExpandEquipmentTest : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandEquipmentTest, JoinsTheLabels) {
  const XMLCursorPtr document = testing::DocumentOf(kDocument);
  const XMLCursorPtr record = document->Select("/document/DataVOS/DataVO");
  EXPECT_EQ(ExpandEquipment(*record, Utf8ToAnsi(GetParam().list)), Utf8ToAnsi(GetParam().labels));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ExpandEquipmentTest,
    ::testing::Values(ExpandCase{"", ""}, ExpandCase{";;", ""},
                      ExpandCase{";ABS;CLIM;", "Anti-blocage, Climatisation"},
                      // The label of the first matching row.
                      ExpandCase{";CLIM;", "Climatisation"},
                      // Looked up upper-cased, replaced in any letter case.
                      ExpandCase{";abs;Clim;", "Anti-blocage, Climatisation"},
                      // A missing code leaves an empty item.
                      ExpandCase{";ABS;XYZ;", "Anti-blocage, "}, ExpandCase{";XYZ;", ""},
                      // Without a leading ";" the first code stays as it is.
                      ExpandCase{"ABS;CLIM;", "ABS, Climatisation"},
                      // A code after the last ";" is never looked up.
                      ExpandCase{";ABS;CLIM", "Anti-blocage, CLIM"},
                      ExpandCase{";JANT'ALU;", "Jantes alliage"},
                      ExpandCase{";SCHAUF;ABS;", "Sièges chauffants, Anti-blocage"}));

TEST(ExpandEquipmentDocumentTest, WorksFromAnyRecordOfTheDocument) {
  const XMLCursorPtr document = testing::DocumentOf(kDocument);
  EXPECT_EQ(ExpandEquipment(*document, ";ABS;"), "Anti-blocage");
}

struct FlagCase {
  std::string list;
  std::string code;
  std::string flag;
};

class EquipmentFlagTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(EquipmentFlagTest, TestsTheCodeBetweenSemicolons) {
  EXPECT_EQ(EquipmentFlag(GetParam().list, GetParam().code, "O", "N"), GetParam().flag);
}

INSTANTIATE_TEST_SUITE_P(Flags, EquipmentFlagTest,
                         ::testing::Values(FlagCase{";Clim;ABS;", "Clim", "O"}, FlagCase{";Clim;ABS;", "ABS", "O"},
                                           FlagCase{";Clim;ABS;", "clim", "N"}, FlagCase{";ClimAuto;", "Clim", "N"},
                                           FlagCase{"Clim;", "Clim", "N"}, FlagCase{"", "Clim", ""}));

}  // namespace
}  // namespace karbex
