#pragma once
// The notification mail as the mail standards want it, built with GMime: the
// bytes that are saved and sent, and the envelope that goes with them.
#include <string>

#include "net/smtp_client.h"
#include "platform/clock.h"

namespace karbex {

// Windows-1252 texts. Address texts are address lists as people write them:
// several addresses separated by commas, with or without display names.
struct MailFields {
  std::string from;
  std::string to;
  std::string cc;   // "" for none
  std::string bcc;  // receives the mail through the envelope only: no header names it
  std::string subject;
  std::string htmlBody;
};

struct ComposedMail {
  // Headers and body, CR LF line ends, ending with CR LF. Non-ASCII header
  // text is encoded (RFC 2047); the body is "text/html;charset=iso-8859-15"
  // in quoted-printable, which any SMTP server carries unchanged.
  std::string bytes;
  // Sender: the first mailbox of `from`; recipients: every mailbox of `to`,
  // `cc` and `bcc`, in that order, groups flattened.
  SmtpEnvelope envelope;
};

// `date` becomes the Date header, in local time.
ComposedMail ComposeMail(const MailFields& fields, TimePoint date);

}  // namespace karbex
