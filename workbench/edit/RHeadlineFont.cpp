/*
 * Keeps the panel's font values in members that stand between the headline interface and the
 * controls. ShowHeadlineFont copies the headline's values into the members and then into the
 * controls; a user's change goes the other way, into the members, and is announced to the parent.
 * The headline itself changes only in ApplyHeadlineFont. While the panel's window exists, its
 * combo is also registered as the second font combo, and that registration must end before the
 * combo does.
 */
#include "RHeadlineFont.h"

#include "ParseAndPutInComboBox.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RHeadlineInterface.h"
#include "RLabelFont.h"
#include "mfc/DataExchange.h"
#include "mfc/Exceptions.h"

namespace {

constexpr int32_t kBoldBit = 1, kItalicBit = 2;
// Orientations below 4 count as horizontal. With orientation 3 and shape type 1 only centre is
// enabled; with orientation 4 none of the four justification buttons is.
constexpr int32_t kFirstVerticalOrientation = 4;
constexpr int32_t kFollowPathShape = 1;
// The picture cells of bold, italic and the four justifications, in button id order.
constexpr int kButtonCells[6] = {2, 3, 5, 6, 7, 8};

}  // namespace

BEGIN_MESSAGE_MAP(RHeadlineFont, RBitmapBackDlg)
  ON_CBN_SELCHANGE(RHeadlineFont::kFontCombo, &RHeadlineFont::OnFontSelected)
  ON_BN_CLICKED(RHeadlineFont::kBold, &RHeadlineFont::OnStyleClicked)
  ON_BN_CLICKED(RHeadlineFont::kItalic, &RHeadlineFont::OnStyleClicked)
  ON_CONTROL_RANGE(BN_CLICKED, RHeadlineFont::kLeft, RHeadlineFont::kJustified, &RHeadlineFont::OnJustificationClicked)
  ON_WM_FONTCHANGE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

RHeadlineFont::RHeadlineFont(CWnd* parent) : RBitmapBackDlg(kTemplateId, 10004, parent) {}

RHeadlineFont::~RHeadlineFont() {
  // The comparison leaves another panel's registered combo alone. OnDestroy makes the same test,
  // so whichever runs first clears the pointer.
  if (RFontComboBox::GetSecondFontCombo() == &m_FontCombo) RFontComboBox::SetSecondFontCombo(nullptr);
}

bool RHeadlineFont::IsCentreEnabled(int32_t orientation) { return orientation < kFirstVerticalOrientation; }

bool RHeadlineFont::IsSideEnabled(int32_t orientation, int32_t shapeType) {
  return IsCentreEnabled(orientation) && shapeType != kFollowPathShape;
}

BOOL RHeadlineFont::CreateChild(CWnd* parent) {
  m_fInitFailed = false;
  if (!Create(kTemplateId, parent)) return FALSE;
  // OnInitDialog cannot make Create fail by its return value, so it reports trouble through this
  // flag and the half-built window is destroyed here.
  if (!m_fInitFailed) return TRUE;
  DestroyWindow();
  return FALSE;
}

BOOL RHeadlineFont::OnInitDialog() {
  RBitmapBackDlg::OnInitDialog();
  m_Label.SubclassDlgItem(kLabel, this);
  if (framework::CreateLabelFont(m_LabelFont)) m_Label.SetFont(&m_LabelFont);
  CString labelText;
  m_Label.GetWindowText(labelText);
  m_Label.SetText(labelText);
  m_FontCombo.SubclassDlgItem(kFontCombo, this);
  m_FontCombo.Initialize();
  // This comes before the pictures are loaded; if loading fails, DestroyWindow in CreateChild
  // leads to OnDestroy, which takes the registration off again.
  RFontComboBox::SetSecondFontCombo(&m_FontCombo);
  try {
    // Loading can fail by returning false or by throwing; both end in the same flag.
    if (!m_Images.Create(kButtonImages, kButtonImageWidth, kButtonImageKey)) m_fInitFailed = true;
  } catch (CException* e) {
    e->Delete();
    m_fInitFailed = true;
  }
  if (m_fInitFailed) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  for (int i = 0; i < 6; ++i) {
    // The button ids must stay consecutive from kBold: i = 2 gives 1005, kLeft, with picture cell
    // 5.
    m_Buttons[i].SubclassDlgItem(kBold + i, this);
    m_Buttons[i].SetImage(&m_Images, kButtonCells[i]);
  }
  ApplyEnableRule();
  UpdateData(FALSE);
  return TRUE;
}

void RHeadlineFont::DoDataExchange(CDataExchange* dx) {
  RBitmapBackDlg::DoDataExchange(dx);
  DDX_CBStringExact(dx, kFontCombo, m_FontName);
  DDX_Check(dx, kBold, m_Bold);
  DDX_Check(dx, kItalic, m_Italic);
  // The value is the zero-based position in the radio group, with -1 for no button checked.
  DDX_Radio(dx, kLeft, m_Justification);
}

void RHeadlineFont::ApplyEnableRule() {
  if (GetSafeHwnd() == nullptr) return;
  const BOOL sides = IsSideEnabled(m_Orientation, m_ShapeType) ? TRUE : FALSE;
  for (UINT id : {kLeft, kRight, kJustified})
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(sides);
  if (CWnd* centre = GetDlgItem(kCentre)) centre->EnableWindow(IsCentreEnabled(m_Orientation) ? TRUE : FALSE);
}

void RHeadlineFont::ShowHeadlineFont(RHeadlineInterface& headline) {
  m_FontName = static_cast<const char*>(headline.GetFontName());
  m_Style = headline.GetFontStyle();
  m_Justification = headline.GetJustification();
  m_ShapeType = headline.GetShapeType();
  m_Orientation = headline.GetOrientation();
  m_Bold = (m_Style & kBoldBit) != 0 ? 1 : 0;
  m_Italic = (m_Style & kItalicBit) != 0 ? 1 : 0;
  // The members are already set by now, so a call before the window exists is not lost:
  // OnInitDialog shows them.
  if (GetSafeHwnd() == nullptr) return;
  ApplyEnableRule();
  UpdateData(FALSE);
}

void RHeadlineFont::ApplyHeadlineFont(RHeadlineInterface& headline) {
  // Without a window, the values from the last ShowHeadlineFont are written. As an example of the
  // style sum, 6 with bold now checked and italic cleared gives 4 | 1 = 5.
  if (GetSafeHwnd() != nullptr) UpdateData(TRUE);
  // Underline and any other bit stay as the headline had them.
  const int32_t style = (m_Style & ~(kBoldBit | kItalicBit)) | (m_Bold ? kBoldBit : 0) | (m_Italic ? kItalicBit : 0);
  m_Style = style;
  headline.SetFontName(RMBCString(static_cast<const char*>(m_FontName)));
  headline.SetFontStyle(style);
  if (m_Justification >= 0) headline.SetJustification(m_Justification);
}

void RHeadlineFont::NotifyParent() {
  // SendMessage returns only after the parent has handled the change, so the members must be up to
  // date before this call.
  if (CWnd* parent = GetParent()) parent->SendMessage(kFontChangedMessage, kTemplateId, 0);
}

void RHeadlineFont::OnFontSelected() {
  const int selected = m_FontCombo.GetCurSel();
  if (selected == CB_ERR) return;
  CString name;
  m_FontCombo.GetLBText(selected, name);
  // Picking the same face again sends no message.
  if (name == m_FontName) return;
  m_FontName = name;
  NotifyParent();
}

void RHeadlineFont::OnStyleClicked() {
  m_Bold = IsDlgButtonChecked(kBold) ? 1 : 0;
  m_Italic = IsDlgButtonChecked(kItalic) ? 1 : 0;
  NotifyParent();
}

void RHeadlineFont::OnJustificationClicked(UINT) {
  const int before = m_Justification;
  UpdateData(TRUE);
  if (m_Justification != before) NotifyParent();
}

void RHeadlineFont::OnFontChange() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  ParseAndPutInComboBox(m_FontCombo, globals != nullptr ? globals->m_FontList : RMBCString());
  // Selects m_FontName again in the refilled list.
  UpdateData(FALSE);
}

void RHeadlineFont::OnDestroy() {
  if (RFontComboBox::GetSecondFontCombo() == &m_FontCombo) RFontComboBox::SetSecondFontCombo(nullptr);
  RBitmapBackDlg::OnDestroy();
}
