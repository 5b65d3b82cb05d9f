// Driving the program's dialogs from a test, as a user's clicks and choices would.
#pragma once

#include <cstdint>

#include "RColorDialogInterface.h"
#include "win/detail/headless.h"
#include "win/window.h"

namespace zyl::testing {

// A click on the button `id` of `dialog`, and what it starts run.
inline void Click(HWND dialog, int id) {
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
  ::win::headless::PumpMessages();
}

// A colour dialog that chooses `Chosen` at once; its factory goes where the program's
// colour dialog factory is set.
template <const RSolidColor& Chosen>
class ChosenColorDialog : public RColorDialogInterfaceImp {
 public:
  int DoModal(CWnd*, uint32_t) override {
    SetColor(RColor(Chosen));
    return 1;
  }
  static bool Factory(uint32_t id, void** result) {
    auto* dialog = new ChosenColorDialog;
    if (!dialog->QueryInterface(id, result)) {
      delete dialog;
      return false;
    }
    return true;
  }
};

}  // namespace zyl::testing
