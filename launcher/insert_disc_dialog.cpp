/*
 * Shows a modal dialog that keeps looking for a disc until it is found or the user gives up. The
 * caller's arguments travel as pointers in a DialogContext, which WM_INITDIALOG stores in the
 * dialog and later messages fetch through contextOf. Every closing goes through `end`, after which
 * commands and activations are ignored.
 */
#include "insert_disc_dialog.h"

#include "launcher_resources.h"
#include "win/controls.h"
#include "win/window.h"
#include "win/system/debug.h"

namespace ostrel {
namespace {

// Owns nothing: the pointers stay valid because DialogBoxParamA returns only when the dialog is
// over.
struct DialogContext {
  const std::string* title;
  const std::string* message;
  const std::function<bool()>* searchDisc;
  // Set once EndDialog was called: the deactivation that closing brings must not
  // turn a cancel into a found disc.
  bool ended = false;
};

// Null for messages that arrive before WM_INITDIALOG has stored the pointer, so callers test it.
DialogContext* contextOf(HWND dialog) {
  return reinterpret_cast<DialogContext*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

void end(HWND dialog, DialogContext& context, INT_PTR result) {
  // The flag goes first, since messages may reach insertDiscProc as a result of EndDialog.
  context.ended = true;
  EndDialog(dialog, result);
}

void centreOnScreen(HWND dialog) {
  RECT frame{};
  GetWindowRect(dialog, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // Half the space left over goes on each side: a 300 wide dialog on a 1024 wide screen starts at
  // 362. SWP_NOSIZE makes the two zero sizes count for nothing.
  SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK insertDiscProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      const DialogContext& context = *reinterpret_cast<DialogContext*>(lParam);
      SetDlgItemTextA(dialog, IDC_DISC_MESSAGE, context.message->c_str());
      SetWindowTextA(dialog, context.title->c_str());
      centreOnScreen(dialog);
      return TRUE;
    }
    case WM_COMMAND: {
      DialogContext* context = contextOf(dialog);
      if (!context || context->ended) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        if ((*context->searchDisc)()) {
          end(dialog, *context, IDOK);
        } else {
          MessageBeep(0);
        }
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        end(dialog, *context, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    }
    case WM_ACTIVATE: {
      // The disc's own start-up program coming up takes the focus: look again then,
      // and on every activation, so that an inserted disc needs no OK.
      DialogContext* context = contextOf(dialog);
      if (!context || context->ended) return FALSE;
      const bool found = (*context->searchDisc)();
      // A disc found on activation leaves the dialog open; only losing the focus closes it here.
      if (found && LOWORD(wParam) == WA_INACTIVE) end(dialog, *context, IDOK);
      return FALSE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

InsertDiscAnswer showInsertDiscDialog(HINSTANCE instance, const std::string& title, const std::string& message,
                                      const std::function<bool()>& searchDisc) {
  DialogContext context{&title, &message, &searchDisc};
  const INT_PTR result = DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_INSERT_DISC), nullptr, insertDiscProc,
                                         reinterpret_cast<LPARAM>(&context));
  // A failed call gives 0 or -1, neither of which is IDOK, so it counts as cancelled.
  return result == IDOK ? InsertDiscAnswer::discFound : InsertDiscAnswer::cancelled;
}

}  // namespace ostrel
