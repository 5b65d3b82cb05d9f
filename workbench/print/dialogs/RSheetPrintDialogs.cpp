/*
 * Connects the options of four kinds of print dialog with the print preferences and the preview.
 * The choices live in int members that DoDataExchange moves to and from the controls, and
 * StorePrintPrefs copies them into the preferences; the postcard dialog makes that copy within
 * every exchange. The click handlers end in UpdatePreview, and those for labels first set the
 * button the label stands for. The order inside each OnInitDialog matters, because a member has to
 * hold its value before the exchange that shows it.
 */
#include "RSheetPrintDialogs.h"

#include "RPagePrintDialogs.h"
#include "RPostCardProject.h"
#include "RPrintPrefs.h"
#include "RProject.h"
#include "RProjectDocument.h"
#include "mfc/DataExchange.h"
#include "win/commctrl.h"

namespace {

constexpr int kPrinterAdaptation = 0x28;
constexpr int kFrontLabelId = 1234;
constexpr int kBackLabelId = 1235;
constexpr int kPostCardCropLabelId = 1233;
constexpr int kStickyNoteType = 30;

// Hiding alone would leave a control's keyboard mnemonic working, so it is disabled as well. An id
// the template lacks is ignored.
void HideAndDisable(CWnd& dialog, int id) {
  if (CWnd* control = dialog.GetDlgItem(id)) {
    control->ShowWindow(SW_HIDE);
    control->EnableWindow(FALSE);
  }
}

}  // namespace

BOOL RLabelPrintDialog::OnInitDialog() {
  // The document is adapted to its printer before the preview is set up, so the preview starts
  // from the adapted layout.
  if (RProjectDocument* document = GetProject().GetDocument()) {
    document->UpdateForPrinter(document->GetPrinter(), kPrinterAdaptation);
  }
  SetUpPreviewCtrl();
  // Calls RGenericPrintDialog directly and so passes over the selectable dialog's own
  // OnInitDialog; the steps around this call are made here instead.
  RGenericPrintDialog::OnInitDialog();
  LoadSelectAllBitmaps();
  // Needs the preview control to exist, hence its place after SetUpPreviewCtrl.
  GetSelectablePreviewCtrl()->SelectAll();
  ShowSelectAll(false);
  return TRUE;
}

// The label is mapped for NM_DBLCLK too, because the second of two quick clicks arrives as a
// double click and would otherwise not toggle.
BEGIN_MESSAGE_MAP(RBusinessCardPrintDialog, RSelectablePreviewPrintDialog)
  ON_BN_CLICKED(RBusinessCardPrintDialog::kCropMarksCheckId, &RBusinessCardPrintDialog::OnCropMarksClicked)
  ON_NOTIFY(NM_CLICK, RBusinessCardPrintDialog::kCropMarksLabelId, &RBusinessCardPrintDialog::OnCropMarksLabel)
  ON_NOTIFY(NM_DBLCLK, RBusinessCardPrintDialog::kCropMarksLabelId, &RBusinessCardPrintDialog::OnCropMarksLabel)
END_MESSAGE_MAP()

void RBusinessCardPrintDialog::SetPrintPrefs(RPrintPrefs* prefs) {
  // Despite the name, values flow from the dialog into the given preferences; null is passed to
  // the base class and then ignored.
  RSelectablePreviewPrintDialog::SetPrintPrefs(prefs);
  if (prefs != nullptr) prefs->m_fCropMarks = m_CropMarks != 0;
}

void RBusinessCardPrintDialog::StorePrintPrefs(RPrintPrefs& prefs) {
  RSelectablePreviewPrintDialog::StorePrintPrefs(prefs);
  prefs.m_fCropMarks = m_CropMarks != 0;
}

void RBusinessCardPrintDialog::DoDataExchange(CDataExchange* dx) {
  RSelectablePreviewPrintDialog::DoDataExchange(dx);
  DDX_Check(dx, kCropMarksCheckId, m_CropMarks);
  DDX_Control(dx, kCropMarksLabelId, m_CropMarksLabel);
}

BOOL RBusinessCardPrintDialog::OnInitDialog() {
  RSelectablePreviewPrintDialog::OnInitDialog();
  LoadSelectAllBitmaps();
  UseTextFont(kCropMarksLabelId);
  // For this project type the crop marks controls are taken away, so m_CropMarks keeps its initial
  // 0 and the preferences receive false.
  if (GetProject().GetProjectType() == kStickyNoteType) {
    SetTitleFromString(*this, 27870);
    HideAndDisable(*this, kCropMarksCheckId);
    HideAndDisable(*this, kCropMarksLabelId);
  }
  return TRUE;
}

void RBusinessCardPrintDialog::OnCropMarksClicked() { UpdatePreview(); }

void RBusinessCardPrintDialog::OnCropMarksLabel(NMHDR*, LRESULT* result) {
  *result = 0;
  // Member and check box change together, so an exchange in either direction finds them equal.
  // CheckDlgButton sends no BN_CLICKED, which is why the preview is updated explicitly.
  m_CropMarks = m_CropMarks != 0 ? 0 : 1;
  CheckDlgButton(kCropMarksCheckId, m_CropMarks != 0 ? BST_CHECKED : BST_UNCHECKED);
  UpdatePreview();
}

BEGIN_MESSAGE_MAP(RPostCardPrintDialog, RSelectablePreviewPrintDialog)
  ON_BN_CLICKED(RPostCardPrintDialog::kFrontRadioId, &RPostCardPrintDialog::OnPreviewOption)
  ON_BN_CLICKED(RPostCardPrintDialog::kBackRadioId, &RPostCardPrintDialog::OnPreviewOption)
  ON_BN_CLICKED(RPostCardPrintDialog::kCropMarksCheckId, &RPostCardPrintDialog::OnPreviewOption)
  ON_BN_CLICKED(RPostCardPrintDialog::kFirstLayoutId, &RPostCardPrintDialog::OnSingleLayout)
  ON_BN_CLICKED(RPostCardPrintDialog::kFirstLayoutId + 1, &RPostCardPrintDialog::OnOtherLayout)
  ON_BN_CLICKED(RPostCardPrintDialog::kFirstLayoutId + 2, &RPostCardPrintDialog::OnOtherLayout)
  ON_NOTIFY(NM_CLICK, kPostCardCropLabelId, &RPostCardPrintDialog::OnCropMarksLabel)
  ON_NOTIFY(NM_DBLCLK, kPostCardCropLabelId, &RPostCardPrintDialog::OnCropMarksLabel)
  ON_NOTIFY(NM_CLICK, kFrontLabelId, &RPostCardPrintDialog::OnFrontLabel)
  ON_NOTIFY(NM_DBLCLK, kFrontLabelId, &RPostCardPrintDialog::OnFrontLabel)
  ON_NOTIFY(NM_CLICK, kBackLabelId, &RPostCardPrintDialog::OnBackLabel)
  ON_NOTIFY(NM_DBLCLK, kBackLabelId, &RPostCardPrintDialog::OnBackLabel)
END_MESSAGE_MAP()

void RPostCardPrintDialog::SetPrintPrefs(RPrintPrefs* prefs) {
  RSelectablePreviewPrintDialog::SetPrintPrefs(prefs);
  if (prefs == nullptr) return;
  prefs->m_Side = m_Side;
  prefs->m_PostcardLayout = m_Layout;
  prefs->m_fCropMarks = m_CropMarks != 0;
}

void RPostCardPrintDialog::StorePrintPrefs(RPrintPrefs& prefs) {
  RSelectablePreviewPrintDialog::StorePrintPrefs(prefs);
  prefs.m_Side = m_Side;
  prefs.m_PostcardLayout = m_Layout;
  prefs.m_fCropMarks = m_CropMarks != 0;
}

void RPostCardPrintDialog::DoDataExchange(CDataExchange* dx) {
  RSelectablePreviewPrintDialog::DoDataExchange(dx);
  DDX_Radio(dx, kFrontRadioId, m_Side);
  DDX_Radio(dx, kFirstLayoutId, m_Layout);
  DDX_Check(dx, kCropMarksCheckId, m_CropMarks);
  // DDX_Radio yields -1 when no button of the group is checked; the first choice then stands in,
  // so that no negative index reaches the preferences.
  if (m_Side < 0) m_Side = 0;
  if (m_Layout < 0) m_Layout = 0;
  DDX_Control(dx, kPostCardCropLabelId, m_CropMarksLabel);
  DDX_Control(dx, kFrontLabelId, m_FrontLabel);
  DDX_Control(dx, kBackLabelId, m_BackLabel);
  // Runs when loading the controls as well as when reading them, so the preferences follow the
  // members after every exchange.
  if (GetPrintPrefs() != nullptr) StorePrintPrefs(*GetPrintPrefs());
}

BOOL RPostCardPrintDialog::OnInitDialog() {
  // Must precede the base call: the first exchange writes the members back into the preferences
  // and would replace the stored side and layout with 0. Values out of range fall back to 0, so a
  // layout of 3 or -1 becomes 0.
  if (RPrintPrefs* prefs = GetPrintPrefs()) {
    m_Side = prefs->m_Side == 1 ? 1 : 0;
    m_Layout = prefs->m_PostcardLayout >= 0 && prefs->m_PostcardLayout <= 2 ? prefs->m_PostcardLayout : 0;
  }
  RSelectablePreviewPrintDialog::OnInitDialog();
  for (int id : {kPostCardCropLabelId, kFrontLabelId, kBackLabelId}) UseTextFont(id);
  LoadSelectAllBitmaps();
  for (int i = 0; i < 3; ++i) {
    CWnd* radio = GetDlgItem(kFirstLayoutId + i);
    if (radio == nullptr || !m_LayoutPictures[i].LoadBitmap(22004 + i)) continue;
    // Button 1000 + i gets bitmap 22004 + i, so 1001 shows 22005. BM_SETIMAGE does not hand over
    // ownership: the bitmap has to outlive the button, which is why it sits in a member.
    radio->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_LayoutPictures[i].GetSafeHandle()));
  }
  return TRUE;
}

void RPostCardPrintDialog::OnPreviewOption() { UpdatePreview(); }

// Makes crop marks available again but leaves the box unchecked if another layout had cleared it.
// The preview is updated once more after the project has changed its panels.
void RPostCardPrintDialog::OnSingleLayout() {
  UpdatePreview();
  if (CWnd* check = GetDlgItem(kCropMarksCheckId)) check->EnableWindow(TRUE);
  if (auto* postcard = dynamic_cast<RPostCardProject*>(&GetProject())) postcard->SelectSinglePanelLayout();
  UpdatePreview();
}

void RPostCardPrintDialog::OnOtherLayout() {
  // Cleared before UpdatePreview, so the preview does not keep crop marks that the other two
  // layouts do not offer.
  CheckDlgButton(kCropMarksCheckId, BST_UNCHECKED);
  if (CWnd* check = GetDlgItem(kCropMarksCheckId)) check->EnableWindow(FALSE);
  UpdatePreview();
  if (auto* postcard = dynamic_cast<RPostCardProject*>(&GetProject())) {
    // m_Layout is not set in this handler; it relies on the UpdatePreview above having brought it
    // up to date. Layout 1 keeps a single panel and differs from layout 0 in its crop marks box.
    if (m_Layout == 2) {
      postcard->SelectTwoPanelLayout();
    } else {
      postcard->SelectSinglePanelLayout();
    }
  }
  UpdatePreview();
}

void RPostCardPrintDialog::OnCropMarksLabel(NMHDR*, LRESULT* result) {
  *result = 0;
  m_CropMarks = m_CropMarks != 0 ? 0 : 1;
  CheckDlgButton(kCropMarksCheckId, m_CropMarks != 0 ? BST_CHECKED : BST_UNCHECKED);
  UpdatePreview();
}

// CheckDlgButton leaves the rest of a radio group alone, so the other button is cleared by hand;
// two checked buttons would make the exchange ambiguous.
void RPostCardPrintDialog::ChooseSide(int radioId, int otherId) {
  if (IsDlgButtonChecked(radioId) != BST_CHECKED) {
    CheckDlgButton(radioId, BST_CHECKED);
    CheckDlgButton(otherId, BST_UNCHECKED);
  }
  UpdatePreview();
}

void RPostCardPrintDialog::OnFrontLabel(NMHDR*, LRESULT* result) {
  *result = 0;
  ChooseSide(kFrontRadioId, kBackRadioId);
}

void RPostCardPrintDialog::OnBackLabel(NMHDR*, LRESULT* result) {
  *result = 0;
  ChooseSide(kBackRadioId, kFrontRadioId);
}

void RBannerPrintDialog::StorePrintPrefs(RPrintPrefs& prefs) {
  RSelectablePreviewPrintDialog::StorePrintPrefs(prefs);
  prefs.m_BannerSize = m_BannerSize;
  prefs.m_fVerticalBanner = m_Vertical != 0;
}

void RBannerPrintDialog::DoDataExchange(CDataExchange* dx) {
  RSelectablePreviewPrintDialog::DoDataExchange(dx);
  // One size index serves two radio groups, and m_Vertical decides which group is read or filled.
  DDX_Radio(dx, m_Vertical != 0 ? kFirstWidthId : kFirstHeightId, m_BannerSize);
  if (m_BannerSize < 0) m_BannerSize = 0;
}

BOOL RBannerPrintDialog::OnInitDialog() {
  RSelectablePreviewPrintDialog::OnInitDialog();
  LoadSelectAllBitmaps();
  // Set only after the base class has run, so any exchange made there used the height group. The
  // UpdateData(FALSE) below repeats it with the final group; without it a vertical banner's width
  // buttons could show no choice.
  if (GetProject().GetOrientation() == 0) m_Vertical = 1;
  // Hides the pair that does not apply: 1000 and 1001 for a vertical banner, 1002 and 1003
  // otherwise.
  const int hidden = m_Vertical != 0 ? kFirstHeightId : kFirstWidthId;
  for (int id : {hidden, hidden + 1}) {
    if (CWnd* radio = GetDlgItem(id)) radio->ShowWindow(SW_HIDE);
  }
  UpdateData(FALSE);
  return TRUE;
}
