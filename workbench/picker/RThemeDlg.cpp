/*
 * Connects the project group with the themes and paper sizes on offer, and turns OK and Cancel
 * into step messages. FillForGroup stores the group and fills the paper combo box; it has to run
 * before FillGrid, which derives its list section from that group.
 */
#include "RThemeDlg.h"

#include <vector>

#include "PickerRules.h"
#include "win/controls.h"

namespace {

constexpr int kPaperCombo = 1023, kPaperLabel = 1091;
constexpr ThemePageLayout kLayout{213, 15, 1098, 0xFFFF, 25380, 25436, 3};

}  // namespace

RThemeDlg::RThemeDlg() : RThemePage(136, kLayout) {}

BOOL RThemeDlg::OnInitDialog() {
  RThemePage::OnInitDialog();
  if (fPaperLabel.SubclassDlgItem(kPaperLabel, this)) fPaperLabel.SetFont(&fFont);
  return TRUE;
}

void RThemeDlg::FillForGroup(int group) {
  fGroup = group;
  HWND combo = ::GetDlgItem(m_hWnd, kPaperCombo);
  // The group is already stored here, so FillGrid can follow it even without the combo box.
  if (!combo) return;
  ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  CString text;
  if (group == 10) text.LoadString(27864);
  else text = " ";
  if (fPaperLabel.m_hWnd) fPaperLabel.ChangeStaticText(text);
  // Groups other than 10 get a single entry in a combo box that is hidden, so selecting item 0
  // below still has something to select.
  std::vector<int> items;
  if (group == 10)
    items = fPaperRegion == 1 ? std::vector<int>{27865, 27868} : std::vector<int>{27887, 27889};
  else
    items = {(fPaperRegion & 1) ? 27829 : 27832};
  for (int id : items)
    if (text.LoadString(id)) ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
  ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
  ::ShowWindow(combo, group == 10 ? SW_SHOW : SW_HIDE);
}

void RThemeDlg::FillGrid() {
  // Groups count from 1 and sections from 0, so group 3 shows section 2.
  const int section = fGroup - 1;
  const int16_t first = GetThemeList().SectionSize(section) > 0
                            ? GetThemeList().entries[GetThemeList().SectionStart(section)].value
                            : picker::kAnyTheme;
  FillSection(section, first);
}

int RThemeDlg::GetPaperSize() const {
  // Without a window the index stays -1, the value CB_GETCURSEL also gives when nothing is
  // selected.
  int index = -1;
  if (m_hWnd) index = static_cast<int>(::SendMessageA(::GetDlgItem(m_hWnd, kPaperCombo), CB_GETCURSEL, 0, 0));
  return picker::ThemePaperSize(index, fPaperRegion);
}

std::vector<int> RThemeDlg::KeyboardRing() const {
  std::vector<int> ring = RThemePage::KeyboardRing();
  if (::IsWindowVisible(::GetDlgItem(m_hWnd, kPaperCombo))) ring.push_back(kPaperCombo);
  return ring;
}

void RThemeDlg::OnOK() { SendStep(picker::kStepCustomize, 0); }

void RThemeDlg::OnCancel() {
  // Group 11 goes back straight to the groups page; the others return to the construction page.
  if (fGroup == 11)
    SendStep(picker::kStepGroups, 0);
  else
    SendStep(picker::kStepConstruction, 1);
}
