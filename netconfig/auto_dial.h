// Whether the system dials by itself: auto-dial switched on and its connection still
// listed among the dial-up connections.
#pragma once

#include <string>

namespace netweave {

// HKEY_CURRENT_USER "Software\Microsoft\Windows\CurrentVersion\Internet Settings"
// "EnableAutodial" non-zero, and the connection named by "RemoteAccess"
// "InternetProfile" present in "RemoteAccess\Addresses". `connection` (when given)
// receives that name.
bool autoDialInForce(std::string* connection);

}  // namespace netweave
