// A socket object of the IP family: a native socket, its send queue of packets, the
// flags the event procedure sets, and the blocking operations that poll them while
// the caller's messages are pumped.
//
// States of a packet: queued -> current (sent in chunks of at most 512 bytes when
// the socket is writable) -> done (notify 1) | aborted (cancel, error) | timed out
// (notify 8 with 1).
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "cAddress.h"
#include "cObject.h"
#include "win/sockets.h"

class cConnection;

namespace netcore {

struct Packet {
  std::string data;
  size_t sent = 0;
  uint64_t deadline = 0;  // 0: no time limit
  bool done = false;
  bool aborted = false;
  bool notify = false;
};

class cSocket : public cObject {
 public:
  enum Kind { kStream, kDatagram };
  enum Flag : int { kBlockingReceive = 1, kBlockingSend = 2, kReading = 4, kSuppressed = 8 };
  static constexpr int kChunk = 512;

  cSocket(Kind kind, cConnection* owner);
  ~cSocket() override;

  SOCKET native() const { return mSocket; }
  Kind kind() const { return mKind; }
  const cAddress& remote() const { return mRemote; }

  // Native error or 0; internal status 4 when the connection check fails.
  int connect(const cAddress& address);
  int bind(const cAddress& address);
  int listen();
  // Takes over an accepted native socket.
  void adopt(SOCKET s);
  // 12008 without a native socket.
  int close(int how);

  int queueSend(const void* data, size_t length, uint32_t timeoutMs, bool notify);
  // 0, 4097, 4098 or 4099.
  int blockingSend(const void* data, size_t length, uint32_t timeoutMs);
  int waitForData(int32_t minimum, int32_t timeoutMs);
  // Takes at most `length` bytes of what has arrived; returns the count (or -1 with
  // the native error in *error).
  int read(void* buffer, int length, int* error);
  uint32_t bytesAvailable() const;
  void cancel();
  // Lets the next operation run after a cancel (the SMTP client's RSET and QUIT).
  void clearCancel() { mCancelled = false; }

  // Event procedure (worker thread, under the core lock).
  void onWritable();
  void onReadable();
  void onConnected();
  void onAccept();
  void onClosed(int error);
  void abortRunning();

  bool connected() const { return mConnected; }
  // The peer ended a connection that had been made.
  bool peerClosed() const { return mPeerClosed; }
  bool isBusy() const { return (mFlags & (kBlockingReceive | kBlockingSend)) != 0; }
  int flags() const { return mFlags; }

 private:
  bool createNative();
  void sendPending();
  int sendDatagram(const char* data, int length);
  cConnection* mOwner;
  Kind mKind;
  SOCKET mSocket = INVALID_SOCKET;
  cAddress mRemote;
  std::deque<std::shared_ptr<Packet>> mQueue;
  std::atomic<bool> mCancelled{false};
  std::atomic<bool> mWritable{false};
  std::atomic<bool> mReadable{false};
  std::atomic<bool> mConnected{false};
  std::atomic<bool> mPeerClosed{false};
  std::atomic<bool> mCloseNotified{false};
  std::atomic<int> mFlags{0};
  uint64_t mTotalSent = 0;
};

uint64_t nowMs();

}  // namespace netcore
