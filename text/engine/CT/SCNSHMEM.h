// Plain blocks and relocatable handles of the engine.
#pragma once

#include <cstddef>
#include <cstdint>

// Every allocating call throws -3 when memory runs out.
void* SCMemAlloc(size_t size);
void SCMemFree(void* block);  // null does nothing
void SCMemRealloc(void** block, size_t size);  // a null block is allocated
void* SCMemDup(const void* block);
size_t SCMemSize(const void* block);  // 0 for null

// A handle is the address of its header; the data follows the header in the
// same block.
struct MacHandle {
  char* block_;
  uint32_t tag_;  // 0xFAFAFAFA
  int32_t count_;  // open locks
  uint32_t size_;  // data bytes
  int32_t Count() const { return count_; }
};
typedef MacHandle* scMemHandle;

scMemHandle SCHandleNew(size_t size);
scMemHandle SCHandleResize(scMemHandle handle, size_t size);  // not while locked
void SCHandleDispose(scMemHandle handle);  // not while locked; null does nothing
void* SCHandleLock(scMemHandle handle);
int32_t SCHandleUnlock(scMemHandle handle);  // the locks still open
size_t SCHandleSize(scMemHandle handle);  // 0 for null
scMemHandle SCHandleClone(scMemHandle handle);

// Lock and unlock around a scope.
class scAutoHandleLock {
 public:
  explicit scAutoHandleLock(scMemHandle handle) : handle_(handle), data_(SCHandleLock(handle)) {}
  ~scAutoHandleLock() {
    if (handle_->count_ > 0) --handle_->count_;
  }
  void* Data() const { return data_; }

 private:
  scMemHandle handle_;
  void* data_;
};

// Memory manager start and stop; nothing to do on this system.
void SCMemInit();
void SCMemFini();
