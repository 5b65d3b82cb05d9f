#include <atomic>

#include "mfc/CCmdTarget.h"
#include "win/window.h"

namespace {

// The UI thread's nesting of wait cursors and the cursor shown before the first.
std::atomic<int> g_waitDepth{0};
HCURSOR g_cursorBeforeWait = nullptr;

}  // namespace

void CCmdTarget::BeginWaitCursor() {
  HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  if (g_waitDepth++ == 0) g_cursorBeforeWait = previous;
}

void CCmdTarget::EndWaitCursor() {
  if (g_waitDepth.load() <= 0) return;
  if (--g_waitDepth == 0) SetCursor(g_cursorBeforeWait != nullptr ? g_cursorBeforeWait : LoadCursorA(nullptr, IDC_ARROW));
}

void CCmdTarget::RestoreWaitCursor() {
  if (g_waitDepth.load() > 0) SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}
