// Netweave's exported functions and the configuration record they exchange with the
// main program. Every export answers 1 or 0 and never throws; a null record, buffer
// or location gives 0.
#pragma once

#include "comm_params.h"
#include "win/base.h"

// The user's internet and mail configuration (1820 bytes, no padding). Every field
// is a zero-terminated byte string in a fixed area; callers read fields directly.
//   0 email address    256 user name    512 mail server    768 last DUN connection[260]
//   1028 last dialer (other)[260]    1288 we set auto dial[8]
//   1296 override default timeout[8]    1304 browser program[260]    1564 default web page
struct CommCfgRecord {
  char emailAddress[256];
  char userName[256];
  char mailServer[256];
  char lastDUNConnection[260];
  char lastDialerOther[260];
  char weSetAutoDial[8];
  char overrideDefaultTimeout[8];
  char browserApplication[260];
  char browserURL[256];
};

// Parts of the configuration named by the flags of the verification and the wizard.
enum CommCfgPart {
  kCommCfgEmail = 1,
  kCommCfgConnection = 2,
  kCommCfgBrowser = 4,
  kCommCfgProxy = 8,
};

extern "C" {

// The settings file of the core's own parameters (per machine) and of the record (per
// user). `capacity` is the buffer's size in bytes. `*key` receives the root key only
// when the location is a registry key; for a settings file it keeps the caller's value
// (callers set it to 0 first). 0 when the product identification cannot be read or the
// path does not fit.
int GetGralvexInternalCfgLocDLL(char* location, int capacity, HKEY* key, int reserved);
int GetGralvexParamCfgLocDLL(char* location, int capacity, HKEY* key, int reserved);

// Runs the configuration wizard over the parts named by `flags` and writes the user's
// choices into the record and the parameters; storing them is the caller's work.
// 1 when the user finished with "Next".
int comm_cfgConfigureDLL(HWND parent, CommCfgRecord* record, ConnectionParams* params, int flags, int reserved);

// `key` null: `location` is a settings file; otherwise a sub-key path under that
// open key. 1 read or written, 0 not.
int comm_cfgGetConfigurationDLL(CommCfgRecord* record, const char* location, HKEY key);
int comm_cfgSetConfigurationDLL(const CommCfgRecord* record, const char* location, HKEY key);

// 1 when every part named by `flags` is complete; flags 0 and 9 and above give 0.
int comm_cfgVerifyConfigDLL(const CommCfgRecord* record, const ConnectionParams* params, int flags);
// The verification of e-mail and connection, and of connection and browser.
int comm_cfgVerifyEmailConfigDLL(const CommCfgRecord* record, const ConnectionParams* params);
int comm_cfgVerifyInternetConfigDLL(const CommCfgRecord* record, const ConnectionParams* params);

}  // extern "C"
