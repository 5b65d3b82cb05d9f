// The global-memory buffer into which a stream's plain text is written for
// the host.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win/base.h"

// The Windows global-memory calls the buffer uses; tests put a failing one
// in place to try the error paths.
class scGlobalMemory {
 public:
  virtual ~scGlobalMemory() = default;
  virtual HGLOBAL Alloc(UINT flags, SIZE_T bytes);
  virtual HGLOBAL ReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags);
  virtual HGLOBAL Free(HGLOBAL memory);
  virtual SIZE_T Size(HGLOBAL memory);
  virtual LPVOID Lock(HGLOBAL memory);
  virtual BOOL Unlock(HGLOBAL memory);
};
// Null gives the Windows calls back.
void SCSetGlobalMemory(scGlobalMemory* memory);

class scGlobalHandle {
 public:
  scGlobalHandle();  // a fixed block of 64 bytes
  ~scGlobalHandle();
  scGlobalHandle(const scGlobalHandle&) = delete;
  scGlobalHandle& operator=(const scGlobalHandle&) = delete;

  // Resizes to bytes (movable, zero-initialised): 0, or -3 when it fails,
  // in which case the buffer keeps its old block and contents.
  int32_t Resize(size_t bytes);
  size_t Size() const;
  void* Lock();
  void Unlock();
  HGLOBAL Handle() const { return handle_; }

 private:
  HGLOBAL handle_;
};
