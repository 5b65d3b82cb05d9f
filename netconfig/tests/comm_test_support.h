// Fixtures for the communications core tests: a started core with recorded errors and
// notifications, and a scripted peer on 127.0.0.1 that runs on a thread of its own.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cAddress.h"
#include "comm.h"

namespace commtest {

struct Notice {
  int32_t handle;
  int16_t code;
  uintptr_t first;
  uintptr_t second;
  unsigned long thread;
};

// Errors and notifications as the core delivered them.
struct Recorder {
  std::vector<int> errors;
  std::vector<Notice> notices;
  bool hasNotice(int code) const;
};
Recorder& recorder();
int recordError(int code, uintptr_t first, uintptr_t second);
void recordNotice(int32_t handle, int16_t code, uintptr_t first, uintptr_t second, uintptr_t user);
unsigned long thisThread();

// The side of the peer that talks to the client.
class PeerLink {
 public:
  explicit PeerLink(int fd) : mFd(fd) {}
  void send(const std::string& text);
  // One line with its CR LF removed; empty on a time-out or a closed link.
  std::string readLine(int timeoutMs = 3000);
  // Everything up to and including `end`.
  std::string readUntil(const std::string& end, int timeoutMs = 5000);
  void close();

 private:
  bool fill(int timeoutMs);
  int mFd;
  std::string mBuffer;
};

// Listens on 127.0.0.1, accepts one client within 5 s and runs the script on it;
// `receiveBuffer` (bytes, 0 for the default) makes a peer that stops reading stall
// the client's sends soon.
class ScriptedPeer {
 public:
  explicit ScriptedPeer(std::function<void(PeerLink&)> script, int receiveBuffer = 0);
  ~ScriptedPeer();
  uint16_t port() const { return mPort; }
  void join();

 private:
  int mListener = -1;
  uint16_t mPort = 0;
  std::thread mThread;
};

// A port on 127.0.0.1 with nothing listening.
uint16_t closedPort();

// The host's own sockets, for the far side of a test.
int plainConnect(uint16_t port);
void plainSend(int fd, const std::string& text);
void plainClose(int fd);
int plainDatagramReceiver(uint16_t* port);
std::string plainReceiveDatagram(int fd, int timeoutMs);

// A started core whose parameters reach the internet directly without a probe.
class StartedCore : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Waits, pumping the test thread, until `done` or 3 s.
  bool pumpUntil(const std::function<bool()>& done, int limitMs = 3000);
  CommPrepareState mState{0, nullptr};
  CommPrepareRecord mRecord{-1, &mState};
};

}  // namespace commtest
