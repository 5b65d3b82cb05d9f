/*
 * Shows the project groups as picture buttons and turns a press into the picker's next step.
 * Buttons, list positions and control ids run in parallel: position i is control 1010 + i, and
 * GetProjectGroup(i) tells which group it stands for. The current button sets fSelection, which
 * Enter and the return of the focus rely on. Opening a file and exiting close the picker and may
 * leave a command for the program to run afterwards.
 */
#include "RProjectDlg.h"

#include <vector>

#include "CommandIds.h"
#include "PageKeyboard.h"
#include "PickerRules.h"
#include "mfc/CWinApp.h"

namespace {
constexpr int kFirstButton = 1010;
constexpr int kDescription = 1027;
constexpr int kExitButton = 1026;
// Positions 0 to 14 have a description; a button at a later position leaves the previous picture
// standing.
constexpr int kLastDescribed = 14;
// What the group at each of the first list positions makes.
constexpr int kDescriptions[kLastDescribed + 1] = {27015, 27025, 27001, 27003, 27021, 27027, 27020, 27013,
                                                   27009, 27008, 27007, 27017, 27011, 27023, 27005};
// Control 1021 is left out of the keyboard's ring.
const std::vector<int> kRing = {1025, 1010, 1011, 1012, 1013, 1014, 1015, 1016,
                                1017, 1018, 1019, 1020, 1022, 1023, 1024, 1026};
}  // namespace

BEGIN_MESSAGE_MAP(RProjectDlg, RBitmapPPage)
  ON_CONTROL_RANGE(BN_CLICKED, 1010, 1026, &RProjectDlg::OnGroupButton)
  ON_MESSAGE(kBitmapButtonCurrent, &RProjectDlg::OnButtonCurrent)
  ON_WM_SHOWWINDOW()
  ON_WM_PAINT()
END_MESSAGE_MAP()

RProjectDlg::RProjectDlg() : RBitmapPPage(141) { LoadProjectGroupList(); }

BOOL RProjectDlg::OnInitDialog() {
  RBitmapPPage::OnInitDialog();
  const int count = GetProjectGroupCount();
  for (int i = 0; i < count; ++i) {
    const RProjectEntry& entry = GetProjectGroup(i);
    // Once startup is over this button only closes the picker, so it takes other pictures than the
    // table's.
    if (fStartupOver && entry.fId == kExitGroup)
      BindButton(fButtons[i], kFirstButton + i, 25088, 25086, 25087);
    else
      BindButton(fButtons[i], kFirstButton + i, entry.fUpBitmap, entry.fDownBitmap, entry.fFocusBitmap);
    if (fButtons[i].m_hWnd && !entry.fEnabled) fButtons[i].EnableWindow(FALSE);
  }
  // The template has a button for each table entry. With a list of 15, controls 1025 and 1026 are
  // hidden.
  for (int i = count; i < kProjectEntryCount; ++i) ::ShowWindow(::GetDlgItem(m_hWnd, kFirstButton + i), SW_HIDE);
  fSelection = -1;
  BindButton(fDescription, kDescription, 27015, 27015, 27015);
  if (fDescription.m_hWnd) fDescription.SetWindowPos(nullptr, 209, 370, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  return TRUE;
}

void RProjectDlg::OnGroupButton(UINT id) {
  // Control 1013 is position 3. Positions past a shortened list are ignored, since GetProjectGroup
  // does not check its range.
  const int position = static_cast<int>(id) - kFirstButton;
  if (position < 0 || position >= GetProjectGroupCount()) return;
  const int group = GetProjectGroup(position).fId;
  if (group == kOpenFileGroup) {
    if (fOpenChoiceHandler) fOpenChoiceHandler();
    SendStep(picker::kStepClose);
    // During startup the command waits in fPendingCommand until the picker has closed; later the
    // main window is there to take it directly.
    if (!fStartupOver)
      fPendingCommand = kCmdFileOpen;
    else if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd)
      main->PostMessage(WM_COMMAND, kCmdFileOpen, 0);
  } else if (group == kExitGroup) {
    if (!fStartupOver) fPendingCommand = kCmdFileExit;
    SendStep(picker::kStepClose);
  } else {
    GroupChosen(group);
  }
}

// The choice is stored before the step is sent, because the picker asks for the chosen group while
// it handles the step. An unknown id changes nothing.
void RProjectDlg::GroupChosen(int group) {
  const RProjectEntry* entry = FindProjectEntry(group);
  if (!entry) return;
  fChosenGroup = group;
  fSelection = group;
  fConstructionBitmap = entry->fConstructionBitmap;
  SendStep(picker::StepAfterGroup(group), 0);
}

void RProjectDlg::OnCancel() { SendStep(picker::kStepCancelOrBack); }

void RProjectDlg::OnOK() {
  const int focus = ::GetDlgCtrlID(::GetFocus());
  if (focus == 1025 || focus == 1026)
    OnGroupButton(static_cast<UINT>(focus));
  else if (fSelection >= 1 && fSelection <= 15)
    GroupChosen(fSelection);
}

LRESULT RProjectDlg::OnButtonCurrent(WPARAM button, LPARAM) {
  const int position = ::GetDlgCtrlID(reinterpret_cast<HWND>(button)) - kFirstButton;
  const int count = GetProjectGroupCount();
  if (position < 0 || position >= count) return 0;
  fSelection = GetProjectGroup(position).fId;
  if (position <= kLastDescribed && fDescription.m_hWnd) {
    const int picture = kDescriptions[position];
    fDescription.LoadBitmaps(picture, picture, picture);
    fDescription.Invalidate();
  }
  // Repaints the buttons at once instead of waiting for the queue to run empty.
  for (int i = 0; i < count; ++i)
    if (fButtons[i].m_hWnd) fButtons[i].UpdateWindow();
  return 0;
}

BOOL RProjectDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_F4) {
    // Alt+F4 always ends the program, even from a later picker.
    fStartupOver = false;
    PostMessage(WM_COMMAND, MAKEWPARAM(kExitButton, BN_CLICKED),
                reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, kExitButton)));
    return TRUE;
  }
  if (picker::MoveFocusInRing(*this, *msg, kRing, {})) return TRUE;
  return RBitmapPPage::PreTranslateMessage(msg);
}

void RProjectDlg::OnShowWindow(BOOL show, UINT status) {
  const int count = GetProjectGroupCount();
  if (show) {
    for (int i = 0; i < count; ++i)
      if (fButtons[i].m_hWnd) fButtons[i].ShowWindow(SW_HIDE);
    // Tells the next OnPaint to bring the buttons back.
    fButtonsShown = false;
  }
  RBitmapPPage::OnShowWindow(show, status);
  // Status 0 means a direct ShowWindow call; a show caused by the parent window leaves the focus
  // alone.
  if (!show || status != 0) return;
  for (int i = 0; i < count; ++i)
    if (GetProjectGroup(i).fId == fSelection && fButtons[i].m_hWnd) fButtons[i].SetFocus();
}

void RProjectDlg::OnPaint() {
  RBitmapPPage::OnPaint();
  // Later paints skip the loop, so the buttons are shown once for each time the page appears.
  if (fButtonsShown) return;
  for (int i = 0; i < GetProjectGroupCount(); ++i)
    if (fButtons[i].m_hWnd) fButtons[i].ShowWindow(SW_SHOW);
  fButtonsShown = true;
}
