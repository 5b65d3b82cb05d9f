#include "RProjectDlg.h"

#include "PickerRules.h"

namespace {
constexpr int kFirstButton = 1010;
constexpr int kDescription = 1027;
}  // namespace

BEGIN_MESSAGE_MAP(RProjectDlg, RBitmapPPage)
  ON_CONTROL_RANGE(BN_CLICKED, 1010, 1026, &RProjectDlg::OnGroupButton)
END_MESSAGE_MAP()

RProjectDlg::RProjectDlg() : RBitmapPPage(141) { LoadProjectGroupList(); }

BOOL RProjectDlg::OnInitDialog() {
  RBitmapPPage::OnInitDialog();
  const int count = GetProjectGroupCount();
  for (int i = 0; i < count; ++i) {
    const RProjectEntry& entry = GetProjectGroup(i);
    if (fStartupOver && entry.fId == kExitGroup)
      BindButton(fButtons[i], kFirstButton + i, 25088, 25086, 25087);
    else
      BindButton(fButtons[i], kFirstButton + i, entry.fUpBitmap, entry.fDownBitmap, entry.fFocusBitmap);
    if (fButtons[i].m_hWnd && !entry.fEnabled) fButtons[i].EnableWindow(FALSE);
  }
  for (int i = count; i < kProjectEntryCount; ++i) ::ShowWindow(::GetDlgItem(m_hWnd, kFirstButton + i), SW_HIDE);
  fSelection = -1;
  BindButton(fDescription, kDescription, 27015, 27015, 27015);
  if (fDescription.m_hWnd) fDescription.SetWindowPos(nullptr, 209, 370, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  return TRUE;
}

void RProjectDlg::OnGroupButton(UINT id) {
  const int position = static_cast<int>(id) - kFirstButton;
  if (position < 0 || position >= GetProjectGroupCount()) return;
  const int group = GetProjectGroup(position).fId;
  if (group == kOpenFileGroup || group == kExitGroup)
    SendStep(picker::kStepClose);
  else
    GroupChosen(group);
}

void RProjectDlg::GroupChosen(int group) {
  const RProjectEntry* entry = FindProjectEntry(group);
  if (!entry) return;
  fChosenGroup = group;
  fSelection = group;
  fConstructionBitmap = entry->fConstructionBitmap;
  SendStep(picker::StepAfterGroup(group), 0);
}

void RProjectDlg::OnOK() {
  const int focus = ::GetDlgCtrlID(::GetFocus());
  if (focus == 1025 || focus == 1026)
    OnGroupButton(static_cast<UINT>(focus));
  else if (fSelection >= 1 && fSelection <= 15)
    GroupChosen(fSelection);
}
