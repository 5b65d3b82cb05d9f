// Objects behind the handles of this area, the handle table, and the one lock and
// condition that every waitable object's state changes under.
//
// Handle values are small multiples of 4 that are never reused, so a stale handle
// stays invalid; NULL and INVALID_HANDLE_VALUE are never handed out. Waiters sleep on
// one condition variable that every state change notifies; the system has few waits
// at a time, and one lock makes WaitForMultipleObjects with waitAll atomic.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include "win/base.h"

namespace win::system {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
  // Waitable objects answer these two with KernelMutex() held.
  virtual bool IsWaitable() const { return false; }
  virtual bool IsSignalledFor(DWORD /*threadId*/) const { return false; }
  // Takes the signal the waiter got (an automatic-reset event resets, a mutex is
  // owned); returns true when the wait ended by abandonment.
  virtual bool Consume(DWORD /*threadId*/) { return false; }
};

std::mutex& KernelMutex();
std::condition_variable& KernelCondition();

HANDLE AddHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> FindHandle(HANDLE handle);
bool RemoveHandle(HANDLE handle);

template <class T>
std::shared_ptr<T> FindHandleAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(FindHandle(handle));
}

DWORD CurrentThreadId();

}  // namespace win::system
