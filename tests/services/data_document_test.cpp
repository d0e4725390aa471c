#include "services/data_document.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "test_support.h"

namespace karbex {
namespace {

struct PathCase {
  std::string option;
  std::string path;
};

class DataDocumentPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(DataDocumentPathTest, IsTheFixedPathOfTheOption) {
  EXPECT_EQ(DataDocumentPath(GetParam().option), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Options, DataDocumentPathTest,
    ::testing::Values(PathCase{"PARUVENDU", "c:\\projects\\dorvane\\data\\karbex\\ExpDatasPARUVENDU.xml"},
                      PathCase{"AUTOREFLEX", "c:\\projects\\dorvane\\data\\karbex\\ExpDatasAUTOREFLEX.xml"},
                      PathCase{"AUTOSCOUT24", "c:\\projects\\dorvane\\data\\Karbex\\ExpDatasAutoScout24.xml"},
                      PathCase{"VPN", "c:\\projects\\dorvane\\data\\Karbex\\ExpDatasVPN.xml"},
                      PathCase{"NEOWEBCAR", "c:\\projects\\dorvane\\data\\Karbex\\ExpDatasNeoWebCar.xml"},
                      PathCase{"SITAUTOPRO", "c:\\projects\\dorvane\\data\\Karbex\\ExpDatasSITAUTOPRO.xml"},
                      PathCase{"LEBONCOIN", "c:\\projects\\dorvane\\data\\Karbex\\ExpDatasLEBONCOIN.xml"},
                      PathCase{"TOPANNONCES", "c:\\projects\\dorvane\\data\\Karbex\\ExpDatasTopAnnonces.xml"},
                      PathCase{"RAD1", "c:\\projects\\dorvane\\data\\Karbex\\ExpDatasInfoPress.xml"},
                      PathCase{"INFOPRESS", "c:\\projects\\dorvane\\data\\Karbex\\ExpDatasInfoPress.xml"},
                      PathCase{"ANNONCESJAUNES", "c:\\projects\\dorvane\\data\\Karbex\\ExpDatasAnnoncesJaunes.xml"},
                      PathCase{"AXECIBLES", "c:\\projects\\dorvane\\data\\Karbex\\ExpDatasAxeCibles.xml"},
                      PathCase{"LARGUS", "c:\\projects\\dorvane\\data\\karbex\\ExpDatasLArgus.xml"}));

TEST(DataDocumentPathErrorTest, AnUnknownOptionHasNoDocument) { EXPECT_THROW(DataDocumentPath("EBAY"), Error); }

class LoadDataDocumentTest : public ::testing::Test {
 protected:
  testing::TempDir root_;
  testing::ScopedEnv karbexRoot_{"KARBEX_ROOT", root_.Path().string()};
};

TEST_F(LoadDataDocumentTest, FindsTheFileWhateverItsLetterCase) {
  testing::WriteFileBytes(root_ / "c/Projects/Dorvane/DATA/KARBEX/expdataslargus.XML",
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<document><DataVOS/></document>");
  const XMLCursorPtr document = LoadDataDocument("LARGUS");
  EXPECT_EQ(document->NodeName(), "document");
  EXPECT_EQ(document->Select(kVehicleRecords)->RecordCount(), 0);
}

TEST_F(LoadDataDocumentTest, AMissingFileRaisesTheCursorsError) {
  try {
    LoadDataDocument("VPN");
    FAIL() << "no error";
  } catch (const XMLCursorError& error) {
    EXPECT_NE(std::string(error.what()).find("c:\\projects\\dorvane\\data\\Karbex\\ExpDatasVPN.xml"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace karbex
