#pragma once
// An FTP client connection on libcurl. The program keeps two for the whole
// process (portal and photo server); see RunContext.
//
// The connection follows the classic desktop FTP component the exports were
// built around: it is opened once by Connect (login, then the folder change),
// stays open between calls and is reused as it is, with the settings it was
// opened with, until Disconnect. Data connections are active (the server
// connects back to us, PORT), transfers are binary (TYPE I), an upload replaces
// a remote file of the same name (STOR), no proxy is ever used.
//
// Credentials travel only in libcurl's user and password options, never in a
// URL, so no error text can carry them.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "net/network_timeouts.h"
#include "platform/error.h"
#include "platform/file_name.h"

namespace karbex {

// Any failure of the FTP layer: resolving, connecting, login, folder change,
// transfer, or a local file that cannot be read. The text never holds a
// password.
class FtpError : public Error {
 public:
  using Error::Error;
};

// Where and as whom to connect, as the settings fields hold it (Windows-1252).
// `host` may end in ":port" (port 21 without it); an empty `folder` keeps the
// login folder.
struct FtpAccount {
  std::string host;
  std::string user;
  std::string password;
  std::string folder;
};

// The name an uploaded file takes on the server: the last component of its
// local path ("\" and "/" both separate folders).
std::string UploadName(const std::string& localPath);

class FtpClient {
 public:
  // Receives the connection's status texts (resolving, connecting, connected,
  // disconnecting, disconnected), meant for the memo only.
  using StatusHandler = std::function<void(const std::string& statusText)>;
  // Called again and again while a call waits on the network, so that a
  // window can repaint and handle input.
  using BusyHandler = std::function<void()>;

  explicit FtpClient(StatusHandler onStatus, std::chrono::seconds connectTimeout = kConnectTimeout);
  ~FtpClient();  // closes an open connection without reporting it
  FtpClient(const FtpClient&) = delete;
  FtpClient& operator=(const FtpClient&) = delete;

  void SetBusyHandler(BusyHandler whileBusy);

  // True from a successful Connect until Disconnect.
  bool Connected() const;

  // Connects, logs in and, when the account's folder is not empty, changes to
  // it (one CWD with the folder exactly as written, relative to the login
  // folder). On any failure the connection is closed again, so that the next
  // Connect starts afresh, and FtpError is raised. An open connection is closed
  // first.
  void Connect(const FtpAccount& account);

  // Uploads the local file (a Windows-style path, see HostPath) under its
  // UploadName into the connection's folder, replacing a remote file of that
  // name. Raises FtpError when not connected, when the local file cannot be
  // read or when the server refuses or breaks the transfer. A connection the
  // server has dropped in the meantime is opened again with the same account.
  void Upload(const std::string& localPath);

  // Asks the modification time of a file of the connection's folder (MDTM).
  // Gives the time (seconds since 1970, UTC) when the server answered 213 with
  // a date, nullopt for any other answer. Raises FtpError when not connected,
  // for a name that is not a plain file name (path separator, control
  // character) and when the connection fails.
  std::optional<std::int64_t> ModificationTime(const std::string& remoteName);

  // Closes the connection (QUIT). Nothing happens when none is open.
  void Disconnect();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace karbex
