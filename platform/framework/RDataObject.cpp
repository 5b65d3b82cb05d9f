/*
 * Keeps an allocated flag and a lock count; Lock allocates on demand, while Unlock leaves the
 * allocation in place.
 */
#include "RDataObject.h"

#include <cassert>

void RDataObject::Initialize() { fAllocated = true; }

void RDataObject::Lock() {
  if (!fAllocated) Allocate();
  ++fLockCount;
}

void RDataObject::Unlock() {
  assert(fLockCount > 0 && "Unlock without a Lock");
  // Where assertions are compiled out, this test keeps the count from going negative.
  if (fLockCount > 0) --fLockCount;
}

void RDataObject::Allocate() { fAllocated = true; }

void RDataObject::Deallocate() { fAllocated = false; }
