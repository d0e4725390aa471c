// The FTP client against a real FTP server on 127.0.0.1.
#include "net/ftp_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ftp_test_server.h"
#include "platform/win1252.h"
#include "test_support.h"

namespace karbex {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using testing::FtpTestServer;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

constexpr const char* kPassword = "Pw-7Zq!x";

// Every byte value, CR LF and lone LF included, over several read buffers.
std::string BinaryContent() {
  std::string bytes;
  for (int round = 0; round < 600; ++round) {
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
    bytes += "\r\n\n\r";
  }
  return bytes;
}

// A port on 127.0.0.1 where nothing listens.
int ClosedPort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

class FtpClientTest : public ::testing::Test {
 public:
  FtpClientTest()
      : server_({{"alice", kPassword, dir_ / "alice", true}, {"reader", kPassword, dir_ / "reader", false}}),
        client_([this](const std::string& status) { statuses_.push_back(status); }) {
    std::filesystem::create_directories(dir_ / "alice" / "incoming");
  }

  FtpAccount Alice(const std::string& folder = "incoming") {
    return {server_.Host(), "alice", kPassword, folder};
  }

  // A local file to upload, as a host path.
  std::string LocalFile(const std::string& name, const std::string& bytes) {
    WriteFileBytes(dir_ / "local" / AnsiToUtf8(name), bytes);
    return (dir_ / "local").string() + "/" + name;
  }

  TempDir dir_;
  FtpTestServer server_;
  std::vector<std::string> statuses_;
  FtpClient client_;
};

TEST_F(FtpClientTest, UploadsBinaryBytesUnchangedIntoTheFolderInActiveMode) {
  const std::string bytes = BinaryContent();
  client_.Connect(Alice());
  client_.Upload(LocalFile("feed.zip", bytes));

  EXPECT_EQ(ReadFileBytes(dir_ / "alice" / "incoming" / "feed.zip"), bytes);
  EXPECT_THAT(server_.Commands("CWD"), ElementsAre("CWD incoming"));
  EXPECT_THAT(server_.Commands("TYPE"), ElementsAre("TYPE I"));
  EXPECT_THAT(server_.Commands("PORT"), SizeIs(1));
  EXPECT_THAT(server_.Commands("PASV"), IsEmpty());
  EXPECT_THAT(server_.Commands("EPSV"), IsEmpty());
  EXPECT_THAT(server_.Commands("STOR"), ElementsAre("STOR feed.zip"));
}

TEST_F(FtpClientTest, KeepsBlanksAndAccentsOfTheFileName) {
  client_.Connect(Alice());
  client_.Upload(LocalFile("Fichier VO été.csv"_ansi, "a;b\r\n"));

  EXPECT_EQ(ReadFileBytes(dir_ / "alice" / "incoming" / "Fichier VO été.csv"), "a;b\r\n");
}

TEST_F(FtpClientTest, WithoutFolderUploadsIntoTheLoginFolderWithoutChangingFolder) {
  client_.Connect(Alice(""));
  client_.Upload(LocalFile("feed.xml", "<a/>"));

  EXPECT_EQ(ReadFileBytes(dir_ / "alice" / "feed.xml"), "<a/>");
  EXPECT_THAT(server_.Commands("CWD"), IsEmpty());
}

TEST_F(FtpClientTest, ReplacesTheRemoteFile) {
  WriteFileBytes(dir_ / "alice" / "incoming" / "feed.csv", "an older and longer content");
  client_.Connect(Alice());
  client_.Upload(LocalFile("feed.csv", "new"));

  EXPECT_EQ(ReadFileBytes(dir_ / "alice" / "incoming" / "feed.csv"), "new");
  EXPECT_THAT(server_.Commands("APPE"), IsEmpty());
}

TEST_F(FtpClientTest, TakesTheNameAfterTheLastBackslashOfAWindowsPath) {
  WriteFileBytes(dir_ / "root" / "c" / "temp" / "karbex" / "1234.zip", "zip");
  const testing::ScopedEnv root("KARBEX_ROOT", (dir_ / "root").string());
  client_.Connect(Alice());
  client_.Upload("C:\\TEMP\\Karbex\\1234.zip");

  EXPECT_EQ(ReadFileBytes(dir_ / "alice" / "incoming" / "1234.zip"), "zip");
}

TEST_F(FtpClientTest, ReusesOneConnectionAndOneFolderChangeForSeveralUploads) {
  client_.Connect(Alice());
  client_.Upload(LocalFile("a.csv", "a"));
  client_.Upload(LocalFile("b.csv", "b"));

  EXPECT_THAT(server_.Commands("USER"), SizeIs(1));
  EXPECT_THAT(server_.Commands("CWD"), SizeIs(1));
  EXPECT_EQ(ReadFileBytes(dir_ / "alice" / "incoming" / "b.csv"), "b");
}

TEST_F(FtpClientTest, ReportsTheConnectionStatesAndClosesOnDisconnect) {
  client_.Connect(Alice());
  EXPECT_TRUE(client_.Connected());
  client_.Disconnect();

  EXPECT_FALSE(client_.Connected());
  EXPECT_THAT(statuses_, ElementsAre("Resolving hostname 127.0.0.1.",
                                     "Connecting to 127.0.0.1:" + std::to_string(server_.Port()) + ".",
                                     "Connected.", "Disconnecting.", "Disconnected."));
  EXPECT_THAT(server_.Commands("QUIT"), SizeIs(1));
  EXPECT_TRUE(server_.AwaitLine("# disconnect"));
}

TEST_F(FtpClientTest, ConnectsAgainAfterDisconnect) {
  client_.Connect(Alice());
  client_.Disconnect();
  client_.Connect(Alice());
  client_.Upload(LocalFile("a.csv", "a"));

  EXPECT_THAT(server_.Commands("USER"), SizeIs(2));
  EXPECT_EQ(ReadFileBytes(dir_ / "alice" / "incoming" / "a.csv"), "a");
}

TEST_F(FtpClientTest, DisconnectWithoutConnectionReportsNothing) {
  client_.Disconnect();
  EXPECT_THAT(statuses_, IsEmpty());
}

struct ConnectFailure {
  const char* name;
  std::function<FtpAccount(FtpClientTest&)> account;
};

void PrintTo(const ConnectFailure& value, std::ostream* out) { *out << value.name; }

class FtpClientConnectFailureTest : public FtpClientTest,
                                    public ::testing::WithParamInterface<ConnectFailure> {};

TEST_P(FtpClientConnectFailureTest, RaisesAndLeavesNothingOpen) {
  EXPECT_THROW(client_.Connect(GetParam().account(*this)), FtpError);
  EXPECT_FALSE(client_.Connected());
  EXPECT_THROW(client_.Upload(LocalFile("a.csv", "a")), FtpError);
  EXPECT_THAT(server_.Commands("STOR"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FtpClientConnectFailureTest,
    ::testing::Values(
        ConnectFailure{"WrongPassword",
                       [](FtpClientTest& test) {
                         FtpAccount account = test.Alice();
                         account.password = "wrong";
                         return account;
                       }},
        ConnectFailure{"UnknownUser",
                       [](FtpClientTest& test) {
                         FtpAccount account = test.Alice();
                         account.user = "mallory";
                         return account;
                       }},
        ConnectFailure{"MissingFolder", [](FtpClientTest& test) { return test.Alice("missing"); }},
        ConnectFailure{"RefusedConnection",
                       [](FtpClientTest& test) {
                         FtpAccount account = test.Alice();
                         account.host = "127.0.0.1:" + std::to_string(ClosedPort());
                         return account;
                       }},
        // A label longer than 63 characters cannot even be put into a DNS
        // query, so the name fails to resolve without leaving this machine.
        ConnectFailure{"UnknownHost",
                       [](FtpClientTest& test) {
                         FtpAccount account = test.Alice();
                         account.host = std::string(64, 'h') + ".invalid";
                         return account;
                       }},
        ConnectFailure{"HostNotAName",
                       [](FtpClientTest& test) {
                         FtpAccount account = test.Alice();
                         account.host = "127.0.0.1/evil";
                         return account;
                       }},
        ConnectFailure{"EmptyHost",
                       [](FtpClientTest& test) {
                         FtpAccount account = test.Alice();
                         account.host = "";
                         return account;
                       }}),
    [](const ::testing::TestParamInfo<ConnectFailure>& info) { return info.param.name; });

TEST_F(FtpClientTest, AFailedFolderChangeClosesTheLoggedInConnection) {
  EXPECT_THROW(client_.Connect(Alice("missing")), FtpError);

  EXPECT_THAT(server_.Commands("QUIT"), SizeIs(1));
  EXPECT_THAT(statuses_, ::testing::Contains("Disconnected."));
}

TEST_F(FtpClientTest, ErrorsAndStatusesNeverShowThePassword) {
  FtpAccount account = Alice();
  account.password = "Wr0ng-S3cret";
  try {
    client_.Connect(account);
    FAIL() << "the login must fail";
  } catch (const FtpError& error) {
    EXPECT_THAT(error.what(), Not(HasSubstr("Wr0ng-S3cret")));
  }
  for (const auto& status : statuses_) EXPECT_THAT(status, Not(HasSubstr("Wr0ng-S3cret")));
  EXPECT_THAT(server_.Commands("PASS"), ElementsAre("PASS ********"));
}

TEST_F(FtpClientTest, GivesUpOnAServerThatNeverAnswers) {
  testing::ServerProcess silent("ftp_server.py", {"--silent"});
  FtpClient impatient([](const std::string&) {}, std::chrono::seconds(1));

  EXPECT_THROW(impatient.Connect({"127.0.0.1:" + std::to_string(silent.Port()), "alice", kPassword, ""}),
               FtpError);
  EXPECT_FALSE(impatient.Connected());
}

TEST_F(FtpClientTest, RefusedUploadRaisesAndKeepsTheConnection) {
  client_.Connect({server_.Host(), "reader", kPassword, ""});

  EXPECT_THROW(client_.Upload(LocalFile("a.csv", "a")), FtpError);
  EXPECT_TRUE(client_.Connected());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "reader" / "a.csv"));
}

TEST_F(FtpClientTest, MissingLocalFileRaisesWithoutTransfer) {
  client_.Connect(Alice());

  EXPECT_THROW(client_.Upload((dir_ / "nowhere.csv").string()), FtpError);
  EXPECT_THAT(server_.Commands("STOR"), IsEmpty());
}

TEST_F(FtpClientTest, UploadWithoutConnectionRaises) {
  EXPECT_THROW(client_.Upload(LocalFile("a.csv", "a")), FtpError);
  EXPECT_THAT(server_.Commands("USER"), IsEmpty());
}

TEST_F(FtpClientTest, CallsTheBusyHandlerDuringATransfer) {
  int calls = 0;
  client_.SetBusyHandler([&calls] { ++calls; });
  client_.Connect(Alice());
  client_.Upload(LocalFile("feed.zip", BinaryContent()));

  EXPECT_GT(calls, 0);
}

TEST_F(FtpClientTest, ModificationTimeOfAPresentFileAndNoneForAMissingOne) {
  WriteFileBytes(dir_ / "alice" / "incoming" / "123.jpg", "jpeg");
  client_.Connect(Alice());

  EXPECT_TRUE(client_.ModificationTime("123.jpg").has_value());
  EXPECT_FALSE(client_.ModificationTime("124.jpg").has_value());
  EXPECT_THAT(server_.Commands("MDTM"), ElementsAre("MDTM 123.jpg", "MDTM 124.jpg"));
  EXPECT_THAT(server_.Commands("USER"), SizeIs(1));
  EXPECT_THAT(server_.Commands("CWD"), SizeIs(1));
}

TEST_F(FtpClientTest, ModificationTimeRefusesNamesThatAreNotPlainFileNames) {
  client_.Connect(Alice());

  for (const std::string name : {"../alice.jpg", "a/b.jpg", "a\\b.jpg", "a.jpg\r\nDELE b.jpg", ".."})
    EXPECT_THROW(client_.ModificationTime(name), FtpError) << name;
  EXPECT_THAT(server_.Commands("MDTM"), IsEmpty());
  EXPECT_THAT(server_.Commands("DELE"), IsEmpty());
}

TEST_F(FtpClientTest, ModificationTimeWithoutConnectionRaises) {
  EXPECT_THROW(client_.ModificationTime("123.jpg"), FtpError);
}

TEST(UploadNameTest, IsTheLastComponentOfThePath) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\WINDOWS\\TEMP\\Karbex\\1234.zip", "1234.zip"},
      {"/tmp/karbex/feed file.csv", "feed file.csv"},
      {"C:\\mixed/folders\\last.xml", "last.xml"},
      {"plain.csv", "plain.csv"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(UploadName(path), name) << path;
}

}  // namespace
}  // namespace karbex
