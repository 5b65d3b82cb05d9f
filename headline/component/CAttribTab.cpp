/*
 * Edits the face part of a headline: SetFromData copies the block into members, OnInitDialog shows
 * them in the controls, and GetToData copies the members back. Edit fields and lists reach the
 * members through DoDataExchange, so that has to run in the saving direction before GetToData can
 * see what was typed. The style and justification values lie outside that exchange; their click
 * handlers change the members directly and mark the tab as modified.
 */
#include "CAttribTab.h"

#include <algorithm>

#include "CCompDegree.h"
#include "RFont.h"
#include "RWaitCursor.h"
#include "mfc/DataExchange.h"

namespace {

// Normal and selected bitmaps of the style and justification buttons.
constexpr UINT kBoldBitmaps[2] = {14005, 14004};
constexpr UINT kItalicBitmaps[2] = {14007, 14006};
constexpr UINT kUnderlineBitmaps[2] = {14009, 14008};
// Indexed by justification value. The ids do not rise with it: value 1 uses 14015 and 14014, value
// 2 uses 14013 and 14012.
constexpr UINT kJustifyBitmaps[4][2] = {{14011, 14010}, {14015, 14014}, {14013, 14012}, {14017, 14016}};
constexpr int kFontNameBytes = 32;

}  // namespace

BEGIN_MESSAGE_MAP(CAttribTab, CHeadlineTab)
  ON_BN_CLICKED(CAttribTab::kBold, &CAttribTab::OnBold)
  ON_BN_CLICKED(CAttribTab::kItalic, &CAttribTab::OnItalic)
  ON_BN_CLICKED(CAttribTab::kUnderline, &CAttribTab::OnUnderline)
  ON_CONTROL_RANGE(BN_CLICKED, CAttribTab::kJustifyLeft, CAttribTab::kJustifyFull, &CAttribTab::OnJustify)
  ON_CONTROL_RANGE(BN_CLICKED, CAttribTab::kCompressed, CAttribTab::kNormal, &CAttribTab::OnCompensation)
  ON_BN_CLICKED(CAttribTab::kEditDegree, &CAttribTab::OnEditDegree)
  ON_BN_CLICKED(CAttribTab::kKerning, &CAttribTab::OnKerning)
  ON_BN_CLICKED(CAttribTab::kLeading, &CAttribTab::OnLeading)
END_MESSAGE_MAP()

CAttribTab::CAttribTab() : CHeadlineTab(kTemplateId, kAttributesTab) {}

CAttribTab::CAttribTab(const YHeadlineFaceData& face) : CAttribTab() { SetFromData(face); }

void CAttribTab::SetFromData(const YHeadlineFaceData& face) {
  m_FontName = face.fontName.GetBuffer();
  m_StoredOrientation = face.orientation;
  m_OrientationIndex = face.orientation < 4 ? 0 : 1;
  m_Bold = face.bold;
  m_Italic = face.italic;
  m_Underline = face.underline;
  m_Justification = face.justification;
  m_Compensation = face.compensation;
  m_Kerning = face.kerning ? 1 : 0;
  m_Leading = face.leading ? 1 : 0;
  // Clamped before the cast, which would otherwise wrap: 300 becomes 255, not 44.
  for (int i = 0; i < 3; ++i) m_Scales[i] = static_cast<BYTE>(std::clamp<int>(face.lineScales[i], 0, 255));
}

void CAttribTab::GetToData(YHeadlineFaceData& face) const {
  face.fontName = static_cast<LPCSTR>(m_FontName);
  // An untouched list keeps the orientation it opened with (horizontal ones 1..3 too).
  const int opened = m_StoredOrientation < 4 ? 0 : 1;
  // Opened with 2 and left on row 0, this gives 2 again; moved to row 1 it gives 4. Opened with 5
  // and moved to row 0 it gives 0.
  face.orientation = m_OrientationIndex == opened ? m_StoredOrientation : (m_OrientationIndex == 0 ? 0 : 4);
  face.bold = m_Bold;
  face.italic = m_Italic;
  face.underline = m_Underline;
  face.justification = m_Justification;
  face.compensation = m_Compensation;
  face.compensationDegree = m_DegreePercent * 0.01f;
  face.kerning = m_Kerning != 0;
  face.leading = m_Leading != 0;
  for (int i = 0; i < 3; ++i) face.lineScales[i] = m_Scales[i];
}

void CAttribTab::DoDataExchange(CDataExchange* dx) {
  CHeadlineTab::DoDataExchange(dx);
  DDX_Control(dx, kFont, m_Fonts);
  DDX_Control(dx, kBold, m_BoldButton);
  DDX_Control(dx, kItalic, m_ItalicButton);
  DDX_Control(dx, kUnderline, m_UnderlineButton);
  for (int i = 0; i < 4; ++i) DDX_Control(dx, kJustifyLeft + i, m_JustifyButtons[i]);
  DDX_CBString(dx, kFont, m_FontName);
  DDX_CBIndex(dx, kOrientation, m_OrientationIndex);
  DDX_Radio(dx, kNormal, m_Compensation);
  DDX_Check(dx, kKerning, m_Kerning);
  DDX_Check(dx, kLeading, m_Leading);
  const int scaleIds[3] = {kScale1, kScale2, kScale3};
  for (int i = 0; i < 3; ++i) {
    DDX_Text(dx, scaleIds[i], m_Scales[i]);
    // A range check has to follow the exchange of its own field, because a failure puts the focus
    // on the field last exchanged.
    DDV_MinMaxByte(dx, m_Scales[i], 1, 255);
  }
}

BOOL CAttribTab::OnInitDialog() {
  // The base class goes first, since the lines below use m_Fonts and the buttons, which must be
  // attached to their controls by then.
  CHeadlineTab::OnInitDialog();
  {
    RWaitCursor wait;
    std::vector<std::string> names = GetFontNames();
    SortFontNames(names);
    CComboBox* fonts = &m_Fonts;
    // Only a hint that reserves memory up front, to spare the list repeated growth.
    fonts->SendMessage(CB_INITSTORAGE, names.size(), names.size() * kFontNameBytes);
    for (const std::string& name : names) fonts->AddString(name.c_str());
    // The search covers the whole list. A font that is not in it is replaced by the first one, or
    // by an empty name if the list has no fonts.
    const int found = fonts->FindStringExact(-1, m_FontName);
    if (found == CB_ERR) {
      CString first;
      if (fonts->GetCount() > 0) fonts->GetLBText(0, first);
      m_FontName = first;
    }
  }
  m_BoldButton.LoadBitmaps(kBoldBitmaps[0], kBoldBitmaps[1]);
  m_ItalicButton.LoadBitmaps(kItalicBitmaps[0], kItalicBitmaps[1]);
  m_UnderlineButton.LoadBitmaps(kUnderlineBitmaps[0], kUnderlineBitmaps[1]);
  for (int i = 0; i < 4; ++i) m_JustifyButtons[i].LoadBitmaps(kJustifyBitmaps[i][0], kJustifyBitmaps[i][1]);
  // The names are in the list only now, so an exchange is needed here to select the font.
  UpdateData(FALSE);
  ShowButtonStates();
  // The button is hidden, but m_Underline keeps the block's value and GetToData hands it back.
  m_UnderlineButton.ShowWindow(SW_HIDE);
  return TRUE;
}

void CAttribTab::ShowButtonStates() {
  // A stored value outside 0 to 3 leaves all four buttons unselected instead of indexing past the
  // array.
  if (m_Justification >= 0 && m_Justification <= 3) m_JustifyButtons[m_Justification].Select();
  // The buttons start unchecked: one toggle brings each set style in line.
  if (m_Bold) m_BoldButton.Toggle();
  if (m_Italic) m_ItalicButton.Toggle();
  if (m_Underline) m_UnderlineButton.Toggle();
}

void CAttribTab::OnBold() {
  m_Bold = !m_Bold;
  m_BoldButton.Toggle();
  SetModified(TRUE);
}

void CAttribTab::OnItalic() {
  m_Italic = !m_Italic;
  m_ItalicButton.Toggle();
  SetModified(TRUE);
}

void CAttribTab::OnUnderline() {
  m_Underline = !m_Underline;
  m_UnderlineButton.Toggle();
  SetModified(TRUE);
}

void CAttribTab::OnJustify(UINT id) {
  const int justification = static_cast<int>(id) - kJustifyLeft;
  m_JustifyButtons[justification].Select();
  if (justification == m_Justification) return;
  m_Justification = justification;
  SetModified(TRUE);
}

void CAttribTab::OnCompensation(UINT id) {
  // The ids are not in value order, so a subtraction would not do: 1005 is 0, 1003 is 1 and 1004
  // is 2.
  const int compensation = id == kNormal ? 0 : id == kCompressed ? 1 : 2;
  if (compensation == m_Compensation) return;
  m_Compensation = compensation;
  SetModified(TRUE);
}

void CAttribTab::OnEditDegree() {
  CCompDegree dialog(m_DegreePercent, this);
  dialog.DoModal();
  // Cancelling leaves the dialog's value as passed in, so comparing the values also covers that
  // case.
  if (dialog.GetPercent() == m_DegreePercent) return;
  m_DegreePercent = dialog.GetPercent();
  SetModified(TRUE);
}

void CAttribTab::OnKerning() {
  m_Kerning = m_Kerning != 0 ? 0 : 1;
  CheckDlgButton(kKerning, m_Kerning);
  SetModified(TRUE);
}

void CAttribTab::OnLeading() {
  m_Leading = m_Leading != 0 ? 0 : 1;
  CheckDlgButton(kLeading, m_Leading);
  SetModified(TRUE);
}
