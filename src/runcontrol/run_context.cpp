#include "runcontrol/run_context.h"

#include "net/ftp_client.h"
#include "runcontrol/run_log.h"

namespace karbex {

RunContext::RunContext(IRunWindow& window, const karbex::Clock& clock, std::vector<std::string> parameters)
    : window_(window), clock_(clock), parameters_(std::move(parameters)) {
  // The connections' status texts belong to the memo only, never to the log.
  auto toMemo = [this](const std::string& status) { window_.AddMemoLine(status); };
  portalFtp_ = std::make_unique<FtpClient>(toMemo);
  photoFtp_ = std::make_unique<FtpClient>(toMemo);
  // A wait on the network keeps the window painted and responsive.
  for (FtpClient* ftp : {portalFtp_.get(), photoFtp_.get()}) ftp->SetBusyHandler([this] { window_.ProcessMessages(); });
}

RunContext::~RunContext() = default;

std::string RunContext::ParamStr(std::size_t index) const {
  return index < parameters_.size() ? parameters_[index] : std::string();
}

std::size_t RunContext::ParamCount() const { return parameters_.empty() ? 0 : parameters_.size() - 1; }

std::string RunContext::ReadOptionKey(const std::string& key, const std::string& defaultValue) const {
  return config_.ReadString(state_.CurrentOption, key, defaultValue);
}

void RunContext::WriteLog(const std::string& message) { karbex::WriteLog(*this, message); }

FtpClient& RunContext::PortalFtp() { return *portalFtp_; }
FtpClient& RunContext::PhotoFtp() { return *photoFtp_; }

}  // namespace karbex
