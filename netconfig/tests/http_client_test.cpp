// The HTTP client against a scripted peer (redirects, 204, HTTP/1.0, kept-alive
// connections, cookies) and against Python's http.server, all on 127.0.0.1.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "comm_test_support.h"
#include "core.h"
#include "http.h"
#include "sequence_peer.h"

// Runs an HTTP client against peers whose answers are scripted per connection, and once against a
// real Python server. A test opens a connection through the fixture and calls get, which fills a
// request record and picks the matching comm call; the callback sorts what arrives into one global
// record that SetUp clears but successive requests add to. Peer scripts run on their own threads
// and write to the test's locals, so most tests join the peer before reading them. Port and extra
// header lines for the next request are set in fixture fields beforehand.
extern char** environ;

using namespace commtest;
namespace fs = std::filesystem;

namespace {

// The small buffer makes long bodies come in several blocks: the 20000 bytes of the Python test
// need at least 40.
struct Delivered {
  char buffer[512];
  std::string body;
  std::vector<std::string> headers;
  std::vector<std::string> statusLines;
  int finished = 0;
};
Delivered gDelivered;

// For 2002 `second` tells body bytes (0) from a header line (1). Both come through the same
// buffer, with `first` as the length, so they are copied before returning. For 2010 `first` is
// itself a pointer to the text.
void collect(int32_t, int16_t code, uintptr_t first, uintptr_t second, uintptr_t) {
  if (code == 2002 && second == 0) gDelivered.body.append(gDelivered.buffer, first);
  if (code == 2002 && second == 1) gDelivered.headers.emplace_back(gDelivered.buffer, first);
  if (code == 2010) gDelivered.statusLines.emplace_back(reinterpret_cast<const char*>(first));
  if (code == 2011) ++gDelivered.finished;
}

class HttpClient : public StartedCore {
 protected:
  void SetUp() override {
    StartedCore::SetUp();
    gDelivered = Delivered{};
    mRecord.kind = kCommHTTP;
    ASSERT_EQ(commPrepare(&mRecord), 0);
  }
  void TearDown() override {
    if (mHandle >= 0) commClose(mHandle);
    StartedCore::TearDown();
  }
  void open(uint16_t port) {
    cAddress address("127.0.0.1", port);
    mHandle = commConnect(&mRecord, kCommBoth, &address, collect, 0, 3000);
    ASSERT_GE(mHandle, 0);
    ASSERT_EQ(commSetBlocking(mHandle, 1), 0);
  }
  // A POST must go through commSendMessage, as commRead refuses it. commRead takes no time-out, so
  // a GET with a time-out other than the default goes through commReceive instead.
  int get(const std::string& url, int minor = 1, int method = cHTTPObject::kGet, const char* body = nullptr,
          int32_t timeoutMs = 3000) {
    CommHttpRequest r{};
    r.size = kHttpRequestSize;
    r.major = 1;
    r.minor = static_cast<int16_t>(minor);
    r.method = method;
    r.url = url.c_str();
    // Used for URLs that name no port. It stays 0 in the tests that write the port into the URL.
    r.port = mPortForUrls;
    r.headers = mHeaders.empty() ? nullptr : mHeaders.c_str();
    r.buffer = gDelivered.buffer;
    r.bufferSize = sizeof gDelivered.buffer;
    r.body = body;
    r.bodyLength = body ? static_cast<int32_t>(std::strlen(body)) : 0;
    int32_t length = kHttpRequestSize;
    if (method == cHTTPObject::kPost) return commSendMessage(mHandle, &r, &length, 0, timeoutMs, 0);
    if (timeoutMs != 3000) return commReceive(mHandle, &r, &length, 0, timeoutMs);
    return commRead(mHandle, &r, &length, 0);
  }
  // The cast gives null when the handle finds no object or one of another kind. Call it while the
  // handle is still open.
  cHTTPObject* object() { return dynamic_cast<cHTTPObject*>(netcore::cGralvexCore::instance()->find(mHandle)); }

  int32_t mHandle = -1;
  int32_t mPortForUrls = 0;
  std::string mHeaders;
};

// Stops at the blank line after the headers, so the body of a POST has to be read separately.
std::string readRequest(PeerLink& link) { return link.readUntil("\r\n\r\n", 3000); }

TEST_F(HttpClient, RedirectTurnsPostIntoGetAndCollectsCookies) {
  std::string first, second;
  SequencePeer peer(2, [&](PeerLink& link, int index) {
    if (index == 0) {
      first = readRequest(link);
      first += link.readUntil("ciao", 3000);
      // The reply closes the connection, so the redirected request arrives as connection 1. The
      // body "mosso" fills its announced 5 bytes and must be skipped, not delivered.
      link.send("HTTP/1.1 302 Found\r\nSet-Cookie: sessione=1; Path=/\r\nLocation: /arrivo\r\n"
                "Content-Length: 5\r\nConnection: close\r\n\r\nmosso");
    } else {
      second = readRequest(link);
      link.send("HTTP/1.1 200 OK\r\nSet-cookie: lingua=it\r\nContent-Length: 4\r\n\r\nfine");
    }
  });
  mPortForUrls = peer.port();
  open(peer.port());
  EXPECT_EQ(get("http://127.0.0.1/partenza", 1, cHTTPObject::kPost, "ciao"), 0);
  peer.join();
  // With a start position of 0, rfind can match just at the beginning, so this is a prefix test.
  EXPECT_EQ(first.rfind("POST /partenza HTTP/1.1\r\n", 0), 0u) << first;
  EXPECT_NE(first.find("Host: 127.0.0.1\r\n"), std::string::npos) << first;
  EXPECT_NE(first.find("User-Agent: Mozilla/2.0\r\nContent-Length: 4\r\n\r\nciao"), std::string::npos) << first;
  EXPECT_EQ(second.rfind("GET /arrivo HTTP/1.1\r\n", 0), 0u) << second;
  EXPECT_EQ(gDelivered.body, "fine");  // the redirect's own body is not shown
  EXPECT_EQ(gDelivered.finished, 1);
  ASSERT_NE(object(), nullptr);
  // Cookies come from the redirect as well as the final answer, with their attributes kept, and
  // the header name matches in either case.
  EXPECT_EQ(object()->cookies(), (std::vector<std::string>{"sessione=1; Path=/", "lingua=it"}));
}

TEST_F(HttpClient, RedirectLoopStopsWithAnError) {
  // One connection for the first request and one for each redirect allowed. The last reply
  // redirects again, which is what raises the error. Each reply names a new path (/giro, /giro0,
  // /giro1), so the limit has to count steps rather than spot a repeated address.
  SequencePeer peer(cHTTPObject::kMaxRedirects + 1, [&](PeerLink& link, int index) {
    readRequest(link);
    link.send("HTTP/1.1 302 Found\r\nLocation: /giro" + std::to_string(index) + "\r\nContent-Length: 0\r\n\r\n");
  });
  open(peer.port());
  mPortForUrls = peer.port();
  EXPECT_EQ(get("/giro"), netcore::kHttpTooManyRedirects);
  EXPECT_EQ(recorder().errors.back(), netcore::kHttpTooManyRedirects);
  EXPECT_EQ(gDelivered.finished, 0);
  commClose(mHandle);
  mHandle = -1;
  peer.join();
  EXPECT_EQ(peer.accepted(), cHTTPObject::kMaxRedirects + 1);
}

TEST_F(HttpClient, NoContentFinishesAndTheConnectionIsKept) {
  std::string requests;
  SequencePeer peer(1, [&](PeerLink& link, int) {
    requests += readRequest(link);
    // A 204 has no body and here no length either, so the client must finish at the blank line.
    // Waiting for more would use up the 3 s time-out and break the 2 s limit below.
    link.send("HTTP/1.1 204 No Content\r\nSet-Cookie: a=1\r\n\r\n");
    requests += readRequest(link);
    link.send("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello");
    requests += readRequest(link);
    // Chunk sizes are hexadecimal: 4 brings "ciao", 6 brings " mondo" with its leading space, and
    // 0 ends the body. The ";x=1" after the size is an extension and must not reach the caller.
    link.send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nciao\r\n6;x=1\r\n mondo\r\n0\r\n\r\n");
    link.readLine(3000);  // until the client closes
  });
  open(peer.port());
  mPortForUrls = peer.port();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(get("127.0.0.1/vuoto"), 0);
  EXPECT_TRUE(gDelivered.body.empty());
  EXPECT_EQ(get("127.0.0.1/pieno"), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(gDelivered.body, "hello");
  // A body in chunks reaches the caller without its framing.
  EXPECT_EQ(get("127.0.0.1/pezzi"), 0);
  // The record is not cleared between requests, so this is "hello" from the second answer followed
  // by both chunks of the third.
  EXPECT_EQ(gDelivered.body, "hellociao mondo");
  EXPECT_EQ(gDelivered.finished, 3);
  EXPECT_EQ(gDelivered.statusLines,
            (std::vector<std::string>{"HTTP/1.1 204 No Content", "HTTP/1.1 200 OK", "HTTP/1.1 200 OK"}));
  EXPECT_EQ(gDelivered.headers.front(), "Set-Cookie: a=1\r\n");
  commClose(mHandle);
  mHandle = -1;
  peer.join();
  // Both requests came over the one connection.
  EXPECT_EQ(peer.accepted(), 1);
  EXPECT_NE(requests.find("GET /vuoto HTTP/1.1\r\n"), std::string::npos);
  EXPECT_NE(requests.find("GET /pieno HTTP/1.1\r\n"), std::string::npos);
  EXPECT_NE(requests.find("GET /pezzi HTTP/1.1\r\n"), std::string::npos);
}

TEST_F(HttpClient, ServerAnsweringOneZeroLowersTheVersion) {
  std::vector<std::string> requests(2);
  SequencePeer peer(2, [&](PeerLink& link, int index) {
    requests[index] = readRequest(link);
    link.send("HTTP/1.0 404 Not Found\r\n\r\nniente qui");  // no length: ends with the close
  });
  open(peer.port());
  mPortForUrls = peer.port();
  mHeaders = "User-Agent: Prova/1\r\nAccept: */*\r\n";
  EXPECT_EQ(get("127.0.0.1"), 0);
  mHeaders.clear();
  // An error status is not a failed transfer: the call returns 0 and the body is delivered, while
  // the 404 shows up just in the recorded errors.
  EXPECT_EQ(recorder().errors.back(), netcore::kHttpServerError);
  EXPECT_EQ(gDelivered.body, "niente qui");
  // This call still asks for 1.1 in its record; the version learnt from the server's first answer
  // wins.
  EXPECT_EQ(get("127.0.0.1/ancora"), 0);
  peer.join();
  // The caller's own User-Agent line replaces the default one.
  EXPECT_EQ(requests[0], "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: Prova/1\r\nAccept: */*\r\n\r\n");
  // From then on 1.0: a new connection, no Host line.
  EXPECT_EQ(requests[1], "GET /ancora HTTP/1.0\r\nUser-Agent: Mozilla/2.0\r\n\r\n");
  // The major number sits in the upper 16 bits and the minor in the lower, so 1.0 is 0x10000.
  EXPECT_EQ(object()->version(), 0x10000);
}

TEST_F(HttpClient, ThroughAProxyTheTargetIsTheWholeUrl) {
  std::string heard;
  SequencePeer proxy(1, [&](PeerLink& link, int) {
    heard = readRequest(link);
    link.send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
  });
  CommProxyRecord proxies{};
  commGetProxies(&proxies);
  proxies.useProxies = 1;
  std::snprintf(proxies.HTTPProxy, sizeof proxies.HTTPProxy, "127.0.0.1");
  proxies.HTTPProxyPort = proxy.port();
  proxies.noProxyList[0] = '\0';
  ASSERT_EQ(commSetProxies(&proxies), 0);
  // The peer's port is given in the proxy record alone, so the request can reach the script just
  // by way of those settings.
  open(80);
  EXPECT_EQ(get("http://www.remoto.example:8080/pagina?x=1"), 0);
  proxy.join();
  EXPECT_EQ(heard.rfind("GET http://www.remoto.example:8080/pagina?x=1 HTTP/1.1\r\nHost: www.remoto.example:8080\r\n", 0), 0u)
      << heard;
  EXPECT_EQ(gDelivered.body, "ok");
}

TEST_F(HttpClient, RequestsThatDoNotFit) {
  ScriptedPeer peer([](PeerLink& link) { link.readLine(1000); });
  open(peer.port());
  EXPECT_EQ(get("/x", 1, 7), netcore::kHttpBadMethod);
  CommHttpRequest r{};
  r.size = kHttpRequestSize;
  r.major = 1;
  r.method = cHTTPObject::kPost;  // a POST is no read
  r.url = "/x";
  int32_t length = kHttpRequestSize;
  EXPECT_EQ(commRead(mHandle, &r, &length, 0), netcore::kFtpBadCommand);
  // Back to a valid method, so that the next refusal is due to the line breaks in the URL, which
  // would otherwise add a header line to the request.
  r.method = cHTTPObject::kGet;
  r.url = "/x HTTP/1.1\r\nX-Iniettato: 1";
  EXPECT_EQ(commRead(mHandle, &r, &length, 0), netcore::kBadArgument);
  r.size = 20;
  length = 20;
  EXPECT_EQ(commRead(mHandle, &r, &length, 0), netcore::kBadArgument);
  commClose(mHandle);
  mHandle = -1;
}

// A POST that times out is not sent again: the server sees it once.
TEST_F(HttpClient, SilentServerReceivesThePostOnce) {
  std::atomic<int> posts{0};
  // Two connections are allowed for, so a POST sent a second time would be accepted and counted
  // rather than go unseen.
  SequencePeer peer(
      2,
      [&](PeerLink& link, int) {
        if (link.readUntil("ordine=1", 5000).find("POST /ordina") != std::string::npos) ++posts;
        link.readLine(10000);  // silent until the client closes
      },
      500);
  open(peer.port());
  mPortForUrls = peer.port();
  EXPECT_EQ(get("127.0.0.1/ordina", 1, cHTTPObject::kPost, "ordine=1", 300), netcore::kTimeout);
  // The script sits in its long silent read; closing the client's end releases it before the join.
  commClose(mHandle);
  mHandle = -1;
  peer.join();
  EXPECT_EQ(peer.accepted(), 1);
  EXPECT_EQ(posts, 1);
}

// A kept connection that the server has closed meanwhile: a GET goes again on a new
// connection.
TEST_F(HttpClient, GetOnAKeptConnectionClosedMeanwhileIsSentAgain) {
  SequencePeer peer(2, [&](PeerLink& link, int index) {
    readRequest(link);
    // The reply does not announce a close, so the client keeps the connection, yet the script for
    // index 0 ends right after it. The second GET then finds it gone. HTTP lets a GET be repeated,
    // unlike the POST in the test above.
    link.send("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n" + std::string(index == 0 ? "uno!" : "due!"));
    if (index == 1) link.readLine(3000);
  });
  open(peer.port());
  mPortForUrls = peer.port();
  EXPECT_EQ(get("127.0.0.1/a"), 0);
  EXPECT_EQ(get("127.0.0.1/b"), 0);
  EXPECT_EQ(gDelivered.body, "uno!due!");
  commClose(mHandle);
  mHandle = -1;
  peer.join();
  EXPECT_EQ(peer.accepted(), 2);
}

// A peer that trickles one byte at a time meets the request's whole time-out.
TEST_F(HttpClient, TricklingBodyEndsAtTheRequestTimeOut) {
  // Declared before the peer, whose script holds a reference to it, so that it is destroyed after
  // the peer.
  std::atomic<bool> clientDone{false};
  ScriptedPeer peer([&](PeerLink& link) {
    readRequest(link);
    link.send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
    // A byte every 20 ms would keep renewing a time-out counted per read, so just a limit on the
    // whole request can end this. At most 3000 of the promised 100000 bytes are sent, so the body
    // cannot complete first.
    for (int i = 0; i < 3000 && !clientDone; ++i) {
      link.send("x");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  open(peer.port());
  mPortForUrls = peer.port();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(get("127.0.0.1/lento", 1, cHTTPObject::kGet, nullptr, 1000), netcore::kTimeout);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  clientDone = true;
  EXPECT_FALSE(gDelivered.body.empty());
  EXPECT_EQ(gDelivered.finished, 0);
  EXPECT_LT(elapsed, std::chrono::seconds(30));  // the trickle alone would last 60 s
}

// A body cut short of its length is an incomplete transfer; what came is delivered.
TEST_F(HttpClient, ShortBodyIsIncomplete) {
  ScriptedPeer peer([&](PeerLink& link) {
    readRequest(link);
    // Three of ten promised bytes, then the script ends and the connection closes. Without a
    // Content-Length the same close would count as the normal end of the body, as in the 1.0 test.
    link.send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc");
  });
  open(peer.port());
  mPortForUrls = peer.port();
  EXPECT_EQ(get("127.0.0.1/corto"), netcore::kBroken);
  EXPECT_EQ(gDelivered.body, "abc");
  EXPECT_EQ(gDelivered.finished, 0);
}

// A server that accepts and closes at once is seen at once, not after the connect
// time-out.
TEST_F(HttpClient, AcceptAndCloseIsSeenAtOnce) {
  SequencePeer peer(2, [](PeerLink&, int) {}, 1000);
  cAddress address("127.0.0.1", peer.port());
  const auto start = std::chrono::steady_clock::now();
  // Connects directly instead of through open, which asserts a valid handle and uses a shorter
  // time-out. The 20 s here exceed the 15 s limit below, so waiting them out fails the test.
  mHandle = commConnect(&mRecord, kCommBoth, &address, collect, 0, 20000);
  // The close may be noticed while connecting or not until the first request; both outcomes are
  // accepted, and just the elapsed time is checked in either case.
  if (mHandle >= 0) {
    ASSERT_EQ(commSetBlocking(mHandle, 1), 0);
    mPortForUrls = peer.port();
    EXPECT_EQ(get("127.0.0.1/x"), netcore::kBroken);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
  peer.join();
}

TEST_F(HttpClient, GetFromPythonHttpServer) {
  constexpr char kPython[] = "/usr/bin/python3";
  if (access(kPython, X_OK) != 0) GTEST_SKIP() << "python3 is not installed";
  std::string folderTemplate = (fs::temp_directory_path() / "comm-http-XXXXXX").string();
  // mkdtemp writes the final name over the XXXXXX in place, so the folder path is taken from the
  // string after this call.
  ASSERT_NE(mkdtemp(folderTemplate.data()), nullptr);
  const fs::path folder = folderTemplate;
  std::string content;
  for (int i = 0; i < 20000; ++i) content.push_back(static_cast<char>('a' + (i * 7) % 26));
  std::ofstream(folder / "pagina.html", std::ios::binary) << content;
  const std::string port = std::to_string(closedPort());
  // The argument array holds pointers into this string and the port's, so both are named objects
  // that outlive the spawn.
  const std::string folderText = folder.string();
  // python3 -m http.server, stopping by itself after 20 s.
  const char* argv[] = {kPython, "-c",
                        "import os, runpy, sys, threading\n"
                        "threading.Timer(float(sys.argv[1]), os._exit, [0]).start()\n"
                        "sys.argv = ['http.server'] + sys.argv[2:]\n"
                        "runpy.run_module('http.server', run_name='__main__')\n",
                        "20", "--bind", "127.0.0.1", "-d", folderText.c_str(), port.c_str(), nullptr};
  pid_t server = 0;
  ASSERT_EQ(posix_spawn(&server, kPython, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  bool listening = false;
  // The interpreter needs time to start, so a plain connection is tried every 50 ms, up to 200
  // times. The client connects once a probe has got through.
  for (int waited = 0; waited < 10000 && !listening; waited += 50) {
    const int fd = plainConnect(static_cast<uint16_t>(std::stoi(port)));
    listening = fd >= 0;
    if (listening) plainClose(fd);
    else std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(listening);
  open(static_cast<uint16_t>(std::stoi(port)));
  EXPECT_EQ(get("http://127.0.0.1:" + port + "/pagina.html"), 0);
  EXPECT_EQ(gDelivered.body, content);
  // Skips the 9 characters of "HTTP/1.x " to reach the three-digit status.
  EXPECT_EQ(gDelivered.statusLines.at(0).substr(9, 3), "200");
  EXPECT_EQ(gDelivered.finished, 1);
  EXPECT_EQ(get("http://127.0.0.1:" + port + "/manca.html"), 0);
  EXPECT_EQ(recorder().errors.back(), netcore::kHttpServerError);
  kill(server, SIGTERM);
  int status = 0;
  // Collects the child's exit status, so no zombie remains and the server is gone before its
  // folder is deleted.
  waitpid(server, &status, 0);
  fs::remove_all(folder);
}

}  // namespace
