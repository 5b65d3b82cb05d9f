/*
 * Connects the handle-based interface to the sockets: a cConnection owns one cSocket, turns native
 * status codes into the library's own and sends notifications through the core. A cTransport
 * registers itself with the IP core and makes connections of the class that fits its kind.
 * Disconnecting runs once per connection and ends by telling the core to remove it. Errors and
 * notifications carry the handle, so a connection has to be registered before it is connected or
 * starts listening.
 */
#include "connection.h"

#include "core.h"
#include "ftp.h"
#include "http.h"
#include "smtp.h"
#include "winsock_binding.h"

using namespace netcore;

namespace {

int translate(int status) { return cIPCore::instance().translateNativeError(status); }

}  // namespace

cConnection::cConnection(int32_t kind, cTransport* transport)
    : mKind(kind),
      mTransport(transport),
      mSocket(std::make_unique<cSocket>(kind == kCommUDP ? cSocket::kDatagram : cSocket::kStream, this)) {}

cConnection::~cConnection() = default;

void cConnection::setTarget(int32_t direction, CommNotifyCallback notify, uintptr_t user) {
  mDirection = direction;
  mNotify = notify;
  mUser = user;
}

CommNotifyCallback cConnection::swapNotify(CommNotifyCallback notify, uintptr_t user) {
  const CommNotifyCallback old = mNotify;
  mNotify = notify;
  mUser = user;
  return old;
}

void cConnection::notify(int code, uintptr_t first, uintptr_t second) {
  // The core may already be gone, in which case the notification is dropped.
  if (cGralvexCore* core = cGralvexCore::instance()) core->notify(mHandle, code, first, second);
}

int cConnection::connect(const cAddress& address, int32_t timeoutMs, bool wait) {
  cGralvexCore* core = cGralvexCore::instance();
  // An error left from earlier would end the wait loop below on its first pass.
  core->clearCurrentError();
  const int status = mSocket->connect(address);
  if (status != 0) return reportError(translate(status), static_cast<uintptr_t>(mHandle), static_cast<uintptr_t>(status));
  if (!wait) return 0;
  // A deadline of 0 stands for no limit, chosen by a negative time-out. With the clock at 1000 and
  // a time-out of 500, the deadline is 1500 and the wait fails once the clock reads more than
  // that.
  const uint64_t deadline = timeoutMs < 0 ? 0 : nowMs() + static_cast<uint64_t>(timeoutMs);
  // A peer that accepts and closes at once ends the wait as well: its connect and
  // close events may both be handled before the loop looks.
  while (!mSocket->connected() && !mSocket->peerClosed()) {
    if (const int error = core->currentError()) return error;
    if (deadline != 0 && nowMs() > deadline) return reportError(kTimeout, static_cast<uintptr_t>(mHandle), 0);
    // Connect and close events are handled by pumping, so without this step the loop would not see
    // them.
    core->pumpStep();
  }
  return 0;
}

int cConnection::listen(const cAddress& address) {
  if (const int status = mSocket->bind(address)) return reportError(translate(status), mHandle, status);
  if (const int status = mSocket->listen()) return reportError(translate(status), mHandle, status);
  return 0;
}

int cConnection::disconnect(int32_t how, int32_t flag) {
  if (mDisconnectAsked) return 0;
  // Set before the first notification, so a callback that disconnects again gets 0 instead of
  // starting a second close.
  mDisconnectAsked = true;
  notify(kDisconnecting, static_cast<uintptr_t>(how), static_cast<uintptr_t>(flag));
  // Must be read before the close, since it decides whether the core is told that an open
  // connection ended.
  const bool wasOpen = mSocket->native() != INVALID_SOCKET;
  const int status = mSocket->close(how);
  notify(kClosed, 0, 0);
  if (cGralvexCore* core = cGralvexCore::instance()) {
    if (wasOpen) core->connectionClosed();
    // Removal comes last, after the caller has been sent kClosed for this handle.
    core->notify(mHandle, kCoreRemove, 0, 0);
  }
  // A connection that had no native socket counts as closed successfully.
  return status == kNoNativeSocket ? 0 : status;
}

int cConnection::send(const void* data, int32_t length, int32_t timeoutMs, bool notifyWhenSent) {
  if (!canSend()) return kWrongDirection;
  if (!data || length <= 0) return kBadArgument;
  return mSocket->queueSend(data, static_cast<size_t>(length), static_cast<uint32_t>(timeoutMs), notifyWhenSent);
}

int cConnection::blockingSend(const void* data, int32_t length, int32_t timeoutMs) {
  if (!mBlocking) return kNotBlocking;
  if (!data || length <= 0) return kBadArgument;
  const int status = mSocket->blockingSend(data, static_cast<size_t>(length), static_cast<uint32_t>(timeoutMs));
  return status == 0 ? 0 : translate(status);
}

// On entry *length is the buffer size and on return the number of bytes read. With nothing
// available it becomes 0 and the answer is kNothingToReceive, without a notification.
int cConnection::receive(void* buffer, int32_t* length) {
  if (!canReceive()) return kWrongDirection;
  if (!buffer || !length || *length <= 0) return kBadArgument;
  int error = 0;
  const int got = mSocket->read(buffer, *length, &error);
  if (got < 0) return reportError(translate(error), mHandle, error);
  *length = got;
  if (got == 0) return kNothingToReceive;
  notify(kReceived, static_cast<uintptr_t>(got), 0);
  return 0;
}

int cConnection::waitForData(int32_t minimum, int32_t timeoutMs) {
  const int status = mSocket->waitForData(minimum, timeoutMs);
  return status == 0 ? 0 : translate(status);
}

// The quiet form of receive: a length of 0 is allowed, 0 bytes read is success and no kReceived is
// sent.
int cConnection::read(void* buffer, int32_t* length) {
  if (!buffer || !length || *length < 0) return kBadArgument;
  int error = 0;
  const int got = mSocket->read(buffer, *length, &error);
  if (got < 0) return reportError(translate(error), mHandle, error);
  *length = got;
  return 0;
}

int cConnection::sendMessage(const void*, int32_t) { return kNotSupported; }

void cConnection::cancel() { mSocket->cancel(); }

cTransport::~cTransport() {
  // A transport whose start failed was never added, so it must not be removed either.
  if (mStarted) cIPCore::instance().removeTransport();
}

bool cTransport::start(const ConnectionParams& params, HWND socketWindow) {
  mStarted = cIPCore::instance().addTransport(params, socketWindow);
  return mStarted;
}

// Returns a new object that the caller has to hand on; commListen and connectWith pass it to
// core->add. Kinds without a protocol class get the plain cConnection.
cConnection* cTransport::makeConnection() {
  if (mKind == kCommSMTP) return new cSMTPObject(this);
  if (mKind == kCommFTP) return new cFTPObject(this);
  if (mKind == kCommHTTP) return new cHTTPObject(this);
  return new cConnection(mKind, this);
}
