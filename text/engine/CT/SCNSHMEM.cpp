/*
 * Keeps the size of each block in a hidden header in front of it and builds lockable handles on
 * those blocks. A handle is one such block, so a resize may move its header and data together;
 * that is why resizing and disposing require a lock count of 0. Blocks must come back through
 * SCMemFree or SCMemRealloc, since the address given out is not the one malloc returned.
 */
#include "CT/SCNSHMEM.h"

#include <cstdlib>
#include <cstring>

#include "CT/SCTYPES.h"

namespace {
// Every block carries its size in a header of its own, so that SCMemSize
// answers without help from the C library.
constexpr size_t kBlockHeader = 16;
constexpr uint32_t kHandleTag = 0xFAFAFAFA;
const char kPath[] = "CT\\SCNSHMEM";

size_t& SizeOf(void* block) { return *reinterpret_cast<size_t*>(static_cast<char*>(block) - kBlockHeader); }

// The recorded size must agree with the block's own, and block_ must point just behind this very
// header, so a handle copied elsewhere byte by byte fails here.
void CheckHeader(scMemHandle handle) {
  scAssert(handle != nullptr, "handle", kPath, 44);
  scAssert(handle->tag_ == kHandleTag, "tag_ == 0xFAFAFAFA", kPath, 58);
  scAssert(handle->size_ + sizeof(MacHandle) == SCMemSize(handle), "size_ + sizeof( MacHandle ) == size",
           kPath, 59);
  scAssert(handle->block_ == reinterpret_cast<char*>(handle) + sizeof(MacHandle),
           "block_ == (char*)this + sizeof( MacHandle )", kPath, 60);
}

void FillHeader(scMemHandle handle, size_t size) {
  handle->block_ = reinterpret_cast<char*>(handle) + sizeof(MacHandle);
  handle->tag_ = kHandleTag;
  handle->count_ = 0;
  handle->size_ = static_cast<uint32_t>(size);
}
}  // namespace

void* SCMemAlloc(size_t size) {
  char* raw = static_cast<char*>(std::malloc(size + kBlockHeader));
  if (!raw) SCRaise(scERRmem);
  void* block = raw + kBlockHeader;
  SizeOf(block) = size;
  return block;
}

void SCMemFree(void* block) {
  if (block) std::free(static_cast<char*>(block) - kBlockHeader);
}

void SCMemRealloc(void** block, size_t size) {
  if (*block == nullptr) {
    *block = SCMemAlloc(size);
    return;
  }
  char* raw = static_cast<char*>(std::realloc(static_cast<char*>(*block) - kBlockHeader, size + kBlockHeader));
  // When realloc fails the old block stays valid and *block still points to it.
  if (!raw) SCRaise(scERRmem);
  *block = raw + kBlockHeader;
  SizeOf(*block) = size;
}

// Null has size 0 and so gives a new empty block, not null.
void* SCMemDup(const void* block) {
  size_t size = SCMemSize(block);
  void* copy = SCMemAlloc(size);
  if (size) std::memcpy(copy, block, size);
  return copy;
}

size_t SCMemSize(const void* block) {
  return block ? SizeOf(const_cast<void*>(block)) : 0;
}

scMemHandle SCHandleNew(size_t size) {
  // size_ holds 32 bits, so a larger size would be cut in FillHeader.
  if (size > UINT32_MAX - sizeof(MacHandle)) SCRaise(scERRmem);
  scMemHandle handle = static_cast<scMemHandle>(SCMemAlloc(sizeof(MacHandle) + size));
  FillHeader(handle, size);
  return handle;
}

scMemHandle SCHandleResize(scMemHandle handle, size_t size) {
  if (handle == nullptr) return SCHandleNew(size);
  scAssert(handle->Count() == 0, "((MacHandle*)obj)->Count() == 0", kPath, 213);
  if (size > UINT32_MAX - sizeof(MacHandle)) SCRaise(scERRmem);
  void* block = handle;
  SCMemRealloc(&block, sizeof(MacHandle) + size);
  handle = static_cast<scMemHandle>(block);
  // If the block moved, block_ still points into the old place, so the header is written again;
  // count_ was 0 already.
  FillHeader(handle, size);
  return handle;
}

void SCHandleDispose(scMemHandle handle) {
  if (handle == nullptr) return;
  scAssert(!handle->Count(), "!mh->Count()", kPath, 250);
  SCMemFree(handle);
}

void* SCHandleLock(scMemHandle handle) {
  CheckHeader(handle);
  scAssert(handle->count_ >= 0, "count_ >= 0", kPath, 46);
  handle->count_++;
  return handle->block_;
}

int32_t SCHandleUnlock(scMemHandle handle) {
  CheckHeader(handle);
  scAssert(handle->count_ > 0, "count_ > 0", kPath, 53);
  return --handle->count_;
}

size_t SCHandleSize(scMemHandle handle) { return handle ? handle->size_ : 0; }

scMemHandle SCHandleClone(scMemHandle handle) {
  size_t size = SCHandleSize(handle);
  scMemHandle copy = SCHandleNew(size);
  try {
    scAutoHandleLock from(handle);
    scAutoHandleLock to(copy);
    if (size) std::memcpy(to.Data(), from.Data(), size);
  } catch (...) {
    // Unwinding has already closed the locks, so the copy can be disposed here. A null handle ends
    // up on this path too, as SCHandleLock refuses it.
    SCHandleDispose(copy);
    throw;
  }
  return copy;
}

void SCMemInit() {}
void SCMemFini() {}
