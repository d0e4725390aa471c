#pragma once
// Delivery of one ready-made message through an SMTP server, on libcurl. One
// connection per call: connect, log in when asked, MAIL FROM, RCPT TO for every
// recipient, DATA with the message bytes as given, QUIT.
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"

namespace karbex {

// The connection of a delivery that failed (unreachable host, refused login,
// refused sender or recipient, broken connection). The text is the library's
// description of the failure with the server's reply when there was one; it
// never holds the password.
class SmtpError : public Error {
 public:
  using Error::Error;
};

struct SmtpServer {
  std::string host;  // name or IPv4 address, as the network sees it
  int port = 25;
};

struct SmtpLogin {
  std::string username;
  std::string password;
};

struct SmtpEnvelope {
  std::string sender;                   // bare address: "name@domain"
  std::vector<std::string> recipients;  // bare addresses
};

// `message` is sent byte for byte: it must use CR LF line ends and end with one
// (leading dots are escaped on the wire). Without `login` no AUTH is attempted;
// with it, the login happens when the server offers authentication. Raises
// SmtpError. A server that does not answer the connection within the time-out,
// or stalls later, fails the call instead of hanging the run.
void SendSmtpMessage(const SmtpServer& server, const std::optional<SmtpLogin>& login,
                     const SmtpEnvelope& envelope, const std::string& message);

}  // namespace karbex
