#pragma once
// The notification mail of the NeoWebCar export: an HTML mail with the link to
// the published feed, sent through the configured SMTP server, with a copy of
// the message kept in WINDIR + "\TEMP\Draumel".
#include <string>

namespace karbex {

class RunContext;

// `link` and `summary` are Windows-1252. A failed delivery is logged
// ("ERROR: " + reason) and recorded in the run's outcome; the call returns.
// Raises ConvertError for a Port that is not an integer, and InOutError when
// the copy of the message cannot be written; nothing is sent then.
void SendMail(RunContext& context, const std::string& link, const std::string& summary);

}  // namespace karbex
