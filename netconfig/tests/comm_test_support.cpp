/*
 * Gives the core tests a place to collect what the core reports, a scripted server on the loopback
 * interface and plain sockets for the far side. The core's callbacks append to one process-wide
 * recorder, which the fixture empties before it starts the core. A scripted peer listens before
 * its constructor returns, so a test can connect at once, while the script itself runs on the
 * peer's thread. The fixture's pump loop lets the test thread process notifications and window
 * messages while it waits for a result.
 */
#include "comm_test_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "comm_params.h"
#include "win/system.h"
#include "win/window.h"

namespace commtest {

bool Recorder::hasNotice(int code) const {
  for (const Notice& n : notices)
    if (n.code == code) return true;
  return false;
}

// The recorder is shared because recordError and recordNotice are plain functions with no object
// to write to.
Recorder& recorder() {
  static Recorder r;
  return r;
}

int recordError(int code, uintptr_t, uintptr_t) {
  recorder().errors.push_back(code);
  return code;
}

unsigned long thisThread() { return GetCurrentThreadId(); }

void recordNotice(int32_t handle, int16_t code, uintptr_t first, uintptr_t second, uintptr_t) {
  recorder().notices.push_back({handle, code, first, second, thisThread()});
}

void PeerLink::send(const std::string& text) {
  size_t done = 0;
  // A send may take only part of the text, so the loop goes on from the first unsent byte.
  // MSG_NOSIGNAL turns a link closed by the client into an error return instead of a signal that
  // would end the test process.
  while (done < text.size()) {
    const ssize_t n = ::send(mFd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

bool PeerLink::fill(int timeoutMs) {
  pollfd p{mFd, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) <= 0) return false;
  char buffer[4096];
  const ssize_t n = ::recv(mFd, buffer, sizeof buffer, 0);
  if (n <= 0) return false;
  mBuffer.append(buffer, static_cast<size_t>(n));
  return true;
}

std::string PeerLink::readLine(int timeoutMs) {
  for (;;) {
    // Bytes after the line stay in the buffer for the next read: "a\r\nb" returns "a" and keeps
    // "b". An empty line returns the same empty string as a time-out.
    const size_t lf = mBuffer.find("\r\n");
    if (lf != std::string::npos) {
      std::string line = mBuffer.substr(0, lf);
      mBuffer.erase(0, lf + 2);
      return line;
    }
    // The time-out applies to each wait for data, not to the whole line, so a slow but steady
    // sender can take longer.
    if (!fill(timeoutMs)) return "";
  }
}

std::string PeerLink::readUntil(const std::string& end, int timeoutMs) {
  for (;;) {
    const size_t at = mBuffer.find(end);
    if (at != std::string::npos) {
      std::string text = mBuffer.substr(0, at + end.size());
      mBuffer.erase(0, at + end.size());
      return text;
    }
    // On a time-out or a closed link the caller gets what has arrived so far, and the buffer keeps
    // it too.
    if (!fill(timeoutMs)) return mBuffer;
  }
}

void PeerLink::close() {
  if (mFd >= 0) ::close(mFd);
  mFd = -1;
}

ScriptedPeer::ScriptedPeer(std::function<void(PeerLink&)> script, int receiveBuffer) {
  mListener = ::socket(AF_INET, SOCK_STREAM, 0);
  // Set before listening, because an accepted socket takes its receive buffer from the listener
  // and the TCP window is negotiated while connecting.
  if (receiveBuffer > 0) ::setsockopt(mListener, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(mListener, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(mListener, 1);
  // The address was bound with port 0, so the system chose the port and it has to be read back.
  socklen_t len = sizeof a;
  ::getsockname(mListener, reinterpret_cast<sockaddr*>(&a), &len);
  mPort = ntohs(a.sin_port);
  mThread = std::thread([this, script] {
    pollfd p{mListener, POLLIN, 0};
    // The wait is limited so that join() still returns when no client ever connects.
    if (::poll(&p, 1, 5000) <= 0) return;
    const int fd = ::accept(mListener, nullptr, nullptr);
    if (fd < 0) return;
    PeerLink link(fd);
    script(link);
    link.close();
  });
}

ScriptedPeer::~ScriptedPeer() {
  // The thread polls and accepts on the listener, so it must end before the listener is closed.
  // Destroying a thread that is still joinable would also terminate the program.
  join();
  ::close(mListener);
}

void ScriptedPeer::join() {
  if (mThread.joinable()) mThread.join();
}

uint16_t closedPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(s);
  // The port was free a moment ago and is released again, so a connection to it is refused as long
  // as no other process takes it.
  return ntohs(a.sin_port);
}

int plainConnect(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void plainSend(int fd, const std::string& text) { ::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

void plainClose(int fd) { ::close(fd); }

int plainDatagramReceiver(uint16_t* port) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  *port = ntohs(a.sin_port);
  return fd;
}

// A time-out, an error and an empty datagram all give an empty string; a datagram longer than 512
// bytes is cut.
std::string plainReceiveDatagram(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) <= 0) return "";
  char buffer[512];
  const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "";
}

void StartedCore::SetUp() {
  // Emptied before the core starts, so errors reported during the start belong to this test.
  recorder() = Recorder{};
  ASSERT_EQ(commInit(recordError, nullptr), 0);
  ConnectionParams params{};
  // The current parameters are read first so that just the two fields below change.
  commGetParams(&params);
  params.IPConnectionType = netcore::kDirect;
  params.IPConnectionTimeout = 0;  // connected without a probe
  commSetParams(&params);
}

void StartedCore::TearDown() {
  // The record is released while the core still runs; the loop below then shuts down until the
  // core no longer reports itself as initialized.
  if (mState.prepared) commUnprepare(&mRecord);
  while (commIsInitialized()) commShutdown();
}

bool StartedCore::pumpUntil(const std::function<bool()>& done, int limitMs) {
  const auto start = std::chrono::steady_clock::now();
  // The condition is tested before the time limit, so a result that is already there succeeds even
  // with a limit of 0.
  while (!done()) {
    if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(limitMs)) return false;
    commProcessNotifications();
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&msg);
    } else {
      // The pause comes only when no message was waiting, so a full queue is emptied without
      // delay.
      Sleep(1);
    }
  }
  return true;
}

}  // namespace commtest
