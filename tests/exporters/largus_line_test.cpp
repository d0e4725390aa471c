#include "exporters/largus_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "platform/win1252.h"

namespace karbex {
namespace {

std::string Ansi(const char* utf8) { return Utf8ToAnsi(utf8); }

// Splits a line of quoted fields. A value never holds a double quote, so each
// field is a quote, anything else, and a quote.
std::vector<std::string> Fields(const std::string& line) {
  static const std::regex field("\"([^\"]*)\"(;|$)");
  std::vector<std::string> fields;
  std::size_t consumed = 0;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), field); it != std::sregex_iterator(); ++it) {
    EXPECT_EQ(static_cast<std::size_t>(it->position()), consumed) << "stray text in " << line;
    fields.push_back((*it)[1]);
    consumed = it->position() + it->length();
  }
  EXPECT_EQ(consumed, line.size()) << line;
  return fields;
}

LArgusVehicle SampleVehicle() {
  LArgusVehicle v;
  v.typeCarrosserie = "Citadine";
  v.advertReference = "LERX07-5003";
  v.idClient = "10452";
  v.marque = "Volkswagen";
  v.modele = "Golf";
  v.version = "Golf VII 2.0 TDI 150 Carat";
  v.energie = "Diesel";
  v.puissance = "8";
  v.immatriculation = "AB-123-CD";
  v.chassis = "WVWZZZ1KZAW000001";
  v.mec = "12/03/2018";
  v.kilometrage = "84500";
  v.couleur = Ansi("Gris Cassiopée");
  v.typeBoiteVitesse = "Automatique";
  v.nombreDePortes = "5 portes";
  v.garantie = "12 mois";
  v.interior = {";Clim;RadCD;", "Climatisation, Autoradio CD"};
  v.exterior = {";JantAll;", "Jantes alliage"};
  v.safety = {";ABS;ESP;", "ABS, ESP"};
  v.complement = {";FiltPart;", Ansi("Filtre à particules")};
  v.nomVendeur = Ansi("Hélène Dupré");
  v.codePostal = "59650";
  v.ville = Ansi("Villeneuve-d'Ascq");
  v.telephone = "0 800 37 90 12";
  v.email = "annonces.vda@dorvane-auto.example";
  v.prixDuBien = "18990";
  v.photoAddresses = {"http://photos.example/fotheq/1_01.jpg", "http://photos.example/fotheq/1_02.jpg"};
  return v;
}

TEST(AppendQuotedField, QuotesSeparatesAndBlanksOutDoubleQuotes) {
  std::string line;
  AppendQuotedField(line, "Quorvel");
  EXPECT_EQ(line, "\"Quorvel\"");
  AppendQuotedField(line, "");
  EXPECT_EQ(line, "\"Quorvel\";\"\"");
  AppendQuotedField(line, "Argent \"métal\"; 2\"");
  EXPECT_EQ(line, "\"Quorvel\";\"\";\"Argent  métal ; 2 \"");
}

TEST(LArgusLine, WritesTheWholeLineInColumnOrder) {
  const std::string expected = Ansi(
      "\"Quorvel\";\"Berline\";\"LERX07-5003\";\"10452\";\"Volkswagen\";\"Golf\";\"VII 2.0 TDI 150 Carat\";\"\";"
      "\"Diesel\";\"\";\"8\";\"AB-123-CD\";\"WVWZZZ1KZAW000001\";\"\";\"12/03/2018\";\"\";\"84500\";"
      "\"Gris Cassiopée\";\"1\";\"1\";\"5\";\"\";\"12\";\"\";"
      "\"Contactez Hélène Dupré au 0 800 37 90 12 - Equipements Intérieurs : Climatisation, Autoradio CD"
      " - Equipements Extérieurs : Jantes alliage - Equipements Sécurité : ABS, ESP\";\"\";"
      "\"Filtre à particules\";\"3,6\";\"B,M,P,Z,M1\";\"59650\";\"Villeneuve-d'Ascq\";\"France\";"
      "\"Hélène Dupré\";\"0 800 37 90 12\";\"\";\"annonces.vda@dorvane-auto.example\";\"18990\";"
      "\"\";\"\";\"\";\"\";\"\";\"\";"
      "\"http://photos.example/fotheq/1_01.jpg\";\"http://photos.example/fotheq/1_02.jpg\";"
      "\"\";\"\";\"\";\"\";\"\";\"\";\"\"");
  EXPECT_EQ(LArgusLine(SampleVehicle()), expected);
}

TEST(LArgusLine, AnEmptyRecordStillHas52FieldsWithTheFixedValues) {
  const std::vector<std::string> fields = Fields(LArgusLine(LArgusVehicle{}));
  ASSERT_EQ(fields.size(), 52u);
  for (std::size_t column = 1; column <= fields.size(); ++column) {
    std::string expected;
    if (column == 1) expected = "Quorvel";
    if (column == 19 || column == 20 || column == 21) expected = "0";
    if (column == 25) expected = "Contactez  au ";  // an empty seller is not "STANDARD"
    if (column == 32) expected = "France";
    EXPECT_EQ(fields[column - 1], expected) << "column " << column;
  }
}

struct ColumnCase {
  const char* name;
  std::function<void(LArgusVehicle&)> change;
  int column;
  const char* expected;  // UTF-8
};

class LArgusColumnTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(LArgusColumnTest, GivesTheColumnItsValue) {
  LArgusVehicle vehicle = SampleVehicle();
  GetParam().change(vehicle);
  const std::vector<std::string> fields = Fields(LArgusLine(vehicle));
  ASSERT_EQ(fields.size(), 52u);
  EXPECT_EQ(fields[GetParam().column - 1], Ansi(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Columns, LArgusColumnTest,
    ::testing::Values(ColumnCase{"UnknownBodyTypeUpperCased", [](auto& v) { v.typeCarrosserie = "suv"; }, 2, "SUV"},
                      ColumnCase{"VersionWithoutModel", [](auto& v) { v.version = "GOLF 1.4 TSI"; }, 7, "1.4 TSI"},
                      ColumnCase{"ModelLastStays", [](auto& v) { v.version = "1.4 TSI Golf"; }, 7, "1.4 TSI Golf"},
                      ColumnCase{"ManualGearbox", [](auto& v) { v.typeBoiteVitesse = "Manuelle"; }, 19, "0"},
                      ColumnCase{"NoClim", [](auto& v) { v.interior.codes = ";RadCD;"; }, 20, "0"},
                      ColumnCase{"DoorsNumberAndWord", [](auto& v) { v.nombreDePortes = "3 portes"; }, 21, "3"},
                      ColumnCase{"DoorsWithP", [](auto& v) { v.nombreDePortes = "4p"; }, 21, "4"},
                      ColumnCase{"DoorsEmpty", [](auto& v) { v.nombreDePortes = ""; }, 21, "0"},
                      ColumnCase{"DoorsNotANumber", [](auto& v) { v.nombreDePortes = "5P"; }, 21, "0"},
                      ColumnCase{"WarrantyNumber", [](auto& v) { v.garantie = "24"; }, 23, "24"},
                      ColumnCase{"WarrantyEmpty", [](auto& v) { v.garantie = ""; }, 23, ""},
                      ColumnCase{"WarrantyWord", [](auto& v) { v.garantie = "Constructeur"; }, 23, ""},
                      ColumnCase{"WarrantyZero", [](auto& v) { v.garantie = "0 mois"; }, 23, ""},
                      ColumnCase{"StandardSellerPrefix", [](auto& v) { v.nomVendeur = "standard"; }, 25,
                                 "Tél : 0 800 37 90 12 - Equipements Intérieurs : Climatisation, Autoradio CD"
                                 " - Equipements Extérieurs : Jantes alliage - Equipements Sécurité : ABS, ESP"},
                      ColumnCase{"StandardSellerColumnEmpty", [](auto& v) { v.nomVendeur = "Standard"; }, 33, ""},
                      ColumnCase{"SellerKept", [](auto& v) { v.nomVendeur = "STANDARDS"; }, 33, "STANDARDS"},
                      ColumnCase{"DescriptionSkipsListsWithoutLabels",
                                 [](auto& v) {
                                   v.interior = {};
                                   v.exterior = {";XYZ;", ""};
                                 },
                                 25, "Contactez Hélène Dupré au 0 800 37 90 12 - Equipements Sécurité : ABS, ESP"},
                      ColumnCase{"CodeTextSkipsListsWithoutLabels",
                                 [](auto& v) {
                                   v.interior = {";Clim;", ""};
                                   v.safety = {";ESP;", "ESP"};
                                 },
                                 29, "Z,M1"},
                      ColumnCase{"ComplementCodesCountWithoutLabels",
                                 [](auto& v) {
                                   v.interior = {};
                                   v.exterior = {};
                                   v.safety = {};
                                   v.complement = {";ABS;GPS;", ""};
                                 },
                                 28, "3"},
                      ColumnCase{"ComplementLabels",
                                 [](auto& v) {
                                   v.complement = {";X;", "Carnet d'entretien"};
                                 },
                                 27, "Carnet d'entretien"},
                      ColumnCase{"QuoteInValueBecomesBlank", [](auto& v) { v.couleur = Ansi("Argent \"métal\""); }, 18,
                                 "Argent  métal "},
                      ColumnCase{"SemicolonInValueKept", [](auto& v) { v.modele = "Golf;GTI"; }, 6, "Golf;GTI"},
                      ColumnCase{"NoPhotoLeavesColumn44Empty", [](auto& v) { v.photoAddresses.clear(); }, 44, ""}),
    [](const ::testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

TEST(LArgusLine, WritesTheFirstEightPhotosOfTen) {
  LArgusVehicle vehicle = SampleVehicle();
  vehicle.photoAddresses.clear();
  for (int n = 1; n <= 10; ++n) vehicle.photoAddresses.push_back("u/" + std::to_string(n) + ".jpg");
  const std::vector<std::string> fields = Fields(LArgusLine(vehicle));
  ASSERT_EQ(fields.size(), 52u);
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(fields[42 + n], "u/" + std::to_string(n) + ".jpg");
  EXPECT_EQ(fields[51], "");
}

TEST(LArgusLine, WithoutPhotosEndsWithNineEmptyFields) {
  LArgusVehicle vehicle = SampleVehicle();
  vehicle.photoAddresses.clear();
  std::string emptyFields;  // columns 38 to 52
  for (int column = 38; column <= 52; ++column) emptyFields += ";\"\"";
  EXPECT_TRUE(LArgusLine(vehicle).ends_with("\"18990\"" + emptyFields));
}

}  // namespace
}  // namespace karbex
