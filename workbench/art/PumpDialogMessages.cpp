#include "RGrcBrowser.h"
#include "win/controls.h"
#include "win/window.h"

void PumpDialogMessages(RGrcBrowser& browser) {
  const HWND window = browser.GetSafeHwnd();
  MSG msg;
  // Only the browser's own messages: the caller's search is still on the stack, and
  // another window's handler must not run inside it.
  while (window != nullptr && ::IsWindow(window) && ::PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) {
    if (browser.PreTranslateMessage(&msg)) return;
    if (!::IsDialogMessageA(window, &msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
}
