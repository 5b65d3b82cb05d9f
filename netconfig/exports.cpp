// The library's exported functions: plain C names, visible to the loader.
#include "comm_cfg.h"
#include "config_location.h"
#include "config_storage.h"
#include "config_verify.h"
#include "core_for_call.h"
#include "module_instance.h"
#include "wizard.h"

// The visibility attribute keeps these functions exported even when the library is compiled with
// hidden visibility as the default.
#define NETWEAVE_EXPORT extern "C" __attribute__((visibility("default")))

using namespace netweave;

namespace {

// A settings file needs a name; in the registry an empty sub-key path is the open key.
bool isUsableLocation(const char* location, HKEY key) { return location && (key || location[0]); }

}  // namespace

NETWEAVE_EXPORT int GetGralvexInternalCfgLocDLL(char* location, int capacity, HKEY* key, int) {
  return locateSettings(moduleInstance(), location, capacity, key, kInternalLocation);
}

NETWEAVE_EXPORT int GetGralvexParamCfgLocDLL(char* location, int capacity, HKEY* key, int) {
  return locateSettings(moduleInstance(), location, capacity, key, kParamLocation);
}

NETWEAVE_EXPORT int comm_cfgConfigureDLL(HWND parent, CommCfgRecord* record, ConnectionParams* params, int flags,
                                         int) {
  // Tested before the pointers are dereferenced, because the wizard takes the record and the
  // parameters by reference.
  if (!record || !params) return 0;
  // The object has a name so that it lives until the function returns; an unnamed temporary would
  // be destroyed at the end of its own statement, before the wizard runs.
  const CoreForCall core(moduleInstance());
  if (!core.ready()) return 0;
  return runWizard(moduleInstance(), parent, *record, *params, flags);
}

NETWEAVE_EXPORT int comm_cfgGetConfigurationDLL(CommCfgRecord* record, const char* location, HKEY key) {
  // A null location gives 0 with or without a key. An empty one gives 0 for a settings file but
  // passes with a key, where it means that key itself.
  if (!record || !isUsableLocation(location, key)) return 0;
  const CoreForCall core(moduleInstance());
  if (!core.ready()) return 0;
  return key ? readRecordFromRegistry(*record, key, location) : readRecordFromFile(*record, location);
}

NETWEAVE_EXPORT int comm_cfgSetConfigurationDLL(const CommCfgRecord* record, const char* location, HKEY key) {
  if (!record || !isUsableLocation(location, key)) return 0;
  const CoreForCall core(moduleInstance());
  if (!core.ready()) return 0;
  return key ? writeRecordToRegistry(*record, key, location) : writeRecordToFile(*record, location);
}

NETWEAVE_EXPORT int comm_cfgVerifyConfigDLL(const CommCfgRecord* record, const ConnectionParams* params, int flags) {
  const CoreForCall core(moduleInstance());
  if (!core.ready()) return 0;
  // The pointers go on untested, since the verification takes pointers where the wizard and the
  // storage functions take a reference to the record.
  return verifyConfiguration(record, params, flags);
}

// The flags are fixed at 1 | 2 = 3, so neither browser nor proxy is asked for.
NETWEAVE_EXPORT int comm_cfgVerifyEmailConfigDLL(const CommCfgRecord* record, const ConnectionParams* params) {
  return verifyConfiguration(record, params, kCommCfgEmail | kCommCfgConnection);
}

// The flags are fixed at 2 | 4 = 6, which leaves out e-mail and proxy.
NETWEAVE_EXPORT int comm_cfgVerifyInternetConfigDLL(const CommCfgRecord* record, const ConnectionParams* params) {
  return verifyConfiguration(record, params, kCommCfgConnection | kCommCfgBrowser);
}
