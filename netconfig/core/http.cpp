/*
 * Carries out one HTTP request from checking the caller's struct to delivering the response.
 * startRequest copies the request into members and runExchanges repeats exchange for each
 * redirect; exchange builds the text, reuses or opens a link, sends, and hands over to
 * readResponse, which passes the body on to readBody or readChunkedBody. Bytes received but not
 * yet used stay in mInput, so header and body reading continue from the same place. connect must
 * have succeeded once before a request is taken.
 */
#include "http.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "cCommParams.h"
#include "core.h"

using namespace netcore;

namespace {

constexpr int kStatusNotice = 2010;
constexpr int kBlockNotice = 2002;
constexpr int kFinishedNotice = 2011;
constexpr size_t kHeaderLineLimit = 8192;
// Counts status and header lines together, and separately the trailer lines of a chunked body;
// reaching it ends the exchange with kBroken.
constexpr int kHeaderLinesLimit = 1000;
constexpr int kBlocksLimit = 1 << 20;

bool startsWithNoCase(const std::string& text, const char* prefix) {
  const size_t length = std::strlen(prefix);
  return text.size() >= length && strncasecmp(text.c_str(), prefix, length) == 0;
}

// The value after "Name:" and its spaces, up to the first CR or LF.
std::string headerValue(const std::string& line) {
  // "Location:  /a" with its CR LF gives "/a". A line without a colon gives an empty string, as
  // does a header with no value.
  size_t at = line.find(':');
  if (at == std::string::npos) return "";
  ++at;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  const size_t end = line.find_first_of("\r\n", at);
  return line.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// A line break inside the URL would end the request line early and turn the rest into header
// lines.
bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

cHTTPObject::cHTTPObject(cTransport* transport) : cLineConnection(kCommHTTP, transport) {}

// The link goes before the core is told, and the core is told only if connect once succeeded.
cHTTPObject::~cHTTPObject() {
  mLink.reset();
  if (mCounted)
    if (cGralvexCore* core = cGralvexCore::instance()) core->connectionClosed();
}

// The wait flag is not used. The server's host and port are also kept as the current ones, so a
// first URL such as "/index.html" goes to this server.
int cHTTPObject::connect(const cAddress& address, int32_t timeoutMs, bool) {
  mServer = address;
  if (mServer.port() == 0) mServer.setPort(80);
  mHasProxy = proxyFor(cCommParams::kHTTPProxy, mProxy);
  mCurrentHost = mServer.host();
  mCurrentPort = mServer.port();
  const cAddress destination = mHasProxy && !inNoProxyList(mServer.host()) ? mProxy : mServer;
  mLink = std::make_unique<cLink>(transport());
  const int result = mLink->connect(destination, timeoutMs < 0 ? kDefaultRequestTimeoutMs : timeoutMs);
  if (result != 0) {
    mLink.reset();
    trace("[M] Connection to remote high-level TCP server failed (%d)\n", result);
    return reportError(kProtocolConnectFailed, static_cast<uintptr_t>(handle()), static_cast<uintptr_t>(result));
  }
  // This flag, not mLink, marks the object as connected: exchanges drop and reopen the link, and
  // requests must still be accepted in between.
  mCounted = true;
  notify(kConnected, 0, 0);
  return 0;
}

void cHTTPObject::cancel() {
  cConnection::cancel();
  // There is no link between exchanges or after a failed one, hence the test.
  if (mLink) mLink->connection().cancel();
}

// Runs the whole request before returning. The strings and the body are copied, but the buffer is
// used in place and must stay valid until the return.
int cHTTPObject::startRequest(const void* request, int32_t length, RequestEntry entry) {
  if (!mCounted) return reportError(kNoConnection, static_cast<uintptr_t>(handle()), 0);
  // A nested call would overwrite the URL, the input and the counters of the exchange in progress.
  if (mRunning) return reportError(kWriteAwaited, static_cast<uintptr_t>(handle()), 0);
  const auto* http = static_cast<const CommHttpRequest*>(request);
  // The size field must hold the constant 40, not sizeof the struct, which is larger where
  // pointers take 64 bits.
  if (!http || http->size != length || http->size != kHttpRequestSize || !http->url)
    return reportError(kBadArgument, 0, 0);
  if (http->method < kRaw || http->method > kPost) return reportError(kHttpBadMethod, static_cast<uintptr_t>(http->method), 0);
  const bool sending = entry == RequestEntry::kSend || entry == RequestEntry::kSendMessage;
  // The send entries take POST or a raw request, the other entries GET or HEAD.
  const bool fits = sending ? (http->method == kPost || http->method == kRaw) : (http->method == kGet || http->method == kHead);
  if (!fits) return reportError(kFtpBadCommand, static_cast<uintptr_t>(http->method), 0);
  if ((entry == RequestEntry::kSendMessage || entry == RequestEntry::kRead) && !blocking())
    return reportError(kNotBlocking, static_cast<uintptr_t>(handle()), 0);
  mMethod = http->method;
  mUrl = http->url;
  mHeaders = http->headers ? http->headers : "";
  // Copied by length, so a body may contain null bytes. A raw request carries its body within its
  // own text.
  mBody = http->method == kPost && http->body && http->bodyLength > 0 ? std::string(http->body, static_cast<size_t>(http->bodyLength)) : "";
  // A raw request is exempt because its URL field is the full request text, line breaks included.
  if (mMethod != kRaw && hasLineBreak(mUrl)) return reportError(kBadArgument, 0, 0);
  mDefaultPort = http->port;
  mBuffer = http->buffer;
  mBufferSize = http->bufferSize;
  // 1.1 becomes 0x10001, and 0.0 becomes 0x10000. Once a server has answered with 1.0 the cap is
  // 0x10000, so a later request for 1.1 goes out as 1.0.
  const int32_t asked = (http->major == 0 && http->minor == 0) ? 0x10000 : (int32_t{http->major} << 16) | uint16_t(http->minor);
  mVersion = std::min(asked, mVersionCap);
  startRequestTime();  // redirects included
  mRunning = true;
  const int result = runExchanges();
  mRunning = false;
  return result;
}

// A failed exchange returns at once without the finished notice. Each redirect target gets a fresh
// exchange with its own right to one retry.
int cHTTPObject::runExchanges() {
  for (int redirects = 0;; ++redirects) {
    if (const int result = exchange(true)) return result;
    if (mRedirectTarget.empty()) break;
    // Ten redirects are followed, which makes eleven exchanges; if the eleventh answers with
    // another redirect, the error reports 10.
    if (redirects >= kMaxRedirects) {
      mLink.reset();
      return reportError(kHttpTooManyRedirects, static_cast<uintptr_t>(redirects), 0);
    }
    mUrl = mRedirectTarget;
    // A redirected POST goes on as a GET without its body, whatever the 3xx code. The caller's
    // extra header lines are sent again unchanged.
    if (mMethod == kPost) {
      mMethod = kGet;
      mBody.clear();
    }
    mLink.reset();
  }
  // Both counts belong to the last exchange, since readResponse resets them.
  notify(kFinishedNotice, static_cast<uintptr_t>(mBodyBytes), static_cast<uintptr_t>(mHeaderBytes));
  return 0;
}

// Also records the host and port it used, so a later relative location resolves against them.
std::string cHTTPObject::buildRequest(cAddress& destination) {
  if (mMethod == kRaw) {
    destination = mHasProxy && !inNoProxyList(mServer.host()) ? mProxy : mServer;
    return mUrl;
  }
  size_t hostStart = 0;
  const size_t slash = mUrl.find('/');
  if (slash != std::string::npos && mUrl.compare(slash, 2, "//") == 0) hostStart = slash + 2;
  const size_t hostEnd = std::min(mUrl.find('/', hostStart), mUrl.size());
  std::string host = mUrl.substr(hostStart, hostEnd - hostStart);
  std::string path = hostEnd < mUrl.size() ? mUrl.substr(hostEnd) : "/";
  if (host.size() > kHostLimit) {
    trace("[M] Warning: server name [%.*s] exceeded max buffer of %d bytes.  Server name truncated!\n",
          static_cast<int>(kHostLimit), host.c_str(), static_cast<int>(kHostLimit));
    host.resize(kHostLimit);
  }
  std::string name = host;
  // The request's port counts only within 1 to 65535, otherwise 80 is used; a port written in the
  // URL overrides both.
  uint16_t port = mDefaultPort > 0 && mDefaultPort < 65536 ? static_cast<uint16_t>(mDefaultPort) : 80;
  if (const size_t colon = host.find(':'); colon != std::string::npos) {
    name = host.substr(0, colon);
    port = static_cast<uint16_t>(std::atoi(host.c_str() + colon + 1));
  }
  if (name.empty()) {  // a location relative to the last server
    name = mCurrentHost;
    port = mCurrentPort;
    // The host text is rebuilt with its port because the Host line and the proxy form of the URL
    // are made from it.
    host = name + ":" + std::to_string(port);
  }
  mCurrentHost = name;
  mCurrentPort = port;
  std::string target = path;
  if (mHasProxy && !inNoProxyList(name)) {
    // A proxy needs the full URL to know where to forward; a server reached directly gets only the
    // path.
    target = "http://" + host + path;
    destination = mProxy;
  } else {
    destination = cAddress(name.c_str(), port);
  }
  // Indexed by the method; the first entry is never used, as raw requests have returned above.
  static const char* const kMethods[] = {"", "GET", "HEAD", "POST"};
  char version[32];
  if (mVersion == 0x10000) {
    std::snprintf(version, sizeof version, "HTTP/1.0");
  } else {
    std::snprintf(version, sizeof version, "HTTP/%d.%d", mVersion >> 16, mVersion & 0xffff);
  }
  std::string text = std::string(kMethods[mMethod]) + " " + target + " " + version + "\r\n";
  if (mVersion > 0x10000) text += "Host: " + host + "\r\n";
  // Added as given: a line without its CR LF would run into the header that follows.
  text += mHeaders;
  if (mHeaders.find("User-Agent") == std::string::npos) text += "User-Agent: Mozilla/2.0\r\n";
  if (mMethod == kPost && text.find("Content-Length") == std::string::npos)
    text += "Content-Length: " + std::to_string(mBody.size()) + "\r\n";
  text += "\r\n";
  if (mMethod == kPost) text += mBody;
  return text;
}

// Performs one request and response. mayRetry is false on the second attempt, so there is at most
// one repeat, and it shares the first attempt's deadline.
int cHTTPObject::exchange(bool mayRetry) {
  cAddress destination;
  const std::string text = buildRequest(destination);
  // The open connection serves while the server has not closed it; one found
  // closed before anything was sent is replaced.
  const bool reused = mLink && mVersion > 0x10000 && mLink->destination() == destination && mLink->connected() &&
                      mLink->connection().socket().native() != INVALID_SOCKET;
  // Tells a link that has already served a response from one that connect has just opened; only
  // the former qualifies for the repeat.
  const bool kept = reused && mLinkKept;
  if (!reused) {
    mLinkKept = false;
    mLink = std::make_unique<cLink>(transport());
    if (const int status = mLink->connect(destination, timeLeft())) {
      mLink.reset();
      trace("[M] Connection to remote high-level TCP server failed (%d)\n", status);
      return reportError(kProtocolConnectFailed, static_cast<uintptr_t>(handle()), static_cast<uintptr_t>(status));
    }
  }
  // Bytes left from an earlier response must not be read as the start of this one.
  mInput.clear();
  // Stays true if sending fails; readResponse clears it after the first line it reads.
  bool nothingRead = true;
  int result = sendAll(mLink->connection(), text, deadline());
  if (result == 0) result = readResponse(*mLink, &nothingRead);
  // A kept connection that the server closed as the request went out: a request
  // that may be repeated goes once more on a new connection. Never after a time-out
  // (the server may be working on it), never a POST or a raw request.
  const bool repeatable = mMethod == kGet || mMethod == kHead;
  if (result == kBroken && kept && nothingRead && mayRetry && repeatable) {
    // Dropping the link forces the second attempt to open a new one.
    mLink.reset();
    return exchange(false);
  }
  if (result != 0) {
    mLink.reset();
    return reportError(result, static_cast<uintptr_t>(handle()), 0);
  }
  // The link can be kept only if the end of the response was recognisable without a close: no
  // body, a known length or chunks. mVersion may have been lowered by this very response.
  const bool keep = mVersion > 0x10000 && !mServerCloses && (mNoBody || mExpected >= 0 || mChunked) &&
                    mRedirectTarget.empty();
  if (!keep) mLink.reset();
  mLinkKept = keep;
  return 0;
}

// Reads status line and headers, then leaves the body to readBody. Interim 1xx responses pass
// through the same loop, so their lines count towards the same limit and the same header byte
// total.
int cHTTPObject::readResponse(cLink& link, bool* nothingRead) {
  mState = kStatusLine;
  mRedirect = false;
  mRedirectTarget.clear();
  mExpected = -1;
  mBodyBytes = 0;
  mHeaderBytes = 0;
  mServerCloses = false;
  mChunked = false;
  bool informational = false;
  for (int lines = 0; lines < kHeaderLinesLimit; ++lines) {
    std::string line;
    const int status = readLine(link.connection(), mInput, line, deadline(), kHeaderLineLimit);
    if (status != 0) {
      // A server that closes after a body without a length ends the response.
      if (status == kBroken && mState == kBody) return 0;
      return status;
    }
    *nothingRead = false;
    mHeaderBytes += line.size();
    if (mState == kStatusLine) {
      mNoBody = false;
      if (!startsWithNoCase(line, "HTTP")) {  // no status line: all of it is body
        // The line is put back in front of the unread input so that readBody delivers it, and it
        // is taken off the header count.
        mInput.insert(0, line);
        mHeaderBytes -= line.size();
        mState = kBody;
        return readBody(link);
      }
      size_t at = 4;
      if (at < line.size() && line[at] == '/') ++at;
      const int major = std::atoi(line.c_str() + at);
      const size_t dot = line.find('.', at);
      const int minor = dot != std::string::npos ? std::atoi(line.c_str() + dot + 1) : 0;
      // "HTTP/1.0 200 OK" gives 0x10000, below a request sent as 1.1, so both the version and the
      // cap drop. A higher answer changes nothing.
      const int32_t answered = (major << 16) | (minor & 0xffff);
      if (answered < mVersion) {
        trace("[M] HTTP: Backing off from HTTP %lx to HTTP %lx\n", static_cast<unsigned long>(mVersion),
              static_cast<unsigned long>(answered));
        mVersion = answered;
        mVersionCap = answered;
      }
      const size_t space = line.find(' ');
      const int code = space != std::string::npos ? std::atoi(line.c_str() + space + 1) : 0;
      std::string shown = line;
      while (!shown.empty() && (shown.back() == '\r' || shown.back() == '\n')) shown.pop_back();
      // A 4xx or 5xx is reported but does not stop the exchange: its headers and body are still
      // delivered. mRedirect is set only for 3xx, so a Location header in a 201 is ignored.
      switch (code / 100) {
        case 1: mState = kInformational; mNoBody = true; break;
        case 2: mState = kSuccess; break;
        case 3: mState = kSuccess; mRedirect = true; break;
        case 4: mState = kClientError; break;
        case 5: mState = kServerError; break;
        default: mState = kBody; break;
      }
      // Above version 1.0 these responses end at the empty line, even if a Content-Length was
      // given.
      if ((code == 204 || code == 304 || mMethod == kHead) && mVersion > 0x10000) mNoBody = true;
      // The text belongs to a local string, so the pointer must not be kept after the notice.
      notify(kStatusNotice, reinterpret_cast<uintptr_t>(shown.c_str()), static_cast<uintptr_t>(code));
      if (mState == kClientError || mState == kServerError)
        reportError(kHttpServerError, mState == kClientError ? 0 : 1, static_cast<uintptr_t>(code));
      // mState is overwritten with kHeaders next, so the 1xx case has to be remembered separately.
      informational = mState == kInformational;
      mState = kHeaders;
      continue;
    }
    if (line == "\r\n" || line == "\n") {
      if (informational) {  // the real status line follows
        informational = false;
        mState = kStatusLine;
        continue;
      }
      if (mNoBody || mExpected == 0) {
        mState = kFinished;
        return 0;
      }
      mState = kBody;
      return readBody(link);
    }
    // The line goes out with its line ending, before its content is acted upon.
    deliverBlock(line.data(), line.size(), 1);
    handleHeader(line);
  }
  return kBroken;
}

// Picks out the headers that steer the exchange. If one is repeated, the later line replaces the
// earlier, except cookies, which accumulate across requests.
void cHTTPObject::handleHeader(const std::string& line) {
  if (startsWithNoCase(line, "Set-cookie:")) {
    mCookies.push_back(headerValue(line));
  } else if (startsWithNoCase(line, "Content-Length")) {
    const std::string value = headerValue(line);
    // No value means an unknown length (-1). A negative number becomes 0, which keeps the unsigned
    // arithmetic in readBody valid.
    mExpected = value.empty() ? -1 : std::max<int64_t>(0, std::atoll(value.c_str()));
  } else if (mRedirect && startsWithNoCase(line, "Location:")) {
    mRedirectTarget = headerValue(line);
  } else if (startsWithNoCase(line, "Transfer-Encoding:")) {
    mChunked = strcasecmp(headerValue(line).c_str(), "chunked") == 0;
  } else if (startsWithNoCase(line, "Connection:")) {
    mServerCloses = strcasecmp(headerValue(line).c_str(), "close") == 0;
  }
}

// Each block goes to the start of the caller's buffer, cut to its size.
void cHTTPObject::deliverBlock(const char* data, size_t size, uintptr_t isHeader) {
  const size_t room = mBuffer && mBufferSize > 0 ? static_cast<size_t>(mBufferSize) : 0;
  // An empty block still gets one notice; the break on a zero part then ends the loop.
  for (size_t at = 0; at < size || (size == 0 && at == 0);) {
    const size_t part = room == 0 ? size - at : std::min(room, size - at);
    if (room > 0) std::memcpy(mBuffer, data + at, part);
    notify(kBlockNotice, static_cast<uintptr_t>(part), isHeader);
    at += part;
    if (part == 0 || isHeader) break;  // a header line is notified once, cut to the buffer
  }
}

int cHTTPObject::readBody(cLink& link) {
  if (mChunked) return readChunkedBody(link);
  // Bytes that came with the headers first, then blocks from the link.
  std::string block;
  block.swap(mInput);
  char scratch[4096];
  for (int blocks = 0; blocks < kBlocksLimit; ++blocks) {
    // With 100 bytes expected, 60 already counted and 70 in hand, the block is cut to 40. The
    // subtraction cannot wrap, because the loop ends as soon as the expected length is reached.
    if (mExpected >= 0 && block.size() > static_cast<uint64_t>(mExpected) - mBodyBytes)
      block.resize(static_cast<size_t>(static_cast<uint64_t>(mExpected) - mBodyBytes));
    if (!block.empty()) {
      mBodyBytes += block.size();
      // The body of a redirect is neither counted nor shown.
      if (mRedirectTarget.empty()) deliverBlock(block.data(), block.size(), 0);
    }
    // Tested before the next read: on a connection that stays open, a further read would wait for
    // bytes that are not coming.
    if (mExpected >= 0 && mBodyBytes >= static_cast<uint64_t>(mExpected)) break;
    int error = 0;
    const int got = readBlock(link.connection(), scratch, sizeof scratch, deadline(), &error);
    if (got < 0) return error;
    if (got == 0) {
      // A closed link must not be kept. Without a given length the close is the normal end of the
      // body.
      mServerCloses = true;
      // Cut short of its length: what came has been delivered, but the transfer is
      // incomplete.
      if (mExpected >= 0 && mBodyBytes < static_cast<uint64_t>(mExpected)) return kBroken;
      break;
    }
    block.assign(scratch, static_cast<size_t>(got));
  }
  // Cleared only now, since the loop needs the count to find the end of the body.
  if (!mRedirectTarget.empty()) mBodyBytes = 0;
  mState = kFinished;
  return 0;
}

// Redirect bodies are counted here too; readChunkedBody sets the count back to 0 at the end.
void cHTTPObject::takeBodyBytes(const char* data, size_t size) {
  mBodyBytes += size;
  if (mRedirectTarget.empty()) deliverBlock(data, size, 0);
}

// A body in chunks ("<hex size>[;extensions]" CR LF, the bytes, CR LF; a size of 0
// and the trailer lines end it). The caller gets the bytes without the framing.
int cHTTPObject::readChunkedBody(cLink& link) {
  char scratch[4096];
  for (int chunks = 0; chunks < kBlocksLimit; ++chunks) {
    std::string line;
    if (const int status = readLine(link.connection(), mInput, line, deadline(), kHeaderLineLimit)) return status;
    char* end = nullptr;
    // "1a;name=x" gives 26: the conversion stops at the semicolon. A line without any hex digit is
    // treated as a broken response.
    const unsigned long long size = std::strtoull(line.c_str(), &end, 16);
    if (end == line.c_str()) return kBroken;
    if (size == 0) {
      // Trailer lines are read and dropped, without notices. They have to be consumed, or they
      // would come before the next response on a kept connection.
      for (int trailers = 0; trailers < kHeaderLinesLimit; ++trailers) {
        if (const int status = readLine(link.connection(), mInput, line, deadline(), kHeaderLineLimit)) return status;
        if (line == "\r\n" || line == "\n") {
          if (!mRedirectTarget.empty()) mBodyBytes = 0;
          mState = kFinished;
          return 0;
        }
      }
      return kBroken;
    }
    unsigned long long left = size;
    while (left > 0) {
      if (mInput.empty()) {
        int error = 0;
        const int got = readBlock(link.connection(), scratch, sizeof scratch, deadline(), &error);
        if (got < 0) return error;
        // Unlike a body without a length, a chunked one has an explicit end, so a close before it
        // is an error.
        if (got == 0) return kBroken;
        mInput.assign(scratch, static_cast<size_t>(got));
      }
      // For a chunk of 5000 with 1200 bytes in hand, 1200 are taken and 3800 remain. Bytes beyond
      // the chunk stay in mInput, where the next readLine finds them.
      const size_t part = static_cast<size_t>(std::min<unsigned long long>(left, mInput.size()));
      takeBodyBytes(mInput.data(), part);
      mInput.erase(0, part);
      left -= part;
    }
    // Takes the line end that follows the chunk's bytes; left in place, it would be read as the
    // next size line and fail for want of digits.
    if (const int status = readLine(link.connection(), mInput, line, deadline(), 3)) return status;
  }
  return kBroken;
}
