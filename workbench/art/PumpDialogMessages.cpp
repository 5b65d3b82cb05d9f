#include "RGrcBrowser.h"
#include "win/controls.h"
#include "win/system/time.h"
#include "win/window.h"

namespace {

// A search pumps at every find, and painting its count and bar that often would cost far
// more than the search: paints go through once this long after the last pumped ones.
// The search's end redraws what it changed.
constexpr DWORD kPaintIntervalMs = 40;

DWORD s_LastPaint = 0;

}  // namespace

bool DialogPaintDue() { return ::GetTickCount() - s_LastPaint >= kPaintIntervalMs; }

void PumpDialogMessages(RGrcBrowser& browser) { PumpDialogMessages(browser, DialogPaintDue()); }

void PumpDialogMessages(RGrcBrowser& browser, bool paint) {
  const HWND window = browser.GetSafeHwnd();
  if (window == nullptr) return;
  if (paint) s_LastPaint = ::GetTickCount();
  // A first filter above the last excludes what lies between: WM_PAINT alone.
  const UINT first = paint ? 0 : WM_PAINT + 1;
  const UINT last = paint ? 0 : WM_PAINT - 1;
  MSG msg;
  while (::PeekMessage(&msg, window, first, last, PM_REMOVE)) {
    if (browser.PreTranslateMessage(&msg)) return;
    if (!::IsDialogMessage(window, &msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
  }
}
