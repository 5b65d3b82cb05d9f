/*
 * Provides Win32 events, mutexes, semaphores and waits over one shared lock and one condition
 * variable. An object says through IsSignalledFor whether a thread may take it and changes its
 * state in Consume; a wait does both under KernelMutex and otherwise sleeps on KernelCondition.
 * Setting an event, freeing a mutex or releasing a semaphore wakes all sleepers, and each checks
 * its own objects again. Critical sections stay outside this scheme: each holds a recursive mutex
 * of its own and has no handle.
 */
#include "win/system/sync.h"

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "sync_objects.h"
#include "win/detail/wait.h"

using win::system::CurrentThreadId;
using win::system::EventObject;
using win::system::FindHandle;
using win::system::FindHandleAs;
using win::system::KernelCondition;
using win::system::KernelMutex;
using win::system::KernelObject;

namespace {

// Owner 0 means free. The owning thread finds the mutex signalled too, so it can take it again,
// and recursion counts how many releases it owes.
class MutexObject : public KernelObject {
 public:
  bool IsWaitable() const override { return true; }
  bool IsSignalledFor(DWORD threadId) const override { return owner == 0 || owner == threadId; }
  bool Consume(DWORD threadId) override {
    owner = threadId;
    ++recursion;
    return false;
  }
  DWORD owner = 0;
  DWORD recursion = 0;
};

// The count stays between 0 and maximum: waits call Consume only after seeing it above 0 under the
// same lock, and ReleaseSemaphore refuses to pass the maximum.
class SemaphoreObject : public KernelObject {
 public:
  SemaphoreObject(LONG initial, LONG maximum) : count(initial), maximum(maximum) {}
  bool IsWaitable() const override { return true; }
  bool IsSignalledFor(DWORD) const override { return count > 0; }
  bool Consume(DWORD) override {
    --count;
    return false;
  }
  LONG count;
  const LONG maximum;
};

// Named objects of the process: name -> object, kept while any handle refers to it.
std::map<std::string, std::weak_ptr<KernelObject>>& Names() {
  // Allocated and never freed, so the map is still there for threads running while static objects
  // are destroyed.
  static auto* names = new std::map<std::string, std::weak_ptr<KernelObject>>;
  return *names;
}

// Returns the existing object of that name (setting ERROR_ALREADY_EXISTS), or makes one.
template <class T, class Make>
HANDLE CreateNamed(LPCSTR name, Make make) {
  // Without a name the object is not entered in the map, so each call makes a new one.
  if (!name || !*name) {
    SetLastError(ERROR_SUCCESS);
    return win::system::AddHandle(make());
  }
  std::shared_ptr<KernelObject> object;
  {
    std::lock_guard lock(KernelMutex());
    // A new name gives an empty slot and a dead object an expired one; lock() returns null for
    // both, and the slot is filled again below.
    auto& slot = Names()[name];
    object = slot.lock();
    if (object && !std::dynamic_pointer_cast<T>(object)) {
      SetLastError(ERROR_INVALID_HANDLE);  // the name belongs to another kind of object
      return nullptr;
    }
    if (object) {
      SetLastError(ERROR_ALREADY_EXISTS);
    } else {
      // Made while the lock is held, so two threads asking for the same new name end up with one
      // object.
      object = make();
      slot = object;
      SetLastError(ERROR_SUCCESS);
    }
  }
  return win::system::AddHandle(object);
}

}  // namespace

namespace win::detail {

DWORD WaitForObjectsOr(DWORD count, const HANDLE* objects, bool waitAll, DWORD milliseconds,
                       bool (*ready)(void* context), void* context) {
  if (count > MAXIMUM_WAIT_OBJECTS || (count == 0 && !ready) || (count > 0 && !objects)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  // The shared pointers keep the objects alive through the wait, even if their handles are closed
  // meanwhile.
  std::vector<std::shared_ptr<KernelObject>> waited(count);
  for (DWORD i = 0; i < count; ++i) {
    waited[i] = FindHandle(objects[i]);
    if (!waited[i] || !waited[i]->IsWaitable()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
  }
  const DWORD self = CurrentThreadId();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  std::unique_lock lock(KernelMutex());
  for (;;) {
    if (waitAll && count > 0) {
      bool all = true;
      // Nothing is taken until all objects are signalled at the same moment, so a waiter never
      // holds part of the set.
      for (const auto& object : waited) all = all && object->IsSignalledFor(self);
      if (all) {
        bool abandoned = false;
        // Consume stands on the left of || so that it runs for each object, even once abandoned is
        // true.
        for (const auto& object : waited) abandoned = object->Consume(self) || abandoned;
        return abandoned ? WAIT_ABANDONED_0 : WAIT_OBJECT_0;
      }
    } else {
      // The lowest signalled index wins and only that object is consumed: with 1 and 3 signalled
      // the result is WAIT_OBJECT_0 + 1, and 3 stays as it was.
      for (DWORD i = 0; i < count; ++i) {
        if (waited[i]->IsSignalledFor(self)) {
          return (waited[i]->Consume(self) ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + i;
        }
      }
    }
    // The callback runs with KernelMutex held and after the objects, so a signalled object goes
    // first. Its result is the index just past the last one.
    if (ready && ready(context)) return WAIT_OBJECT_0 + count;
    if (milliseconds == 0) return WAIT_TIMEOUT;
    if (milliseconds == INFINITE) {
      // A wakeup proves nothing by itself, as all waiters share one condition; the loop tests
      // everything again.
      KernelCondition().wait(lock);
    } else if (KernelCondition().wait_until(lock, deadline) == std::cv_status::timeout) {
      // One last look: the object may have been signalled as the time ran out.
      milliseconds = 0;
    }
  }
}

void WakeWaiters() {
  // Taking the lock means a waiter that found its callback not ready is already asleep when the
  // notification comes, so it cannot miss it.
  std::lock_guard lock(KernelMutex());
  KernelCondition().notify_all();
}

}  // namespace win::detail

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL waitAll, DWORD milliseconds) {
  if (count == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  return win::detail::WaitForObjectsOr(count, objects, waitAll != FALSE, milliseconds, nullptr, nullptr);
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &object, FALSE, milliseconds);
}

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR name) {
  return CreateNamed<EventObject>(
      name, [&] { return std::make_shared<EventObject>(manualReset != FALSE, initialState != FALSE); });
}

namespace {

BOOL ChangeEvent(HANDLE handle, bool signalled) {
  auto event = FindHandleAs<EventObject>(handle);
  if (!event) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard lock(KernelMutex());
  event->Set(signalled);
  // All waiters wake even for an auto-reset event: the first to get the lock consumes the signal
  // and the rest go back to sleep.
  if (signalled) KernelCondition().notify_all();
  return TRUE;
}

}  // namespace

BOOL SetEvent(HANDLE event) { return ChangeEvent(event, true); }

BOOL ResetEvent(HANDLE event) { return ChangeEvent(event, false); }

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name) {
  HANDLE handle = CreateNamed<MutexObject>(name, [] { return std::make_shared<MutexObject>(); });
  // A mutex that already existed under the name is only opened, not taken. The test can rely on
  // the last error because CreateNamed sets it for a new object too.
  if (handle && initialOwner && GetLastError() != ERROR_ALREADY_EXISTS) {
    auto mutex = FindHandleAs<MutexObject>(handle);
    std::lock_guard lock(KernelMutex());
    mutex->Consume(CurrentThreadId());
  }
  return handle;
}

BOOL ReleaseMutex(HANDLE handle) {
  auto mutex = FindHandleAs<MutexObject>(handle);
  if (!mutex) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard lock(KernelMutex());
  if (mutex->owner != CurrentThreadId() || mutex->recursion == 0) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  // A thread that took the mutex twice must release it twice; only the second release clears the
  // owner and wakes waiters.
  if (--mutex->recursion == 0) {
    mutex->owner = 0;
    KernelCondition().notify_all();
  }
  return TRUE;
}

HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount, LPCSTR name) {
  if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateNamed<SemaphoreObject>(
      name, [&] { return std::make_shared<SemaphoreObject>(initialCount, maximumCount); });
}

BOOL ReleaseSemaphore(HANDLE handle, LONG releaseCount, LPLONG previousCount) {
  auto semaphore = FindHandleAs<SemaphoreObject>(handle);
  if (!semaphore) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (releaseCount <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard lock(KernelMutex());
  // Written as a subtraction because count + releaseCount could overflow. With maximum 5 and count
  // 3, releasing 3 gives 3 > 2 and fails with the count unchanged.
  if (semaphore->count > semaphore->maximum - releaseCount) {
    SetLastError(ERROR_TOO_MANY_POSTS);
    return FALSE;
  }
  if (previousCount) *previousCount = semaphore->count;
  semaphore->count += releaseCount;
  KernelCondition().notify_all();
  return TRUE;
}

namespace {

std::recursive_mutex* LockOf(LPCRITICAL_SECTION section) {
  // Makes the mutex on first use when Lock is still null, so a zeroed section works without
  // InitializeCriticalSection.
  auto* lock = static_cast<std::recursive_mutex*>(__atomic_load_n(&section->Lock, __ATOMIC_ACQUIRE));
  if (lock) return lock;
  auto* made = new std::recursive_mutex;
  void* expected = nullptr;
  // If another thread stored its mutex first, the exchange fails and puts that pointer in
  // expected, which is returned after our own is deleted.
  if (__atomic_compare_exchange_n(&section->Lock, &expected, made, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
    return made;
  }
  delete made;  // another thread made it first
  return static_cast<std::recursive_mutex*>(expected);
}

}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION section) {
  section->Lock = new std::recursive_mutex;
  section->RecursionCount = 0;
  section->OwningThread = 0;
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD) {
  InitializeCriticalSection(section);
  return TRUE;
}

void EnterCriticalSection(LPCRITICAL_SECTION section) {
  LockOf(section)->lock();
  // The owner and count are written only while the lock is held, so they need no protection of
  // their own.
  section->OwningThread = CurrentThreadId();
  ++section->RecursionCount;
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) {
  if (!LockOf(section)->try_lock()) return FALSE;
  section->OwningThread = CurrentThreadId();
  ++section->RecursionCount;
  return TRUE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION section) {
  // Updated before the unlock, since the next owner may write these fields as soon as the lock is
  // free.
  if (--section->RecursionCount == 0) section->OwningThread = 0;
  LockOf(section)->unlock();
}

// No thread may hold or wait for the section here. Lock goes back to null, from which LockOf would
// make a new mutex.
void DeleteCriticalSection(LPCRITICAL_SECTION section) {
  delete static_cast<std::recursive_mutex*>(section->Lock);
  section->Lock = nullptr;
  section->RecursionCount = 0;
  section->OwningThread = 0;
}
