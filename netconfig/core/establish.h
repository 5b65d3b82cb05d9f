// Making sure the internet can be reached before a socket connects: the dialer named
// by the connection parameters, then a probe that looks up a known host until it
// succeeds or the time-out passes.
#pragma once

namespace netcore {

// The default probe host when knownHostName is empty.
inline constexpr char kDefaultProbeHost[] = "www.trindle.example";

// Runs on the calling thread, pumping its messages.
bool connectionCheck();

}  // namespace netcore
