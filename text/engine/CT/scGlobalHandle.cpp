/*
 * Holds one block of Windows global memory per buffer and reaches Windows through a replaceable
 * set of calls. The constructor takes the block or throws scERRmem, Resize swaps in a new handle
 * only on success, and the destructor frees what is held. A pointer from Lock must not be used
 * after Resize, which may move the block.
 */
#include "CT/scGlobalHandle.h"

#include "CT/SCTYPES.h"
#include "win/system.h"

namespace {
scGlobalMemory gWindowsMemory;
scGlobalMemory* gMemory = &gWindowsMemory;
}  // namespace

HGLOBAL scGlobalMemory::Alloc(UINT flags, SIZE_T bytes) { return GlobalAlloc(flags, bytes); }
HGLOBAL scGlobalMemory::ReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags) { return GlobalReAlloc(memory, bytes, flags); }
HGLOBAL scGlobalMemory::Free(HGLOBAL memory) { return GlobalFree(memory); }
SIZE_T scGlobalMemory::Size(HGLOBAL memory) { return GlobalSize(memory); }
LPVOID scGlobalMemory::Lock(HGLOBAL memory) { return GlobalLock(memory); }
BOOL scGlobalMemory::Unlock(HGLOBAL memory) { return GlobalUnlock(memory); }

// The setting is shared by the buffers and read at each call, so a swap during a buffer's life
// sends its block to the new object's Free.
void SCSetGlobalMemory(scGlobalMemory* memory) { gMemory = memory ? memory : &gWindowsMemory; }

scGlobalHandle::scGlobalHandle() : handle_(gMemory->Alloc(GMEM_FIXED, 64)) {
  if (handle_ == nullptr) SCRaise(scERRmem);
}

scGlobalHandle::~scGlobalHandle() {
  if (handle_) gMemory->Free(handle_);
}

int32_t scGlobalHandle::Resize(size_t bytes) {
  // A failed resize leaves the old block in place: dropping it would lose
  // (and leak) what the buffer held.
  HGLOBAL resized = gMemory->ReAlloc(handle_, bytes, GMEM_MOVEABLE | GMEM_ZEROINIT);
  if (resized == nullptr) return scERRmem;
  handle_ = resized;
  return 0;
}

size_t scGlobalHandle::Size() const { return handle_ ? gMemory->Size(handle_) : 0; }

void* scGlobalHandle::Lock() {
  void* data = handle_ ? gMemory->Lock(handle_) : nullptr;
  if (data == nullptr) SCRaise(scERRmem);
  return data;
}

void scGlobalHandle::Unlock() {
  if (handle_) gMemory->Unlock(handle_);
}
