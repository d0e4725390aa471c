#include "services/photo_lookup.h"

#include <gtest/gtest.h>

#include <vector>

#include "data_document_fixture.h"
#include "platform/win1252.h"

namespace karbex {
namespace {

const char* const kDocument =
    "<document><DataVOS>"
    "<DataVO><idVO>12</idVO><Nom>douze</Nom></DataVO>"
    "<DataVO><idVO>13</idVO><Nom>treize</Nom></DataVO>"
    "<DataVO><idVO>A'7</idVO><Nom>texte</Nom></DataVO>"
    "</DataVOS><LiensImagesS>"
    "<LiensImages><idVO>12</idVO><NomImage>12_a</NomImage></LiensImages>"
    "<LiensImages><idVO>13</idVO><NomImage>13_a</NomImage></LiensImages>"
    "<LiensImages><idVO>12</idVO><NomImage>12_b</NomImage></LiensImages>"
    "<LiensImages><idVO>012</idVO><NomImage>12_c</NomImage></LiensImages>"
    "<LiensImages><idVO>1 or 1=1</idVO><NomImage>attaque</NomImage></LiensImages>"
    "<LiensImages><idVO></idVO><NomImage>vide</NomImage></LiensImages>"
    "<LiensImages><idVO>A'7</idVO><NomImage>apostrophe</NomImage></LiensImages>"
    "</LiensImagesS></document>";

std::vector<std::string> Values(const XMLCursorPtr& records, const std::string& field) {
  std::vector<std::string> values;
  for (; !records->Eof(); records->Next()) values.push_back(records->GetValue(field));
  return values;
}

XMLCursorPtr PhotoRow(const XMLCursorPtr& document, const std::string& name) {
  return document->Select("/document/LiensImagesS/LiensImages[NomImage='" + name + "']");
}

class PhotoLookupTest : public ::testing::Test {
 protected:
  XMLCursorPtr document_ = testing::DocumentOf(kDocument);
};

TEST_F(PhotoLookupTest, SelectsThePhotosOfAVehicleAsANumber) {
  const XMLCursorPtr vehicle = document_->Select("/document/DataVOS/DataVO");
  EXPECT_EQ(Values(SelectPhotosOfVehicle(*vehicle), "NomImage"), (std::vector<std::string>{"12_a", "12_b", "12_c"}));
}

struct VehicleOfPhotoCase {
  std::string photo;
  std::vector<std::string> vehicles;
};

class VehicleOfPhotoTest : public PhotoLookupTest, public ::testing::WithParamInterface<VehicleOfPhotoCase> {};

TEST_P(VehicleOfPhotoTest, FindsOnlyTheVehicleTheRowNames) {
  const XMLCursorPtr row = PhotoRow(document_, GetParam().photo);
  EXPECT_EQ(Values(SelectVehicleOfPhoto(*row), "Nom"), GetParam().vehicles);
}

INSTANTIATE_TEST_SUITE_P(Rows, VehicleOfPhotoTest,
                         ::testing::Values(VehicleOfPhotoCase{"12_b", {"douze"}}, VehicleOfPhotoCase{"12_c", {"douze"}},
                                           VehicleOfPhotoCase{"13_a", {"treize"}},
                                           VehicleOfPhotoCase{"attaque", {}}, VehicleOfPhotoCase{"vide", {}},
                                           VehicleOfPhotoCase{"apostrophe", {"texte"}}));

TEST_F(PhotoLookupTest, PhotoUrlJoinsTheBaseNameAndExtension) {
  RunState state;
  state.URLImages = "http://photos.dorvane.example/fotheq";
  const XMLCursorPtr document = testing::DocumentOf(
      "<document><LiensImagesS><LiensImages><NomImage>Peugeot_été</NomImage></LiensImages></LiensImagesS></document>");
  const XMLCursorPtr row = document->Select("/document/LiensImagesS/LiensImages");
  EXPECT_EQ(PhotoUrl(state, *row), Utf8ToAnsi("http://photos.dorvane.example/fotheq/Peugeot_été.jpg"));
}

TEST_F(PhotoLookupTest, StoresInTheFirstEmptySlot) {
  const XMLCursorPtr document = testing::DocumentOf(
      "<document><DataVOS><DataVO><NomPhoto1>a</NomPhoto1><NomPhoto2/><NomPhoto3>c</NomPhoto3></DataVO></DataVOS>"
      "</document>");
  const XMLCursorPtr vehicle = document->Select("/document/DataVOS/DataVO");
  EXPECT_EQ(StoreInFirstEmptySlot(*vehicle, "NomPhoto", 4, "b"), 2);
  EXPECT_EQ(StoreInFirstEmptySlot(*vehicle, "NomPhoto", 4, "d"), 4);
  EXPECT_EQ(StoreInFirstEmptySlot(*vehicle, "NomPhoto", 4, "e"), 0);
  EXPECT_EQ(StoreInFirstEmptySlot(*vehicle, "NomPhoto", kUnboundedSlots, Utf8ToAnsi("é")), 5);
  EXPECT_EQ(vehicle->XML(),
            "<DataVO><NomPhoto1>a</NomPhoto1><NomPhoto2>b</NomPhoto2><NomPhoto3>c</NomPhoto3>"
            "<NomPhoto4>d</NomPhoto4><NomPhoto5>é</NomPhoto5></DataVO>");
}

}  // namespace
}  // namespace karbex
