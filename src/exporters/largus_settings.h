#pragma once
// The LArgus portal's settings: section [LARGUS] of the configuration file,
// with the photo-server section [Fotheq] read before it.
#include <string>

#include "net/ftp_client.h"

namespace karbex {

class RunContext;

struct LArgusSettings {
  FtpAccount portal;     // ServeurFTP, User, PassWord, PathFTP ("" for the login folder)
  std::string pathTemp;  // PathTemp: CSV folder below the WINDIR folder, with a leading "\"
};

// Reads [Fotheq] into the photo-server settings fields, then the portal keys,
// and stores the portal's FTP access in the portal settings fields, from
// which the delivery connects.
LArgusSettings ReadLArgusSettings(RunContext& context);

// The four "Param" lines of the portal access; the password shows masked.
void LogLArgusSettings(RunContext& context, const LArgusSettings& settings);

}  // namespace karbex
