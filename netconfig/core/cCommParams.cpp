/*
 * Moves one set of connection and proxy settings between memory, callers' records and a settings
 * place, which is either an INI file or a location used with a registry key. The settings live in
 * mParams; its proxy record is created on first demand and deleted by the destructor. Reading
 * overlays stored values on the present ones, so defaults set by the constructor or by proxies()
 * come first. The two whole-set operations also cover the proxy section, while the proxy pair
 * handles that section alone.
 */
#include "cCommParams.h"

#include <cstring>

#include "settings_place.h"

namespace {

using netcore::SettingsPlace;

constexpr char kConnection[] = "IPConnection";
constexpr char kWinsock[] = "Winsock";
constexpr char kProxies[] = "Proxies";

bool isEmpty(const char* text) { return !text || !text[0]; }

// Copies as much of the text as fits and ends it with a zero. The size must be at least 1, because
// size - 1 would wrap at 0. With size 4, "proxy" becomes "pro".
void copyText(char* to, size_t size, const char* from) {
  const size_t length = strnlen(from, size - 1);
  std::memcpy(to, from, length);
  to[length] = '\0';
}

// The current field value goes in as the starting value, so the field is unchanged if the place
// leaves the variable alone. Negative values survive the round trip through unsigned: -1 travels
// as 0xFFFFFFFF.
void readNumber(const SettingsPlace& place, const char* section, const char* name, int32_t& field) {
  uint32_t value = static_cast<uint32_t>(field);
  place.readNumber(section, name, value);
  field = static_cast<int32_t>(value);
}

void readPort(const SettingsPlace& place, const char* name, uint16_t& field) {
  // The place works with 32-bit numbers, so the port is widened here and narrowed again after the
  // read.
  uint32_t value = field;
  place.readNumber(kProxies, name, value);
  field = static_cast<uint16_t>(value);
}

void readProxySection(const SettingsPlace& place, CommProxyRecord& proxies) {
  readNumber(place, kProxies, "useProxies", proxies.useProxies);
  readNumber(place, kProxies, "proxyType", proxies.proxyType);
  readPort(place, "FTPProxyPort", proxies.FTPProxyPort);
  readPort(place, "HTTPProxyPort", proxies.HTTPProxyPort);
  place.readText(kProxies, "FTPProxy", proxies.FTPProxy, sizeof proxies.FTPProxy);
  place.readText(kProxies, "HTTPProxy", proxies.HTTPProxy, sizeof proxies.HTTPProxy);
  place.readText(kProxies, "otherProxies", proxies.otherProxies, sizeof proxies.otherProxies);
  place.readText(kProxies, "noProxyList", proxies.noProxyList, sizeof proxies.noProxyList);
}

// Every value is attempted, so one failure does not leave the rest unwritten.
bool writeProxySection(const SettingsPlace& place, const CommProxyRecord& proxies) {
  bool written = true;
  // The non-short-circuit &= makes the call on its right run even after an earlier failure; &&
  // would skip it.
  written &= place.writeNumber(kProxies, "useProxies", static_cast<uint32_t>(proxies.useProxies));
  written &= place.writeNumber(kProxies, "proxyType", static_cast<uint32_t>(proxies.proxyType));
  written &= place.writeNumber(kProxies, "FTPProxyPort", proxies.FTPProxyPort);
  written &= place.writeNumber(kProxies, "HTTPProxyPort", proxies.HTTPProxyPort);
  written &= place.writeText(kProxies, "FTPProxy", proxies.FTPProxy);
  written &= place.writeText(kProxies, "HTTPProxy", proxies.HTTPProxy);
  written &= place.writeText(kProxies, "otherProxies", proxies.otherProxies);
  written &= place.writeText(kProxies, "noProxyList", proxies.noProxyList);
  return written;
}

}  // namespace

cCommParams::cCommParams() : mParams{} { netcore::setDefaultParams(mParams); }

cCommParams::~cCommParams() { delete mParams.proxySettings; }

// Gives the record, creating it with defaults if there is none. Methods that must not create one
// test mParams.proxySettings themselves.
CommProxyRecord& cCommParams::proxies() {
  if (!mParams.proxySettings) {
    mParams.proxySettings = new CommProxyRecord;
    netcore::setDefaultProxies(*mParams.proxySettings);
  }
  return *mParams.proxySettings;
}

// Returns 1 once the values have been read, not as proof that each was found. An empty location or
// a missing INI file gives 0 and leaves the settings as they were.
int cCommParams::readParams(const char* location, HKEY key) {
  if (isEmpty(location)) return 0;
  const SettingsPlace place(location, key);
  if (place.isIniFile() && !place.fileExists()) return 0;
  readNumber(place, kConnection, "IPConnectionType", mParams.IPConnectionType);
  // Only the low 16 bits are stored.
  uint32_t startDialer = static_cast<uint16_t>(mParams.startDialer);
  place.readNumber(kConnection, "startDialer", startDialer);
  mParams.startDialer = static_cast<uint16_t>(startDialer);
  readNumber(place, kConnection, "IPConnectionTimeout", mParams.IPConnectionTimeout);
  readNumber(place, kConnection, "ISDNDelay", mParams.ISDNDelay);
  place.readText(kConnection, "IPConnectionString", mParams.IPConnectionString, sizeof mParams.IPConnectionString);
  place.readText(kConnection, "knownHostName", mParams.knownHostName, sizeof mParams.knownHostName);
  place.readText(kWinsock, "winsockName", mParams.winsockName, sizeof mParams.winsockName);
  place.readText(kWinsock, "winsockThunkLayer", mParams.winsockThunkLayer, sizeof mParams.winsockThunkLayer);
  // This creates the proxy record if needed, so a successful read leaves one in place.
  readProxySection(place, proxies());
  // The invariants are applied last because the stored values may have replaced fields in any
  // combination.
  netcore::applyParamInvariants(mParams);
  return 1;
}

// Attempts the whole set and returns 1 only if every write succeeded. A 0 can therefore leave part
// of the new values stored.
int cCommParams::writeParams(const char* location, HKEY key) {
  if (isEmpty(location)) return 0;
  const SettingsPlace place(location, key);
  bool written = true;
  written &= place.writeNumber(kConnection, "IPConnectionType", static_cast<uint32_t>(mParams.IPConnectionType));
  written &= place.writeNumber(kConnection, "startDialer", static_cast<uint16_t>(mParams.startDialer));
  written &= place.writeNumber(kConnection, "IPConnectionTimeout", static_cast<uint32_t>(mParams.IPConnectionTimeout));
  written &= place.writeNumber(kConnection, "ISDNDelay", static_cast<uint32_t>(mParams.ISDNDelay));
  written &= place.writeText(kConnection, "IPConnectionString", mParams.IPConnectionString);
  written &= place.writeText(kConnection, "knownHostName", mParams.knownHostName);
  written &= place.writeText(kWinsock, "winsockName", mParams.winsockName);
  written &= place.writeText(kWinsock, "winsockThunkLayer", mParams.winsockThunkLayer);
  // With no record yet, proxies() makes one, so the default proxy values are written out too.
  written &= writeProxySection(place, proxies());
  return written ? 1 : 0;
}

int cCommParams::readProxies(const char* location, HKEY key) {
  if (isEmpty(location)) return 0;
  const SettingsPlace place(location, key);
  // An INI file only has to exist, but elsewhere the proxy section itself must be present. The
  // test comes before proxies(), so a failed read does not create a record.
  if (place.isIniFile() ? !place.fileExists() : !place.sectionExists(kProxies)) return 0;
  readProxySection(place, proxies());
  return 1;
}

int cCommParams::writeProxies(const char* location, HKEY key) {
  // Unlike writeParams, this does not invent defaults: with no record there is nothing to write
  // and the answer is 0.
  if (isEmpty(location) || !mParams.proxySettings) return 0;
  return writeProxySection(SettingsPlace(location, key), *mParams.proxySettings) ? 1 : 0;
}

void cCommParams::getParams(ConnectionParams& params) const { netcore::copyParamData(params, mParams); }

void cCommParams::setParams(const ConnectionParams& params) {
  netcore::copyParamData(mParams, params);
  // The caller's values may break the rules between fields, so they are restored right after the
  // copy.
  netcore::applyParamInvariants(mParams);
}

int cCommParams::getProxies(CommProxyRecord& proxies) const {
  if (!mParams.proxySettings) {
    // The caller gets a zeroed record along with the 0, not whatever the memory held before.
    std::memset(&proxies, 0, sizeof proxies);
    return 0;
  }
  proxies = *mParams.proxySettings;
  return 1;
}

void cCommParams::setProxies(const CommProxyRecord& proxies) {
  // The parameter hides the method of the same name, hence this->.
  CommProxyRecord& record = this->proxies();
  record = proxies;
  // The caller's texts may fill their arrays without a closing zero, and other methods read them
  // as C strings.
  netcore::terminateProxyTexts(record);
}

// Answers 1 if the copied host text is not empty. An unknown kind gives an empty text, port 0 and
// the answer 0. A hostSize of 1 has room for the closing zero alone, so it also answers 0.
int cCommParams::getProxy(int kind, char* host, size_t hostSize, uint16_t* port) {
  if (!host || hostSize == 0) return 0;
  const CommProxyRecord& record = proxies();
  const char* text = "";
  uint16_t number = 0;
  switch (kind) {
    case kFTPProxy:
      text = record.FTPProxy;
      number = record.FTPProxyPort;
      break;
    case kHTTPProxy:
      text = record.HTTPProxy;
      number = record.HTTPProxyPort;
      break;
    case kNoProxyList:
      text = record.noProxyList;
      break;
    default:
      break;
  }
  copyText(host, hostSize, text);
  // The no-proxy list has no port, so the caller's variable is left untouched for it.
  if (port && kind != kNoProxyList) *port = number;
  return host[0] ? 1 : 0;
}
