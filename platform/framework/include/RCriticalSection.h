// A recursive lock, and RLock, which holds one for its scope.
#pragma once

#include "win/base.h"
#include "win/system.h"

class RCriticalSection {
 public:
  RCriticalSection() { InitializeCriticalSection(&fSection); }
  ~RCriticalSection() { DeleteCriticalSection(&fSection); }
  RCriticalSection(const RCriticalSection&) = delete;
  RCriticalSection& operator=(const RCriticalSection&) = delete;

  // The same thread may enter again; it leaves as often as it entered.
  void Lock() { EnterCriticalSection(&fSection); }
  void Unlock() { LeaveCriticalSection(&fSection); }
  // For assertions: true when the calling thread has entered and not yet left.
  bool IsHeldByCaller() const { return fSection.RecursionCount > 0 && fSection.OwningThread == GetCurrentThreadId(); }

 private:
  CRITICAL_SECTION fSection;
};

class RLock {
 public:
  explicit RLock(RCriticalSection& section) : fSection(section) { fSection.Lock(); }
  ~RLock() { fSection.Unlock(); }
  RLock(const RLock&) = delete;
  RLock& operator=(const RLock&) = delete;

 private:
  RCriticalSection& fSection;
};
