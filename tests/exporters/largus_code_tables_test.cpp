#include "exporters/largus_code_tables.h"

#include <gtest/gtest.h>

#include "platform/win1252.h"

namespace karbex {
namespace {

struct Case {
  const char* input;     // UTF-8
  const char* expected;  // UTF-8
};

std::string Ansi(const char* utf8) { return Utf8ToAnsi(utf8); }

class BodyTypeLabelTest : public ::testing::TestWithParam<Case> {};

TEST_P(BodyTypeLabelTest, GivesThePortalLabel) {
  EXPECT_EQ(BodyTypeLabel(Ansi(GetParam().input)), Ansi(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BodyTypeLabelTest,
    ::testing::Values(Case{"4X2", "Tous Terrains"}, Case{"4x4", "Tous Terrains"}, Case{"Berline", "Berline"},
                      Case{"BREAK", "Break - Monospace"}, Case{"cabriolet", "Cabriolet"}, Case{"citadine", "Berline"},
                      Case{"CiTaDiNe", "Berline"}, Case{"Coupé", "Coupé"}, Case{"coupé", "Coupé"},
                      Case{"Fourgon", "Utilitaires et véhicules de société"}, Case{"Monospace", "Break - Monospace"},
                      Case{"pick up", "Utilitaires et véhicules de société"},
                      Case{"SOCIéTé", "Utilitaires et véhicules de société"},
                      // Only a to z are upper-cased: a capital É matches no entry and
                      // stays as it is.
                      Case{"COUPÉ", "COUPÉ"}, Case{"Société", "Utilitaires et véhicules de société"},
                      Case{"SOCIÉTÉ", "SOCIÉTÉ"},
                      // Missing from the table: the value, upper-cased (a to z only).
                      Case{"suv", "SUV"}, Case{"crossover électrique", "CROSSOVER éLECTRIQUE"}, Case{"", ""},
                      Case{" Berline", " BERLINE"}, Case{"Pick-Up", "PICK-UP"}));

class GearboxCodeTest : public ::testing::TestWithParam<Case> {};

TEST_P(GearboxCodeTest, IsOneForAutomaticOnly) { EXPECT_EQ(GearboxCode(Ansi(GetParam().input)), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Table, GearboxCodeTest,
                         ::testing::Values(Case{"Automatique", "1"}, Case{"automatique", "1"}, Case{"AUTOMATIQUE", "1"},
                                           Case{"Automatique séquentielle", "0"}, Case{"Manuelle", "0"}, Case{"", "0"},
                                           Case{" automatique", "0"}));

class AirConditioningCodeTest : public ::testing::TestWithParam<Case> {};

TEST_P(AirConditioningCodeTest, IsOneWhenTheInteriorListMentionsClim) {
  EXPECT_EQ(AirConditioningCode(Ansi(GetParam().input)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, AirConditioningCodeTest,
                         ::testing::Values(Case{";Clim;ABS;", "1"}, Case{";climauto;", "1"}, Case{";CLIM;", "1"},
                                           Case{";RadCD;GPS;", "0"}, Case{"", "0"}, Case{";Cli;m;", "0"}));

class SafetyCodesTest : public ::testing::TestWithParam<Case> {};

TEST_P(SafetyCodesTest, ListsTheContainedCodesInTableOrder) {
  EXPECT_EQ(SafetyCodes(Ansi(GetParam().input)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SafetyCodesTest,
                         ::testing::Values(Case{"", ""}, Case{";Clim;GPS;", ""}, Case{";ABS;", "3"},
                                           Case{";ESP;ABS;AirbagLat;AirbagPass;AirbagCond;", "1,2,3,4,6"},
                                           Case{";airbagcond;esp;", "1,6"},
                                           // Substring tests on the joined lists: "ABS" inside a longer code.
                                           Case{";ClimABSolue;", "3"}, Case{";Clim;, ;ABS;", "3"},
                                           Case{";DESPOT;", "6"}));

class EquipmentLettersTest : public ::testing::TestWithParam<Case> {};

TEST_P(EquipmentLettersTest, ListsTheContainedLettersInTableOrder) {
  EXPECT_EQ(EquipmentLetters(Ansi(GetParam().input)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EquipmentLettersTest,
    ::testing::Values(Case{"", ""}, Case{";ABS;ESP;", ""}, Case{";RadCass;", "A,M"}, Case{";RadCD;", "B,M"},
                      Case{";RadMP3;", "M"}, Case{";RadCass;RadCD;RadMP3;", "A,B,M"}, Case{";ToitOuvr;", "C"},
                      Case{";PMat;", "D"}, Case{";Alarm;", "E"}, Case{";PNeige;", "F"}, Case{";AntiDem;", "G"},
                      Case{";PorBag;", "H"}, Case{";AntiPat;", "I"}, Case{";PotCat;", "J"}, Case{";AttRem;", "K"},
                      Case{";RegVit;", "L"}, Case{";RetrElec;", "O"}, Case{";Clim;", "P"}, Case{";climauto;", "P"},
                      Case{";DirAss;", "Q"}, Case{";SCuir;", "R"}, Case{";S1/3;", "S"}, Case{";EquHandi;", "T"},
                      Case{";SChauf;", "U"}, Case{";VerCent;", "V"}, Case{";SElect;", "W"}, Case{";AntiBrou;", "X"},
                      Case{";GPS;", "Y"}, Case{";JantAll;", "Z"}, Case{";VitreElect;", "H1"}, Case{";ToitPano;", "J1"},
                      Case{";BluToo;", "K1"}, Case{";RPS;", "L1"}, Case{";FiltPart;", "M1"},
                      // Table order, whatever the order of the codes.
                      Case{";FiltPart;GPS;Clim;RadCD;", "B,M,P,Y,M1"},
                      // Letter case of the codes does not matter (a to z).
                      Case{";jantall;gps;", "Y,Z"},
                      // Two codes run together are both found.
                      Case{";SElectVitreElect;", "W,H1"}));

}  // namespace
}  // namespace karbex
