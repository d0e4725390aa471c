#pragma once
// The FTP settings of the two connections: read from the configuration file
// into the window's settings fields, from which the FTP services connect.
#include <string>

#include "net/ftp_client.h"

namespace karbex {

class RunContext;

// A password never reaches the log: the line keeps its place, the value is
// masked, and an empty password still shows as empty.
std::string MaskedPassword(const std::string& password);

// [Fotheq] into the four photo-server fields. NeoWebCar and AxeCibles reach
// the photo server from outside, by its public name; the other exports by its
// address on the private network.
void ReadPhotoServerSettings(RunContext& context);

// ServeurFTP, User, PassWord and PathFTP of the portal's section (named
// CurrentOption) into the four portal fields; returns what was stored.
FtpAccount ReadPortalFtpSettings(RunContext& context, const FtpAccount& defaults);

// The connection settings the window's settings fields hold.
FtpAccount PortalAccount(RunContext& context);
FtpAccount PhotoServerAccount(RunContext& context);

}  // namespace karbex
