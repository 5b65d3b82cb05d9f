/*
 * Runs the process-wide core: it keeps the registry of connections, starts a worker thread that
 * pumps socket messages, and brings notifications and errors back to the thread that called init.
 * notify either calls back at once or lets post send a heap record through the notification window
 * to notificationProc and deliver, which passes the core's own codes on to dispatchCore. The
 * registry and the list of waiting accept and close notices are guarded by coreLock. init has to
 * succeed before notifications can flow, and the last shutdown has to finish before destroy.
 */
#include "core.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "connection.h"
#include "core_lock.h"
#include "winsock_binding.h"
#include "win/module.h"
#include "win/system.h"
#include "win/window.h"

namespace netcore {

namespace {

cGralvexCore* gCore = nullptr;
constexpr DWORD kStartTimeoutMs = 10000;
constexpr DWORD kFlushLimitMs = 5000;

// The tick count is appended in hex, so at tick 4660 the first window's class is
// "gralvexAsyncNotify0x1234".
std::string uniqueClassName(const char* base) {
  char name[64];
  std::snprintf(name, sizeof name, "%s0x%X", base, static_cast<unsigned>(GetTickCount()));
  return name;
}

HWND makeWindow(const std::string& className, WNDPROC proc, HINSTANCE instance) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.lpszClassName = className.c_str();
  RegisterClassA(&wc);  // an existing class of the same name serves as well
  return CreateWindowExA(0, className.c_str(), "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
}

// Installed by init as the error path. Without a core there is nowhere to record the error, so it
// is traced and handed back unchanged.
int coreErrorPath(int code, uintptr_t first, uintptr_t second) {
  cGralvexCore* core = cGralvexCore::instance();
  if (!core) {
    if (code != 0) traceText("[M] Gralvex error generated while not initialized (error %d\n)", code);
    return code;
  }
  return core->error(code, first, second);
}

}  // namespace

std::recursive_mutex& coreLock() {
  // A function-local static is built on first use, so the lock exists whichever thread or file
  // asks first.
  static std::recursive_mutex mutex;
  return mutex;
}

// A notification on its way to the notification window.
struct cGralvexCore::Posted {
  // The record is owned by the message in flight: post allocates it and notificationProc frees it.
  cGralvexCore* core;
  int target;  // 0 the connection's callback, 1 the error callback, 2 the core itself
  uint32_t marker;
  int code;
  int32_t handle;
  uintptr_t first;
  uintptr_t second;
};

cGralvexCore* cGralvexCore::instance() { return gCore; }

cGralvexCore& cGralvexCore::create() {
  if (!gCore) gCore = new cGralvexCore;
  return *gCore;
}

// Must run on the thread that called init, because Windows lets only the creating thread destroy
// the notification window. The worker must be joined already, since destroying a joinable
// std::thread terminates the process.
void cGralvexCore::destroy() {
  delete gCore;
  gCore = nullptr;
}

cGralvexCore::cGralvexCore() {
  ConnectionParams defaults{};
  setDefaultParams(defaults);
  mParams.setParams(defaults);
}

cGralvexCore::~cGralvexCore() {
  if (mNotificationWindow) DestroyWindow(mNotificationWindow);
}

int cGralvexCore::init(CommErrorCallback callback, HINSTANCE instance) {
  // Nested calls just raise the count; their callback and instance are ignored, and each needs its
  // own shutdown.
  if (mInitialized) {
    ++mInitCount;
    return 0;
  }
  if (!callback) return kNoErrorCallback;
  mErrorCallback = callback;
  mCurrentError = 0;
  mLastError = 0;
  mShuttingDown = false;
  mInstance = instance ? instance : GetModuleHandleA(nullptr);
  mProcessId = GetCurrentProcessId();
  mCallerThread = GetCurrentThreadId();
  // Set before the worker starts, because workerMain loops only while this flag is true.
  mInitialized = true;
  // The notification window belongs to the caller's thread, so that every callback
  // runs there; the worker owns the socket window.
  if (!mNotificationWindow || !IsWindow(mNotificationWindow)) {
    mNotificationWindow = makeWindow(uniqueClassName("gralvexAsyncNotify"), notificationProc, mInstance);
  }
  mWorkerReady = false;
  mWorkerFailed = false;
  // Without a window no worker starts, the wait below is skipped and init ends in kInitFailed.
  if (mNotificationWindow) mWorker = std::thread(&cGralvexCore::workerMain, this);
  const auto start = std::chrono::steady_clock::now();
  while (mNotificationWindow && !mWorkerReady && !mWorkerFailed &&
         std::chrono::steady_clock::now() - start < std::chrono::milliseconds(kStartTimeoutMs)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!mWorkerReady) {
    trace("[M] Gralvex thread init timeout exceeded - initialization failed\n");
    // Clearing the flag first lets a worker that became ready late leave its loop; otherwise the
    // join would not return.
    mInitialized = false;
    if (mWorker.joinable()) mWorker.join();
    return kInitFailed;
  }
  setErrorPath(coreErrorPath);
  ++mInitCount;
  return 0;
}

void cGralvexCore::workerMain() {
  // Windows queues a window's messages to the thread that created it, so the socket window has to
  // be made here for this loop to receive them.
  mSocketWindow = makeWindow(uniqueClassName("asyncSocketClass"), DefWindowProcA, mInstance);
  if (!mSocketWindow) {
    mWorkerFailed = true;
    return;
  }
  mWorkerReady = true;
  while (mInitialized) {
    // Everything waiting is taken each pass, so socket events never queue up
    // behind the 10 ms pause.
    MSG msg;
    // The cap of 256 messages makes the loop look at mInitialized again even under a steady stream
    // of events.
    for (int i = 0; i < 256 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(10);
  }
  DestroyWindow(mSocketWindow);
  mSocketWindow = nullptr;
}

int cGralvexCore::shutdown() {
  if (!mInitialized) return kNotInitialized;
  // After two init calls the first shutdown takes the count from 2 to 1 and returns here; the
  // second does the real work.
  if (--mInitCount > 0) return 0;
  mShuttingDown = true;
  flush();
  int result = 0;
  // Handles are collected rather than pointers, since a disconnect or the flush may delete
  // connections; each one is looked up again before use. The lock is released before anything is
  // disconnected or pumped.
  std::vector<int32_t> open;
  {
    CoreGuard lock(coreLock());
    for (cConnection* c : mConnections) open.push_back(c->handle());
  }
  if (!open.empty()) {
    error(kConnectionsOpen, open.size(), 0);
    for (int32_t handle : open) {
      if (cConnection* c = find(handle)) c->disconnect(0, 1);
    }
    flush();
    // What the flush could not remove goes now.
    for (int32_t handle : open) remove(handle);
    result = kConnectionsOpen;
  }
  // Transports go after the connections, which hold pointers to them.
  for (cTransport*& transport : mTransports) {
    delete transport;
    transport = nullptr;
  }
  mInitialized = false;
  if (mWorker.joinable()) mWorker.join();
  setErrorPath(nullptr);
  return result;
}

int cGralvexCore::error(int code, uintptr_t first, uintptr_t second) {
  if (code == 0) return 0;
  if (!mInitialized) {
    trace("[M] Gralvex error generated while not initialized (error %d\n)", code);
    return code;
  }
  // An untranslated code is recorded and reported only when second is -1; otherwise it just passes
  // through to the caller.
  if (code == kUntranslated && second != static_cast<uintptr_t>(-1)) return code;
  mCurrentError = code;
  mLastError = code;
  if (mErrorCallback.load()) {
    // The callback runs directly on the thread that called init; an error from another thread is
    // posted with target 1 and reported from there later.
    if (onCallerThread()) {
      mErrorCallback.load()(code, first, second);
    } else {
      post(-1, code, first, second, 1);
    }
  }
  return code;
}

CommErrorCallback cGralvexCore::swapErrorCallback(CommErrorCallback callback) {
  // Null changes nothing and simply asks for the present callback.
  if (!callback) return mErrorCallback;
  return mErrorCallback.exchange(callback);
}

CommIdleCallback cGralvexCore::swapIdleCallback(CommIdleCallback callback, uintptr_t value) {
  const CommIdleCallback old = mIdle;
  mIdle = callback;
  mIdleValue = value;
  return old;
}

int32_t cGralvexCore::add(cConnection* connection) {
  CoreGuard lock(coreLock());
  // Handles count up from 1, which keeps them apart from the -1 of an unregistered connection.
  if (mNextHandle <= 0) mNextHandle = 1;
  const int32_t handle = mNextHandle++;
  connection->setHandle(handle);
  mConnections.push_back(connection);
  return handle;
}

// The lock covers the search alone; the returned pointer is good until remove deletes that
// connection, so keep the handle rather than the pointer across a pump.
cConnection* cGralvexCore::find(int32_t handle) {
  CoreGuard lock(coreLock());
  for (cConnection* c : mConnections)
    if (c->handle() == handle) return c;
  return nullptr;
}

std::vector<int32_t> cGralvexCore::handles() {
  CoreGuard lock(coreLock());
  std::vector<int32_t> all;
  for (cConnection* c : mConnections) all.push_back(c->handle());
  return all;
}

void cGralvexCore::remove(int32_t handle) {
  cConnection* found = nullptr;
  {
    CoreGuard lock(coreLock());
    const auto it = std::find_if(mConnections.begin(), mConnections.end(),
                                 [&](cConnection* c) { return c->handle() == handle; });
    if (it == mConnections.end()) return;
    found = *it;
    mConnections.erase(it);
  }
  // Deleted after the lock is released and the entry is gone, so find can no longer return it. A
  // handle that is already removed returns above, which lets shutdown call this for every handle
  // it collected.
  delete found;
}

// The order of kinds is the order of preference. Each must be a valid index into the 12 transport
// slots.
cTransport* cGralvexCore::firstPrepared(std::initializer_list<int> kinds) {
  for (int kind : kinds)
    if (mTransports[kind]) return mTransports[kind];
  return nullptr;
}

bool cGralvexCore::onCallerThread() const { return GetCurrentThreadId() == mCallerThread; }

void cGralvexCore::notify(int32_t handle, int code, uintptr_t first, uintptr_t second) {
  if (code >= kCoreAccept) {
    // The flush mark is posted even from the caller's thread, because it has to queue behind the
    // notifications already waiting.
    if (onCallerThread() && code != kCoreFlushDone) {
      dispatchCore(handle, code, first);
    } else {
      post(handle, code, first, second, 2);
    }
    return;
  }
  cConnection* connection = find(handle);
  if (!connection) {
    trace("[M] cNotify::notify: warning: attempt to send notification to invalid commHandle [0x%lX]\n",
          static_cast<unsigned long>(handle));
    return;
  }
  if (connection->socket().isBusy() && code < kAccepted) return;
  // Marked when the close is raised, not when it is delivered, so closing() is already true while
  // the notice waits in the queue.
  if (code == kClosed) connection->markClosing();
  // These two codes are posted even from the caller's thread, so the callback runs later from the
  // message loop. A handle has at most one of them waiting; another raised before delivery is
  // dropped.
  if (code == kAccepted || code == kClosed) {
    CoreGuard lock(coreLock());
    if (std::find(mPendingPosted.begin(), mPendingPosted.end(), handle) != mPendingPosted.end()) return;
    mPendingPosted.push_back(handle);
    post(handle, code, first, second, 0);
    return;
  }
  if (onCallerThread()) {
    if (CommNotifyCallback callback = connection->callback())
      callback(handle, static_cast<int16_t>(code), first, second, connection->user());
  } else {
    post(handle, code, first, second, 0);
  }
}

// target picks the branch in deliver. A successful post gives the record to the message; a failed
// one takes back both the count and the record.
void cGralvexCore::post(int32_t handle, int code, uintptr_t first, uintptr_t second, int target) {
  auto* record = new Posted{this, target, kNotificationMarker, code, handle, first, second};
  ++mPending;
  if (!PostMessageA(mNotificationWindow, kNotificationMessage, 0, reinterpret_cast<LPARAM>(record))) {
    --mPending;
    delete record;
  }
}

LRESULT CALLBACK cGralvexCore::notificationProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != kNotificationMessage) return DefWindowProcA(hwnd, msg, wParam, lParam);
  auto* record = reinterpret_cast<Posted*>(lParam);
  if (!record || record->marker != kNotificationMarker) return 0;
  // Copied and freed before delivery, because the callback may pump messages or re-enter the core
  // for a long time.
  const Posted posted = *record;
  delete record;
  --posted.core->mPending;
  posted.core->deliver(posted);
  return 0;
}

void cGralvexCore::deliver(const Posted& posted) {
  if (posted.target == 1) {
    if (CommErrorCallback callback = mErrorCallback.load()) callback(posted.code, posted.first, posted.second);
    return;
  }
  if (posted.target == 2) {
    dispatchCore(posted.handle, posted.code, posted.first);
    return;
  }
  // The entry is cleared before the callback runs, so an accept or close raised inside it can be
  // posted again.
  if (posted.code == kAccepted || posted.code == kClosed) {
    CoreGuard lock(coreLock());
    mPendingPosted.erase(std::remove(mPendingPosted.begin(), mPendingPosted.end(), posted.handle),
                         mPendingPosted.end());
  }
  // Looked up anew, since the connection may have been removed between posting and delivery.
  cConnection* connection = find(posted.handle);
  if (!connection) {
    trace("[M] cNotify::postNotify: warning: attempt to post notification to invalid commHandle [0x%lX]\n",
          static_cast<unsigned long>(posted.handle));
    return;
  }
  if (CommNotifyCallback callback = connection->callback())
    callback(posted.handle, static_cast<int16_t>(posted.code), posted.first, posted.second, connection->user());
}

void cGralvexCore::dispatchCore(int32_t handle, int code, uintptr_t first) {
  switch (code) {
    case kCoreAccept: {
      cConnection* listener = find(handle);
      if (!listener) return;
      cTransport* transport = mTransports[listener->kind()];
      if (!transport) return;
      // The connection is made before the accept, so a failed accept has to delete it; it is not
      // registered yet.
      cConnection* accepted = transport->makeConnection();
      const SOCKET s = cIPCore::instance().api().accept(listener->socket().native(), nullptr, nullptr);
      if (s == INVALID_SOCKET) {
        delete accepted;
        return;
      }
      accepted->socket().adopt(s);
      accepted->setOwnedByCore();
      // The new connection starts with the listener's callback and user value, so its first events
      // already have a receiver.
      accepted->setTarget(kCommBoth, listener->callback(), listener->user());
      const int32_t newHandle = add(accepted);
      connectionOpened();
      // The notice goes to the listener's handle and carries the new handle as first. It must
      // follow add, which assigns that handle.
      notify(handle, kAccepted, static_cast<uintptr_t>(newHandle), 0);
      return;
    }
    case kCoreRemove:
      remove(handle);
      return;
    case kCoreFlushDone:
      mFlushDone = true;
      return;
    default:
      (void)first;
      return;
  }
}

// Posted messages come out in order, so once the mark is handled, everything queued before it has
// been delivered. The wait gives up after 5 seconds. It works only on the notification window's
// own thread, whose queue pumpStep reads.
void cGralvexCore::flush() {
  mFlushDone = false;
  post(-1, kCoreFlushDone, 0, 0, 2);
  const auto start = std::chrono::steady_clock::now();
  while (!mFlushDone && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(kFlushLimitMs)) {
    pumpStep(mNotificationWindow);
  }
}

void cGralvexCore::pumpStep(HWND window) {
  // With an idle callback set and no window given, the callback takes the whole step and nothing
  // is pumped here.
  if (mIdle && !window) {
    mIdle(-1, mIdleValue);
    return;
  }
  if (!window) processNotifications();
  MSG msg;
  if (PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  } else {
    // Keeps the waiting loops from using a full processor while the queue is empty.
    Sleep(1);
  }
}

int cGralvexCore::processNotifications() {
  // A callback dispatched below may pump again; the nested call returns at once instead of
  // delivering later notices inside an earlier one.
  if (mInNotifications) return 0;
  mInNotifications = true;
  MSG msg;
  // The filter takes notification messages alone, so the program's other messages stay queued. At
  // most 64 are handled per call.
  for (int i = 0; i < 64 && PeekMessageA(&msg, mNotificationWindow, kNotificationMessage, kNotificationMessage,
                                         PM_REMOVE);
       ++i) {
    DispatchMessageA(&msg);
  }
  mInNotifications = false;
  return 0;
}

}  // namespace netcore
