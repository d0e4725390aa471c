#include "net/ftp_client.h"

namespace karbex {

struct FtpClient::Impl {
  StatusHandler onStatus;
};

FtpClient::FtpClient(StatusHandler onStatus) : impl_(std::make_unique<Impl>(Impl{std::move(onStatus)})) {}
FtpClient::~FtpClient() = default;

}  // namespace karbex
