// What the FTP and HTTP clients share: reading lines and blocks with a time limit,
// helper TCP links (data connections, HTTP server connections) that live in the
// core's registry, and the no-proxy list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "connection.h"

namespace netcore {

enum ProtocolResult : int {
  kProtocolConnectFailed = 12023,
  kLocalFileFailed = 12024,
  kHttpBadMethod = 12200,
  kHttpServerError = 12201,
  kHttpTooManyRedirects = 12202,
  kFtpBadCommand = 12300,
  kFtpServerError = 12301,
};

// How a request reached the core: which interface function started it.
enum class RequestEntry { kSend, kReceive, kSendMessage, kRead };

// A TCP connection owned by a protocol client, registered with the core so that its
// socket events find it; its notifications never reach the caller.
class cLink {
 public:
  explicit cLink(cTransport* transport);
  // Takes over a connection that the core accepted (and counted) itself.
  explicit cLink(int32_t acceptedHandle);
  ~cLink();
  cLink(const cLink&) = delete;
  cLink& operator=(const cLink&) = delete;

  cConnection& connection() { return *mConnection; }
  // 0 or a result code; waits at most `timeoutMs`.
  int connect(const cAddress& address, int32_t timeoutMs);
  int listen(const cAddress& address);
  bool connected() { return mConnection->socket().connected(); }
  const cAddress& destination() const { return mDestination; }

 private:
  cConnection* mConnection;  // deleted by the core after its close
  int32_t mHandle;
  bool mCountedByCore = false;
  cAddress mDestination;
};

class cLineConnection : public cConnection {
 public:
  cLineConnection(int32_t kind, cTransport* transport);
  bool supportsPlainTransfer() const override { return false; }
  int sendMessage(const void* request, int32_t length) override {
    return startRequest(request, length, RequestEntry::kSendMessage);
  }
  virtual int startRequest(const void* request, int32_t length, RequestEntry entry) = 0;
  // The whole of the next request, every wait in it included, ends within this
  // time (0 or less: the default), as a trickling peer must not hold it open.
  void setRequestTimeout(int32_t timeoutMs) {
    mRequestTimeoutMs = timeoutMs > 0 ? timeoutMs : kDefaultRequestTimeoutMs;
  }

  static constexpr int32_t kDefaultRequestTimeoutMs = 30000;
  static constexpr size_t kLineLimit = 1024;

 protected:
  // One line ending with a line feed (kept) from `link`, at most kLineLimit - 1 bytes
  // or `limit` when given; 0, kBroken for a closed link or an overlong line, kTimeout.
  int readLine(cConnection& link, std::string& pending, std::string& line, uint64_t deadline,
               size_t limit = kLineLimit - 1);
  // At most `size` bytes into `buffer`; the count, 0 when the peer has closed, or -1
  // with the result in *error.
  int readBlock(cConnection& link, char* buffer, int32_t size, uint64_t deadline, int* error);
  // Text out through the link's send queue, waiting until it has gone.
  int sendAll(cConnection& link, const std::string& text, uint64_t deadline);
  // Starts the request's time; deadline() is its end, timeLeft() what remains (at
  // least 1 ms, so that a connect made at the end fails as a time-out).
  void startRequestTime() { mDeadline = nowMs() + static_cast<uint64_t>(mRequestTimeoutMs); }
  uint64_t deadline() const { return mDeadline; }
  int32_t timeLeft() const;
  // The proxy of `kind` (cCommParams::kFTPProxy or kHTTPProxy), when proxies are on.
  static bool proxyFor(int kind, cAddress& proxy);
  // Whether `host` is reached directly in spite of a proxy.
  static bool inNoProxyList(const std::string& host);
  cTransport* transport() const { return mTransport; }

  int32_t mRequestTimeoutMs = kDefaultRequestTimeoutMs;

 private:
  cTransport* mTransport;
  uint64_t mDeadline = 0;
};

}  // namespace netcore
