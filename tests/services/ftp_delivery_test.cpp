// Delivery of a feed file to the portal's FTP server, through the program's own
// path: settings fields, run log, labels, outcome record, real FTP server.
#include "services/ftp_delivery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ftp_service_fixture.h"

namespace karbex {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using testing::kAlicePassword;
using testing::kReaderPassword;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

class FtpDeliveryTest : public testing::FtpServiceTest {
 protected:
  FtpDeliveryTest() { WriteIni("[Options]\r\nDebug=0\r\n"); }

  void SetPortal(const std::string& host, const std::string& user, const std::string& password,
                 const std::string& folder) {
    window_.SetField(SettingsField::Serveur, host);
    window_.SetField(SettingsField::User, user);
    window_.SetField(SettingsField::Password, password);
    window_.SetField(SettingsField::Repert, folder);
  }

  void SetAlice(const std::string& folder = "incoming") {
    SetPortal(server_.Host(), "alice", kAlicePassword, folder);
  }

  // A feed file in the working folder, as the exporters name it.
  std::string Feed(const std::string& name, const std::string& bytes) {
    WriteFileBytes(dir_ / "root" / "c" / "WINDOWS" / "TEMP" / "Karbex" / AnsiToUtf8(name), bytes);
    return "C:\\WINDOWS\\TEMP\\Karbex\\" + name;
  }
};

TEST_F(FtpDeliveryTest, UploadsTheFileByteExactIntoTheFolderInActiveMode) {
  std::string zip("PK\x03\x04", 4);
  for (int value = 0; value < 256; ++value) zip += static_cast<char>(value);
  zip += "\r\n\n";
  SetAlice();

  EXPECT_EQ(SendFileByFTP(context_, Feed("12345.zip", zip), true), kFtpTransferOk);

  EXPECT_EQ(RemoteFile("alice/incoming/12345.zip"), zip);
  EXPECT_THAT(server_.Commands("PORT"), SizeIs(1));
  EXPECT_THAT(context_.Outcome().FailedDeliveries(), IsEmpty());
  EXPECT_EQ(context_.Outcome().Deliveries().size(), 1u);
}

TEST_F(FtpDeliveryTest, KeepsTheNameWithBlanks) {
  SetAlice();
  EXPECT_EQ(SendFileByFTP(context_, Feed("Annonces VO du jour.csv", "a;b\r\n"), true), kFtpTransferOk);
  EXPECT_EQ(RemoteFile("alice/incoming/Annonces VO du jour.csv"), "a;b\r\n");
}

TEST_F(FtpDeliveryTest, AnEmptyFolderUploadsIntoTheLoginFolder) {
  SetAlice("");
  EXPECT_EQ(SendFileByFTP(context_, Feed("feed.xml", "<a/>"), true), kFtpTransferOk);
  EXPECT_EQ(RemoteFile("alice/feed.xml"), "<a/>");
  EXPECT_THAT(server_.Commands("CWD"), IsEmpty());
}

struct ConnectionCase {
  const char* name;
  std::string user, password, folder;
  bool unknownHost = false;
};

void PrintTo(const ConnectionCase& value, std::ostream* out) { *out << value.name; }

class FtpDeliveryConnectionTest : public FtpDeliveryTest, public ::testing::WithParamInterface<ConnectionCase> {};

TEST_P(FtpDeliveryConnectionTest, FailsWithTheConnectionText) {
  const ConnectionCase& c = GetParam();
  // A label longer than 63 characters cannot be put into a DNS query: the
  // name fails to resolve without leaving this machine.
  SetPortal(c.unknownHost ? std::string(64, 'x') + ".invalid" : server_.Host(), c.user, c.password, c.folder);

  EXPECT_EQ(SendFileByFTP(context_, Feed("feed.csv", "x"), true), kFtpConnectionFailed);
  EXPECT_THAT(server_.Commands("STOR"), IsEmpty());
  EXPECT_THAT(context_.Outcome().FailedDeliveries(), ElementsAre(kFtpConnectionFailed));
}

INSTANTIATE_TEST_SUITE_P(Failures, FtpDeliveryConnectionTest,
                         ::testing::Values(ConnectionCase{"WrongPassword", "alice", "wrong", "incoming"},
                                           ConnectionCase{"UnknownHost", "alice", kAlicePassword, "incoming", true},
                                           ConnectionCase{"MissingFolder", "alice", kAlicePassword, "missing"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FtpDeliveryTest, AReadOnlyAccountFailsWithTheTransferText) {
  SetPortal(server_.Host(), "reader", kReaderPassword, "");
  EXPECT_EQ(SendFileByFTP(context_, Feed("feed.csv", "x"), true), kFtpTransferFailed);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "reader" / "feed.csv"));
  EXPECT_THAT(context_.Outcome().FailedDeliveries(), ElementsAre(kFtpTransferFailed));
}

TEST_F(FtpDeliveryTest, AMissingLocalFileFailsWithTheTransferText) {
  SetAlice();
  EXPECT_EQ(SendFileByFTP(context_, "C:\\WINDOWS\\TEMP\\Karbex\\absent.zip", true), kFtpTransferFailed);
  EXPECT_THAT(server_.Commands("STOR"), IsEmpty());
}

TEST_F(FtpDeliveryTest, KeptConnectionIsReusedUnchangedEvenWhenTheFieldsChange) {
  SetAlice();
  EXPECT_EQ(SendFileByFTP(context_, Feed("first.csv", "1"), true), kFtpTransferOk);
  SetPortal("127.0.0.1:1", "reader", "other", "elsewhere");
  EXPECT_EQ(SendFileByFTP(context_, Feed("second.csv", "2"), true), kFtpTransferOk);

  EXPECT_THAT(server_.Commands("USER"), ElementsAre("USER alice"));
  EXPECT_THAT(server_.Commands("CWD"), ElementsAre("CWD incoming"));
  EXPECT_EQ(RemoteFile("alice/incoming/second.csv"), "2");
}

TEST_F(FtpDeliveryTest, WithoutKeepConnectedTheNextCallConnectsWithTheNewFields) {
  SetAlice();
  EXPECT_EQ(SendFileByFTP(context_, Feed("site1.zip", "1"), false), kFtpTransferOk);
  EXPECT_THAT(server_.Commands("QUIT"), SizeIs(1));
  EXPECT_TRUE(server_.AwaitLine("# disconnect"));

  SetAlice("");
  EXPECT_EQ(SendFileByFTP(context_, Feed("site2.zip", "2"), false), kFtpTransferOk);
  EXPECT_THAT(server_.Commands("USER"), SizeIs(2));
  EXPECT_EQ(RemoteFile("alice/site2.zip"), "2");
}

TEST_F(FtpDeliveryTest, WithoutKeepConnectedAFailedUploadStillDisconnects) {
  SetPortal(server_.Host(), "reader", kReaderPassword, "");
  EXPECT_EQ(SendFileByFTP(context_, Feed("feed.csv", "x"), false), kFtpTransferFailed);
  EXPECT_THAT(server_.Commands("QUIT"), SizeIs(1));
}

// A kept connection whose folder change failed must not take the next file
// into the login folder.
TEST_F(FtpDeliveryTest, AFailedFolderChangeLeavesNoConnectionForTheNextCall) {
  SetAlice("missing");
  EXPECT_EQ(SendFileByFTP(context_, Feed("a.csv", "a"), true), kFtpConnectionFailed);
  EXPECT_EQ(SendFileByFTP(context_, Feed("b.csv", "b"), true), kFtpConnectionFailed);

  EXPECT_THAT(server_.Commands("CWD"), ElementsAre("CWD missing", "CWD missing"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "alice" / "b.csv"));

  std::filesystem::create_directories(dir_ / "alice" / "missing");
  EXPECT_EQ(SendFileByFTP(context_, Feed("c.csv", "c"), true), kFtpTransferOk);
  EXPECT_EQ(RemoteFile("alice/missing/c.csv"), "c");
}

TEST_F(FtpDeliveryTest, ShowsTheStepsInTheLabelsAndAppendsToLabel2AtEveryCall) {
  SetAlice();
  SendFileByFTP(context_, Feed("a.csv", "a"), true);
  EXPECT_EQ(window_.Label1(), "Connexion LARGUS - on connection");
  EXPECT_EQ(window_.Label2(), " - on transfert");

  context_.Window().SetLabel1("photos");
  SendFileByFTP(context_, Feed("b.csv", "b"), true);
  EXPECT_EQ(window_.Label1(), "photos");
  EXPECT_EQ(window_.Label2(), " - on transfert - on transfert");
}

TEST_F(FtpDeliveryTest, ConnectionStatusesGoToTheMemoOnly) {
  WriteIni("[Options]\r\nDebug=1\r\n");
  SetAlice();
  SendFileByFTP(context_, Feed("a.csv", "a"), false);

  EXPECT_THAT(window_.MemoLines(), Contains("Connected."));
  EXPECT_THAT(window_.MemoLines(), Contains("Disconnected."));
  EXPECT_THAT(LogMessages(), Not(Contains("Connected.")));
  EXPECT_THAT(LogMessages(), SizeIs(4));
}

struct DebugCase {
  const char* name;
  std::string ini;
  bool logged;
};

void PrintTo(const DebugCase& value, std::ostream* out) { *out << value.name; }

class FtpDeliveryDebugTest : public FtpDeliveryTest, public ::testing::WithParamInterface<DebugCase> {};

TEST_P(FtpDeliveryDebugTest, LogsTheConnectionParametersOnlyForDebugOne) {
  WriteIni(GetParam().ini);
  SetAlice();
  SendFileByFTP(context_, Feed("a.csv", "a"), true);

  if (GetParam().logged)
    EXPECT_THAT(LogMessages(), ElementsAre("param serveur pour :LARGUS", "FTP  :" + server_.Host(), "User :alice",
                                           "pwd  :********"));
  else
    EXPECT_THAT(LogMessages(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Values, FtpDeliveryDebugTest,
                         ::testing::Values(DebugCase{"Absent", "[Options]\r\nPathImages=c:\\images\r\n", true},
                                           DebugCase{"One", "[Options]\r\nDebug=1\r\n", true},
                                           DebugCase{"Zero", "[Options]\r\nDebug=0\r\n", false},
                                           DebugCase{"Empty", "[Options]\r\nDebug=\r\n", false},
                                           DebugCase{"Yes", "[Options]\r\nDebug=yes\r\n", false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FtpDeliveryTest, DebugLinesNameTheDeliverySiteAndShowAnEmptyPasswordAsEmpty) {
  WriteIni("[Options]\r\nDebug=1\r\n");
  context_.State().CurrentOption = "SITAUTOPRO";
  context_.State().SiteSuffix = " - 12345";
  SetPortal(server_.Host(), "alice", "", "incoming");
  SendFileByFTP(context_, Feed("a.zip", "a"), false);

  EXPECT_THAT(LogMessages(), ElementsAre("param serveur pour :SITAUTOPRO - 12345", "FTP  :" + server_.Host(),
                                         "User :alice", "pwd  :"));
}

TEST_F(FtpDeliveryTest, ThePasswordAppearsNeitherInTheLogNorInTheMemo) {
  WriteIni("[Options]\r\nDebug=1\r\n");
  SetAlice();
  SendFileByFTP(context_, Feed("a.csv", "a"), true);

  const auto path = dir_ / "win" / "TEMP" / "TolvaneLARGUS.log";
  EXPECT_THAT(ReadFileBytes(path), Not(HasSubstr(kAlicePassword)));
  for (const auto& line : window_.MemoLines()) EXPECT_THAT(line, Not(HasSubstr(kAlicePassword)));
}

}  // namespace
}  // namespace karbex
