/*
 * Puts one block of data per format on the clipboard: SetData copies the bytes into movable global
 * memory before it opens the clipboard, empties the clipboard on the first call only and then
 * hands the block over.
 */
#include "RClipboardDataTarget.h"

#include <cstring>

#include "FrameworkErrors.h"
#include "win/system/memory.h"
#include "win/window.h"

namespace {

// Closes the clipboard on every way out.
class OpenedClipboard {
 public:
  OpenedClipboard() {
    if (!OpenClipboard(nullptr)) throw YException(kErrUnknownException);
  }
  ~OpenedClipboard() { CloseClipboard(); }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
};

HGLOBAL BlockOf(const void* data, YDataLength length) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, data ? length : 0);
  if (!block) throw YException(kErrMemory);
  if (data && length) {
    void* p = GlobalLock(block);
    if (!p) {
      GlobalFree(block);
      throw YException(kErrMemory);
    }
    std::memcpy(p, data, length);
    GlobalUnlock(block);
  }
  return block;
}

}  // namespace

void RClipboardDataTarget::SetData(YDataFormat format, const void* data, YDataLength length) {
  HGLOBAL block = BlockOf(data, length);
  try {
    OpenedClipboard open;
    if (!fEmptied) EmptyClipboard();
    fEmptied = true;
    // Once this succeeds the system owns the block, so the handler below frees it only when
    // something threw before that point.
    if (!SetClipboardData(format, block)) throw YException(kErrMemory);
  } catch (...) {
    GlobalFree(block);
    throw;
  }
}
