#pragma once
// Built-in defaults of the shared settings, in one place. Deployment values the
// original left open use reserved example names. Each exporter keeps the
// defaults of its own portal section.
namespace karbex::defaults {

// [Options]
inline constexpr const char* kPathImages = "c:\\projects\\dorvane\\images";
inline constexpr const char* kURLImages = "http://photos.dorvane.example/fotheq";
inline constexpr const char* kDebug = "1";

// [Fotheq]: the photo server, by its public name for the exports that reach it
// from outside (NeoWebCar, AxeCibles), by its private address for the others.
inline constexpr const char* kFotheqPublicHost = "ftp.fotheq.example";
inline constexpr const char* kFotheqPrivateHost = "192.0.2.10";
inline constexpr const char* kFotheqUserPublic = "jujlkgob";
inline constexpr const char* kFotheqUserPrivate = "jujlkgob@ftp.fotheq.example";
inline constexpr const char* kFotheqPassWord = "7KqwpRdM";
inline constexpr const char* kFotheqPathFTP = "www/fotheq";

// Portal switch: "0" treats every photo as present on the photo server.
inline constexpr const char* kTestFTPFotheq = "0";

// [StrInfoLog] and [MAIL]: the notification mail.
inline constexpr const char* kMailHost = "smtp.dorvane.example";
inline constexpr const char* kMailPort = "25";
inline constexpr const char* kMailUsername = "karbex@dorvane.example";
inline constexpr const char* kMailPassword = "tWkPLmb8";
inline constexpr const char* kMailSendTO = "contact@neowebcar.example";
inline constexpr const char* kMailSendCC = "marketing@dorvane.example";
inline constexpr const char* kMailSubject = "NeoWebCar : fichier pour mise à jour";  // UTF-8 source
inline constexpr const char* kMailFrom = "marketing@dorvane.example";
inline constexpr const char* kMailAuthType = "";
inline constexpr const char* kMailTO = "suivi.exports@dorvane.example";
// The fixed blind copy of every notification (the same mailbox as [MAIL] TO).
inline constexpr const char* kMailBcc = kMailTO;

}  // namespace karbex::defaults
