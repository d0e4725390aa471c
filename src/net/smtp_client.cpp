#include "net/smtp_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

#include "net/network_timeouts.h"

namespace karbex {
namespace {

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;
using RecipientList = std::unique_ptr<curl_slist, ListDeleter>;

void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The URL is assembled part by part, so that a host text can never smuggle in
// a path, credentials or another scheme.
UrlHandle ServerUrl(const SmtpServer& server) {
  UrlHandle url(curl_url());
  if (!url) throw SmtpError("Out of memory");
  const std::string port = std::to_string(server.port);
  for (auto [part, value] : {std::pair{CURLUPART_SCHEME, "smtp"}, std::pair{CURLUPART_HOST, server.host.c_str()},
                             std::pair{CURLUPART_PORT, port.c_str()}}) {
    if (CURLUcode code = curl_url_set(url.get(), part, value, 0); code != CURLUE_OK)
      throw SmtpError(std::string(curl_url_strerror(code)) + " (" + value + ")");
  }
  return url;
}

RecipientList Recipients(const std::vector<std::string>& addresses) {
  RecipientList list;
  for (const auto& address : addresses) {
    curl_slist* extended = curl_slist_append(list.get(), address.c_str());
    if (!extended) throw SmtpError("Out of memory");
    list.release();
    list.reset(extended);
  }
  return list;
}

struct MessageReader {
  std::string_view rest;
};

size_t ReadMessage(char* buffer, size_t size, size_t count, void* userData) {
  auto& reader = *static_cast<MessageReader*>(userData);
  const size_t length = std::min(size * count, reader.rest.size());
  std::memcpy(buffer, reader.rest.data(), length);
  reader.rest.remove_prefix(length);
  return length;
}

// The server's last refusal (a 4xx or 5xx reply line), kept to explain a
// failure in the server's own words; the QUIT exchange that follows a failure
// must not replace it. Only what the server sends is looked at, never what
// the client sends (the AUTH lines carry the password).
int KeepServerRefusal(CURL*, curl_infotype type, char* data, size_t size, void* userData) {
  std::string_view line(data, size);
  if (type != CURLINFO_HEADER_IN || line.empty() || (line[0] != '4' && line[0] != '5')) return 0;
  while (line.ends_with('\r') || line.ends_with('\n')) line.remove_suffix(1);
  *static_cast<std::string*>(userData) = line;
  return 0;
}

// The library's description, with the server's refusal when there was one:
// "RCPT failed: 550 (550 5.1.1 Recipient address rejected)".
std::string FailureText(CURLcode code, const char* errorText, const std::string& refusal) {
  std::string text = *errorText ? errorText : curl_easy_strerror(code);
  if (!refusal.empty()) text += " (" + refusal + ")";
  return text;
}

// One delivery's easy handle with everything its options point at.
class Delivery {
 public:
  Delivery(const SmtpServer& server, const SmtpEnvelope& envelope, const std::string& message)
      : handle_(curl_easy_init()), url_(ServerUrl(server)), recipients_(Recipients(envelope.recipients)),
        reader_{message} {
    if (!handle_) throw SmtpError("Out of memory");
    ConfigureConnection();
    Set(CURLOPT_MAIL_FROM, envelope.sender.c_str());
    Set(CURLOPT_MAIL_RCPT, recipients_.get());
    Set(CURLOPT_UPLOAD, 1L);
    Set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
    Set(CURLOPT_READFUNCTION, ReadMessage);
    Set(CURLOPT_READDATA, &reader_);
  }

  void LogIn(const SmtpLogin& login) {
    // Kept out of the URL, so that they never reach an error text.
    Set(CURLOPT_USERNAME, login.username.c_str());
    Set(CURLOPT_PASSWORD, login.password.c_str());
  }

  void Perform() {
    if (CURLcode code = curl_easy_perform(handle_.get()); code != CURLE_OK)
      throw SmtpError(FailureText(code, errorText_, refusal_));
  }

 private:
  void ConfigureConnection() {
    Set(CURLOPT_ERRORBUFFER, errorText_);
    Set(CURLOPT_CURLU, url_.get());
    Set(CURLOPT_PROTOCOLS_STR, "smtp");
    Set(CURLOPT_DEBUGFUNCTION, KeepServerRefusal);
    Set(CURLOPT_DEBUGDATA, &refusal_);
    Set(CURLOPT_VERBOSE, 1L);
    Set(CURLOPT_NOSIGNAL, 1L);
    ApplyNetworkTimeouts(handle_.get(), kConnectTimeout);
  }

  template <typename Value>
  void Set(CURLoption option, Value value) {
    if (CURLcode code = curl_easy_setopt(handle_.get(), option, value); code != CURLE_OK)
      throw SmtpError(curl_easy_strerror(code));
  }

  EasyHandle handle_;
  UrlHandle url_;
  RecipientList recipients_;
  MessageReader reader_;
  char errorText_[CURL_ERROR_SIZE] = "";
  std::string refusal_;
};

}  // namespace

void SendSmtpMessage(const SmtpServer& server, const std::optional<SmtpLogin>& login,
                     const SmtpEnvelope& envelope, const std::string& message) {
  if (envelope.recipients.empty()) throw SmtpError("No recipient");
  InitialiseCurlOnce();
  Delivery delivery(server, envelope, message);
  if (login) delivery.LogIn(*login);
  delivery.Perform();
}

}  // namespace karbex
