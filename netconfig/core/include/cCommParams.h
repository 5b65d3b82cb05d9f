// The parameter record the communications core holds: its ConnectionParams and the
// proxy record behind them, with their storage in a settings file or registry key.
//
// Storage form, by section (in an INI file) or sub-key of the location (in the
// registry), in the order written:
//   [IPConnection]  IPConnectionType, startDialer (low 16 bits), IPConnectionTimeout,
//                   ISDNDelay, IPConnectionString, knownHostName
//   [Winsock]       winsockName, winsockThunkLayer
//   [Proxies]       useProxies, proxyType, FTPProxyPort, HTTPProxyPort, FTPProxy,
//                   HTTPProxy, otherProxies, noProxyList
// Numbers are unsigned 32-bit decimal text (-1 is "4294967295"); in the registry
// every value is a string with its terminating zero, and a number that does not
// begin with a digit is read from the value's first four bytes (little-endian).
// From an INI file a missing number reads as 0 and a missing text as empty; from the
// registry a missing value keeps the field. Texts longer than their field are cut.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cObject.h"
#include "comm_params.h"
#include "win/base.h"

class cCommParams : public cObject {
 public:
  // Kinds of getProxy.
  enum ProxyKind { kFTPProxy = 1, kHTTPProxy = 2, kNoProxyList = 3 };

  cCommParams();
  cCommParams(const cCommParams&) = delete;
  cCommParams& operator=(const cCommParams&) = delete;
  ~cCommParams() override;

  // `key` null: `location` is an INI file, which must exist. Otherwise `location` is
  // a sub-key path under the open key. Reads every section, then applies the
  // invariants. 0 for a null or empty location or a missing INI file, with nothing
  // changed.
  int readParams(const char* location, HKEY key);
  // Every section; 0 for a null or empty location or when a value cannot be written.
  int writeParams(const char* location, HKEY key);
  // The [Proxies] section only; in the registry the sub-key "Proxies" must exist.
  int readProxies(const char* location, HKEY key);
  // 0 also when there is no proxy record yet.
  int writeProxies(const char* location, HKEY key);

  // The data part, never the proxy reference.
  void getParams(ConnectionParams& params) const;
  void setParams(const ConnectionParams& params);

  // Zeroes and 0 when there is no proxy record yet.
  int getProxies(CommProxyRecord& proxies) const;
  void setProxies(const CommProxyRecord& proxies);
  // The FTP or HTTP proxy's host and port, or the no-proxy list (no port; `port` may
  // be null). 1 when the text is non-empty, else an empty text and 0. `host` holds
  // `hostSize` bytes; a longer text is cut.
  int getProxy(int kind, char* host, size_t hostSize, uint16_t* port);

  const ConnectionParams& params() const { return mParams; }
  bool hasProxies() const { return mParams.proxySettings != nullptr; }
  // Created with the defaults on first use.
  CommProxyRecord& proxies();

 private:
  ConnectionParams mParams;
};
