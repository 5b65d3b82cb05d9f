/*
 * Decides whether the internet is reachable before a connection is tried. connectionCheck chooses
 * by connection type: an unconfigured one depends on a debug setting, a direct one goes straight
 * to the probe, and the others start a dialer first. The probe repeats a host lookup through
 * cIPCore while pumping the core's messages, so the core must exist and the sockets layer must be
 * started.
 */
#include "establish.h"

#include <cstring>
#include <string>

#include "core.h"
#include "socket.h"
#include "winsock_binding.h"
#include "win/system.h"

namespace netcore {

namespace {

bool debugIgnoresNoConnection() {
  // The debugging value "IgnoreIPC_NONE" of the core's internal settings.
  return GetPrivateProfileIntA("Debug", "IgnoreIPC_NONE", 0, "GRALVEX.INI") != 0;
}

// Dialers are outside programs; the command is one quoted program path and, for the
// dial-up dialer, one quoted argument, so a setting can never add words or commands.
bool runCommand(const std::string& program, const std::string& argument) {
  // A quote inside either text would end its quoted part early and let the rest become further
  // words.
  if (program.find('"') != std::string::npos || argument.find('"') != std::string::npos) return false;
  std::string line = "\"" + program + "\"";
  if (!argument.empty()) line += " \"" + argument + "\"";
  // WinExec reports success with a value above 31.
  return WinExec(line.c_str(), SW_SHOWNORMAL) >= 32;
}

bool startDialer(const ConnectionParams& params) {
  if (params.startDialer == 0) return true;
  if (params.IPConnectionType == kDialUpNetworking) {
    // Stays 0 when the key or the value is missing, which counts as autodial off.
    DWORD autodial = 0;
    DWORD size = sizeof autodial;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", 0,
                      KEY_READ, &key) == ERROR_SUCCESS) {
      RegQueryValueExA(key, "EnableAutodial", nullptr, nullptr, reinterpret_cast<BYTE*>(&autodial), &size);
      RegCloseKey(key);
    }
    // With autodial on, Windows dials by itself when a connection is needed, so there is nothing
    // to start.
    if (autodial != 0) return true;
  }
  if (params.IPConnectionString[0] == '\0') return false;
  if (params.IPConnectionType == kDialUpNetworking) {
    DWORD up = 0;
    DWORD size = sizeof up;
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\RemoteAccess", 0, KEY_READ,
                      &key) == ERROR_SUCCESS) {
      RegQueryValueExA(key, "Remote Connection", nullptr, nullptr, reinterpret_cast<BYTE*>(&up), &size);
      RegCloseKey(key);
    }
    if (up != 0) return true;
    // The system's dial-up dialer does not exist here.
    traceText("[M] dial-up networking dialer not installed\n");
    return false;
  }
  return runCommand(params.IPConnectionString, "");
}

bool probe(const ConnectionParams& params) {
  cIPCore& ip = cIPCore::instance();
  cGralvexCore* core = cGralvexCore::instance();
  if (!ip.started() || !core) return false;
  // A time-out of 0 switches the probe off and counts as reachable.
  if (params.IPConnectionTimeout == 0) return true;
  if (params.ISDNDelay > 0) {
    // The delay is in seconds: 3 gives 3000 ms. Messages are pumped meanwhile, and a shutdown ends
    // the wait.
    const uint64_t end = nowMs() + static_cast<uint64_t>(params.ISDNDelay) * 1000;
    while (nowMs() < end) {
      if (core->shuttingDown()) return false;
      core->pumpStep();
    }
  }
  const char* host = params.knownHostName[0] ? params.knownHostName : kDefaultProbeHost;
  const uint64_t start = nowMs();
  // Widened before multiplying, so a large number of seconds cannot overflow 32 bits.
  const uint64_t limit = static_cast<uint64_t>(params.IPConnectionTimeout) * 1000;
  ip.startLookup(host);
  while (!ip.lookupDone()) {
    core->pumpStep();
    // Covers the whole series of lookups, not each attempt: start is taken once, before the first.
    if (core->shuttingDown() || nowMs() - start > limit) {
      traceText("[M] IP connection timeout of %d seconds expired\n", params.IPConnectionTimeout);
      ip.cancelLookup();
      return false;
    }
    if (!ip.lookupDone() && ip.lookupError() != 0) {
      // A lookup that failed is started again until the time-out passes.
      Sleep(50);
      ip.startLookup(host);
    }
  }
  return true;
}

}  // namespace

bool connectionCheck() {
  cGralvexCore* core = cGralvexCore::instance();
  if (!core) return false;
  const ConnectionParams& params = core->params().params();
  switch (params.IPConnectionType) {
    case kNotConfigured: return debugIgnoresNoConnection();
    case kDirect: return probe(params);
    // The probe runs only if the dialer step succeeded; a failed dialer is the final answer.
    default: return startDialer(params) && probe(params);
  }
}

}  // namespace netcore
