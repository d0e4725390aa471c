#pragma once
// The notification mail's settings: sections [StrInfoLog] and [MAIL] of the
// configuration file named like the executable.
#include <string>

#include "runcontrol/config_file.h"

namespace karbex {

// Windows-1252 texts, as read (defaults in runcontrol/defaults.h).
struct MailSettings {
  std::string host;
  int port = 25;
  std::string username;
  std::string password;
  bool authenticate = true;  // false only for [MAIL] AuthType exactly "none"
  std::string sendTo;
  std::string sendCc;
  std::string subject;
  std::string from;
  std::string mailTo;  // [MAIL] TO: the recipients when SendTO is empty
};

// Raises ConvertError when Port is not an integer ("'abc' is not a valid
// integer value").
MailSettings ReadMailSettings(const ConfigFile& config);

// The configuration file named like the executable with ".ini" (KARBEX_INI
// when set).
ConfigFile MailConfigFile();

}  // namespace karbex
