#include "exporters/largus_vehicle.h"

#include <gtest/gtest.h>

#include "platform/win1252.h"

namespace karbex {
namespace {

using namespace std::chrono_literals;

// Wednesday 14 February 2024: week 07.
const TimePoint kNow = std::chrono::sys_days{std::chrono::year{2024} / 2 / 14} + 10h;

std::string Photos(const std::string& idVO, int count) {
  std::string rows;
  for (int n = 1; n <= count; ++n)
    rows += "<LiensImages><idVO>" + idVO + "</idVO><NomImage>p" + std::to_string(n) + "</NomImage></LiensImages>";
  return rows;
}

class LArgusVehicleTest : public ::testing::Test {
 protected:
  XMLCursorPtr Load(const std::string& vehicles, const std::string& photos) {
    document = CreateXMLCursor();
    document->LoadXML("<document><DataVOS>" + vehicles +
                      "</DataVOS><InfosSRS a=\"1\"><InfosSR><idSite>VILLENEUVE D'ASCQ</idSite>"
                      "<Telephone>03 28</Telephone><SRTel>0 800</SRTel><Mail>m@x</Mail><SRMail>s@x</SRMail>"
                      "</InfosSR></InfosSRS><LiensImagesS>" +
                      photos +
                      "</LiensImagesS><LiensEquipementsS><LiensEquipements><AbbrEquip>CLIM</AbbrEquip>"
                      "<LibelleEquipement>Climatisation</LibelleEquipement></LiensEquipements>"
                      "</LiensEquipementsS></document>");
    return document->Select("/document/DataVOS/DataVO");
  }

  LArgusVehicleTest() { state.URLImages = "http://photos.example/fotheq"; }

  RunState state;
  XMLCursorPtr document;
};

TEST_F(LArgusVehicleTest, PreparesTheRecordInTheDocument) {
  const XMLCursorPtr record = Load(
      "<DataVO><idVO>1</idVO><Marque>VW</Marque><id_Track>Villeneuve d'Ascq</id_Track>"
      "<telephone>03 28</telephone><email>m@x</email></DataVO>",
      "");
  PrepareLArgusRecord(*record);
  EXPECT_EQ(record->GetValue("Marque"), "Volkswagen");
  EXPECT_EQ(record->GetValue("telephone"), "0 800");
  EXPECT_EQ(record->GetValue("email"), "s@x");
}

TEST_F(LArgusVehicleTest, ReadsTheLineValues) {
  const XMLCursorPtr record = Load(
      "<DataVO><idVO>7</idVO><idNVO>1234</idNVO><RefSite>LILLE</RefSite><RefExpo>ROUBAIX</RefExpo>"
      "<id-Client>10452</id-Client><Couleur>Gris Cassiopée</Couleur><EqutInterieur>;Clim;</EqutInterieur>"
      "<InfoComplement>;XYZ;</InfoComplement></DataVO>",
      Photos("7", 10));
  const LArgusVehicle vehicle = ReadLArgusVehicle(*record, state, kNow);
  EXPECT_EQ(vehicle.advertReference, "LERX07-1234");
  EXPECT_EQ(vehicle.idClient, "10452");
  EXPECT_EQ(vehicle.couleur, Utf8ToAnsi("Gris Cassiopée"));
  EXPECT_EQ(vehicle.interior.codes, ";Clim;");
  EXPECT_EQ(vehicle.interior.labels, "Climatisation");
  EXPECT_EQ(vehicle.complement.codes, ";XYZ;");
  EXPECT_EQ(vehicle.complement.labels, "");
  ASSERT_EQ(vehicle.photoAddresses.size(), 8u);
  EXPECT_EQ(vehicle.photoAddresses.front(), "http://photos.example/fotheq/p1.jpg");
  EXPECT_EQ(vehicle.photoAddresses.back(), "http://photos.example/fotheq/p8.jpg");
}

// An idVO that is no number finds exactly the photo rows holding the same
// text, instead of stopping the export or matching every row.
TEST_F(LArgusVehicleTest, NonNumericIdFindsItsOwnPhotosOnly) {
  const XMLCursorPtr records =
      Load("<DataVO><idVO>A'1</idVO></DataVO><DataVO><idVO>1 or 1=1</idVO></DataVO><DataVO><idVO></idVO></DataVO>",
           Photos("A'1", 2) + Photos("9", 3));
  EXPECT_EQ(ReadLArgusVehicle(*records, state, kNow).photoAddresses.size(), 2u);
  records->Next();
  EXPECT_TRUE(ReadLArgusVehicle(*records, state, kNow).photoAddresses.empty());
  records->Next();
  EXPECT_TRUE(ReadLArgusVehicle(*records, state, kNow).photoAddresses.empty());
}

}  // namespace
}  // namespace karbex
