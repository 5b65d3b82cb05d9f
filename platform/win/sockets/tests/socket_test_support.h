// A started sockets layer, a listener on 127.0.0.1 and a window that records the
// messages it receives, for the sockets tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "win/sockets.h"
#include "win/window.h"

namespace sockettest {

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// A hidden window on the calling thread; pump() dispatches its queue until `done`
// says so or the time limit passes.
class RecordingWindow {
 public:
  RecordingWindow();
  ~RecordingWindow();
  HWND handle() const { return mWindow; }
  const std::vector<Received>& received() const { return mReceived; }
  template <typename Done>
  bool pump(Done done, DWORD limitMs = 3000) {
    const DWORD start = tick();
    while (!done()) {
      if (tick() - start > limitMs) return false;
      pumpOnce();
    }
    return true;
  }
  void pumpFor(DWORD ms);

 private:
  static LRESULT CALLBACK proc(HWND, UINT, WPARAM, LPARAM);
  static DWORD tick();
  void pumpOnce();
  HWND mWindow = nullptr;
  std::vector<Received> mReceived;
};

class StartedLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    WSADATA data;
    ASSERT_EQ(WSAStartup(0x0101, &data), 0);
  }
  void TearDown() override { WSACleanup(); }
};

// Bound to 127.0.0.1 on a free port and listening.
SOCKET makeListener(USHORT* port);
sockaddr_in loopback(USHORT port);

}  // namespace sockettest
