/*
 * Draws the project's preview with a frame around one label and turns a press on the sheet into a
 * label number. Painting and hit testing both go through GetLabelRect, which maps a label's paper
 * rectangle into the drawn picture, so the frame and the clickable area coincide. A press just
 * reports to the bar; the frame moves when kShowLabelMessage arrives.
 */
#include "RLabelPanelPreviewCtrl.h"

#include "PreviewSheetGeometry.h"
#include "RIInfo.h"
#include "RLabelProject.h"
#include "RLabelNavigatorDialogBar.h"
#include "RPanel.h"
#include "RProject.h"
#include "mfc/CDC.h"

namespace {

constexpr int kFrameWidth = 2;

}  // namespace

BEGIN_MESSAGE_MAP(RLabelPanelPreviewCtrl, RPreviewCtrl)
  ON_MESSAGE(kShowLabelMessage, &RLabelPanelPreviewCtrl::OnShowLabel)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

int32_t RLabelPanelPreviewCtrl::GetPanelCount() const { return m_pProject ? m_pProject->GetPanelCount() : 0; }

int32_t RLabelPanelPreviewCtrl::GetShownLabel() const {
  // SetProject resets this to -1, so until a label is shown the frame follows the bar's index.
  if (m_ShownLabel >= 0) return m_ShownLabel;
  return m_pBar ? m_pBar->GetCurrentPanelIndex() : 0;
}

// Label i's place: the sheet's i-th item rectangle, in paper coordinates.
RIntRect RLabelPanelPreviewCtrl::GetSheetPlace(int32_t index) const {
  if (auto* labels = dynamic_cast<RLabelProject*>(m_pProject)) return labels->GetLabelRect(index);
  RPanel* panel = m_pProject->GetPanel(index);
  if (panel == nullptr || panel->GetItemInfoArray().Count() == 0) return RIntRect();
  return panel->GetItemInfoArray().GetAt(0)->fRect;
}

RIntRect RLabelPanelPreviewCtrl::GetLabelRect(int32_t index) const {
  // GetSheetPlace uses m_pProject unchecked, so the null test has to come first.
  if (m_pProject == nullptr || index < 0 || index >= GetPanelCount()) return RIntRect();
  const RIntRect place = GetSheetPlace(index);
  if (place.Width() <= 0 || place.Height() <= 0) return RIntRect();
  return PaperToPreview(place, m_pProject->GetPaperRect(), GetPreviewImageRect());
}

int32_t RLabelPanelPreviewCtrl::LabelAt(CPoint point) const {
  for (int32_t index = 0; index < GetPanelCount(); ++index) {
    const RIntRect place = GetLabelRect(index);
    // Right and bottom edges are excluded, so a point on the border of two touching labels picks
    // one of them. An empty place matches nothing.
    if (point.x >= place.left && point.x < place.right && point.y >= place.top && point.y < place.bottom) return index;
  }
  return -1;
}

void RLabelPanelPreviewCtrl::HandleLButtonDown(UINT, CPoint point) {
  const int32_t picked = LabelAt(point);
  if (picked < 0 || m_pBar == nullptr || m_pBar->GetSafeHwnd() == nullptr) return;
  m_pBar->SendMessage(kLabelPickedMessage, static_cast<WPARAM>(picked), 0);
}

LRESULT RLabelPanelPreviewCtrl::OnShowLabel(WPARAM wParam, LPARAM) {
  m_ShownLabel = static_cast<int32_t>(wParam);
  if (GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
  return 0;
}

void RLabelPanelPreviewCtrl::DrawCtrl(HDC dc) {
  RPreviewCtrl::DrawCtrl(dc);
  const RIntRect place = GetLabelRect(GetShownLabel());
  if (place.Width() <= 0 || place.Height() <= 0) return;
  CDC* cdc = CDC::FromHandle(dc);
  const COLORREF frame = RGB(200, 0, 0);
  for (int inset = 0; inset < kFrameWidth; ++inset) {
    // Each ring lies one pixel further in: a place from 10 to 20 gets rings 10 to 20 and 11 to 19.
    CRect rect(place.left + inset, place.top + inset, place.right - inset, place.bottom - inset);
    if (rect.Width() <= 0 || rect.Height() <= 0) break;
    cdc->Draw3dRect(&rect, frame, frame);
  }
}

void RLabelPanelPreviewCtrl::OnLButtonDown(UINT flags, CPoint point) { HandleLButtonDown(flags, point); }
