/*
 * SendMail reads the mail settings, composes the message once, saves a copy together with the
 * window memo, rewrites the memo for the end of the run and only then tries SMTP delivery. A bad
 * setting or an unwritable copy raises before anything is sent. A delivery failure is caught in
 * Deliver and recorded in the run's outcome instead.
 */
#include "services/send_mail.h"

#include <optional>

#include "net/smtp_client.h"
#include "platform/date_format.h"
#include "platform/file_write.h"
#include "platform/host_path.h"
#include "platform/win1252.h"
#include "runcontrol/defaults.h"
#include "runcontrol/run_context.h"
#include "services/mail_message.h"
#include "services/mail_settings.h"

namespace karbex {
namespace {

std::string NotificationBody(const std::string& link) {
  // The accented parts are _ansi literals, so the whole body is Windows-1252 like `link`.
  return "<body>Bonjour,<br><br>ci-joint le lien vers le fichier de la "
         "<a href=\"" + link + "\">" + "liste des véhicules au format CSV"_ansi + "</a>" +
         ", <br><br>Merci d'avance<br><br>Sincères Salutations</body>"_ansi;
}

MailFields NotificationFields(const MailSettings& settings, const std::string& link, const std::string& summary) {
  MailFields fields;
  fields.from = settings.from;
  // The copy recipients go with SendTO only; the fallback [MAIL] TO gets none.
  fields.to = settings.sendTo.empty() ? settings.mailTo : settings.sendTo;
  fields.cc = settings.sendTo.empty() ? std::string() : settings.sendCc;
  fields.bcc = defaults::kMailBcc;
  // Subject "Export" with summary "12 vehicules" gives "Export - 12 vehicules"; an empty summary
  // leaves the subject unchanged.
  fields.subject = summary.empty() ? settings.subject : settings.subject + " - " + summary;
  fields.htmlBody = NotificationBody(link);
  return fields;
}

std::string MemoText(const std::vector<std::string>& lines) {
  std::string text;
  // Every line ends with CR LF, the last one included.
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// The copy of the message as it is about to be sent, and beside it the memo's
// lines as "Mail.html". The folder is created one level deep only: without
// WINDIR\TEMP the copy cannot be written, and that ends the export.
void SaveMailCopy(RunContext& context, const std::string& bytes, TimePoint now) {
  const std::string folder = WinDir() + "\\TEMP\\Draumel";
  CreateFolder(folder);
  // The name has one-second resolution and the write replaces, so two mails in the same second
  // keep only the later copy.
  WriteFileBytes(folder + "\\" + FormatDateTime("yyyymmddhhnnss", now) + ".eml", bytes, WriteMode::Replace);
  // Mail.html holds the memo lines as they stand before SendMail clears the memo a second time.
  WriteFileBytes(folder + "\\Mail.html", MemoText(context.Window().MemoLines()), WriteMode::Replace);
}

std::optional<SmtpLogin> LoginOf(const MailSettings& settings) {
  // Without authentication no credentials are passed at all, not empty ones.
  if (!settings.authenticate) return std::nullopt;
  return SmtpLogin{settings.username, settings.password};
}

void Deliver(RunContext& context, const MailSettings& settings, const ComposedMail& mail) {
  try {
    // The host is converted to UTF-8 for the client, since the settings are held in Windows-1252.
    SendSmtpMessage({AnsiToUtf8(settings.host), settings.port}, LoginOf(settings), mail.envelope, mail.bytes);
    context.Outcome().RecordDelivery("mail envoyé"_ansi, true);
  } catch (const SmtpError& error) {
    const std::string line = "ERROR: " + Utf8ToAnsi(error.what());
    context.WriteLog(line);
    context.Outcome().RecordDelivery(line, false);
  }
}

}  // namespace

void SendMail(RunContext& context, const std::string& link, const std::string& summary) {
  IRunWindow& window = context.Window();
  // A Port that is not an integer raises from ReadMailSettings after the memo has already been
  // cleared.
  const ConfigFile config = MailConfigFile();
  window.ClearMemo();
  const MailSettings settings = ReadMailSettings(config);

  // The same time point goes to ComposeMail and to the name of the saved copy.
  const TimePoint now = context.Now();
  const ComposedMail mail = ComposeMail(NotificationFields(settings, link, summary), now);
  SaveMailCopy(context, mail.bytes, now);

  window.ClearMemo();
  // The memo is rebuilt after the copy is saved, so Mail.html does not contain these lines.
  window.AddMemoLine("Fin de traitement : " + context.ParamStr(3));
  // This line appears only for SendTO, not for the [MAIL] TO fallback, and is written before
  // delivery is attempted.
  if (!settings.sendTo.empty()) window.AddMemoLine("mail envoyé à : "_ansi + settings.sendTo);

  Deliver(context, settings, mail);
}

}  // namespace karbex
