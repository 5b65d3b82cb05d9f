// cGralvexCore: the one core of the process, its connection registry, transports,
// worker thread, error path and notification path.
//
// Lifecycle: none -> initialised (commInit; counted) -> shutting down (last
// commShutdown) -> none. The worker runs while initialised.
#pragma once

#include <atomic>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "cCommParams.h"
#include "comm.h"

class cConnection;

namespace netcore {

inline constexpr UINT kNotificationMessage = 32868;
inline constexpr uint32_t kNotificationMarker = 0xDEADBEEF;

class cGralvexCore : public cObject {
 public:
  static cGralvexCore* instance();
  static cGralvexCore& create();
  static void destroy();

  int init(CommErrorCallback callback, HINSTANCE instance);
  int shutdown();
  bool initialized() const { return mInitialized; }
  bool shuttingDown() const { return mShuttingDown; }
  void setShuttingDown(bool on) { mShuttingDown = on; }

  int error(int code, uintptr_t first, uintptr_t second);
  int lastError() const { return mLastError; }
  int currentError() const { return mCurrentError; }
  void clearCurrentError() { mCurrentError = 0; }
  CommErrorCallback swapErrorCallback(CommErrorCallback callback);
  CommIdleCallback swapIdleCallback(CommIdleCallback callback, uintptr_t value);

  cCommParams& params() { return mParams; }
  HINSTANCE moduleInstance() const { return mInstance; }
  DWORD processId() const { return mProcessId; }
  HWND socketWindow() const { return mSocketWindow; }

  // Registry (caller's thread).
  int32_t add(cConnection* connection);
  cConnection* find(int32_t handle);
  // The handles registered now, oldest first.
  std::vector<int32_t> handles();
  void remove(int32_t handle);
  int openCount() const { return mOpen; }
  void connectionOpened() { ++mOpen; }
  void connectionClosed() {
    if (mOpen > 0) --mOpen;
  }

  cTransport*& slot(int kind) { return mTransports[kind]; }
  cTransport* firstPrepared(std::initializer_list<int> kinds);

  // Notification path: from the caller's thread codes other than 5 and 7 are
  // delivered at once; everything else is posted to the notification window.
  void notify(int32_t handle, int code, uintptr_t first, uintptr_t second);
  // One step of a wait: idle callback, or pending notifications and one message.
  void pumpStep(HWND window = nullptr);
  int processNotifications();

 private:
  cGralvexCore();
  ~cGralvexCore() override;
  struct Posted;
  void post(int32_t handle, int code, uintptr_t first, uintptr_t second, int target);
  void deliver(const Posted& posted);
  void dispatchCore(int32_t handle, int code, uintptr_t first);
  void flush();
  void workerMain();
  static LRESULT CALLBACK notificationProc(HWND, UINT, WPARAM, LPARAM);
  bool onCallerThread() const;

  std::atomic<bool> mInitialized{false};
  std::atomic<bool> mFlushDone{false};
  std::atomic<bool> mShuttingDown{false};
  int16_t mInitCount = 0;
  std::atomic<int> mCurrentError{0};
  std::atomic<int> mLastError{0};
  std::vector<cConnection*> mConnections;
  int32_t mNextHandle = 1;
  int mOpen = 0;
  cTransport* mTransports[12] = {};
  HWND mNotificationWindow = nullptr;
  std::atomic<int> mPending{0};
  cCommParams mParams;
  HWND mSocketWindow = nullptr;
  std::atomic<CommErrorCallback> mErrorCallback{nullptr};
  CommIdleCallback mIdle = nullptr;
  uintptr_t mIdleValue = 0;
  bool mInNotifications = false;
  HINSTANCE mInstance = nullptr;
  DWORD mProcessId = 0;
  DWORD mCallerThread = 0;
  std::thread mWorker;
  std::atomic<bool> mWorkerReady{false};
  std::atomic<bool> mWorkerFailed{false};
  std::vector<int32_t> mPendingPosted;  // handles with a posted 5 or 7 waiting
};

}  // namespace netcore
