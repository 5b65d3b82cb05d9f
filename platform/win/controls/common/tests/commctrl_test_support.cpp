/*
 * Gives tests a real top-level window that logs what its child controls send. The constructor ties
 * the window to its Parent object through GWLP_USERDATA, and ParentProc uses that pointer to
 * append to the object's vectors, so the object must stay at one address while the window lives.
 */
#include "commctrl_test_support.h"

#include "win/detail/headless.h"

namespace commctrl_test {
namespace {

LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<Parent*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  // Null for messages sent during CreateWindowExA, before the constructor stores the pointer;
  // those get default handling.
  if (self) switch (message) {
      case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lp);
        // Logged before the callback runs, so refused notifications count too.
        self->codes.push_back(header->code);
        return self->onNotify ? self->onNotify(header) : 0;
      }
      case WM_COMMAND: self->commands.push_back(wp); return 0;
      case WM_HSCROLL:
      case WM_VSCROLL: self->scrolls.push_back({message, wp}); return 0;
    }
  return DefWindowProcA(hwnd, message, wp, lp);
}

}  // namespace

Parent::Parent() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = ParentProc;
  wc.lpszClassName = "CommctrlTestParent";
  RegisterClassA(&wc);
  hwnd = CreateWindowExA(0, "CommctrlTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                         nullptr, nullptr);
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Parent::~Parent() {
  DestroyWindow(hwnd);
  win::headless::PumpMessages();
}

HWND Parent::Make(const char* className, DWORD style, int x, int y, int w, int h, int id) {
  return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, hwnd,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

// COLORREF keeps red in the low byte; this puts it on top: RGB(255, 0, 0) is 0x0000FF and becomes
// 0xFF0000.
uint32_t Pixel(COLORREF c) { return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c); }

}  // namespace commctrl_test
