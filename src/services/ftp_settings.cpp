/*
 * Copies the portal and photo-server FTP settings from the configuration file into the window's
 * settings fields, and reads them back as accounts for connecting. Each account fills four
 * consecutive fields: host, user, password and folder, starting at Serveur or ServeurFotheq. Those
 * enumerators must therefore be followed by their three companions in that order. The read
 * functions must run before PortalAccount or PhotoServerAccount, because those see only what the
 * fields hold.
 */
#include "services/ftp_settings.h"

#include "runcontrol/defaults.h"
#include "runcontrol/run_context.h"

namespace karbex {
namespace {

bool ReachesPhotoServerFromOutside(const std::string& option) {
  return option == "NEOWEBCAR" || option == "AXECIBLES";
}

void StoreAccount(IRunWindow& window, const FtpAccount& account, SettingsField firstField) {
  // The field is found by its offset from the first one: starting at Serveur, offset 2 is the
  // enumerator two places further on, which is the one taken as the password.
  const auto field = [firstField](int offset) { return static_cast<SettingsField>(static_cast<int>(firstField) + offset); };
  window.SetField(field(0), account.host);
  window.SetField(field(1), account.user);
  window.SetField(field(2), account.password);
  window.SetField(field(3), account.folder);
}

FtpAccount ReadAccount(const ConfigFile& config, const std::string& section, const FtpAccount& defaults) {
  // Each key falls back on its own default, so a section holding only User keeps the default host,
  // password and folder.
  return {config.ReadString(section, "ServeurFTP", defaults.host), config.ReadString(section, "User", defaults.user),
          config.ReadString(section, "PassWord", defaults.password),
          config.ReadString(section, "PathFTP", defaults.folder)};
}

FtpAccount AccountInFields(const IRunWindow& window, SettingsField firstField) {
  const auto field = [firstField](int offset) { return static_cast<SettingsField>(static_cast<int>(firstField) + offset); };
  return {window.Field(field(0)), window.Field(field(1)), window.Field(field(2)), window.Field(field(3))};
}

}  // namespace

std::string MaskedPassword(const std::string& password) { return password.empty() ? "" : "********"; }

void ReadPhotoServerSettings(RunContext& context) {
  const bool outside = ReachesPhotoServerFromOutside(context.State().CurrentOption);
  // The option changes only the host and user defaults. The password and folder defaults are the
  // same for every export, and a value in [Fotheq] overrides any of them.
  const FtpAccount defaults{outside ? defaults::kFotheqPublicHost : defaults::kFotheqPrivateHost,
                            outside ? defaults::kFotheqUserPublic : defaults::kFotheqUserPrivate,
                            defaults::kFotheqPassWord, defaults::kFotheqPathFTP};
  StoreAccount(context.Window(), ReadAccount(context.Config(), "Fotheq", defaults), SettingsField::ServeurFotheq);
}

FtpAccount ReadPortalFtpSettings(RunContext& context, const FtpAccount& defaults) {
  const FtpAccount account = ReadAccount(context.Config(), context.State().CurrentOption, defaults);
  StoreAccount(context.Window(), account, SettingsField::Serveur);
  return account;
}

FtpAccount PortalAccount(RunContext& context) { return AccountInFields(context.Window(), SettingsField::Serveur); }

FtpAccount PhotoServerAccount(RunContext& context) {
  return AccountInFields(context.Window(), SettingsField::ServeurFotheq);
}

}  // namespace karbex
