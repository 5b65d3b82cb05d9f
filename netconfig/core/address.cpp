/*
 * Turns a host text into a numeric IPv4 value and caches it; a negative mCached means no value is
 * known yet.
 */
#include "cAddress.h"

#include "win/sockets.h"

bool cAddress::isResolved() const { return addressValue() >= 0; }

int64_t cAddress::addressValue() const {
  if (mCached >= 0) return mCached;
  if (mHost.empty()) return mCached = 0;
  // inet_addr returns INADDR_NONE for the broadcast address too, so that text must be matched
  // before the call.
  if (mHost == "*" || mHost == "255.255.255.255") return mCached = 0xffffffffu;
  const ULONG value = inet_addr(mHost.c_str());
  // The failure is not cached, so such a host is parsed again on the next call.
  if (value == INADDR_NONE) return -1;
  return mCached = value;
}
