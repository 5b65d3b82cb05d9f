// Registers the control classes as the library loads, so that any module linking
// the controls area can create them by name, and takes over the default window
// procedure's drawing and menu parts.
#include "menu_internal.h"
#include "scroll_internal.h"
#include "win/detail/default_extension.h"

namespace win::controls {

namespace {

bool DefaultExtension(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  return WindowScrollBarMessage(hwnd, msg, wParam, lParam, result) ||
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
