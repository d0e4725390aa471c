#include "services/lookup_tables.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data_document_fixture.h"
#include "platform/clock.h"
#include "platform/win1252.h"
#include "runcontrol/headless_window.h"
#include "test_support.h"

namespace karbex {
namespace {

class RemoveLookupTablesTest : public ::testing::Test {
 protected:
  RemoveLookupTablesTest() {
    std::filesystem::create_directories(root_.Path() / "c/WINDOWS/TEMP");
    context_.State().CurrentOption = "PARUVENDU";
  }

  // The memo lines without their "-> dd/mm/yyyy hh:mm:ss - " prefix.
  std::vector<std::string> LoggedMessages() const {
    std::vector<std::string> messages;
    for (const std::string& line : window_.MemoLines()) messages.push_back(line.substr(25));
    return messages;
  }

  testing::TempDir root_;
  testing::ScopedEnv rootEnv_{"KARBEX_ROOT", root_.Path().string()};
  testing::ScopedEnv winDirEnv_{"WINDIR", "C:\\WINDOWS"};
  FixedClock clock_{std::chrono::sys_days{std::chrono::year{2010} / 12 / 8}};
  HeadlessWindow window_{nullptr, nullptr};
  RunContext context_{window_, clock_, {"karbex", "PARUVENDU"}};
};

const std::vector<std::string> kLogLines = {
    "Avant Suppression LiensImages", "Avant Suppression LiensEquipements",
    "Après Suppression LiensImages & LiensEquipements & Aliases"_ansi, "Après Aliases"_ansi};

TEST_F(RemoveLookupTablesTest, DeletesTheThreeTablesAndKeepsTheRest) {
  const XMLCursorPtr document = testing::DocumentOf(
      "<document><DataVOS><DataVO><idVO>1</idVO></DataVO></DataVOS><InfosSRS EOF=\"1\"/>"
      "<LiensImagesS><LiensImages><idVO>1</idVO></LiensImages></LiensImagesS>"
      "<LiensEquipementsS><LiensEquipements/></LiensEquipementsS><Aliases><a/></Aliases></document>");
  RemoveLookupTables(context_, *document);
  EXPECT_EQ(document->XML(),
            "<document><DataVOS><DataVO><idVO>1</idVO></DataVO></DataVOS><InfosSRS EOF=\"1\"/></document>\r\n");
  EXPECT_EQ(LoggedMessages(), kLogLines);
}

TEST_F(RemoveLookupTablesTest, ADocumentWithoutTablesOnlyLogs) {
  const XMLCursorPtr document = testing::DocumentOf("<document><DataVOS/></document>");
  RemoveLookupTables(context_, *document);
  EXPECT_EQ(document->XML(), "<document><DataVOS/></document>\r\n");
  EXPECT_EQ(LoggedMessages(), kLogLines);
}

}  // namespace
}  // namespace karbex
