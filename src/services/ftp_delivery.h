#pragma once
// Delivery of a finished feed file to the portal's FTP server, and the
// progress labels the two FTP services (delivery and photo publication) share.
#include <string>

#include "net/ftp_client.h"
#include "runcontrol/run_window.h"

namespace karbex {

class RunContext;

// The three outcomes of a delivery; each ends with a blank because the
// exporter appends its own text directly.
inline constexpr const char* kFtpConnectionFailed = "Transfert FTP : Erreur Connexion au serveur. ";
inline constexpr const char* kFtpTransferFailed = "Transfert FTP : Erreur lors du transfert. ";
inline constexpr const char* kFtpTransferOk = "Transfert FTP OK : ";

// Uploads `localFile` (a full Windows-style path) under its own name into the
// portal folder and returns one of the three texts above, which it also
// records in the run's outcome. The portal connection is opened from the
// portal settings fields unless it is open already (then it is reused as it
// is); with `keepConnected` false it is closed afterwards, failure or not.
// FTP failures never leave the routine; an error of the run log (the "Debug"
// lines) does.
std::string SendFileByFTP(RunContext& context, const std::string& localFile, bool keepConnected);

// Both FTP services extend what a progress label already shows.
void AppendToLabel1(IRunWindow& window, const std::string& suffix);
void AppendToLabel2(IRunWindow& window, const std::string& suffix);

}  // namespace karbex
