#include "exporters/largus_settings.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "runcontrol/headless_window.h"
#include "runcontrol/run_context.h"
#include "test_support.h"

namespace karbex {
namespace {

class LArgusSettingsTest : public ::testing::Test {
 protected:
  LArgusSettingsTest() { context.State().CurrentOption = "LARGUS"; }

  void UseConfiguration(const std::string& text) {
    testing::WriteFileBytes(folder / "Karbex.ini", text);
    context.Config() = ConfigFile((folder / "Karbex.ini").string());
  }

  testing::TempDir folder;
  FixedClock clock{TimePoint{}};
  HeadlessWindow window{nullptr, nullptr};
  RunContext context{window, clock, {"karbex", "LARGUS"}};
};

TEST_F(LArgusSettingsTest, StoresBothServersInTheSettingsFields) {
  UseConfiguration(
      "[Fotheq]\r\nServeurFTP=photos:2121\r\nUser=photo\r\nPassWord=p\r\nPathFTP=www\r\n"
      "[largus]\r\nServeurFTP=127.0.0.1:2100\r\nUser=argus\r\nPassWord=s3cret\r\nPathFTP=in\r\n"
      "PathTemp=\\Temp\\LArgusCsv\r\n");
  const LArgusSettings settings = ReadLArgusSettings(context);
  EXPECT_EQ(settings.pathTemp, "\\Temp\\LArgusCsv");
  const std::vector<std::pair<SettingsField, std::string>> expected = {
      {SettingsField::Serveur, "127.0.0.1:2100"},    {SettingsField::User, "argus"},
      {SettingsField::Password, "s3cret"},           {SettingsField::Repert, "in"},
      {SettingsField::ServeurFotheq, "photos:2121"}, {SettingsField::UserFotheq, "photo"},
      {SettingsField::PasswordFotheq, "p"},          {SettingsField::RepertFotheq, "www"}};
  for (const auto& [field, value] : expected) EXPECT_EQ(window.Field(field), value);
}

TEST_F(LArgusSettingsTest, DefaultsGoToThePrivateNetworkAndTheArgusFolder) {
  UseConfiguration("[Options]\r\n");
  const LArgusSettings settings = ReadLArgusSettings(context);
  EXPECT_EQ(settings.pathTemp, "\\Temp\\Argus");
  EXPECT_EQ(settings.portal.password, "pokwretmz4");
  EXPECT_EQ(settings.portal.folder, "");
  EXPECT_EQ(settings.portal.host, window.Field(SettingsField::ServeurFotheq));
  EXPECT_EQ(window.Field(SettingsField::RepertFotheq), "www/fotheq");
}

TEST_F(LArgusSettingsTest, LogsThePasswordMasked) {
  testing::ScopedEnv rootEnv{"KARBEX_ROOT", folder.Path().string()};
  testing::ScopedEnv winDir{"WINDIR", (folder.Path() / "win").string()};
  std::filesystem::create_directories(folder / "win/TEMP");
  for (const std::string password : {"s3cret", ""}) {
    window.ClearMemo();
    LogLArgusSettings(context, {.portal = {"h", "u", password, "f"}, .pathTemp = ""});
    const std::vector<std::string> memo = window.MemoLines();
    ASSERT_EQ(memo.size(), 4u);
    EXPECT_TRUE(memo[2].ends_with(password.empty() ? " - Param MDP : " : " - Param MDP : ********")) << memo[2];
    EXPECT_EQ(testing::ReadFileBytes(folder / "win/TEMP/TolvaneLARGUS.log").find("s3cret"), std::string::npos);
  }
}

}  // namespace
}  // namespace karbex
