/*
 * Holds an outline record in member variables while its dialog page is open and shows, of four
 * colour lists, just those that the current style uses. SetFromData fills the members, the click
 * and selection handlers change them and mark the page modified, and GetToData writes them back.
 * The colours, the list controls and the columns of the visibility table share one index order.
 */
#include "COutlineTab.h"

#include "HeadlineColors.h"
#include "mfc/DataExchange.h"

namespace {

enum { kStroke = 0, kFill = 1, kShadow = 2, kHighlight = 3 };

// The lists each style shows: stroke, fill, shadow, highlight.
bool ShowsList(int style, int list) {
  // One row for each style: style 3 shows fill and shadow. A style outside 0 to 8 shows no list,
  // and the range test comes first so that such a style never indexes the table.
  static constexpr bool kShown[9][4] = {{true, false, false, false}, {false, true, false, false},
                                        {true, true, false, false},  {false, true, true, false},
                                        {true, true, true, false},   {false, true, false, false},
                                        {true, true, true, true},    {true, true, true, false},
                                        {true, true, true, false}};
  return style >= 0 && style <= 8 && kShown[style][list];
}

}  // namespace

BEGIN_MESSAGE_MAP(COutlineTab, CHeadlineTab)
  ON_CONTROL_RANGE(BN_CLICKED, COutlineTab::kFirstStyle, COutlineTab::kLastChosenStyle, &COutlineTab::OnStyle)
  ON_CONTROL_RANGE(CBN_SELCHANGE, COutlineTab::kStrokeList, COutlineTab::kHighlightList, &COutlineTab::OnColor)
END_MESSAGE_MAP()

COutlineTab::COutlineTab() : CHeadlineTab(kTemplateId, kOutlineTab) {}

COutlineTab::COutlineTab(const YHeadlineOutlineData& outline) : COutlineTab() { SetFromData(outline); }

void COutlineTab::SetFromData(const YHeadlineOutlineData& outline) {
  m_Style = outline.outlineStyle;
  m_Weight = outline.lineWeight;
  m_Colors[kStroke] = outline.strokeColor;
  // The list holds plain colours, so a gradient fill is taken at its start; GetToData then writes
  // that single colour back.
  m_Colors[kFill] = SolidColorAt(outline.fillColor, 0.0f);
  m_Colors[kShadow] = outline.shadowColor;
  m_Colors[kHighlight] = outline.highlightColor;
}

void COutlineTab::GetToData(YHeadlineOutlineData& outline) const {
  outline.outlineStyle = m_Style;
  outline.lineWeight = m_Weight;
  outline.fillColor = RColor(m_Colors[kFill]);
  outline.strokeColor = m_Colors[kStroke];
  outline.shadowColor = m_Colors[kShadow];
  outline.highlightColor = m_Colors[kHighlight];
}

void COutlineTab::DoDataExchange(CDataExchange* dx) {
  CHeadlineTab::DoDataExchange(dx);
  for (int i = 0; i < 4; ++i) DDX_Control(dx, kStrokeList + i, m_Lists[i]);
  DDX_Radio(dx, kFirstStyle, m_Style);
  DDX_Radio(dx, kHairline, m_Weight);
}

BOOL COutlineTab::OnInitDialog() {
  CHeadlineTab::OnInitDialog();
  // After the base call, because the lists are attached to their controls in the data exchange it
  // runs.
  for (int i = 0; i < 4; ++i) m_Lists[i].SetCurSel(ColorListIndex(m_Colors[i]));
  ShowColorLists();
  return TRUE;
}

void COutlineTab::ShowColorLists() {
  for (int i = 0; i < 4; ++i) m_Lists[i].ShowWindow(ShowsList(m_Style, i) ? SW_SHOW : SW_HIDE);
}

void COutlineTab::ResetEffectButtons() {
  for (int id = kFirstEffectStyle; id <= kLastEffectStyle; ++id) CheckDlgButton(id, BST_UNCHECKED);
}

void COutlineTab::OnStyle(UINT id) {
  m_Style = static_cast<int>(id) - kFirstStyle;
  ShowColorLists();
  ResetEffectButtons();
  SetModified(TRUE);
}

void COutlineTab::OnColor(UINT id) {
  // List ids run without a gap from 1021, so id 1023 gives index 2, the shadow colour.
  const int list = static_cast<int>(id) - kStrokeList;
  m_Colors[list] = ColorOfListSelection(m_Lists[list]);
  SetModified(TRUE);
}
