// A peer on 127.0.0.1 that takes several connections one after the other.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "comm_test_support.h"

namespace commtest {

// Accepts up to `limit` connections in turn (each within 3 s) and runs the script on
// each with its number; counts them.
class SequencePeer {
 public:
  SequencePeer(int limit, std::function<void(PeerLink&, int)> script);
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
