// Data that documents share with their views and actions, taken with Lock and given
// back with Unlock. The lock is a count on the user-interface thread, not a guard
// against other threads.
#pragma once

#include <cstdint>

class RDataObject {
 public:
  RDataObject() = default;
  virtual ~RDataObject() = default;
  RDataObject(const RDataObject&) = delete;
  RDataObject& operator=(const RDataObject&) = delete;

  // The data is made in memory and counts as allocated.
  virtual void Initialize();
  // Bring the data into memory and let it go; here they only set the allocated flag.
  virtual void Allocate();
  virtual void Deallocate();

  // Locks nest: the object stays locked until every Lock has had its Unlock. A locked
  // object that is not allocated is allocated first (RPersistantObject reloads it).
  // An Unlock without a Lock is a fault of the caller.
  void Lock();
  void Unlock();
  bool IsLocked() const { return fLockCount > 0; }
  uint32_t GetLockCount() const { return fLockCount; }

  bool IsAllocated() const { return fAllocated; }

 protected:
  void SetAllocated(bool allocated) { fAllocated = allocated; }

 private:
  uint32_t fLockCount = 0;
  bool fAllocated = false;
};

// Holds a data object's lock for its scope, also when an error leaves it.
class RDataObjectLock {
 public:
  explicit RDataObjectLock(RDataObject& object) : fObject(object) { fObject.Lock(); }
  ~RDataObjectLock() { fObject.Unlock(); }
  RDataObjectLock(const RDataObjectLock&) = delete;
  RDataObjectLock& operator=(const RDataObjectLock&) = delete;

 private:
  RDataObject& fObject;
};
