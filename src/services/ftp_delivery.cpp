/*
 * Uploads a finished feed file over the run's portal FTP connection and records the outcome.
 * SendFileByFTP first logs the connection settings when debugging is on. Deliver then connects if
 * needed and uploads the file. Afterwards the connection is closed unless the caller keeps it, and
 * the result text goes to the run's outcome. The label helpers append text to the window's two
 * progress labels.
 */
#include "services/ftp_delivery.h"

#include "runcontrol/defaults.h"
#include "runcontrol/run_context.h"
#include "services/ftp_settings.h"

namespace karbex {
namespace {

void LogConnectionParameters(RunContext& context) {
  // Only the exact value "1" enables these lines, and the password is masked before it reaches the
  // log.
  if (context.Config().ReadString("Options", "Debug", defaults::kDebug) != "1") return;
  IRunWindow& window = context.Window();
  context.WriteLog("param serveur pour :" + context.State().CurrentOption + context.State().SiteSuffix);
  context.WriteLog("FTP  :" + window.Field(SettingsField::Serveur));
  context.WriteLog("User :" + window.Field(SettingsField::User));
  context.WriteLog("pwd  :" + MaskedPassword(window.Field(SettingsField::Password)));
}

// The result text of the connection and upload steps; an open connection is
// reused as it is.
std::string Deliver(RunContext& context, FtpClient& ftp, const std::string& localFile) {
  if (!ftp.Connected()) {
    // Label 1 is replaced only when a new connection is opened. The upload step appends to label 2
    // without resetting it, so label 2 grows with each call.
    context.Window().SetLabel1("Connexion " + context.State().CurrentOption + " - on connection");
    try {
      ftp.Connect(PortalAccount(context));
    } catch (const std::exception&) {
      return kFtpConnectionFailed;
    }
  }
  AppendToLabel2(context.Window(), " - on transfert");
  try {
    ftp.Upload(localFile);
  } catch (const std::exception&) {
    return kFtpTransferFailed;
  }
  return kFtpTransferOk;
}

}  // namespace

std::string SendFileByFTP(RunContext& context, const std::string& localFile, bool keepConnected) {
  LogConnectionParameters(context);
  FtpClient& ftp = context.PortalFtp();
  const std::string result = Deliver(context, ftp, localFile);
  // The disconnect also runs after a failed connection, so the next call goes through Connect
  // again.
  if (!keepConnected) ftp.Disconnect();
  context.Outcome().RecordDelivery(result, result == kFtpTransferOk);
  return result;
}

void AppendToLabel1(IRunWindow& window, const std::string& suffix) { window.SetLabel1(window.Label1() + suffix); }

void AppendToLabel2(IRunWindow& window, const std::string& suffix) { window.SetLabel2(window.Label2() + suffix); }

}  // namespace karbex
