/*
 * Reads the SMTP and notification settings from the [StrInfoLog] and [MAIL] sections of the
 * configuration file. Each key falls back on the program's default for that key. MailConfigFile
 * locates the file from the executable's base name plus ".ini".
 */
#include "services/mail_settings.h"

#include <charconv>
#include <string_view>

#include "platform/config_path.h"
#include "platform/error.h"
#include "platform/win1252.h"
#include "runcontrol/defaults.h"

namespace karbex {
namespace {

constexpr const char* kServerSection = "StrInfoLog";
constexpr const char* kMailSection = "MAIL";

// Delphi's StrToInt on decimal text: an optional sign and digits, nothing else,
// within the 32-bit range.
int StrToInt(const std::string& text) {
  std::string_view number(text);
  // One leading "+" is dropped because from_chars rejects it, so "+25" is accepted. "+-5" keeps
  // its "+" and fails, as does a lone "+".
  if (number.size() > 1 && number[0] == '+' && number[1] != '-') number.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Empty text, trailing characters or a value beyond 32 bits raise ConvertError: "25 " and
  // "99999999999" both fail.
  if (number.empty() || error != std::errc() || end != number.data() + number.size())
    throw ConvertError("'" + text + "' is not a valid integer value");
  return value;
}

}  // namespace

MailSettings ReadMailSettings(const ConfigFile& config) {
  namespace d = defaults;
  auto server = [&](const char* key, const std::string& fallback) {
    return config.ReadString(kServerSection, key, fallback);
  };
  MailSettings settings;
  settings.host = server("Host", d::kMailHost);
  // A port that does not parse makes the whole read fail, so the caller never receives partly
  // filled settings.
  settings.port = StrToInt(server("Port", d::kMailPort));
  settings.username = server("Username", d::kMailUsername);
  settings.password = server("Password", d::kMailPassword);
  // Authentication is on for any AuthType except exactly "none"; "None" still authenticates.
  settings.authenticate = config.ReadString(kMailSection, "AuthType", d::kMailAuthType) != "none";
  settings.sendTo = server("SendTO", d::kMailSendTO);
  settings.sendCc = server("SendCC", d::kMailSendCC);
  settings.subject = server("Subject", Utf8ToAnsi(d::kMailSubject));
  settings.from = server("From", d::kMailFrom);
  settings.mailTo = config.ReadString(kMailSection, "TO", d::kMailTO);
  return settings;
}

ConfigFile MailConfigFile() { return ConfigFile(ConfigFilePath(ExecutableBaseName() + ".ini")); }

}  // namespace karbex
