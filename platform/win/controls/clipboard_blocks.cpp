/*
 * Copies byte strings into movable global blocks for the clipboard and back out again, opening and
 * closing the clipboard around each transfer.
 */
#include "clipboard_blocks.h"

#include <cstring>

#include "win/system/memory.h"
#include "win/window.h"

namespace win::controls {

namespace {

HGLOBAL BlockOf(const std::string& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!block) return nullptr;
  if (void* p = GlobalLock(block)) {
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
  }
  GlobalFree(block);
  return nullptr;
}

}  // namespace

bool PutOnClipboard(HWND owner, const std::vector<ClipboardBlock>& blocks) {
  if (!OpenClipboard(owner)) return false;
  bool filed = EmptyClipboard();
  for (const ClipboardBlock& b : blocks) {
    HGLOBAL block = filed ? BlockOf(b.bytes) : nullptr;
    // An accepted block belongs to the clipboard; a refused one is still ours to free.
    if (block && !SetClipboardData(b.format, block)) GlobalFree(block);
    filed = filed && block;
  }
  CloseClipboard();
  return filed;
}

bool ReadClipboard(HWND owner, UINT format, std::string& bytes) {
  bytes.clear();
  if (!IsClipboardFormatAvailable(format) || !OpenClipboard(owner)) return false;
  HANDLE block = GetClipboardData(format);
  const char* p = block ? static_cast<const char*>(GlobalLock(block)) : nullptr;
  if (p) {
    size_t size = GlobalSize(block);
    // GlobalSize can exceed the size asked for, so text is cut at its terminator, or at the
    // block's end if it has none.
    if (format == CF_TEXT || format == CF_OEMTEXT) size = strnlen(p, size);
    bytes.assign(p, size);
    GlobalUnlock(block);
  }
  CloseClipboard();
  return p != nullptr;
}

}  // namespace win::controls
