// Registers the control classes as the library loads, so that any module linking
// the controls area can create them by name, and takes over the default window
// procedure's drawing and menu parts.
#include "menu_internal.h"
#include "scroll_internal.h"
#include "win/detail/default_extension.h"

namespace win::controls {

namespace {

// A window's caption shows active when it or, for a child, its top-level window is.
bool ShowsActive(HWND hwnd) {
  HWND active = GetActiveWindow();
  return active && (active == hwnd || active == GetAncestor(hwnd, GA_ROOT));
}

// The frame first: the scroll bars and the menu bar are drawn over it.
bool FrameMessage(HWND hwnd, UINT msg, WPARAM wParam, LRESULT& result) {
  switch (msg) {
    case WM_NCPAINT: PaintWindowFrame(hwnd, ShowsActive(hwnd)); return false;
    case WM_NCACTIVATE: {
      PaintWindowFrame(hwnd, wParam != FALSE);
      LRESULT ignored = 0;
      WindowScrollBarMessage(hwnd, WM_NCPAINT, 1, 0, ignored);
      MenuDefaultMessage(hwnd, WM_NCPAINT, 1, 0, ignored);
      result = TRUE;
      return true;
    }
    default: return false;
  }
}

bool DefaultExtension(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  return FrameMessage(hwnd, msg, wParam, result) || WindowScrollBarMessage(hwnd, msg, wParam, lParam, result) ||
         MenuDefaultMessage(hwnd, msg, wParam, lParam, result);
}

struct ClassRegistration {
  ClassRegistration() {
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterScrollBarClass();
    RegisterDialogClass();
    RegisterMenuClass();
    RegisterMdiClientClass();
    win::detail::SetDefaultExtension(DefaultExtension);
  }
};

const ClassRegistration registration;

}  // namespace

}  // namespace win::controls
