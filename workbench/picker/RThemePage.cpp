/*
 * Loads a theme list, shows one section of it as a picture grid with a preview, and keeps the
 * selected index and theme value together. OnInitDialog prepares the list and controls that
 * FillSection works from when a derived page calls it. Grid notifications then arrive in
 * OnCommand, which updates the selection or, on a double click, runs the page's OnOK.
 */
#include "RThemePage.h"

#include "FrameworkErrors.h"
#include "PageKeyboard.h"
#include "RAlert.h"
#include "RWaitCursor.h"
#include "PickerRules.h"

BEGIN_MESSAGE_MAP(RThemePage, RBitmapPPage)
  ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

BOOL RThemePage::OnInitDialog() {
  RWaitCursor wait;
  RBitmapPPage::OnInitDialog();
  try {
    fList = picker::LoadThemeList(fLayout.listId, fLayout.maxSections);
  } catch (YException code) {
    // Without its list the page offers no theme and the search takes any.
    ReportException(code);
  }
  fFont.CreatePointFont(110, "Gilliam 2");
  if (fGrid.SubclassDlgItem(fLayout.gridId, this)) {
    fGrid.SetNameFont(&fFont);
    fGrid.SizeCellsToClient(2, fLayout.rows);
  }
  fPreview.SubclassDlgItem(fLayout.previewId, this);
  SetOkBack(fOk, fBack, false);
  return TRUE;
}

void RThemePage::FillSection(int s, int16_t firstValue) {
  fStart = fList.SectionStart(s);
  fCount = fList.SectionSize(s);
  fGrid.Prepare(fCount, fLayout.pictureBase);
  // An entry's picture number is an offset: with a base of 25380, picture 4 loads bitmap 25384.
  for (int i = 0; i < fCount; ++i) fGrid.AddPicture(fLayout.pictureBase + fList.entries[fStart + i].picture);
  fGrid.SetNames(&fList.entries, fStart);
  // The selection survives a refill if it still fits: index 7 is kept in a section of 9 but
  // becomes 0 in one of 5.
  if (fSelected >= fCount || fSelected < 0) fSelected = 0;
  SetOkBack(fOk, fBack, false);
  ShowPreview();
  if (fGrid.m_hWnd) fGrid.SetCurSel(fSelected);
  if (fSelected == 0) {
    // The first item takes the caller's value, and an empty section means any theme.
    fThemeValue = fCount > 0 ? firstValue : picker::kAnyTheme;
    if (fGrid.m_hWnd) fGrid.SetTopIndex(0);
  } else {
    fThemeValue = fList.entries[fStart + fSelected].value;
  }
  if (fGrid.m_hWnd) fGrid.SetFocus();
}

void RThemePage::ShowPreview() {
  if (fSelected < 0 || fSelected >= fCount) return;
  fPreview.SetBitmap(fLayout.previewBase + fList.entries[fStart + fSelected].picture);
}

void RThemePage::OnSelectionChange() {
  const int current = fGrid.GetCurSel();
  // Choosing the current item again changes nothing, so a first value set by FillSection stays in
  // force.
  if (current < 0 || current >= fCount || current == fSelected) return;
  fSelected = current;
  ShowPreview();
  fThemeValue = fList.entries[fStart + fSelected].value;
}

BOOL RThemePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == fLayout.gridId && fGrid.m_hWnd) {
    if (HIWORD(wParam) == kGridSelectionChanged) {
      OnSelectionChange();
      return TRUE;
    }
    if (HIWORD(wParam) == kGridDoubleClicked) {
      OnOK();
      return TRUE;
    }
  }
  return RBitmapPPage::OnCommand(wParam, lParam);
}

std::vector<int> RThemePage::KeyboardRing() const { return {IDOK, IDCANCEL, fLayout.gridId}; }

BOOL RThemePage::PreTranslateMessage(MSG* msg) {
  // 1023 is the paper combo box of RThemeDlg, which joins the ring only while visible.
  if (picker::MoveFocusInRing(*this, *msg, KeyboardRing(), {fLayout.gridId, 1023})) return TRUE;
  return RBitmapPPage::PreTranslateMessage(msg);
}

void RThemePage::OnShowWindow(BOOL show, UINT status) {
  RBitmapPPage::OnShowWindow(show, status);
  // A status of 0 means a direct ShowWindow call, so the focus is not moved when the parent window
  // is merely minimized or restored.
  if (show && status == 0 && fOk.m_hWnd) fOk.SetFocus();
}
