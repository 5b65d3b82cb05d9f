#include "mfc/MessageBox.h"

#include "mfc/CString.h"
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"
#include "win/controls.h"

namespace {

// The window the box belongs to: the thread's active window (a modal dialog that
// is running), else the main window, so that closing the box gives the activation
// back to it.
HWND BoxOwner() {
  if (HWND active = ::GetActiveWindow()) return active;
  CWnd* main = AfxGetMainWnd();
  return main != nullptr ? main->GetSafeHwnd() : nullptr;
}

}  // namespace

int AfxMessageBox(LPCSTR text, UINT type, UINT) { return ::MessageBoxA(BoxOwner(), text, AfxGetAppName(), type); }

int AfxMessageBox(UINT promptId, UINT type, UINT helpId) {
  CString text;
  text.LoadString(promptId);
  return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? promptId : helpId);
}
