#include "runcontrol/run_log.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "run_fixture.h"

namespace karbex {
namespace {

using testing::ReadFileBytes;

using RunLogTest = RunFixture;

TEST_F(RunLogTest, WritesTimestampedCrLfLinesAndEchoesThem) {
  context.State().CurrentOption = "NEOWEBCAR";
  context.WriteLog("");
  context.WriteLog("Fichier en cours");
  clock.Advance(std::chrono::seconds(2));
  context.WriteLog(" d\xE9but");
  EXPECT_EQ(ReadFileBytes(LogFile("TolvaneNEOWEBCAR.log")),
            "08/12/2010 14:03:27 - Fichier en cours\r\n08/12/2010 14:03:29 -  d\xE9but\r\n");
  EXPECT_EQ(window.MemoLines(), (std::vector<std::string>{"-> ", "-> 08/12/2010 14:03:27 - Fichier en cours",
                                                          "-> 08/12/2010 14:03:29 -  d\xE9but"}));
}

TEST_F(RunLogTest, EmptyMessageRestartsTheFile) {
  context.State().CurrentOption = "LARGUS";
  testing::WriteFileBytes(LogFile("TolvaneLARGUS.log"), std::string(100000, 'x'));
  context.WriteLog("");
  EXPECT_EQ(ReadFileBytes(LogFile("TolvaneLARGUS.log")), "");
  EXPECT_EQ(window.MemoLines().back(), "-> ");
}

TEST_F(RunLogTest, FileNameFollowsTheOptionAtEachCall) {
  context.WriteLog("avant");
  context.State().CurrentOption = "VPN";
  context.WriteLog("apr\xE8s");
  EXPECT_EQ(ReadFileBytes(LogFile("Tolvane.log")), "08/12/2010 14:03:27 - avant\r\n");
  EXPECT_EQ(ReadFileBytes(LogFile("TolvaneVPN.log")), "08/12/2010 14:03:27 - apr\xE8s\r\n");
}

TEST_F(RunLogTest, MissingFolderIsAnInputOutputErrorAndNothingReachesTheMemo) {
  testing::ScopedEnv noWinDir("WINDIR", "C:\\NOWHERE");
  EXPECT_THROW(context.WriteLog("x"), InOutError);
  EXPECT_THROW(context.WriteLog(""), InOutError);
  EXPECT_TRUE(window.MemoLines().empty());
}

TEST_F(RunLogTest, UnsetWinDirLogsOnTheCurrentDrive) {
  testing::ScopedEnv noWinDir("WINDIR", std::nullopt);
  std::filesystem::create_directories(root.Path() / "c/TEMP");
  context.WriteLog("x");
  EXPECT_EQ(RunLogPath(""), "\\TEMP\\Tolvane.log");
  EXPECT_TRUE(std::filesystem::exists(root.Path() / "c/TEMP/Tolvane.log"));
}

}  // namespace
}  // namespace karbex
