// A peer on 127.0.0.1 that takes several connections one after the other.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "comm_test_support.h"

namespace commtest {

// Accepts up to `limit` connections in turn and runs the script on each with its
// number; counts them. The first is awaited 3 s, the later ones `laterWaitMs` (a
// test that expects none after the client has finished need not wait long).
class SequencePeer {
 public:
  SequencePeer(int limit, std::function<void(PeerLink&, int)> script, int laterWaitMs = 3000);
  ~SequencePeer();
  void join();
  uint16_t port() const { return mPort; }
  int accepted() const { return mAccepted; }

 private:
  int mListener = -1;
  uint16_t mPort = 0;
  std::atomic<int> mAccepted{0};
  std::thread mThread;
};

}  // namespace commtest
