#pragma once
// An FTP client connection on libcurl. The program keeps two for the whole
// process (portal and photo server); see RunContext.
#include <functional>
#include <memory>
#include <string>

namespace karbex {

class FtpClient {
 public:
  // Receives the connection's status texts (resolving, connecting, connected,
  // disconnecting, disconnected), meant for the memo only.
  using StatusHandler = std::function<void(const std::string& statusText)>;

  explicit FtpClient(StatusHandler onStatus);
  ~FtpClient();
  FtpClient(const FtpClient&) = delete;
  FtpClient& operator=(const FtpClient&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace karbex
