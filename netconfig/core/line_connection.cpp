/*
 * Gives protocol clients time-limited line, block and text transfer over TCP links, and tells them
 * whether a proxy applies. A link's connection sits in the core's registry, and the link's
 * destructor disconnects it only while its handle still leads there. The transfer functions take
 * an absolute end time and work out the remaining wait themselves, so calls given the same end
 * share one limit.
 */
#include "line_connection.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "cCommParams.h"
#include "core.h"
#include "winsock_binding.h"

namespace netcore {

cLink::cLink(cTransport* transport) : mConnection(new cConnection(kCommTCP, transport)) {
  mConnection->setTarget(kCommBoth, nullptr, 0);
  mConnection->setBlocking(true);
  mHandle = cGralvexCore::instance()->add(mConnection);
}

// The handle must still be in the core's registry, because the connection found is used at once.
cLink::cLink(int32_t acceptedHandle)
    : mConnection(cGralvexCore::instance()->find(acceptedHandle)), mHandle(acceptedHandle), mCountedByCore(true) {
  mConnection->setTarget(kCommBoth, nullptr, 0);
  mConnection->setBlocking(true);
}

cLink::~cLink() {
  cGralvexCore* core = cGralvexCore::instance();
  // The core may have deleted the connection already, so the pointer is only compared here, and
  // not followed unless the handle still leads to it.
  if (!core || core->find(mHandle) != mConnection) return;
  // A link never counted as one of the caller's connections; its close must not
  // lower their count.
  if (!mCountedByCore && mConnection->socket().native() != INVALID_SOCKET) core->connectionOpened();
  mConnection->disconnect(1, 0);
}

int cLink::connect(const cAddress& address, int32_t timeoutMs) {
  mDestination = address;
  return mConnection->connect(address, timeoutMs, true);
}

int cLink::listen(const cAddress& address) { return mConnection->listen(address); }

cLineConnection::cLineConnection(int32_t kind, cTransport* transport)
    : cConnection(kind, transport), mTransport(transport) {}

int32_t cLineConnection::timeLeft() const {
  const uint64_t now = nowMs();
  return now >= mDeadline ? 1 : static_cast<int32_t>(std::min<uint64_t>(mDeadline - now, INT32_MAX));
}

// Bytes that arrive behind the line feed stay in `pending`, so the next call for this link must
// pass the same string. A line already waiting there is returned without looking at the time.
int cLineConnection::readLine(cConnection& link, std::string& pending, std::string& line, uint64_t until,
                              size_t limit) {
  for (int rounds = 0; rounds < 100000; ++rounds) {
    const size_t lf = pending.find('\n');
    if (lf != std::string::npos) {
      line = pending.substr(0, lf + 1);
      pending.erase(0, lf + 1);
      return 0;
    }
    if (pending.size() >= limit) return kBroken;
    const uint64_t now = nowMs();
    if (now >= until) return kTimeout;
    const int waited = link.waitForData(1, static_cast<int32_t>(until - now));
    if (waited != 0) return waited == kTimeout ? kTimeout : kBroken;
    char buffer[kLineLimit];
    // Reading no more than the room left keeps an unfinished line within `limit`: with 1000 bytes
    // pending and a limit of 1023, at most 23 are read.
    int32_t length = static_cast<int32_t>(std::min(sizeof buffer, limit - pending.size()));
    if (link.read(buffer, &length) != 0) return kBroken;
    pending.append(buffer, static_cast<size_t>(length));
  }
  return kBroken;
}

// Reads straight from the link, so bytes that readLine left in its `pending` string have to be
// used up first.
int cLineConnection::readBlock(cConnection& link, char* buffer, int32_t size, uint64_t until, int* error) {
  *error = 0;
  const uint64_t now = nowMs();
  if (now >= until) {
    *error = kTimeout;
    return -1;
  }
  const int waited = link.waitForData(1, static_cast<int32_t>(until - now));
  if (waited == kBroken) return 0;  // closed by the peer, everything read
  if (waited != 0) {
    *error = waited;
    return -1;
  }
  int32_t length = size;
  if (const int result = link.read(buffer, &length)) {
    *error = result;
    return -1;
  }
  return length;
}

int cLineConnection::sendAll(cConnection& link, const std::string& text, uint64_t until) {
  const uint64_t now = nowMs();
  if (now >= until) return kTimeout;
  // The send needs blocking mode; the link's former mode is put back whatever the result.
  const bool wasBlocking = link.blocking();
  link.setBlocking(true);
  const int result =
      link.blockingSend(text.data(), static_cast<int32_t>(text.size()), static_cast<int32_t>(until - now));
  link.setBlocking(wasBlocking);
  return result;
}

bool cLineConnection::proxyFor(int kind, cAddress& proxy) {
  cGralvexCore* core = cGralvexCore::instance();
  // hasProxies is asked first because proxies() would create a default record.
  if (!core || !core->params().hasProxies() || !core->params().proxies().useProxies) return false;
  char host[256];
  uint16_t port = 0;
  if (core->params().getProxy(kind, host, sizeof host, &port) != 1) return false;
  proxy = cAddress(host, port);
  return true;
}

bool cLineConnection::inNoProxyList(const std::string& host) {
  cGralvexCore* core = cGralvexCore::instance();
  if (!core || host.empty()) return false;
  char list[256];
  core->params().getProxy(cCommParams::kNoProxyList, list, sizeof list, nullptr);
  const char* separators = ";, ";
  char* rest = nullptr;
  std::string resolved;
  int hostResolves = -1;  // looked up once, when an entry needs it
  for (char* entry = strtok_r(list, separators, &rest); entry; entry = strtok_r(nullptr, separators, &rest)) {
    if (strcasecmp(entry, host.c_str()) == 0) return true;
    if (hostResolves < 0) hostResolves = cIPCore::instance().getHostByName(host.c_str(), resolved) ? 1 : 0;
    std::string entryAddress;
    if (hostResolves == 1 && cIPCore::instance().getHostByName(entry, entryAddress) && entryAddress == resolved)
      return true;
  }
  return false;
}

}  // namespace netcore
