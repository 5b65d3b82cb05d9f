/*
 * Runs two dialogs in a row: a list of project types and label files, then the orientation and
 * paper size. OK on the list copies the chosen entry, closes the list and opens the second dialog
 * from inside the handler. HasProject becomes 1 only when that second dialog is confirmed as well,
 * so a caller checks it, not just the result of DoModal, before using GetProjectParams.
 */
#include "CSelectProjectDialog.h"

#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "mfc/DataExchange.h"
#include "win/controls.h"

namespace {
constexpr int kList = 1012, kVertical = 1013, kPaperCombo = 1015;
constexpr int kPaperSizeCount = 7;
}  // namespace

// The type list is held by reference and read in OnInitDialog, so it must outlive the dialog. The
// folders are the dialog's own.
CSelectProjectDialog::CSelectProjectDialog(const RProjectTypeList& types, std::vector<std::string> labelFolders)
    : CDialog(1700), fTypes(types), fLabelFolders(std::move(labelFolders)), fChosen(GetProjectTypeList().FindByType(0)) {}

CSelectProjectDialog::CSelectProjectDialog() : CSelectProjectDialog(GetProjectTypeList(), LabelFolders()) {}

BOOL CSelectProjectDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  fList.Empty();
  fList.AddBuiltIns(fTypes);
  for (const std::string& folder : fLabelFolders) fList.AddLabelFiles(folder);
  HWND list = ::GetDlgItem(m_hWnd, kList);
  // Row i of the list box stands for entry i of fList, and OnOK relies on this; a list box that
  // sorted its rows would pick the wrong entry.
  for (int i = 0; i < fList.Count(); ++i)
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fList.GetAt(i).fDisplayName.GetBuffer()));
  ::SendMessageA(list, LB_SETCURSEL, 0, 0);
  return TRUE;
}

void CSelectProjectDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_LBIndex(dx, kList, fListIndex);
}

void CSelectProjectDialog::OnOK() {
  // Nothing to choose from: the dialog stays for Cancel.
  if (fList.Count() == 0) return;
  // With no row selected the index arrives as -1, which the range test turns away.
  if (!UpdateData(TRUE) || fListIndex < 0 || fListIndex >= fList.Count()) return;
  // Copied before the list is emptied, since the entry goes with it.
  fChosen = fList.GetAt(fListIndex);
  fList.Empty();
  // The modal loop ends only when this handler returns, so DoModal gives IDOK even if the
  // orientation dialog is then cancelled.
  EndDialog(IDOK);
  CSelectProjectOrientationDialog orientation;
  orientation.fPaperSize = fChosen.fPairedValue;
  if (orientation.DoModal() == IDOK) {
    fHasProject = 1;
    fOrientation = orientation.fOrientation;
    fPaperSize = orientation.fPaperSize;
  }
}

void CSelectProjectDialog::OnCancel() {
  fList.Empty();
  CDialog::OnCancel();
}

void CSelectProjectDialog::GetProjectParams(RProjectParams& params) const {
  params.fProjectType = fChosen.fProjectType;
  params.fProjInfo = fChosen;
  params.fOrientation = fOrientation;
  params.fPaperSize = fPaperSize;
}

BOOL CSelectProjectOrientationDialog::OnInitDialog() {
  const int32_t preset = fPaperSize;
  CDialog::OnInitDialog();
  ::SendMessageA(::GetDlgItem(m_hWnd, kVertical), BM_SETCHECK, BST_CHECKED, 0);
  ::SendMessageA(::GetDlgItem(m_hWnd, kPaperCombo), CB_SETCURSEL, preset, 0);
  return TRUE;
}

void CSelectProjectOrientationDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // Only reading back happens here; OnInitDialog fills the controls itself.
  if (!dx->m_bSaveAndValidate) return;
  fOrientation = ::SendMessageA(::GetDlgItem(m_hWnd, kVertical), BM_GETCHECK, 0, 0) == BST_CHECKED ? 0 : 1;
  // The entry at index c has code c.
  const int index = static_cast<int>(::SendMessageA(::GetDlgItem(m_hWnd, kPaperCombo), CB_GETCURSEL, 0, 0));
  // No selection gives -1, which becomes size 0.
  fPaperSize = index >= 0 && index < kPaperSizeCount ? index : 0;
}
