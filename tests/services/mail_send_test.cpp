#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <map>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/win1252.h"
#include "runcontrol/defaults.h"
#include "runcontrol/headless_window.h"
#include "runcontrol/run_context.h"
#include "services/send_mail.h"
#include "test_support.h"

namespace karbex {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::ReadFileBytes;
using testing::ScopedEnv;
using testing::ServerProcess;
using testing::TempDir;
using testing::WriteFileBytes;

constexpr const char* kUser = "karbex@dorvane.example";
constexpr const char* kPassword = "Pw-9f!kQ";
constexpr const char* kLink = "http://www.dorvane.example/quorvel/export/NeoWebCar.csv";
// 2024-03-05 14:07:09 UTC; the tests run with TZ=UTC.
constexpr std::time_t kNow = 1709647629;
constexpr const char* kStamp = "20240305140709";

// What the test server wrote about one message it received: "Name: value"
// lines, a name may repeat.
class ReceivedMail {
 public:
  explicit ReceivedMail(const std::string& summary) {
    std::size_t start = 0;
    while (start < summary.size()) {
      const std::size_t end = summary.find('\n', start);
      const std::string line = summary.substr(start, end - start);
      const std::size_t colon = line.find(": ");
      values_.emplace(line.substr(0, colon), colon == std::string::npos ? "" : line.substr(colon + 2));
      start = end == std::string::npos ? summary.size() : end + 1;
    }
  }
  std::string One(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? "(none)" : it->second;
  }
  std::vector<std::string> All(const std::string& name) const {
    std::vector<std::string> values;
    for (auto [it, end] = values_.equal_range(name); it != end; ++it) values.push_back(it->second);
    return values;
  }

 private:
  std::multimap<std::string, std::string> values_;
};

std::string ExpectedBody(const std::string& link) {
  return "<body>Bonjour,<br><br>ci-joint le lien vers le fichier de la <a href=\"" + link +
         "\">liste des véhicules au format CSV</a>, <br><br>Merci d'avance<br><br>Sincères Salutations</body>";
}

// The INI lines of a test, in UTF-8; written in Windows-1252 like the real file.
using IniLines = std::vector<std::string>;

class SendMailTest : public ::testing::Test {
 protected:
  SendMailTest()
      : windir_(root_ / "WINDOWS"),
        tz_("TZ", "UTC"),
        windirEnv_("WINDIR", windir_.string()),
        iniEnv_("KARBEX_INI", (root_ / "mail.ini").string()),
        karbexRoot_("KARBEX_ROOT", (root_ / "drives").string()),
        memoOut_(std::tmpfile()),
        window_(memoOut_, memoOut_),
        clock_(std::chrono::system_clock::from_time_t(kNow)),
        context_(window_, clock_, {"karbex", "NEOWEBCAR", "", "lot-42"}) {
    tzset();
    fs::create_directories(windir_ / "TEMP");
    context_.State().CurrentOption = "NEOWEBCAR";
  }
  ~SendMailTest() override { std::fclose(memoOut_); }

  void StartServer(const std::vector<std::string>& options = {}) {
    std::vector<std::string> arguments = {"--out", received_.Path().string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    server_ = std::make_unique<ServerProcess>("smtp_server.py", arguments);
  }
  void StartServerRequiringLogin() { StartServer({"--user", kUser, "--password", kPassword, "--require-auth"}); }

  // [StrInfoLog] pointing at the test server with the given extra lines, then [MAIL].
  void WriteIni(const IniLines& serverLines, const IniLines& mailLines = {}) {
    std::string text = "[StrInfoLog]\r\nHost=127.0.0.1\r\nPort=" + std::to_string(server_->Port()) + "\r\n";
    for (const auto& line : serverLines) text += line + "\r\n";
    text += "[MAIL]\r\n";
    for (const auto& line : mailLines) text += line + "\r\n";
    WriteFileBytes(root_ / "mail.ini", Utf8ToAnsi(text));
  }
  static IniLines Login(const std::string& password = kPassword) {
    return {std::string("Username=") + kUser, "Password=" + password};
  }

  void Send(const std::string& summary = "12 Véhicules, 9 VN") { SendMail(context_, kLink, Utf8ToAnsi(summary)); }

  ReceivedMail Received(int number = 1) const {
    return ReceivedMail(ReadFileBytes(received_ / (std::to_string(number) + ".txt")));
  }
  std::string ReceivedBytes() const { return ReadFileBytes(received_ / "1.eml"); }
  bool AnythingReceived() const { return !fs::is_empty(received_.Path()); }

  fs::path MailFolder() const { return windir_ / "TEMP" / "Draumel"; }
  fs::path RunLog() const { return windir_ / "TEMP" / "TolvaneNEOWEBCAR.log"; }
  std::vector<std::string> Memo() const {
    std::vector<std::string> lines;
    for (const auto& line : window_.MemoLines()) lines.push_back(AnsiToUtf8(line));
    return lines;
  }

  TempDir root_;
  TempDir received_;
  fs::path windir_;
  ScopedEnv tz_, windirEnv_, iniEnv_, karbexRoot_;
  std::FILE* memoOut_;
  HeadlessWindow window_;
  FixedClock clock_;
  RunContext context_;
  std::unique_ptr<ServerProcess> server_;
};

TEST_F(SendMailTest, MailsTheLinkToSendToWithCopyAndBlindCopy) {
  StartServerRequiringLogin();
  IniLines lines = Login();
  lines.insert(lines.end(), {"SendTO=\"Dupont, Jean\" <jean.dupont@portal.example>, annonces@portal.example",
                             "SendCC=Service Marketing <marketing@dorvane.example>",
                             "From=Dorvane Véhicules <vo@dorvane.example>"});
  WriteIni(lines);

  Send();

  const ReceivedMail mail = Received();
  EXPECT_EQ(mail.One("MailFrom"), "vo@dorvane.example");
  EXPECT_THAT(mail.All("RcptTo"), ElementsAre("jean.dupont@portal.example", "annonces@portal.example",
                                              "marketing@dorvane.example", defaults::kMailBcc));
  EXPECT_EQ(mail.One("Login"), kUser);
  EXPECT_EQ(mail.One("Subject"), "NeoWebCar : fichier pour mise à jour - 12 Véhicules, 9 VN");
  EXPECT_EQ(mail.One("ContentType"), "text/html");
  EXPECT_EQ(mail.One("Charset"), "iso-8859-15");
  EXPECT_EQ(mail.One("Body"), ExpectedBody(kLink));
  EXPECT_EQ(mail.One("Date"), std::to_string(kNow));
  EXPECT_THAT(mail.All("Header"), ::testing::IsSupersetOf({"From", "To", "Cc", "Subject", "Date"}));
  EXPECT_THAT(mail.All("Header"), Not(::testing::Contains("Bcc")));
  EXPECT_THAT(Memo(), ElementsAre("Fin de traitement : lot-42",
                                  "mail envoyé à : \"Dupont, Jean\" <jean.dupont@portal.example>, "
                                  "annonces@portal.example"));
  EXPECT_THAT(context_.Outcome().FailedDeliveries(), IsEmpty());
  EXPECT_FALSE(fs::exists(RunLog()));
}

TEST_F(SendMailTest, WhatIsSentSurvivesAnySmtpServer) {
  StartServer();
  WriteIni({});

  Send();

  const std::string bytes = ReceivedBytes();
  EXPECT_EQ(Received().One("TransferEncoding"), "quoted-printable");
  for (unsigned char byte : bytes) EXPECT_LT(byte, 0x80) << "8-bit byte in the message";
  for (std::size_t end = bytes.find('\n'); end != std::string::npos; end = bytes.find('\n', end + 1))
    EXPECT_EQ(bytes[end - 1], '\r') << "bare LF at " << end;
  EXPECT_TRUE(bytes.ends_with("\r\n"));
}

TEST_F(SendMailTest, KeepsACopyOfExactlyWhatIsSentAndAnEmptyMailHtml) {
  StartServer();
  WriteIni({});

  Send();

  EXPECT_EQ(ReadFileBytes(MailFolder() / (std::string(kStamp) + ".eml")), ReceivedBytes());
  EXPECT_EQ(ReadFileBytes(MailFolder() / "Mail.html"), "");
}

TEST_F(SendMailTest, EmptySendToMailsMailToWithoutCopy) {
  StartServer();
  WriteIni({"SendTO=", "SendCC=marketing@dorvane.example"}, {"TO=Suivi <suivi@dorvane.example>, chef@dorvane.example"});

  Send();

  const ReceivedMail mail = Received();
  EXPECT_THAT(mail.All("RcptTo"), ElementsAre("suivi@dorvane.example", "chef@dorvane.example", defaults::kMailBcc));
  EXPECT_THAT(mail.All("Header"), Not(::testing::Contains("Cc")));
  EXPECT_THAT(Memo(), ElementsAre("Fin de traitement : lot-42"));
}

TEST_F(SendMailTest, EmptySummaryLeavesTheSubjectAlone) {
  StartServer();
  WriteIni({"Subject=Flux NeoWebCar"});

  Send("");

  EXPECT_EQ(Received().One("Subject"), "Flux NeoWebCar");
}

TEST_F(SendMailTest, DefaultSubjectAndRecipients) {
  StartServer();
  WriteIni({});

  Send("3 Véhicules");

  const ReceivedMail mail = Received();
  EXPECT_EQ(mail.One("Subject"), "NeoWebCar : fichier pour mise à jour - 3 Véhicules");
  EXPECT_EQ(mail.One("MailFrom"), defaults::kMailFrom);
  EXPECT_THAT(mail.All("RcptTo"), ElementsAre(defaults::kMailSendTO, defaults::kMailSendCC, defaults::kMailBcc));
}

struct AuthCase {
  const char* authType;
  bool serverRequiresLogin;
  const char* expectedLogin;  // nullptr: the server refuses the mail
};

class SendMailAuthTest : public SendMailTest, public ::testing::WithParamInterface<AuthCase> {};

TEST_P(SendMailAuthTest, OnlyLowerCaseNoneSwitchesTheLoginOff) {
  const AuthCase& c = GetParam();
  if (c.serverRequiresLogin)
    StartServerRequiringLogin();
  else
    StartServer();
  WriteIni(Login(), {std::string("AuthType=") + c.authType});

  Send();

  if (c.expectedLogin) {
    EXPECT_EQ(Received().One("Login"), c.expectedLogin);
    EXPECT_THAT(context_.Outcome().FailedDeliveries(), IsEmpty());
  } else {
    EXPECT_FALSE(AnythingReceived());
    ASSERT_EQ(context_.Outcome().FailedDeliveries().size(), 1u);
    EXPECT_THAT(context_.Outcome().FailedDeliveries()[0], HasSubstr("530"));
  }
}

INSTANTIATE_TEST_SUITE_P(AuthType, SendMailAuthTest,
                         ::testing::Values(AuthCase{"", true, kUser}, AuthCase{"None", true, kUser},
                                           AuthCase{"NONE", true, kUser}, AuthCase{"none", true, nullptr},
                                           AuthCase{"none", false, "-"}));

struct FailureCase {
  const char* name;
  std::vector<std::string> serverOptions;
  const char* password;
  bool serverDown;
  const char* reason;  // part of the error text
};

class SendMailFailureTest : public SendMailTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SendMailFailureTest, IsLoggedRecordedAndTheCallReturns) {
  const FailureCase& c = GetParam();
  StartServer(c.serverOptions);
  WriteIni(Login(c.password), {});
  if (c.serverDown) server_->Stop();

  ASSERT_NO_THROW(Send());

  EXPECT_FALSE(AnythingReceived());
  const std::string log = AnsiToUtf8(ReadFileBytes(RunLog()));
  EXPECT_THAT(log, ::testing::MatchesRegex("05/03/2024 14:07:09 - ERROR: .+\r\n"));
  EXPECT_THAT(log, HasSubstr(c.reason));
  ASSERT_EQ(context_.Outcome().FailedDeliveries().size(), 1u);
  EXPECT_EQ("05/03/2024 14:07:09 - " + context_.Outcome().FailedDeliveries()[0] + "\r\n", log);
  EXPECT_THAT(Memo(), ElementsAre("Fin de traitement : lot-42", HasSubstr("mail envoyé à : "),
                                  "-> " + log.substr(0, log.size() - 2)));
  for (const std::string& shown : {log, Memo().back()}) EXPECT_THAT(shown, Not(HasSubstr(kPassword)));
  EXPECT_TRUE(fs::exists(MailFolder() / (std::string(kStamp) + ".eml")));
}

INSTANTIATE_TEST_SUITE_P(
    Smtp, SendMailFailureTest,
    ::testing::Values(
        FailureCase{"RefusedLogin", {"--user", kUser, "--password", "other", "--require-auth"}, kPassword, false, "535"},
        FailureCase{"RefusedRecipient", {"--reject-rcpt", defaults::kMailBcc}, kPassword, false, "550"},
        FailureCase{"ServerDown", {}, kPassword, true, "connect"}),
    [](const auto& info) { return std::string(info.param.name); });

class SendMailPortTest : public SendMailTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SendMailPortTest, ANonIntegerPortEndsTheExportBeforeAnythingIsSavedOrSent) {
  StartServer();
  WriteFileBytes(root_ / "mail.ini", std::string("[StrInfoLog]\r\nHost=127.0.0.1\r\nPort=") + GetParam() + "\r\n");

  try {
    Send();
    FAIL() << "no conversion error";
  } catch (const ConvertError& error) {
    EXPECT_EQ(error.what(), std::string("'") + GetParam() + "' is not a valid integer value");
  }
  EXPECT_FALSE(fs::exists(MailFolder()));
  EXPECT_FALSE(AnythingReceived());
  EXPECT_THAT(context_.Outcome().FailedDeliveries(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Port, SendMailPortTest, ::testing::Values("abc", "25x", "", "2 5", "99999999999", "+-25"));

TEST_F(SendMailTest, WithoutTheTempFolderTheCopyFailsAndNothingIsSent) {
  StartServer();
  WriteIni({});
  fs::remove_all(windir_ / "TEMP");

  EXPECT_THROW(Send(), InOutError);
  EXPECT_FALSE(fs::exists(windir_ / "TEMP"));
  EXPECT_FALSE(AnythingReceived());
}

TEST_F(SendMailTest, TheFolderOfCopiesIsFoundWhateverItsLetterCase) {
  StartServer();
  WriteIni({});
  fs::create_directories(windir_ / "TEMP" / "draumel");

  Send();

  EXPECT_EQ(ReadFileBytes(windir_ / "TEMP" / "draumel" / (std::string(kStamp) + ".eml")), ReceivedBytes());
}

}  // namespace
}  // namespace karbex
