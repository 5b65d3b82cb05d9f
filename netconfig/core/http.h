// cHTTPObject: an HTTP client, one request at a time over a TCP connection to the
// server or to an HTTP proxy. The status line and headers are notified line by line
// (2010, 2002 with 1), the body block by block into the caller's buffer (2002 with
// 0), the end with 2011. Redirects are followed, at most kMaxRedirects in a row;
// cookies are collected; above version 1.0 the connection is kept for the next
// request to the same destination.
//
//   state          | input                               | next
//   status line    | "HTTP/x.y 1xx"                      | informational, then headers
//   status line    | 2xx, 3xx (redirect flag)            | success, then headers
//   status line    | 4xx / 5xx (12201 reported)          | client / server error, then
//                  |                                     | headers
//   status line    | no "HTTP": all of it is body        | body
//   headers        | a header line (notified)            | headers
//   headers        | empty line after informational      | status line
//   headers        | empty line, no body expected        | finished
//   headers        | empty line                          | body
//   body           | its length, the last chunk, or the  | finished (2011, or a redirect
//                  | close when no length was given      | starts the next exchange)
//   body           | the close short of its length       | 12004 (what came delivered)
//   any            | a wait past the request's deadline  | 12018
//
// A request is taken only when connected and none is running (12025 otherwise).
// A kept connection found closed before anything was sent is replaced; a GET or
// HEAD that meets a kept connection closing as it went out is sent once more; no
// request goes twice after a time-out, and a POST or raw request never.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "line_connection.h"

// The caller's HTTP request (40 bytes in the 32-bit layout; pointers native here).
struct CommHttpRequest {
  int32_t size;  // 40
  int16_t major;
  int16_t minor;  // 0.0 means 1.0
  int32_t method;  // 0 raw request, 1 GET, 2 HEAD, 3 POST
  const char* url;  // method 0: the whole request text
  const char* headers;  // extra lines, each ending with CR LF
  int32_t port;  // when the URL names none (0: 80)
  char* buffer;
  int32_t bufferSize;
  const char* body;  // POST
  int32_t bodyLength;
};
inline constexpr int32_t kHttpRequestSize = 40;

class cHTTPObject : public netcore::cLineConnection {
 public:
  explicit cHTTPObject(cTransport* transport);
  ~cHTTPObject() override;

  int connect(const cAddress& address, int32_t timeoutMs, bool wait) override;
  int startRequest(const void* request, int32_t length, netcore::RequestEntry entry) override;
  void cancel() override;

  enum Method { kRaw = 0, kGet = 1, kHead = 2, kPost = 3 };
  enum ResponseState { kStatusLine = 0, kInformational = 1, kSuccess = 2, kClientError = 3, kServerError = 4,
                       kFinished = 5, kBody = 7, kHeaders = 8 };
  static constexpr int kMaxRedirects = 10;
  static constexpr size_t kHostLimit = 256;

  const std::vector<std::string>& cookies() const { return mCookies; }
  int32_t version() const { return mVersion; }
  // Builds the request text for the stored request; fills the destination.
  std::string buildRequest(cAddress& destination);

 private:
  // The request and the redirects it leads to.
  int runExchanges();
  int exchange(bool mayRetry);
  int readResponse(netcore::cLink& link, bool* nothingRead);
  int readBody(netcore::cLink& link);
  int readChunkedBody(netcore::cLink& link);
  void takeBodyBytes(const char* data, size_t size);
  void handleHeader(const std::string& line);
  void deliverBlock(const char* data, size_t size, uintptr_t isHeader);

  cAddress mServer;
  cAddress mProxy;
  bool mHasProxy = false;
  bool mCounted = false;
  int32_t mVersion = 0x10001;  // major in the high 16 bits
  int32_t mVersionCap = 0x7fffffff;  // lowered by a server answering with less
  int32_t mMethod = kGet;
  std::string mUrl, mHeaders, mBody;
  int32_t mDefaultPort = 0;
  char* mBuffer = nullptr;
  int32_t mBufferSize = 0;
  int mState = kStatusLine;
  bool mRunning = false;  // a request is running (a callback or pumped message may call again)
  bool mRedirect = false;
  std::string mRedirectTarget;
  std::vector<std::string> mCookies;
  int64_t mExpected = -1;
  uint64_t mBodyBytes = 0;
  uint64_t mHeaderBytes = 0;
  bool mNoBody = false;
  bool mServerCloses = false;
  bool mChunked = false;
  std::string mInput;
  std::string mCurrentHost;  // the host of the last request, for relative locations
  uint16_t mCurrentPort = 0;
  std::unique_ptr<netcore::cLink> mLink;
  bool mLinkKept = false;  // mLink has served a response and was kept for the next
};
