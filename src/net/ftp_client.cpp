#include "net/ftp_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdio>

#include "platform/host_path.h"
#include "platform/win1252.h"

namespace karbex {
namespace {

constexpr long kDefaultPort = 21;
// libcurl closes cached connections idle for two minutes by default; the
// connection must rather stay open until the process ends or Disconnect.
constexpr long kKeepIdleConnectionSeconds = 7 * 24 * 3600;

// The settings of one connection, split and converted for the wire: FTP
// servers expect UTF-8 names.
struct Endpoint {
  std::string hostAnsi;  // for the status texts
  std::string host;
  long port = kDefaultPort;
  std::string user;
  std::string password;
  std::string folder;
};

bool IsPort(const std::string& digits) {
  if (digits.empty() || digits.size() > 5) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  const long port = std::stol(digits);
  return port >= 1 && port <= 65535;
}

Endpoint EndpointOf(const FtpAccount& account) {
  Endpoint endpoint;
  endpoint.hostAnsi = account.host;
  if (const auto colon = account.host.rfind(':'); colon != std::string::npos) {
    if (const std::string digits = account.host.substr(colon + 1); IsPort(digits)) {
      endpoint.hostAnsi.resize(colon);
      endpoint.port = std::stol(digits);
    }
  }
  endpoint.host = AnsiToUtf8(endpoint.hostAnsi);
  endpoint.user = AnsiToUtf8(account.user);
  endpoint.password = AnsiToUtf8(account.password);
  endpoint.folder = AnsiToUtf8(account.folder);
  return endpoint;
}

// URL paths as libcurl reads them with one CWD per request: everything before
// the last "/" after the leading one is the folder (none when empty), the rest
// is the file. A folder starting with "/" is absolute on the server.
std::string FolderPath(const Endpoint& endpoint) {
  return endpoint.folder.empty() ? "/" : "/" + endpoint.folder + "/";
}

std::string FilePath(const Endpoint& endpoint, const std::string& nameUtf8) {
  return FolderPath(endpoint) + nameUtf8;
}

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

// The URL holds no credentials. The path is percent-encoded, so that blanks,
// "%", "#", "?" or ";type=" in a name stay part of the name. Null when the host
// or the path cannot make a URL.
Url MakeUrl(const Endpoint& endpoint, const std::string& path) {
  Url url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_SCHEME, "ftp", 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_HOST, endpoint.host.c_str(), 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_PORT, std::to_string(endpoint.port).c_str(), 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_PATH, path.c_str(), CURLU_URLENCODE) != CURLUE_OK)
    return nullptr;
  return url;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

size_t ReadFromFile(char* buffer, size_t size, size_t count, void* file) {
  const size_t read = std::fread(buffer, size, count, static_cast<std::FILE*>(file));
  if (read == 0 && std::ferror(static_cast<std::FILE*>(file))) return CURL_READFUNC_ABORT;
  return read;
}

std::string AddressText(const curl_sockaddr& address) {
  char text[INET6_ADDRSTRLEN] = "?";
  unsigned port = 0;
  if (address.family == AF_INET) {
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(&address.addr);
    inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text);
    port = ntohs(ipv4->sin_port);
  } else if (address.family == AF_INET6) {
    const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(&address.addr);
    inet_ntop(AF_INET6, &ipv6->sin6_addr, text, sizeof text);
    port = ntohs(ipv6->sin6_port);
  }
  return std::string(text) + ":" + std::to_string(port);
}

void InitialiseCurlOnce() {
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (initialised != CURLE_OK) throw FtpError("FTP: the network library did not start");
}

}  // namespace

std::string UploadName(const std::string& localPath) {
  const auto separator = localPath.find_last_of("\\/");
  return separator == std::string::npos ? localPath : localPath.substr(separator + 1);
}

struct FtpClient::Impl {
  StatusHandler onStatus;
  std::chrono::seconds connectTimeout;
  BusyHandler whileBusy;
  CURL* curl = nullptr;
  Url url;
  std::optional<Endpoint> endpoint;  // set while connected
  bool connecting = false;           // Connect is running: report socket openings
  bool socketOpened = false;         // the handle has reached out to a server
  char errorText[CURL_ERROR_SIZE] = {};

  void Status(const std::string& text) const {
    if (onStatus) onStatus(text);
  }

  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& impl = *static_cast<Impl*>(self);
    if (impl.whileBusy) impl.whileBusy();
    return 0;
  }

  static curl_socket_t OnOpenSocket(void* self, curlsocktype, curl_sockaddr* address) {
    auto& impl = *static_cast<Impl*>(self);
    if (impl.connecting) impl.Status("Connecting to " + AddressText(*address) + ".");
    impl.socketOpened = true;
    const int socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    return socket < 0 ? CURL_SOCKET_BAD : socket;
  }

  // One request on the kept handle: libcurl reuses its open connection when
  // host, port and account match, and then skips the CWD when the folder is
  // the one of the previous request.
  template <typename Configure>
  CURLcode Perform(const Endpoint& target, const std::string& path, Configure configure) {
    curl_easy_reset(curl);
    errorText[0] = '\0';
    url = MakeUrl(target, path);
    if (!url) {
      std::snprintf(errorText, sizeof errorText, "invalid host name or path");
      return CURLE_URL_MALFORMAT;
    }
    curl_easy_setopt(curl, CURLOPT_CURLU, url.get());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, target.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, target.password.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXY, "");  // ignore proxy variables of the environment
    curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPRT, 0L);
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    ApplyNetworkTimeouts(curl, connectTimeout);
    curl_easy_setopt(curl, CURLOPT_MAXAGE_CONN, kKeepIdleConnectionSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &Impl::OnOpenSocket);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
    configure(curl);
    return curl_easy_perform(curl);
  }

  std::string ErrorText(CURLcode code) const {
    return std::string("FTP: ") + (errorText[0] ? errorText : curl_easy_strerror(code));
  }

  const Endpoint& ConnectedEndpoint() const {
    if (!endpoint) throw FtpError("FTP: not connected");
    return *endpoint;
  }

  void Close(bool report) {
    if (!curl) return;
    const bool announce = report && socketOpened;
    if (announce) Status("Disconnecting.");
    curl_easy_cleanup(curl);  // says QUIT on an open connection
    curl = nullptr;
    url.reset();
    endpoint.reset();
    socketOpened = false;
    if (announce) Status("Disconnected.");
  }
};

FtpClient::FtpClient(StatusHandler onStatus, std::chrono::seconds connectTimeout)
    : impl_(std::make_unique<Impl>()) {
  impl_->onStatus = std::move(onStatus);
  impl_->connectTimeout = connectTimeout;
}

FtpClient::~FtpClient() {
  // The window may be gone by now: close quietly.
  impl_->whileBusy = nullptr;
  impl_->Close(false);
}

void FtpClient::SetBusyHandler(BusyHandler whileBusy) { impl_->whileBusy = std::move(whileBusy); }

bool FtpClient::Connected() const { return impl_->endpoint.has_value(); }

void FtpClient::Connect(const FtpAccount& account) {
  InitialiseCurlOnce();
  impl_->Close(true);
  const Endpoint target = EndpointOf(account);
  impl_->curl = curl_easy_init();
  if (!impl_->curl) throw FtpError("FTP: out of memory");
  impl_->Status("Resolving hostname " + target.hostAnsi + ".");
  impl_->connecting = true;
  const CURLcode code =
      impl_->Perform(target, FolderPath(target), [](CURL* curl) { curl_easy_setopt(curl, CURLOPT_NOBODY, 1L); });
  impl_->connecting = false;
  if (code != CURLE_OK) {
    // Leave nothing half open (logged in, but in the wrong folder).
    const std::string error = impl_->ErrorText(code);
    impl_->Close(true);
    throw FtpError(error);
  }
  impl_->endpoint = target;
  impl_->Status("Connected.");
}

void FtpClient::Upload(const std::string& localPath) {
  const Endpoint& target = impl_->ConnectedEndpoint();
  if (!FileExists(localPath)) throw FtpError("FTP: local file not found: " + localPath);
  File file(std::fopen(HostPath(localPath).c_str(), "rb"));
  struct stat status {};
  if (!file || fstat(fileno(file.get()), &status) != 0) throw FtpError("FTP: cannot read " + localPath);
  const CURLcode code =
      impl_->Perform(target, FilePath(target, AnsiToUtf8(UploadName(localPath))), [&](CURL* curl) {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadFromFile);
        curl_easy_setopt(curl, CURLOPT_READDATA, file.get());
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(status.st_size));
      });
  if (code != CURLE_OK) throw FtpError(impl_->ErrorText(code));
}

std::optional<std::int64_t> FtpClient::ModificationTime(const std::string& remoteName) {
  const Endpoint& target = impl_->ConnectedEndpoint();
  if (!IsPlainFileName(remoteName)) throw FtpError("FTP: not a file name: " + remoteName);
  const CURLcode code = impl_->Perform(target, FilePath(target, AnsiToUtf8(remoteName)), [](CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_FILETIME, 1L);
  });
  // libcurl keeps the time only from a 213 reply it could read; a missing
  // file also fails the SIZE command that follows MDTM.
  curl_off_t time = -1;
  curl_easy_getinfo(impl_->curl, CURLINFO_FILETIME_T, &time);
  if (time >= 0) return time;
  if (code == CURLE_OK || code == CURLE_REMOTE_FILE_NOT_FOUND) return std::nullopt;
  throw FtpError(impl_->ErrorText(code));
}

void FtpClient::Disconnect() { impl_->Close(true); }

}  // namespace karbex
