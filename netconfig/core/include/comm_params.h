// The communications core's connection parameters and proxy record: in-memory records
// that cross from the caller into the core. Fields and order are fixed; the offsets
// in the notes are those of the records' data (they hold for this build too), and
// every integer is 32 bits whatever the platform's long is.
#pragma once

#include <cstdint>

// The proxy settings the FTP and HTTP clients use (1036 bytes, no padding).
//   0 useProxies    4 proxyType    8 FTPProxy[256]    264 FTPProxyPort
//   266 HTTPProxy[256]    522 HTTPProxyPort    524 otherProxies[256]    780 noProxyList[256]
struct CommProxyRecord {
  int32_t useProxies;
  int32_t proxyType;
  char FTPProxy[256];
  uint16_t FTPProxyPort;
  char HTTPProxy[256];
  uint16_t HTTPProxyPort;
  char otherProxies[256];
  char noProxyList[256];
};

// The core's connection parameters. The data part is the first 1296 bytes
// (0 type, 4 startDialer, 8 time-out, 12 ISDN delay, 16 connection string[512],
// 528 winsockName[256], 784 knownHostName[256], 1040 winsockThunkLayer[256]); behind
// it the core keeps its private reference to the proxy record, which callers
// neither read nor set and which copies of the parameters never carry.
struct ConnectionParams {
  int32_t IPConnectionType;
  int32_t startDialer;
  int32_t IPConnectionTimeout;
  int32_t ISDNDelay;
  char IPConnectionString[512];
  char winsockName[256];
  char knownHostName[256];
  char winsockThunkLayer[256];
  CommProxyRecord* proxySettings;
};

namespace netcore {

// Connection types of ConnectionParams::IPConnectionType.
enum ConnectionType : int32_t {
  kNotConfigured = 0,
  kDirect = 1,
  kDialUpNetworking = 2,
  kAmericaOnline = 3,
  kCompuServe16 = 4,
  kOtherDialerNeverSet = 5,
  kOtherDialer = 6,
};

// Bytes of ConnectionParams that copies move: everything before the proxy reference.
inline constexpr unsigned kConnectionParamsDataSize = 1296;

// The core's defaults: not configured, no dialer, 60 s time-out, no ISDN delay, empty
// texts, no proxy record.
void setDefaultParams(ConnectionParams& params);
// Proxies unused, type -1, empty hosts with port 65535, empty lists.
void setDefaultProxies(CommProxyRecord& proxies);
// The invariants every intake of parameters applies: a type outside 0..6 becomes 0, a
// time-out above 0 and below 5 becomes 5. Each text also ends within its field.
void applyParamInvariants(ConnectionParams& params);
// Makes each text end within its field.
void terminateProxyTexts(CommProxyRecord& proxies);
// Copies the data part (numbers and texts), never the proxy reference.
void copyParamData(ConnectionParams& to, const ConnectionParams& from);

}  // namespace netcore
