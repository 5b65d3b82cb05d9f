/*
 * Paints a page's background, dresses its buttons and reports its steps to the picker. Pages call
 * SetOkBack and BindButton while setting up and may call them again later: a control is attached
 * once, its pictures are loaded each time. The background bitmap is owned here, so a new one
 * replaces and deletes the old.
 */
#include "RBitmapPPage.h"

#include "RScopedDrawing.h"
#include "mfc/CDC.h"
#include "mfc/ModuleState.h"
#include "mfc/CString.h"
#include "win/gdi.h"

namespace {
constexpr UINT kStepMessage = WM_USER + 1000;
}

BEGIN_MESSAGE_MAP(RBitmapPPage, CDialog)
  ON_WM_PAINT()
END_MESSAGE_MAP()

RBitmapPPage::~RBitmapPPage() {
  if (fBackground) ::DeleteObject(fBackground);
}

void RBitmapPPage::SetBackgroundBitmap(int id) {
  if (fBackground) ::DeleteObject(fBackground);
  fBackgroundId = id;
  fBackground = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
  if (m_hWnd) Invalidate();
}

void RBitmapPPage::SendStep(int step, int argument) {
  // SendMessage returns only after the picker has handled the step, so code after a SendStep call
  // runs with the picker already moved on.
  if (fPicker) fPicker->SendMessage(kStepMessage, step, argument);
}

void RBitmapPPage::BindButton(RBitmapButton& button, int controlId, int up, int down, int focus) {
  if (!button.m_hWnd && !button.SubclassDlgItem(controlId, this)) return;
  button.LoadBitmaps(up, down, focus);
  button.Invalidate();
}

void RBitmapPPage::SetOkBack(RBitmapButton& ok, RBitmapButton& back, bool finishes) {
  CString text;
  if (finishes) {
    text.LoadString(27838);
    BindButton(ok, IDOK, 25725, 25731, 25732);
  } else {
    CString next;
    next.LoadString(27839);
    // The ampersand makes the first letter the keyboard mnemonic: a string "Next" becomes "&Next
    // >".
    text = "&";
    text += next;
    text += " >";
    BindButton(ok, IDOK, 25730, 25728, 25729);
  }
  if (ok.m_hWnd) {
    ok.SetWindowText(text);
    ok.SetWindowPos(nullptr, 554, 456, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  BindButton(back, IDCANCEL, 25727, 25733, 25726);
  if (back.m_hWnd) back.SetWindowPos(nullptr, 393, 456, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void RBitmapPPage::OnPaint() {
  CPaintDC dc(this);
  if (!fBackground) return;
  BITMAP info{};
  ::GetObjectA(fBackground, sizeof info, &info);
  RBitmapDC source(dc.m_hDC, fBackground);
  ::BitBlt(dc.m_hDC, 0, 0, info.bmWidth, info.bmHeight, source.Get(), 0, 0, SRCCOPY);
}
