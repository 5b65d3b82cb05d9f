// An address record: host text and port, with the native IPv4 address prepared from
// them. The host "*" is the broadcast address; an empty host with a port means any
// local address.
#pragma once

#include <cstdint>
#include <string>

class cAddress {
 public:
  cAddress() = default;
  cAddress(const char* host, uint16_t port) : mHost(host ? host : ""), mPort(port) {}

  const std::string& host() const { return mHost; }
  uint16_t port() const { return mPort; }
  void setHost(const std::string& host) {
    mHost = host;
    mCached = -1;
  }
  void setPort(uint16_t port) { mPort = port; }
  bool hasHost() const { return !mHost.empty(); }
  // A dotted address, the broadcast "*", or no host at all: nothing to look up.
  bool isResolved() const;
  // Network-order IPv4 address of a resolved host (0 for no host); -1 when not resolved.
  int64_t addressValue() const;
  bool operator==(const cAddress& other) const {
    return hasHost() && other.hasHost() && mPort == other.mPort && mHost == other.mHost;
  }

 private:
  std::string mHost;
  uint16_t mPort = 0;
  mutable int64_t mCached = -1;
};
