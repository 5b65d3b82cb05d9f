// The object behind a connection handle: its socket, direction, notification target
// and the blocking mode; the protocol connections derive from it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "cObject.h"
#include "comm.h"
#include "socket.h"

class cConnection : public cObject {
 public:
  cConnection(int32_t kind, cTransport* transport);
  ~cConnection() override;

  int32_t handle() const { return mHandle; }
  void setHandle(int32_t handle) { mHandle = handle; }
  int32_t kind() const { return mKind; }
  netcore::cSocket& socket() { return *mSocket; }

  void setTarget(int32_t direction, CommNotifyCallback notify, uintptr_t user);
  CommNotifyCallback callback() const { return mNotify; }
  uintptr_t user() const { return mUser; }
  CommNotifyCallback swapNotify(CommNotifyCallback notify, uintptr_t user);
  bool canSend() const { return mDirection != kCommReceiveOnly; }
  bool canReceive() const { return mDirection != kCommSendOnly; }
  bool blocking() const { return mBlocking; }
  void setBlocking(bool on) { mBlocking = on; }
  bool closing() const { return mClosing; }
  void markClosing() { mClosing = true; }
  bool ownedByCore() const { return mOwnedByCore; }
  void setOwnedByCore() { mOwnedByCore = true; }

  // Waits (pumping) until connected, an error, a cancel or the time-out (-1: none);
  // 0 or a result code. `wait` false returns once the connect is under way.
  virtual int connect(const cAddress& address, int32_t timeoutMs, bool wait);
  int listen(const cAddress& address);
  // Once per connection: notify 6, shut down, notify 7 (posted).
  int disconnect(int32_t how, int32_t flag);
  int send(const void* data, int32_t length, int32_t timeoutMs, bool notify);
  int blockingSend(const void* data, int32_t length, int32_t timeoutMs);
  int receive(void* buffer, int32_t* length);
  int waitForData(int32_t minimum, int32_t timeoutMs);
  int read(void* buffer, int32_t* length);
  virtual int sendMessage(const void* request, int32_t length);
  virtual void cancel();
  virtual bool supportsPlainTransfer() const { return true; }

  // Through the core's notification path.
  void notifyFromSocket(int code, uintptr_t first, uintptr_t second) { notify(code, first, second); }

 protected:
  void notify(int code, uintptr_t first, uintptr_t second);

 private:
  int32_t mHandle = -1;
  int32_t mKind;
  cTransport* mTransport;
  std::unique_ptr<netcore::cSocket> mSocket;
  int32_t mDirection = kCommBoth;
  CommNotifyCallback mNotify = nullptr;
  uintptr_t mUser = 0;
  std::atomic<bool> mBlocking{false};
  std::atomic<bool> mClosing{false};
  bool mOwnedByCore = false;
  bool mDisconnectAsked = false;
};

// A prepared transport kind: makes the connections of its kind.
class cTransport : public cObject {
 public:
  explicit cTransport(int32_t kind) : mKind(kind) {}
  ~cTransport() override;
  // false when the sockets layer could not be started.
  bool start(const ConnectionParams& params, HWND socketWindow);
  int32_t kind() const { return mKind; }
  bool acceptsIncoming() const { return mKind == kCommTCP; }
  cConnection* makeConnection();

 private:
  int32_t mKind;
  bool mStarted = false;
};
