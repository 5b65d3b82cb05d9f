/*
 * Runs a non-blocking Winsock socket for an owning connection, which learns of progress through
 * notifyFromSocket. Outgoing data is copied into packets, and sendPending works through their
 * queue from the front when a packet is added, when the socket turns writable and while a blocking
 * send polls. The event handlers record writable, connected and closed states in flags that the
 * other methods test. blockingSend and waitForData poll that state and pump messages between
 * checks. Data goes out only while the socket counts as connected and writable and no cancel is
 * pending.
 */
#include "socket.h"

#include <chrono>
#include <cstring>

#include "connection.h"
#include "core.h"
#include "core_lock.h"
#include "establish.h"
#include "winsock_binding.h"

namespace netcore {

// Deadlines use a steady clock, so setting the system time cannot stretch or shorten a time limit.
uint64_t nowMs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

namespace {

const WinsockTable& api() { return cIPCore::instance().api(); }

void pump() {
  if (cGralvexCore* core = cGralvexCore::instance()) core->pumpStep();
}

int currentError() {
  cGralvexCore* core = cGralvexCore::instance();
  return core ? core->currentError() : 0;
}

// False for a negative address value. The port is swapped to network order here, while the address
// value is copied as it is and so has to be in that order already.
bool prepareNative(const cAddress& address, sockaddr_in& native) {
  const int64_t value = address.addressValue();
  if (value < 0) return false;
  std::memset(&native, 0, sizeof native);
  native.sin_family = AF_INET;
  native.sin_port = api().htons(address.port());
  native.sin_addr.s_addr = static_cast<ULONG>(value);
  return true;
}

// The native error of the last failed call; codes below 10000 count as 0.
int lastNativeError() {
  const int error = api().WSAGetLastError();
  return error < 10000 ? 0 : error;
}

}  // namespace

cSocket::cSocket(Kind kind, cConnection* owner) : mOwner(owner), mKind(kind) {}

cSocket::~cSocket() {
  if (mSocket != INVALID_SOCKET) close(0);
}

// Keeps an existing native socket, so a connect after bind uses the bound one.
bool cSocket::createNative() {
  if (mSocket != INVALID_SOCKET) return true;
  const SOCKET s = api().socket(AF_INET, mKind == kStream ? SOCK_STREAM : SOCK_DGRAM, 0);
  if (s == INVALID_SOCKET) return false;
  adopt(s);
  return true;
}

void cSocket::adopt(SOCKET s) {
  {
    CoreGuard lock(coreLock());
    mSocket = s;
    mConnected = mKind == kStream;  // an accepted stream socket is connected
    mWritable = true;
  }
  cIPCore::instance().registerSocket(this);
  cIPCore::instance().selectEvents(s);
}

// For a stream, 0 means that the attempt has started; success arrives later through onConnected.
// Until then mConnected is false and sendPending leaves packets in the queue.
int cSocket::connect(const cAddress& address) {
  if (!createNative()) return lastNativeError();
  if (!connectionCheck()) return kStatusNoInternet;
  // The member is resolved in place of the caller's address, and sendDatagram reads it again for
  // each chunk.
  mRemote = address;
  if (!cIPCore::instance().resolveAddress(mRemote)) return 11001;
  sockaddr_in native;
  if (!prepareNative(mRemote, native)) return 10022;
  if (mKind == kDatagram) {
    if (mRemote.addressValue() == 0xffffffffu) {
      const int32_t on = 1;
      api().setsockopt(mSocket, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on), 4);
    }
    // Datagrams need no handshake, so the owner is told of the connection before this call
    // returns.
    mConnected = true;
    mWritable = true;
    mOwner->notifyFromSocket(kConnected, 0, 0);
    return 0;
  }
  mConnected = false;
  if (api().connect(mSocket, reinterpret_cast<sockaddr*>(&native), sizeof native) != 0) {
    const int error = api().WSAGetLastError();
    // On a non-blocking socket this code means the connection is under way, not that it failed.
    if (error != WSAEWOULDBLOCK) return error;
  }
  sockaddr_in local;
  int length = sizeof local;
  if (api().getsockname(mSocket, reinterpret_cast<sockaddr*>(&local), &length) != 0)
    trace("[M] getsockname() failed in connect(), => %ld\n", static_cast<long>(api().WSAGetLastError()));
  return 0;
}

int cSocket::bind(const cAddress& address) {
  if (!createNative()) return lastNativeError();
  sockaddr_in native;
  if (!prepareNative(address, native)) return 10022;
  if (api().bind(mSocket, reinterpret_cast<sockaddr*>(&native), sizeof native) != 0) return lastNativeError();
  sockaddr_in local;
  int length = sizeof local;
  if (api().getsockname(mSocket, reinterpret_cast<sockaddr*>(&local), &length) != 0)
    trace("[M] getsockname() failed in bind(), => %ld\n", static_cast<long>(api().WSAGetLastError()));
  return 0;
}

int cSocket::listen() {
  if (mKind == kDatagram) {
    mConnected = true;
    return 0;
  }
  return api().listen(mSocket, 5) == 0 ? 0 : lastNativeError();
}

int cSocket::close(int how) {
  SOCKET s;
  {
    // The handle is taken out under the lock, so a second close finds none and closesocket runs
    // once per socket.
    CoreGuard lock(coreLock());
    s = mSocket;
    if (s == INVALID_SOCKET) return kNoNativeSocket;
    mSocket = INVALID_SOCKET;
    mConnected = false;
  }
  cIPCore::instance().unregisterSocket(this);
  if (mKind == kStream) {
    // how 1: a graceful end of the receiving side; otherwise an abortive close.
    const linger l{static_cast<USHORT>(how == 1 ? 0 : 1), 0};
    // With how 1 lingering is off, and unsent data still goes out in the background after
    // closesocket. Otherwise it is on with zero seconds, which drops unsent data and resets the
    // connection.
    api().setsockopt(s, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&l), sizeof l);
    api().shutdown(s, how == 1 ? SD_RECEIVE : SD_BOTH);
  }
  return api().closesocket(s) == 0 ? 0 : lastNativeError();
}

// Copies the data, so the caller may free its buffer at once. The result is 0 whatever happens to
// the packet; its outcome is reported separately. A time-out of 0xffffffff becomes deadline 0, no
// limit.
int cSocket::queueSend(const void* data, size_t length, uint32_t timeoutMs, bool notify) {
  auto packet = std::make_shared<Packet>();
  packet->data.assign(static_cast<const char*>(data), length);
  packet->deadline = timeoutMs == 0xffffffffu ? 0 : nowMs() + timeoutMs;
  packet->notify = notify;
  CoreGuard lock(coreLock());
  mQueue.push_back(packet);
  if (mQueue.size() > 1) trace("[M] === queuing data packet: %d queued\n", static_cast<int>(mQueue.size() - 1));
  sendPending();
  return 0;
}

// Sends from the current packet while the socket takes data; called under the lock.
void cSocket::sendPending() {
  while (!mQueue.empty()) {
    std::shared_ptr<Packet> packet = mQueue.front();
    if (packet->aborted) {
      mQueue.pop_front();
      continue;
    }
    // The limit covers the wait in the queue as well as the sending, so a packet may be dropped
    // after part of it has gone.
    if (packet->deadline != 0 && nowMs() > packet->deadline && !packet->done) {
      packet->aborted = true;
      mQueue.pop_front();
      mOwner->notifyFromSocket(kTimedOut, 1, static_cast<uintptr_t>(mTotalSent));
      continue;
    }
    while (packet->sent < packet->data.size() && mWritable && mConnected && !mCancelled) {
      // With each chunk taken whole, 1200 bytes go out as 512, 512 and 176. A smaller count from
      // send only moves the next start.
      const int chunk = static_cast<int>(std::min<size_t>(kChunk, packet->data.size() - packet->sent));
      const int sent = mKind == kStream
                           ? api().send(mSocket, packet->data.data() + packet->sent, chunk, 0)
                           : sendDatagram(packet->data.data() + packet->sent, chunk);
      if (sent == SOCKET_ERROR) {
        const int error = api().WSAGetLastError();
        // A full send buffer is no failure: the packet stays in front with its count, and
        // onWritable resumes from there.
        if (error == WSAEWOULDBLOCK) {
          mWritable = false;
          return;
        }
        trace("[M] error: send() failed (%d)\n", error);
        packet->aborted = true;
        mQueue.pop_front();
        reportError(cIPCore::instance().translateNativeError(error), reinterpret_cast<uintptr_t>(this),
                    static_cast<uintptr_t>(error));
        break;
      }
      packet->sent += static_cast<size_t>(sent);
      mTotalSent += static_cast<uint64_t>(sent);
    }
    if (packet->aborted) continue;
    // A cancel, a lost connection or an unwritable socket leads here. The packet keeps its place
    // so that later ones cannot overtake it.
    if (packet->sent < packet->data.size()) return;
    packet->done = true;
    mQueue.pop_front();
    if (packet->notify) mOwner->notifyFromSocket(kSent, static_cast<uintptr_t>(mTotalSent), 0);
    if (!mQueue.empty()) trace("[M] === sending queued data packet: %d queued\n", static_cast<int>(mQueue.size()));
  }
}

int cSocket::sendDatagram(const char* data, int length) {
  sockaddr_in native;
  if (!prepareNative(mRemote, native)) return SOCKET_ERROR;
  return api().sendto(mSocket, data, length, 0, reinterpret_cast<sockaddr*>(&native), sizeof native);
}

// Uses the common queue, so packets added earlier go first. This packet has neither notify nor a
// deadline: the return value gives its outcome, and the loop below enforces the limit. Meanwhile
// kBlockingSend stops onWritable from telling the owner it may send.
int cSocket::blockingSend(const void* data, size_t length, uint32_t timeoutMs) {
  mFlags |= kBlockingSend;
  auto packet = std::make_shared<Packet>();
  packet->data.assign(static_cast<const char*>(data), length);
  {
    CoreGuard lock(coreLock());
    mQueue.push_back(packet);
    sendPending();
  }
  const uint64_t deadline = timeoutMs == 0xffffffffu ? 0 : nowMs() + timeoutMs;
  int result = 0;
  for (;;) {
    {
      CoreGuard lock(coreLock());
      if (packet->done) break;
      // A native send error ends here too: sendPending reports it and aborts the packet, and the
      // caller gets kStatusCancelled.
      if (packet->aborted || mCancelled) {
        packet->aborted = true;
        std::erase(mQueue, packet);
        trace("===== removed canceled data packet form the queue! ===\n");
        result = kStatusCancelled;
        break;
      }
      if (!mConnected) {
        std::erase(mQueue, packet);
        result = kStatusDisconnected;
        break;
      }
      if (deadline != 0 && nowMs() > deadline) {
        std::erase(mQueue, packet);
        result = kStatusTimedOut;
        break;
      }
      sendPending();
      if (packet->done) break;
    }
    // Runs with the lock released, so that the event procedure can take it and mark the socket
    // writable.
    pump();
  }
  mFlags &= ~kBlockingSend;
  return result;
}

uint32_t cSocket::bytesAvailable() const {
  if (mSocket == INVALID_SOCKET) return 0;
  ULONG count = 0;
  if (api().ioctlsocket(mSocket, static_cast<int32_t>(FIONREAD), &count) != 0) return 0;
  return count;
}

int cSocket::waitForData(int32_t minimum, int32_t timeoutMs) {
  // An earlier cancel or core error would otherwise end this wait at once.
  mCancelled = false;
  if (cGralvexCore* core = cGralvexCore::instance()) core->clearCurrentError();
  mFlags |= kBlockingReceive | kSuppressed;
  const uint64_t deadline = timeoutMs < 0 ? 0 : nowMs() + static_cast<uint64_t>(timeoutMs);
  const uint32_t wanted = minimum < 1 ? 1 : static_cast<uint32_t>(minimum);
  int result = 0;
  for (;;) {
    // Data is checked before the connection, so bytes that came before the peer's close still
    // satisfy the wait. If they are too few, they stay unread in the socket.
    const uint32_t available = bytesAvailable();
    if (available >= wanted) break;
    if (!mConnected || mPeerClosed || mSocket == INVALID_SOCKET) {
      trace("[M] cSocket::waitForData() : connection has been disconnected\n");
      result = kStatusDisconnected;
      break;
    }
    if (const int error = currentError()) {
      result = error;
      break;
    }
    if (mCancelled) {
      result = kStatusCancelled;
      break;
    }
    if (deadline != 0 && nowMs() > deadline) {
      mFlags &= ~(kBlockingReceive | kSuppressed);
      mOwner->notifyFromSocket(kTimedOut, 0, 0);
      result = kStatusTimedOut;
      break;
    }
    pump();
  }
  mFlags &= ~(kBlockingReceive | kSuppressed);
  return result;
}

// Asks for no more than has arrived, so it does not wait: with 40 bytes there and a length of 100
// it takes 40.
int cSocket::read(void* buffer, int length, int* error) {
  mFlags |= kReading;
  CoreGuard lock(coreLock());
  *error = 0;
  int got = 0;
  if (length > 0 && mSocket != INVALID_SOCKET) {
    const uint32_t available = bytesAvailable();
    const int wanted = static_cast<int>(std::min<uint32_t>(available, static_cast<uint32_t>(length)));
    if (wanted > 0) {
      got = mKind == kStream ? api().recv(mSocket, static_cast<char*>(buffer), wanted, 0)
                             : api().recvfrom(mSocket, static_cast<char*>(buffer), wanted, 0, nullptr, nullptr);
      if (got == SOCKET_ERROR) {
        *error = api().WSAGetLastError();
        got = -1;
        if (*error == WSAEWOULDBLOCK) {
          *error = 0;
          got = 0;
        } else {
          trace("error: receive() failed (%d)\n", *error);
        }
      }
    }
  }
  if (bytesAvailable() == 0) mReadable = false;
  mFlags &= ~kReading;
  // The peer's close waited for the data to be read.
  if (mPeerClosed && bytesAvailable() == 0 && !mCloseNotified) {
    mCloseNotified = true;
    mOwner->notifyFromSocket(kClosed, 0, 0);
  }
  return got;
}

// The flag outlasts this call: sendPending sends nothing until waitForData or clearCancel resets
// it.
void cSocket::cancel() {
  CoreGuard lock(coreLock());
  mCancelled = true;
  if (!mQueue.empty()) {
    mQueue.front()->done = true;
    mQueue.front()->aborted = true;
  }
}

void cSocket::abortRunning() {
  mCancelled = true;
  if (!mQueue.empty()) mQueue.front()->aborted = true;
}

void cSocket::onWritable() {
  mWritable = true;
  sendPending();
  if (!(mFlags & kBlockingSend)) mOwner->notifyFromSocket(kReadyToSend, 0, 0);
}

void cSocket::onReadable() {
  mReadable = true;
  if (mFlags & kBlockingReceive) return;
  if (const uint32_t available = bytesAvailable()) mOwner->notifyFromSocket(kDataArrived, available, 0);
}

void cSocket::onAccept() { mOwner->notifyFromSocket(kCoreAccept, 0, 0); }

// Packets queued while connecting are not sent from here; the next sendPending call takes them.
void cSocket::onConnected() {
  mConnected = true;
  mWritable = true;
  mOwner->notifyFromSocket(kConnected, 0, 0);
}

void cSocket::onClosed(int error) {
  mConnected = false;
  mPeerClosed = true;
  // Unread data delays the notification until read has taken the last byte, and mCloseNotified
  // keeps it to one.
  if (bytesAvailable() == 0 && !mCloseNotified) {
    mCloseNotified = true;
    mOwner->notifyFromSocket(kClosed, static_cast<uintptr_t>(error), 0);
  }
}

}  // namespace netcore
