// The flat interface over the one core of the process.
#include <cstring>

#include "comm.h"
#include "connection.h"
#include "core.h"
#include "establish.h"
#include "ftp.h"
#include "http.h"
#include "smtp.h"
#include "winsock_binding.h"
#include "win/system.h"

using namespace netcore;

namespace {

// Gives the core only if it is initialized. Functions that call cGralvexCore::instance() directly
// also work on a core that exists but is not initialized.
cGralvexCore* runningCore() {
  cGralvexCore* core = cGralvexCore::instance();
  return core && core->initialized() ? core : nullptr;
}

// The IPX family has no sockets on this system.
bool available(int32_t kind) {
  return kind == kCommTCP || kind == kCommUDP || kind == kCommSMTP || kind == kCommFTP || kind == kCommHTTP;
}

// Shared body of the waiting and non-waiting connect. It returns a handle, or -1 on failure; the
// reason is reported through the error path and not in the return value.
int32_t connectWith(CommPrepareRecord* record, int32_t direction, cAddress* address, CommNotifyCallback notify,
                    uintptr_t user, int32_t timeoutMs, bool wait) {
  cGralvexCore* core = runningCore();
  if (!core) {
    // Without a running core there is no core->error to call, so the free function is used.
    reportError(kNotInitialized, 0, 0);
    return -1;
  }
  if (!record || !record->state || !address) {
    core->error(kBadArgument, 0, 0);
    return -1;
  }
  if (!record->state->prepared || !record->state->transport) {
    core->error(kNotPrepared, static_cast<uintptr_t>(record->kind), 0);
    return -1;
  }
  cConnection* connection = record->state->transport->makeConnection();
  // The target is set and the connection registered before connecting, because a waiting connect
  // pumps the core and notifications may arrive during that time.
  connection->setTarget(direction, notify, user);
  const int32_t handle = core->add(connection);
  const int result = connection->connect(*address, timeoutMs, wait);
  if (result != 0) {
    // The connection was already registered, so failure has to undo both steps: close it first,
    // then take its handle out of the core.
    connection->disconnect(0, 1);
    core->remove(handle);
    return -1;
  }
  // Without waiting, this point is reached once the attempt has started, before the peer needs to
  // have answered.
  core->connectionOpened();
  return handle;
}

// Finds a connection by handle. On null, *result holds the code to return: kNotInitialized without
// a running core, otherwise kUnknownHandle.
cConnection* lookUp(int32_t handle, int* result) {
  cGralvexCore* core = runningCore();
  if (!core) {
    *result = kNotInitialized;
    return nullptr;
  }
  cConnection* connection = core->find(handle);
  *result = connection ? 0 : kUnknownHandle;
  return connection;
}

}  // namespace

int commInit(CommErrorCallback callback, HINSTANCE instance) {
  cGralvexCore& core = cGralvexCore::create();
  const int result = core.init(callback, instance);
  // A core whose start failed is removed again, provided that it is not initialized and has no
  // open connections. A failing call on a core that is already initialized leaves that core alone.
  if (!core.initialized() && result != 0 && core.openCount() == 0) {
    cGralvexCore::destroy();
  }
  return result;
}

int commShutdown() {
  cGralvexCore* core = cGralvexCore::instance();
  if (!core) return kNotInitialized;
  const int result = core->shutdown();
  // The core is destroyed only if shutdown really left it uninitialized; otherwise it stays for
  // later calls.
  if (!core->initialized()) cGralvexCore::destroy();
  return result;
}

int commIsInitialized() { return runningCore() ? kInitializedAnswer : 0; }

// A null answer can also mean that there is no core, in which case the callback was not installed.
CommErrorCallback commSetErrorCallback(CommErrorCallback callback) {
  cGralvexCore* core = cGralvexCore::instance();
  return core ? core->swapErrorCallback(callback) : nullptr;
}

CommIdleCallback commSetIdleCallback(CommIdleCallback callback, uintptr_t value) {
  cGralvexCore* core = cGralvexCore::instance();
  return core ? core->swapIdleCallback(callback, value) : nullptr;
}

int commGetLastError() {
  cGralvexCore* core = cGralvexCore::instance();
  return core ? core->lastError() : 0;
}

int commGetCurrentError() {
  cGralvexCore* core = cGralvexCore::instance();
  return core ? core->currentError() : 0;
}

HINSTANCE commGetInstance() {
  cGralvexCore* core = cGralvexCore::instance();
  return core ? core->moduleInstance() : nullptr;
}

DWORD commGetProcessId() {
  cGralvexCore* core = cGralvexCore::instance();
  return core ? core->processId() : 0;
}

// Needs an initialized core, while commReadProxies is content with an existing one. The 0 for a
// missing core looks the same as a failed read.
int commReadParams(const char* location, HKEY key) {
  cGralvexCore* core = runningCore();
  return core ? core->params().readParams(location, key) : 0;
}

int commWriteParams(const char* location, HKEY key) {
  cGralvexCore* core = runningCore();
  return core ? core->params().writeParams(location, key) : 0;
}

// The core need not be initialized here, and a missing core is answered with kBadArgument just
// like a null pointer.
int commGetParams(ConnectionParams* params) {
  cGralvexCore* core = cGralvexCore::instance();
  if (!core || !params) return kBadArgument;
  core->params().getParams(*params);
  return 0;
}

int commSetParams(const ConnectionParams* params) {
  cGralvexCore* core = cGralvexCore::instance();
  if (!core || !params) return kBadArgument;
  core->params().setParams(*params);
  return 0;
}

int commReadProxies(const char* location, HKEY key) {
  cGralvexCore* core = cGralvexCore::instance();
  return core ? core->params().readProxies(location, key) : 0;
}

int commWriteProxies(const char* location, HKEY key) {
  cGralvexCore* core = cGralvexCore::instance();
  return core ? core->params().writeProxies(location, key) : 0;
}

// A 0 has two forms. With no core the caller's record is untouched; with a core but no proxy
// record it is filled with zeros.
int commGetProxies(CommProxyRecord* proxies) {
  cGralvexCore* core = cGralvexCore::instance();
  if (!core || !proxies) return 0;
  return core->params().getProxies(*proxies);
}

int commSetProxies(const CommProxyRecord* proxies) {
  cGralvexCore* core = cGralvexCore::instance();
  if (!core || !proxies) return kBadArgument;
  core->params().setProxies(*proxies);
  return 0;
}

// Binds the record to the transport of its kind, starting that transport if the core has none yet.
// Records of the same kind share one transport through the core's slot.
int commPrepare(CommPrepareRecord* record) {
  if (!record || !record->state) return kBadArgument;
  // The kind is used below to pick a slot, so it must lie in 0 to 11 first. A kind within the
  // range but without support gets the different code kKindUnavailable.
  if (record->kind < 0 || record->kind > 11) return kBadKind;
  if (!available(record->kind)) return kKindUnavailable;
  // Preparing twice is harmless and succeeds at once, before the core is even looked up.
  if (record->state->prepared) return 0;
  cGralvexCore* core = runningCore();
  if (!core) return kNotInitialized;
  // A reference, so that the assignment below stores the new transport in the core itself.
  cTransport*& slot = core->slot(record->kind);
  if (!slot) {
    auto* transport = new cTransport(record->kind);
    if (!transport->start(core->params().params(), core->socketWindow())) {
      delete transport;
      return core->error(kInitFailed, static_cast<uintptr_t>(record->kind), 0);
    }
    // The slot is filled only after a successful start, so a later call never picks up a transport
    // that failed.
    slot = transport;
  }
  record->state->prepared = 1;
  record->state->transport = slot;
  return 0;
}

// Releases the record and, when nothing is open, the transport of its kind. FTP and HTTP
// transports are left in their slots, as is any transport while the open count is above 0.
int commUnprepare(CommPrepareRecord* record) {
  if (!record || !record->state) return kBadArgument;
  cGralvexCore* core = cGralvexCore::instance();
  if (core && record->state->prepared && record->kind != kCommFTP && record->kind != kCommHTTP &&
      record->kind >= 0 && record->kind <= 11 && core->openCount() == 0) {
    core->trace("[M] cGralvexCore::commUnprepare: numConnections = 0, deleting core type %d\n", record->kind);
    delete core->slot(record->kind);
    core->slot(record->kind) = nullptr;
  }
  record->state->prepared = 0;
  record->state->transport = nullptr;
  // The kind is wiped as well, so the caller must set it again. Passing the record straight back
  // to commPrepare gives kBadKind.
  record->kind = -1;
  return 0;
}

int32_t commConnect(CommPrepareRecord* record, int32_t direction, cAddress* address, CommNotifyCallback notify,
                    uintptr_t user, int32_t timeoutMs) {
  return connectWith(record, direction, address, notify, user, timeoutMs, true);
}

int32_t commConnectAsync(CommPrepareRecord* record, int32_t direction, cAddress* address,
                         CommNotifyCallback notify, uintptr_t user) {
  // The -1 is never used as a time-out, since a connect that does not wait returns before it
  // computes a deadline.
  return connectWith(record, direction, address, notify, user, -1, false);
}

// Returns the handle of the listening connection or -1. Some refusals, such as a null address or
// no running core, give -1 without reporting an error here.
int32_t commListen(CommPrepareRecord* record, int32_t direction, cAddress* address, CommNotifyCallback notify,
                   uintptr_t user) {
  cGralvexCore* core = runningCore();
  if (!core) return -1;
  if (!record || !record->state || !address) return -1;
  if (!record->state->prepared || !record->state->transport) {
    core->error(kNotPrepared, 0, 0);
    return -1;
  }
  // Transports that cannot accept are refused before a connection is made, so there is nothing to
  // undo.
  if (!record->state->transport->acceptsIncoming()) {
    core->error(kCannotAccept, static_cast<uintptr_t>(record->kind), 0);
    return -1;
  }
  cConnection* connection = record->state->transport->makeConnection();
  connection->setTarget(direction, notify, user);
  const int32_t handle = core->add(connection);
  if (connection->listen(*address) != 0) {
    core->remove(handle);
    return -1;
  }
  return handle;
}

int commDisconnect(int32_t handle, int32_t how, int32_t flag) {
  int result;
  cConnection* connection = lookUp(handle, &result);
  if (!connection) return result;
  // An FTP session has to be ended before disconnect closes the socket beneath it.
  if (auto* ftp = dynamic_cast<cFTPObject*>(connection)) ftp->endSession(how == 1);
  return connection->disconnect(how, flag);
}

// The plain form of commDisconnect, with how 0 and flag 1.
int commClose(int32_t handle) { return commDisconnect(handle, 0, 1); }

int commSetBlocking(int32_t handle, int32_t on) {
  int result;
  cConnection* connection = lookUp(handle, &result);
  if (!connection) return result;
  // The mode is not changed in the middle of a running operation.
  if (connection->socket().isBusy()) return kNoConnection;
  connection->setBlocking(on != 0);
  return 0;
}

// An invalid handle also gives 0, so this cannot tell a bad handle from a non-blocking connection.
int commIsBlocking(int32_t handle) {
  int result;
  cConnection* connection = lookUp(handle, &result);
  return connection ? (connection->blocking() ? 1 : 0) : 0;
}

// Line-based protocols turn the call into a request with its own time-out, and the notify argument
// has no effect for them. Other connections queue the data as it is, if they support plain
// transfer.
int commSend(int32_t handle, const void* data, int32_t* length, int32_t, int32_t timeoutMs, int32_t notify) {
  int result;
  cConnection* connection = lookUp(handle, &result);
  if (!connection) return result;
  if (!length) return kBadArgument;
  // This test must come before supportsPlainTransfer, which would otherwise decide for protocol
  // connections too.
  if (auto* protocol = dynamic_cast<cLineConnection*>(connection)) {
    protocol->setRequestTimeout(timeoutMs);
    return protocol->startRequest(data, *length, RequestEntry::kSend);
  }
  if (!connection->supportsPlainTransfer()) return kNotSupported;
  return connection->send(data, *length, timeoutMs, notify != 0);
}

int commReceive(int32_t handle, void* buffer, int32_t* length, int32_t, int32_t timeoutMs) {
  int result;
  cConnection* connection = lookUp(handle, &result);
  if (!connection) return result;
  if (auto* protocol = dynamic_cast<cLineConnection*>(connection)) {
    // Needed here because *length is read below; on the plain route cConnection::receive makes the
    // same check itself.
    if (!length) return kBadArgument;
    protocol->setRequestTimeout(timeoutMs);
    return protocol->startRequest(buffer, *length, RequestEntry::kReceive);
  }
  if (!connection->supportsPlainTransfer()) return kNotSupported;
  return connection->receive(buffer, length);
}

int commWaitForData(int32_t handle, int32_t minimum, int32_t timeoutMs) {
  int result;
  cConnection* connection = lookUp(handle, &result);
  if (!connection) return result;
  // Waiting needs a native socket, so a connection without one is refused at once.
  if (connection->socket().native() == INVALID_SOCKET) return kNoConnection;
  return connection->waitForData(minimum, timeoutMs);
}

// Differs from commReceive on plain connections: there is no direction check and no kReceived
// notification, and reading 0 bytes counts as success.
int commRead(int32_t handle, void* buffer, int32_t* length, int32_t) {
  int result;
  cConnection* connection = lookUp(handle, &result);
  if (!connection) return result;
  if (auto* protocol = dynamic_cast<cLineConnection*>(connection)) {
    if (!length) return kBadArgument;
    protocol->setRequestTimeout(0);  // no time-out of the caller's: the default
    return protocol->startRequest(buffer, *length, RequestEntry::kRead);
  }
  if (!connection->supportsPlainTransfer()) return kNotSupported;
  return connection->read(buffer, length);
}

int commSendMessage(int32_t handle, const void* request, int32_t* length, int32_t, int32_t timeoutMs, int32_t) {
  int result;
  cConnection* connection = lookUp(handle, &result);
  if (!connection) return result;
  if (!length) return kBadArgument;
  // The two casts are tested separately, so a connection that matches both gets the reply time-out
  // and the request time-out.
  if (auto* smtp = dynamic_cast<cSMTPObject*>(connection)) smtp->setReplyTimeout(timeoutMs);
  if (auto* protocol = dynamic_cast<cLineConnection*>(connection)) protocol->setRequestTimeout(timeoutMs);
  return connection->sendMessage(request, *length);
}

int commCancel(int32_t handle) {
  int result;
  cConnection* connection = lookUp(handle, &result);
  if (!connection) return result;
  connection->cancel();
  return 0;
}

int commCancelAll() {
  cGralvexCore* core = runningCore();
  if (!core) return kNotInitialized;
  // Cancelling may notify the caller, who may close connections: each by its handle.
  for (const int32_t handle : core->handles()) {
    if (cConnection* connection = core->find(handle)) connection->cancel();
  }
  return 0;
}

// The null answer is ambiguous: either the handle was not found or no callback was set before.
CommNotifyCallback commSetNotify(int32_t handle, CommNotifyCallback callback, uintptr_t user) {
  int result;
  cConnection* connection = lookUp(handle, &result);
  return connection ? connection->swapNotify(callback, user) : nullptr;
}

int commIsValidHandle(int32_t handle) {
  cGralvexCore* core = runningCore();
  return core && core->find(handle) ? 1 : 0;
}

int commIsBusy(int32_t handle) {
  int result;
  cConnection* connection = lookUp(handle, &result);
  return connection && connection->socket().isBusy() ? 1 : 0;
}

int commGetPeerAddress(int32_t handle, cAddress* address) {
  int result;
  cConnection* connection = lookUp(handle, &result);
  if (!connection) return result;
  if (!address) return kBadArgument;
  *address = connection->socket().remote();
  return 0;
}

// Resolving needs a started transport. One that is already prepared is used if available;
// otherwise a temporary TCP transport is started for this one call.
int commResolveAddress(cAddress* address) {
  cGralvexCore* core = runningCore();
  if (!core) return kNotInitialized;
  if (!address) return kBadArgument;
  cTransport* transport = core->firstPrepared({kCommTCP, kCommUDP, kCommSMTP, kCommHTTP, kCommFTP});
  cTransport* temporary = nullptr;
  if (!transport) {
    temporary = new cTransport(kCommTCP);
    if (!temporary->start(core->params().params(), core->socketWindow())) {
      delete temporary;
      return core->error(kInitFailed, 0, 0);
    }
  }
  const bool ok = cIPCore::instance().resolveAddress(*address);
  // The temporary transport must outlive the resolving, because its destructor removes it from the
  // IP core. When a prepared transport was used, this deletes a null pointer, which does nothing.
  delete temporary;
  return ok ? 0 : core->error(kNoInternet, 0, 0);
}

int commGetLocalAddress(int32_t kind, cAddress* address) {
  cGralvexCore* core = runningCore();
  if (!core) return kNotInitialized;
  // The range is checked before the slot is looked up, as in commPrepare.
  if (kind < 0 || kind > 11) return kBadKind;
  if (!core->slot(kind)) return kNotPrepared;
  if (!address) return kBadArgument;
  return cIPCore::instance().getLocalAddress(*address) ? 0 : kNoLocalAddress;
}

int commProcessNotifications() {
  cGralvexCore* core = runningCore();
  return core ? core->processNotifications() : kNotInitialized;
}

// Checks the connection with a short-lived record of its own, so the caller needs no prepared
// record. The state lives on the stack and is released by commUnprepare before returning.
int commEstablishConnection(int32_t kind) {
  CommPrepareState state{0, nullptr};
  CommPrepareRecord record{kind, &state};
  if (const int result = commPrepare(&record)) return result;
  // The pointer needs no test: for a fresh record commPrepare returns 0 only when a running core
  // was found.
  cGralvexCore::instance()->setShuttingDown(false);
  const bool connected = connectionCheck();
  commUnprepare(&record);
  return connected ? 0 : kNoInternet;
}

// Kinds 2 to 5 answer 1 with an empty text; other kinds answer 3 and leave the text alone. The
// size is read to make sure there is room for the zero, but it is not updated.
int commDetectDialer(int32_t kind, char* text, int32_t* size, char*, int32_t*) {
  // Dial-up networking and the online services' programs do not exist on this system.
  switch (kind) {
    case 2: case 5: case 3: case 4:
      if (text && size && *size > 0) text[0] = '\0';
      return 1;
    default:
      return 3;
  }
}
