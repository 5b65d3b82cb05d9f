// The dialog machinery shared by the dialog calls, the message box and the
// navigation code.
#pragma once

#include "controls_internal.h"
#include "win/detail/modal.h"
#include "win/resource_readers.h"

namespace win::controls {

// States of a dialog (modal ones run the loop of RunModalLoop):
//   created -> (modal) running -> ended (EndDialog) -> destroyed
// A modeless dialog goes from created to hidden on EndDialog; it never ends a loop.
struct DialogState {
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  HFONT font = nullptr;      // from the template; the dialog owns it
  SIZE baseUnits{8, 16};     // dialog base units of that font
  HWND lastFocus = nullptr;  // restored when the dialog is activated again
  int defaultId = 0;         // 0: none set by DM_SETDEFID or a BS_DEFPUSHBUTTON
};

DialogState* DialogStateOf(HWND dialog);

// Makes a dialog from a parsed template: frame, children, fonts, DLGINIT data of
// `dlgInitName` (when not NULL) and WM_INITDIALOG. The dialog is shown unless it is
// modeless without WS_VISIBLE. NULL when a window cannot be made.
HWND CreateDialogFromTemplate(HINSTANCE instance, const zyl::win::resource::DialogTemplate& t,
                              HWND owner, DLGPROC proc, LPARAM initParam, bool modal,
                              LPCSTR dlgInitName);

// Runs the modal loop of a dialog made with `modal` true and destroys it; returns
// the EndDialog value. `request` goes to the modal seam before the first message.
INT_PTR RunModalLoop(HWND dialog, HWND owner, const win::detail::ModalRequest& request);

// Moves the focus to a dialog control as keyboard navigation does: an edit gets its
// text selected, and the default push button follows the focus.
void FocusDialogControl(HWND dialog, HWND control);

}  // namespace win::controls
