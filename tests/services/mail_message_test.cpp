#include "services/mail_message.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/win1252.h"

namespace karbex {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

const TimePoint kDate = std::chrono::system_clock::from_time_t(1709647629);

MailFields FieldsTo(const std::string& to) {
  MailFields fields;
  fields.from = "vo@dorvane.example";
  fields.to = Utf8ToAnsi(to);
  fields.subject = "Flux";
  fields.htmlBody = "<body></body>";
  return fields;
}

struct RecipientCase {
  const char* text;  // UTF-8 here, Windows-1252 for the mail
  std::vector<std::string> addresses;
};

class RecipientListTest : public ::testing::TestWithParam<RecipientCase> {};

TEST_P(RecipientListTest, EveryMailboxOfTheListReceivesTheMail) {
  const ComposedMail mail = ComposeMail(FieldsTo(GetParam().text), kDate);
  EXPECT_THAT(mail.envelope.recipients, ElementsAreArray(GetParam().addresses));
}

INSTANTIATE_TEST_SUITE_P(
    AddressLists, RecipientListTest,
    ::testing::Values(
        RecipientCase{"", {}},
        RecipientCase{"a@portal.example", {"a@portal.example"}},
        RecipientCase{" a@portal.example ,b@portal.example, c@portal.example ",
                      {"a@portal.example", "b@portal.example", "c@portal.example"}},
        RecipientCase{"Jean Dupont <jd@portal.example>", {"jd@portal.example"}},
        RecipientCase{"\"Dupont, Jean\" <jd@portal.example>, Équipe VO <vo@portal.example>",
                      {"jd@portal.example", "vo@portal.example"}},
        RecipientCase{"<jd@portal.example>", {"jd@portal.example"}},
        RecipientCase{"Portail: a@portal.example, b@portal.example;, c@portal.example",
                      {"a@portal.example", "b@portal.example", "c@portal.example"}}));

TEST(ComposeMailTest, TheBlindCopyIsInTheEnvelopeOnly) {
  MailFields fields = FieldsTo("a@portal.example");
  fields.cc = "c@dorvane.example";
  fields.bcc = "hidden@dorvane.example";

  const ComposedMail mail = ComposeMail(fields, kDate);

  EXPECT_THAT(mail.envelope.recipients,
              ElementsAreArray({"a@portal.example", "c@dorvane.example", "hidden@dorvane.example"}));
  EXPECT_THAT(mail.bytes, Not(HasSubstr("hidden@")));
  EXPECT_THAT(mail.bytes, Not(HasSubstr("Bcc")));
}

TEST(ComposeMailTest, TheSenderIsTheAddressOfFrom) {
  MailFields fields = FieldsTo("a@portal.example");
  fields.from = Utf8ToAnsi("Dorvane Véhicules <vo@dorvane.example>");

  EXPECT_EQ(ComposeMail(fields, kDate).envelope.sender, "vo@dorvane.example");
}

TEST(ComposeMailTest, CharactersIso885915LacksBecomeQuestionMarks) {
  MailFields fields = FieldsTo("a@portal.example");
  fields.htmlBody = Utf8ToAnsi("<body>“VO” à 10 €</body>");

  // quoted-printable of the ISO-8859-15 bytes: à is E0, € is A4.
  EXPECT_THAT(ComposeMail(fields, kDate).bytes, HasSubstr("<body>?VO? =E0 10 =A4</body>"));
}

}  // namespace
}  // namespace karbex
