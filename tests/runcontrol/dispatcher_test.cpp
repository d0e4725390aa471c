#include "runcontrol/dispatcher.h"

#include <gtest/gtest.h>

#include "platform/win1252.h"
#include "run_fixture.h"

namespace karbex {
namespace {

using testing::ReadFileBytes;
using testing::ScopedEnv;

struct Call {
  std::string exporter;
  std::string argument;
  std::string currentOption;
  bool operator==(const Call&) const = default;
};

// Exporters that only record how they were called.
ExporterEntries Recording(std::vector<Call>& calls) {
  auto entry = [&calls](std::string name) {
    return [&calls, name](RunContext& context, const std::string& argument) {
      calls.push_back({name, argument, context.State().CurrentOption});
    };
  };
  return {entry("ParuVendu"),   entry("AxeCibles"),  entry("InfoPress"),
          entry("LArgus"),      entry("AutoScout24"), entry("NeoWebCar"),
          entry("SitAutoPro"),  entry("TopAnnonces"), entry("AnnoncesJaunes")};
}

class DispatcherTest : public RunFixture {
 protected:
  explicit DispatcherTest(std::vector<std::string> parameters = {"/opt/karbex/karbex"})
      : RunFixture(std::move(parameters)) {
    testing::WriteFileBytes(ini, "[Options]\nPathImages=d:\\photos\n");
  }
  std::filesystem::path ini = root.Path() / "Karbex.ini";
  ScopedEnv iniEnv{"KARBEX_INI", ini.string()};
  std::vector<Call> calls;
  Dispatcher dispatcher{context, Recording(calls)};
};

TEST_F(DispatcherTest, CallsTheExporterOfEveryOption) {
  const std::vector<std::pair<std::string, Call>> cases = {
      {"paruvendu", {"ParuVendu", "PARUVENDU", "PARUVENDU"}},
      {"AUTOREFLEX", {"ParuVendu", "AUTOREFLEX", "AUTOREFLEX"}},
      {"AxeCibles", {"AxeCibles", "", "AXECIBLES"}},
      {"rad1", {"InfoPress", "Rad1", "RAD1"}},
      {"InfoPress", {"InfoPress", "InfoPress", "INFOPRESS"}},
      {"largus", {"LArgus", "", "LARGUS"}},
      {"AutoScout24", {"AutoScout24", "", "AUTOSCOUT24"}},
      {"vpn", {"AutoScout24", "", "VPN"}},
      {"NeoWebCar", {"NeoWebCar", "", "NEOWEBCAR"}},
      {"SitAutoPro", {"SitAutoPro", "", "SITAUTOPRO"}},
      {"LeBonCoin", {"SitAutoPro", "", "LEBONCOIN"}},
      {"TopAnnonces", {"TopAnnonces", "", "TOPANNONCES"}},
      {"AnnoncesJaunes", {"AnnoncesJaunes", "", "ANNONCESJAUNES"}},
  };
  for (const auto& [option, expected] : cases) {
    calls.clear();
    dispatcher.RunExport(option);
    ASSERT_EQ(calls, std::vector<Call>{expected}) << option;
  }
}

TEST_F(DispatcherTest, UnrecognisedOptionsRunNothingAndStartNoLog) {
  for (const std::string option : {" PARUVENDU", "", "PARU VENDU", "LARGUS\xE9"}) {
    dispatcher.RunExport(option);
    EXPECT_TRUE(calls.empty()) << option;
    EXPECT_EQ(context.State().CurrentOption, "");
    EXPECT_TRUE(window.StartControlsVisible());
    EXPECT_EQ(window.Caption(), "Export des donn\xE9" "es pour " + option);
  }
  EXPECT_TRUE(window.MemoLines().empty());
  EXPECT_FALSE(std::filesystem::exists(LogFile("Tolvane.log")));
}

TEST_F(DispatcherTest, RecognisedOptionSetsCaptionsHidesStartAndRestartsTheLog) {
  testing::WriteFileBytes(LogFile("TolvaneLARGUS.log"), "last night\r\n");
  dispatcher.RunExport("largus");
  EXPECT_EQ(window.Caption(), "Export des donn\xE9" "es pour LARGUS");
  EXPECT_EQ(window.ServerBoxCaption(), "Connexion FTP pour LARGUS : ");
  EXPECT_FALSE(window.StartControlsVisible());
  EXPECT_EQ(ReadFileBytes(LogFile("TolvaneLARGUS.log")), "");
  EXPECT_EQ(context.State().PathImages, "d:\\photos");
  EXPECT_EQ(context.State().URLImages, "http://photos.dorvane.example/fotheq");
}

TEST_F(DispatcherTest, MissingConfigurationFileIsLoggedAndTheExportGoesOn) {
  std::filesystem::remove(ini);
  dispatcher.RunExport("LARGUS");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(context.State().PathImages, "c:\\projects\\dorvane\\images");
  EXPECT_EQ(ReadFileBytes(LogFile("Tolvane.log")),
            "08/12/2010 14:03:27 - Fichier INI non trouv\xE9 : " + ini.string() + "\r\n");
}

TEST_F(DispatcherTest, ErrorsOfTheExporterLeaveTheDispatch) {
  Dispatcher failing(context, ExporterEntries{.LArgus = [](RunContext&, const std::string&) {
                       throw std::runtime_error("boom");
                     }});
  EXPECT_THROW(failing.RunExport("LARGUS"), std::runtime_error);
  EXPECT_FALSE(context.State().RunFinished);
}

TEST_F(DispatcherTest, AutoCloseAsksOnTheThirtiethTickAfterRunFinished) {
  for (int tick = 0; tick < 5; ++tick) EXPECT_FALSE(AutoCloseTick(context));
  context.State().RunFinished = true;
  for (int tick = 1; tick < 30; ++tick) EXPECT_FALSE(AutoCloseTick(context)) << tick;
  EXPECT_TRUE(AutoCloseTick(context));
  EXPECT_TRUE(AutoCloseTick(context));  // and again until the window is gone
  EXPECT_EQ(context.State().CloseTicks, 31);
}

class StartUpTest : public DispatcherTest,
                    public ::testing::WithParamInterface<std::vector<std::string>> {
 protected:
  StartUpTest() : DispatcherTest(GetParam()) {}
};

TEST_P(StartUpTest, OnlyExactlyOneParameterRunsAnExport) {
  dispatcher.StartUp();
  if (GetParam().size() == 2) {
    EXPECT_EQ(calls.size(), 1u);
  } else {
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(window.MemoLines(), std::vector<std::string>{"Syntax : Karbex \"option\""});
  }
}

INSTANTIATE_TEST_SUITE_P(ParameterCounts, StartUpTest,
                         ::testing::Values(std::vector<std::string>{"karbex"},
                                           std::vector<std::string>{"karbex", "VPN"},
                                           std::vector<std::string>{"karbex", "VPN", "x"}));

}  // namespace
}  // namespace karbex
