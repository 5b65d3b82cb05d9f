#include "mfc/MessageBox.h"

#include "mfc/CString.h"
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"
#include "win/detail/modal.h"

namespace {

// The answer of a box that nobody can answer: the button that declines.
int DecliningAnswer(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL;
  }
}

// The one place where the classes show a message box.
int ShowMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  win::detail::ModalRequest request;
  request.kind = win::detail::ModalKind::MessageBox;
  request.owner = owner;
  request.caption = caption;
  request.text = text;
  request.type = type;
  INT_PTR answer = win::detail::NotifyModalLoopStart(request);
  return answer != 0 ? static_cast<int>(answer) : DecliningAnswer(type);
}

}  // namespace

int AfxMessageBox(LPCSTR text, UINT type, UINT) {
  CWnd* main = AfxGetMainWnd();
  return ShowMessageBox(main != nullptr ? main->GetSafeHwnd() : nullptr, text, AfxGetAppName(), type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId) {
  CString text;
  text.LoadString(promptId);
  return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? promptId : helpId);
}
