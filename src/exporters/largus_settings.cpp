#include "exporters/largus_settings.h"

#include "platform/win1252.h"
#include "runcontrol/defaults.h"
#include "runcontrol/run_context.h"
#include "services/ftp_settings.h"

namespace karbex {
namespace {

// Without settings the export goes to the group's relay on the private network
// (the photo server's address), with the account the ParuVendu export uses by
// default.
constexpr const char* kDefaultServer = defaults::kFotheqPrivateHost;
constexpr const char* kDefaultUser = "dorvane@upload.paruvendu.example";
constexpr const char* kDefaultPassword = "pokwretmz4";
constexpr const char* kDefaultFolder = "";
constexpr const char* kDefaultPathTemp = "\\Temp\\Argus";

}  // namespace

LArgusSettings ReadLArgusSettings(RunContext& context) {
  ReadPhotoServerSettings(context);
  return {.portal = ReadPortalFtpSettings(context, {kDefaultServer, kDefaultUser, kDefaultPassword, kDefaultFolder}),
          .pathTemp = context.ReadOptionKey("PathTemp", kDefaultPathTemp)};
}

void LogLArgusSettings(RunContext& context, const LArgusSettings& settings) {
  context.WriteLog("Param Serveur : " + settings.portal.host);
  context.WriteLog("Param Utilisateur : " + settings.portal.user);
  context.WriteLog("Param MDP : " + MaskedPassword(settings.portal.password));
  context.WriteLog("Param Répertoire : "_ansi + settings.portal.folder);
}

}  // namespace karbex
