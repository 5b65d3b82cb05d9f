/*
 * Edits character settings in a dialog and shows the changes in a live preview. LoadFromSettings
 * comes first, since OnInitDialog fills the controls from the members it sets; the handlers then
 * change those members and call UpdatePreview, which passes them through StoreToSettings to the
 * preview's view. Sizes are whole points in the dialog and twentieths of a point in the record.
 * The known flags record whether face, size and colour have a definite value.
 */
#include "RCharacterSettingsDlg.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "FrameworkUIHelpers.h"
#include "ParseAndPutInComboBox.h"
#include "RAddCharactersAction.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RFontSizeInfo.h"
#include "RTextDocument.h"
#include "RTextSettings.h"
#include "RTextView.h"
#include "RWinColorDlg.h"
#include "TextEncoding.h"
#include "mfc/DataExchange.h"

namespace {

constexpr UINT kBold = 1100, kItalic = 1101, kUnderline = 1102, kSize = 1103, kFace = 1105, kPreview = 1106,
               kColour = 1116;
constexpr UINT kLabelIds[] = {1109, 1115, 1110, 1111};
constexpr UINT kSizeDelayMs = 200;
constexpr int32_t kDefaultSizes[] = {10, 12, 14, 18, 36};

CString Decimal(int32_t value) { return CString(std::to_string(value).c_str()); }

// Empty text counts as digits only, so OnSizeEdited tests for it separately.
bool OnlyDigits(const CString& text) {
  for (const char* p = text; *p; ++p)
    if (*p < '0' || *p > '9') return false;
  return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(RCharacterSettingsDlg, RBitmapBackDlg)
  ON_CBN_SELCHANGE(kFace, &RCharacterSettingsDlg::OnFaceSelected)
  ON_CBN_EDITCHANGE(kFace, &RCharacterSettingsDlg::OnFaceEdited)
  ON_CBN_SELCHANGE(kSize, &RCharacterSettingsDlg::OnSizeSelected)
  ON_CBN_EDITCHANGE(kSize, &RCharacterSettingsDlg::OnSizeEdited)
  ON_WM_TIMER()
  ON_CONTROL_RANGE(BN_CLICKED, kBold, kUnderline, &RCharacterSettingsDlg::OnStyle)
  ON_BN_CLICKED(kColour, &RCharacterSettingsDlg::OnColour)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

RCharacterSettingsDlg::RCharacterSettingsDlg(CWnd* parent) : RBitmapBackDlg(kTemplateId, 10004, parent) {}

void RCharacterSettingsDlg::LoadFromSettings(const RCharacterSettings& settings, const RFontSizeInfo* sizes) {
  m_SampleText = settings.m_SampleText.GetBuffer();
  m_FaceName = settings.m_Name.GetBuffer();
  // Twips to points, rounding down: 240 gives 12, and 250 gives 12 as well.
  m_Size = settings.m_Size * 72 / 1440;
  m_Bold = settings.m_Bold;
  m_Italic = settings.m_Italic;
  m_Underline = settings.m_Underline;
  m_Colour = settings.m_Color;
  m_fFaceKnown = settings.m_NameState == 1;
  m_fSizeKnown = settings.m_SizeState == 1;
  m_fColourKnown = settings.m_ColorState == 1;
  m_pSizes = sizes;
  m_MinimumSize = sizes ? sizes->GetMinFontSize() : 6;
  m_MaximumSize = sizes ? sizes->GetMaxFontSize() : 72;
}

void RCharacterSettingsDlg::StoreToSettings(RCharacterSettings& settings) const {
  settings.m_SampleText = RMBCString(static_cast<const char*>(m_SampleText));
  settings.m_Name = RMBCString(static_cast<const char*>(m_FaceName));
  // Points back to twips: 12 gives 240. A fraction dropped on loading does not come back.
  settings.m_Size = static_cast<uint16_t>(m_Size * 1440 / 72);
  settings.m_Bold = m_Bold;
  settings.m_Italic = m_Italic;
  settings.m_Underline = m_Underline;
  settings.m_Color = m_Colour;
  settings.m_NameState = m_fFaceKnown ? 1 : 2;
  settings.m_SizeState = m_fSizeKnown ? 1 : 2;
  settings.m_ColorState = m_fColourKnown ? 1 : 2;
  settings.m_StyleState = 1;
}

BOOL RCharacterSettingsDlg::OnInitDialog() {
  RBitmapBackDlg::OnInitDialog();
  m_OK.SubclassDlgItem(IDOK, this);
  m_OK.LoadBitmaps(22197, 22195, 22196);
  m_Cancel.SubclassDlgItem(IDCANCEL, this);
  m_Cancel.LoadBitmaps(22209, 22207, 22208);
  m_ColourButton.SubclassDlgItem(kColour, this);
  m_ColourButton.LoadBitmaps(23118, 23116, 23117, 23119);
  m_BoldButton.SubclassDlgItem(kBold, this);
  m_BoldButton.LoadBitmaps(23043, 23041, 23043);
  m_ItalicButton.SubclassDlgItem(kItalic, this);
  m_ItalicButton.LoadBitmaps(23048, 23046, 23048);
  m_UnderlineButton.SubclassDlgItem(kUnderline, this);
  m_UnderlineButton.LoadBitmaps(23053, 23051, 23053);
  for (UINT id : {kBold, kItalic, kUnderline}) StyleButton(id).SetCheck(StyleValue(id) != 0);
  for (size_t i = 0; i < std::size(m_Labels); ++i) {
    if (!m_Labels[i].SubclassDlgItem(kLabelIds[i], this)) continue;
    CString text;
    m_Labels[i].GetWindowText(text);
    m_Labels[i].SetText(text);
  }

  m_FaceBox.SubclassDlgItem(kFace, this);
  if (RApplicationGlobals* globals = RApplication::GetApplicationGlobals())
    ParseAndPutInComboBox(m_FaceBox, globals->m_FontList);
  if (!m_fFaceKnown) m_FaceName = GetDefaultFont().GetBuffer();
  // A face missing from the list gives -1, which clears the selection while m_FaceName keeps the
  // name.
  m_FaceBox.SetCurSel(m_FaceBox.FindStringExact(-1, m_FaceName));

  m_SizeBox.SubclassDlgItem(kSize, this);
  m_SizeBox.LimitText(3);
  FillSizeList();
  if (m_fSizeKnown) {
    m_SizeBox.SetWindowText(Decimal(m_Size));
    m_SizeBox.SetLastValidText(Decimal(m_Size));
  } else {
    // With no known size the box stays blank, while m_Size takes the first list entry so the
    // preview and the range check have a number to use.
    CString first;
    if (m_SizeBox.GetCount() > 0) m_SizeBox.GetLBText(0, first);
    m_Size = std::atoi(first);
    m_SizeBox.SetWindowText("");
  }
  UpdateData(FALSE);

  if (m_Preview.Create(this, kPreview)) {
    RTextView* view = m_Preview.GetTextView();
    RTextDocument& document = *view->GetTextDocument();
    document.SelectAllText();
    // The sample replaces the preview's text without the clipboard or an undo step.
    std::vector<scKeyRecord> keys;
    for (const char* p = m_SampleText; *p; ++p) keys.push_back(MakeKeyRecord(EngineCharacterOf(RCharacter(*p))));
    RAddCharactersAction(&document, keys).Do();
    // The sample is selected again so that UpdatePreview's settings reach all of it.
    document.SelectAllText();
  }
  m_ColourButton.SetColor(RColor(m_Colour));
  UpdatePreview();
  return TRUE;
}

void RCharacterSettingsDlg::DoDataExchange(CDataExchange* dx) {
  RBitmapBackDlg::DoDataExchange(dx);
  if (dx->m_bSaveAndValidate) {
    // Names the size box as the control to blame if the range check fails. The check is on m_Size;
    // OnOK tests the text in the box.
    dx->PrepareCtrl(kSize);
    DDV_MinMaxInt(dx, m_Size, m_MinimumSize, m_MaximumSize);
  } else {
    SetDlgItemText(kPreview, FormatStringForEditCtrl(RMBCString(static_cast<const char*>(m_SampleText))).GetBuffer());
  }
}

void RCharacterSettingsDlg::FillSizeList() {
  std::vector<int32_t> sizes;
  if (m_pSizes) {
    const RArray<int32_t> list = m_pSizes->GetFontSizes();
    sizes.assign(list.Start(), list.End());
  } else {
    sizes.assign(std::begin(kDefaultSizes), std::end(kDefaultSizes));
  }
  // Makes the list begin with the minimum and end with the maximum. Without a size record the
  // limits are 6 and 72, so the defaults become 6, 10, 12, 14, 18, 36, 72.
  if (sizes.empty() || sizes.front() != m_MinimumSize) sizes.insert(sizes.begin(), m_MinimumSize);
  if (sizes.back() != m_MaximumSize) sizes.push_back(m_MaximumSize);
  m_SizeBox.ResetContent();
  for (int32_t size : sizes) m_SizeBox.AddString(Decimal(size));
}

void RCharacterSettingsDlg::UpdatePreview() {
  RTextView* view = m_Preview.GetTextView();
  if (!view) return;
  RCharacterSettings settings;
  StoreToSettings(settings);
  // Half size: 24 points are 480 twips, shown as 240.
  settings.m_Size = static_cast<uint16_t>(settings.m_Size * 0.5);
  view->ApplyCharacterSettings(settings);
}

RBitmapToggleButton& RCharacterSettingsDlg::StyleButton(UINT id) {
  return id == kBold ? m_BoldButton : id == kItalic ? m_ItalicButton : m_UnderlineButton;
}

int32_t& RCharacterSettingsDlg::StyleValue(UINT id) {
  return id == kBold ? m_Bold : id == kItalic ? m_Italic : m_Underline;
}

void RCharacterSettingsDlg::OnFaceSelected() {
  const int selected = m_FaceBox.GetCurSel();
  if (selected < 0) return;
  m_FaceBox.GetLBText(selected, m_FaceName);
  m_fFaceKnown = 1;
  UpdatePreview();
}

void RCharacterSettingsDlg::OnFaceEdited() {
  CString text;
  m_FaceBox.GetWindowText(text);
  // Text that matches no list entry, such as a half-typed name, leaves the last valid face in
  // place.
  if (m_FaceBox.FindStringExact(-1, text) < 0) return;
  m_FaceName = text;
  m_fFaceKnown = 1;
  UpdatePreview();
}

void RCharacterSettingsDlg::OnSizeSelected() {
  // Each new selection restarts the delay, so running quickly through the list redraws the preview
  // once, 200 ms after the last move.
  if (m_Timer) KillTimer(m_Timer);
  m_Timer = SetTimer(kSizeTimer, kSizeDelayMs, nullptr);
}

void RCharacterSettingsDlg::OnTimer(UINT_PTR id) {
  if (id != kSizeTimer) {
    RBitmapBackDlg::OnTimer(id);
    return;
  }
  KillTimer(m_Timer);
  m_Timer = 0;
  const int selected = m_SizeBox.GetCurSel();
  if (selected < 0) return;
  CString text;
  m_SizeBox.GetLBText(selected, text);
  m_Size = std::atoi(text);
  m_SizeBox.SetLastValidText(text);
  m_fSizeKnown = 1;
  UpdatePreview();
}

void RCharacterSettingsDlg::OnSizeEdited() {
  CString text;
  m_SizeBox.GetWindowText(text);
  // A non-digit puts the last accepted size back in the box.
  if (!OnlyDigits(text)) {
    m_SizeBox.SetWindowText(Decimal(m_Size));
    return;
  }
  if (text.IsEmpty()) return;
  m_Size = std::atoi(text);
  // The limits apply to m_Size, and the typed text is not rewritten here. With 6 as the minimum,
  // the 1 of 12 gives 6 for the moment and the 2 then gives 12.
  if (m_Size < m_MinimumSize) m_Size = m_MinimumSize;
  if (m_Size > m_MaximumSize) m_Size = m_MaximumSize;
  m_SizeBox.SetLastValidText(Decimal(m_Size));
  m_fSizeKnown = 1;
  UpdatePreview();
}

void RCharacterSettingsDlg::OnStyle(UINT id) {
  int32_t& value = StyleValue(id);
  // Any nonzero state turns to 0 on the first click, and 0 turns to 1.
  value = value == 0 ? 1 : 0;
  StyleButton(id).SetCheck(value != 0);
  UpdatePreview();
}

void RCharacterSettingsDlg::OnColour() {
  RWinColorDlg dialog(this, 0);
  dialog.SetColor(RColor(m_Colour));
  // Only a solid colour is taken over; a cancelled dialog or another kind keeps m_Colour.
  if (dialog.DoModal() == 1 && dialog.IsSelectedColorSolid()) {
    m_Colour = dialog.SelectedColor().GetSolidColor();
    m_ColourButton.SetColor(RColor(m_Colour));
  }
  UpdatePreview();
  m_fColourKnown = 1;
}

void RCharacterSettingsDlg::OnOK() {
  CString text;
  m_SizeBox.GetWindowText(text);
  const int size = std::atoi(text);
  // A blank box reads as 0. It passes while the size is unknown; once a size is known, 0 is below
  // the default minimum of 6 and the dialog stays open.
  if ((!text.IsEmpty() || m_fSizeKnown) && (size < m_MinimumSize || size > m_MaximumSize)) {
    GotoDlgCtrl(&m_OK);
    return;
  }
  RBitmapBackDlg::OnOK();
}

void RCharacterSettingsDlg::OnCancel() {
  // Cleared before the base class closes the dialog, so MayComplain is already false during the
  // close.
  m_fMayComplain = 0;
  RBitmapBackDlg::OnCancel();
}

void RCharacterSettingsDlg::OnDestroy() {
  // The timer and the preview go while the dialog's window still exists.
  if (m_Timer) KillTimer(m_Timer);
  m_Timer = 0;
  m_Preview.Destroy();
  CDialog::OnDestroy();
}
