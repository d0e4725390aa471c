#include "net/smtp_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "test_support.h"

namespace karbex {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ReadFileBytes;
using testing::ServerProcess;
using testing::TempDir;

constexpr const char* kUser = "notifier";
constexpr const char* kPassword = "s3cr3t-Pw";

class SmtpClientTest : public ::testing::Test {
 protected:
  void StartServer(std::vector<std::string> options = {}) {
    options.insert(options.begin(), {"--out", received_.Path().string()});
    server_ = std::make_unique<ServerProcess>("smtp_server.py", options);
  }
  SmtpServer Server() const { return {"127.0.0.1", server_->Port()}; }
  std::string Received(const std::string& name) const { return ReadFileBytes(received_ / name); }
  bool AnythingReceived() const { return !std::filesystem::is_empty(received_.Path()); }

  // The error text of a delivery that must fail.
  std::string FailureText(const SmtpServer& server, const std::optional<SmtpLogin>& login,
                          const SmtpEnvelope& envelope = kEnvelope) {
    try {
      SendSmtpMessage(server, login, envelope, kMessage);
    } catch (const SmtpError& error) {
      return error.what();
    }
    ADD_FAILURE() << "the delivery did not fail";
    return {};
  }

  static inline const SmtpEnvelope kEnvelope{"sender@dorvane.example",
                                             {"to@portal.example", "copy@dorvane.example"}};
  // Lines starting with dots and an 8-bit byte must come through untouched.
  static inline const std::string kMessage =
      "Subject: test\r\n\r\n.one dot\r\n..two dots\r\n.\r\nbyte \xE9\r\nend\r\n";

  TempDir received_;
  std::unique_ptr<ServerProcess> server_;
};

TEST_F(SmtpClientTest, DeliversTheMessageBytesToEveryRecipient) {
  StartServer();
  SendSmtpMessage(Server(), std::nullopt, kEnvelope, kMessage);

  EXPECT_EQ(Received("1.eml"), kMessage);
  const std::string summary = Received("1.txt");
  EXPECT_THAT(summary, HasSubstr("MailFrom: sender@dorvane.example\n"
                                 "RcptTo: to@portal.example\n"
                                 "RcptTo: copy@dorvane.example\n"
                                 "Login: -\n"));
}

TEST_F(SmtpClientTest, LogsInWhenTheServerRequiresIt) {
  StartServer({"--user", kUser, "--password", kPassword, "--require-auth"});
  SendSmtpMessage(Server(), SmtpLogin{kUser, kPassword}, kEnvelope, kMessage);

  EXPECT_THAT(Received("1.txt"), HasSubstr("Login: notifier\n"));
}

TEST_F(SmtpClientTest, SkipsTheLoginWhenTheServerOffersNone) {
  StartServer();
  SendSmtpMessage(Server(), SmtpLogin{kUser, kPassword}, kEnvelope, kMessage);

  EXPECT_THAT(Received("1.txt"), HasSubstr("Login: -\n"));
}

TEST_F(SmtpClientTest, WithoutLoginAServerRequiringOneRefusesTheSender) {
  StartServer({"--user", kUser, "--password", kPassword, "--require-auth"});

  EXPECT_THAT(FailureText(Server(), std::nullopt), HasSubstr("530"));
  EXPECT_FALSE(AnythingReceived());
}

TEST_F(SmtpClientTest, ARefusedLoginFailsWithoutShowingThePassword) {
  StartServer({"--user", kUser, "--password", "other", "--require-auth"});

  const std::string text = FailureText(Server(), SmtpLogin{kUser, kPassword});
  EXPECT_THAT(text, HasSubstr("535"));
  EXPECT_THAT(text, Not(HasSubstr(kPassword)));
  EXPECT_FALSE(AnythingReceived());
}

TEST_F(SmtpClientTest, ARefusedRecipientFailsTheDelivery) {
  StartServer({"--reject-rcpt", "copy@dorvane.example"});

  EXPECT_THAT(FailureText(Server(), std::nullopt), HasSubstr("550 5.1.1 Recipient address rejected"));
  EXPECT_FALSE(AnythingReceived());
}

TEST_F(SmtpClientTest, AServerThatIsDownFailsTheDelivery) {
  StartServer();
  server_->Stop();
  EXPECT_THAT(FailureText(Server(), std::nullopt), HasSubstr("connect"));
}

TEST_F(SmtpClientTest, AHostTextCannotCarryAPathOrCredentials) {
  StartServer();
  for (const char* host : {"127.0.0.1/elsewhere", "user:pw@127.0.0.1"})
    EXPECT_FALSE(FailureText({host, server_->Port()}, std::nullopt).empty()) << host;
  EXPECT_FALSE(AnythingReceived());
}

TEST_F(SmtpClientTest, APortOutOfRangeFailsTheDelivery) {
  EXPECT_FALSE(FailureText({"127.0.0.1", 70000}, std::nullopt).empty());
}

TEST_F(SmtpClientTest, AMessageWithoutRecipientIsNotSent) {
  StartServer();
  EXPECT_EQ(FailureText(Server(), std::nullopt, {"sender@dorvane.example", {}}), "No recipient");
  EXPECT_FALSE(AnythingReceived());
}

}  // namespace
}  // namespace karbex
