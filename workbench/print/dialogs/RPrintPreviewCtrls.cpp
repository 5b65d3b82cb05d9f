/*
 * Lets the user choose item positions on a page preview by clicking and dragging, and keeps the
 * screen in step by inverting frames instead of repainting. A press or a move turns the anchor and
 * the current point into a band, which SelectInRect compares with the positions, changing an
 * item's record and its frame together. The press saves the states first, so that a gesture which
 * leaves nothing chosen can be undone on release. A full repaint draws the page, then the frames,
 * and works out anew whether all available positions are chosen; TellDialog passes that on.
 */
#include "RPrintPreviewCtrls.h"

#include <algorithm>

#include "PreviewSheetGeometry.h"
#include "RDcDrawingSurface.h"
#include "RIInfo.h"
#include "RPanel.h"
#include "RProject.h"
#include "RPreviewPrintDialogs.h"
#include "RSolidColor.h"
#include "mfc/CDC.h"

BEGIN_MESSAGE_MAP(RSelectablePreviewCtrl, RPreviewCtrl)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

int32_t RMultiplePanelSelectablePreviewCtrl::GetPanelCount() const {
  RProject* project = GetProject();
  return project != nullptr ? project->GetPanelCount() : 0;
}

// Gives 0 when the project or panel is missing. The base GetPanelCount returns 1 even without a
// project, so this is what keeps the loops from dereferencing a null Item.
int32_t RSelectablePreviewCtrl::ItemCount(int32_t panel) const {
  RPanel* owner = m_pProject != nullptr ? m_pProject->GetPanel(panel) : nullptr;
  return owner != nullptr ? owner->GetItemInfoArray().Count() : 0;
}

RIInfo* RSelectablePreviewCtrl::Item(int32_t panel, int32_t item) const {
  RPanel* owner = m_pProject != nullptr ? m_pProject->GetPanel(panel) : nullptr;
  if (owner == nullptr || item < 0 || item >= owner->GetItemInfoArray().Count()) return nullptr;
  return owner->GetItemInfoArray().GetAt(item);
}

RIntRect RSelectablePreviewCtrl::GetItemScreenRect(int32_t panel, int32_t item) const {
  const RIInfo* info = Item(panel, item);
  if (info == nullptr) return RIntRect();
  return PaperToPreview(info->fRect, m_pProject->GetPaperRect(), GetPreviewImageRect());
}

void RSelectablePreviewCtrl::SaveStates() {
  m_SavedStates.assign(std::max(GetPanelCount(), 0), {});
  for (int32_t panel = 0; panel < GetPanelCount(); ++panel) {
    for (int32_t item = 0; item < ItemCount(panel); ++item) m_SavedStates[panel].push_back(Item(panel, item)->IsSelected() ? 1 : 0);
  }
}

// Bounded by the present counts as well as the saved ones, so positions added since the save keep
// their state and removed ones are not touched.
void RSelectablePreviewCtrl::RestoreStates() {
  for (int32_t panel = 0; panel < GetPanelCount() && panel < static_cast<int32_t>(m_SavedStates.size()); ++panel) {
    const std::vector<int32_t>& saved = m_SavedStates[panel];
    for (int32_t item = 0; item < ItemCount(panel) && item < static_cast<int32_t>(saved.size()); ++item) {
      Item(panel, item)->fState = saved[item] != 0 ? RIInfo::kChosen : RIInfo::kNotChosen;
    }
  }
}

void RSelectablePreviewCtrl::TellDialog() {
  if (m_pDialog != nullptr) m_pDialog->ShowSelectAll(!m_fAllSelected);
}

// Outlines the visible part of a position, so one that juts out of the picture still gets a closed
// frame. A second call removes the frame only if the position and the picture have not moved in
// between.
void RSelectablePreviewCtrl::ToggleFrame(HDC dc, const RIntRect& place) const {
  RIntRect frame;
  frame.IntersectRect(place, GetPreviewImageRect());
  if (frame.IsEmpty()) return;
  RDcDrawingSurface surface;
  if (!surface.Initialize(dc, dc)) return;
  surface.SetForegroundMode(kXOR);
  // XOR with white flips every colour bit, which makes the frame show on any background and lets
  // the same call undo it.
  surface.SetPenColor(RSolidColor(kWhite));
  surface.FrameRectangle(frame);
  surface.SetForegroundMode(kNormal);
  surface.DetachDCs();
}

void RSelectablePreviewCtrl::ToggleFrame(int32_t panel, int32_t item) {
  if (GetSafeHwnd() == nullptr) return;
  HDC dc = ::GetDC(GetSafeHwnd());
  if (dc == nullptr) return;
  ToggleFrame(dc, GetItemScreenRect(panel, item));
  ::ReleaseDC(GetSafeHwnd(), dc);
}

// Expects a freshly painted picture: a frame still on screen would be erased, not drawn. With no
// available position the result counts as all chosen.
void RSelectablePreviewCtrl::FrameSelection(HDC dc) {
  bool all = true;
  for (int32_t panel = 0; panel < GetPanelCount(); ++panel) {
    for (int32_t item = 0; item < ItemCount(panel); ++item) {
      const RIInfo* info = Item(panel, item);
      if (!info->IsAvailable()) continue;
      if (info->IsSelected()) {
        ToggleFrame(dc, GetItemScreenRect(panel, item));
      } else {
        all = false;
      }
    }
  }
  m_fAllSelected = all;
  TellDialog();
}

void RSelectablePreviewCtrl::DrawCtrl(HDC dc) {
  CRect client;
  GetClientRect(&client);
  CDC::FromHandle(dc)->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  const RIntRect picture = GetPreviewImageRect();
  if (!picture.IsEmpty()) {
    RDcDrawingSurface surface;
    if (surface.Initialize(dc, dc)) {
      Render(surface, picture);
      surface.DetachDCs();
    }
  }
  SaveStates();
  FrameSelection(dc);
}

// The mouse is captured during a drag, so the point may lie outside the window and is first pulled
// back in. In a client area 200 wide, an anchor at x = 10 and a point at x = 250 give 199, hence a
// band from 10 to 200, which is then cut to the picture.
RIntRect RSelectablePreviewCtrl::RubberBand(CPoint point) const {
  CRect client;
  GetClientRect(&client);
  point.x = std::clamp<LONG>(point.x, client.left, std::max(client.left, client.right - 1));
  point.y = std::clamp<LONG>(point.y, client.top, std::max(client.top, client.bottom - 1));
  // Both corners count: a click is a band of one pixel.
  const RIntRect band(std::min(m_Anchor.x, point.x), std::min(m_Anchor.y, point.y), std::max(m_Anchor.x, point.x) + 1,
                      std::max(m_Anchor.y, point.y) + 1);
  RIntRect inside;
  inside.IntersectRect(band, GetPreviewImageRect());
  return inside;
}

// DrawFocusRect inverts too, so calling this again with the same point and anchor erases the band.
// A plain click gives one pixel and draws nothing.
void RSelectablePreviewCtrl::ToggleRubberBand(CPoint point) {
  const RIntRect band = RubberBand(point);
  if (band.Width() < 2 || band.Height() < 2 || GetSafeHwnd() == nullptr) return;
  HDC dc = ::GetDC(GetSafeHwnd());
  if (dc == nullptr) return;
  const RECT rect{band.left, band.top, band.right, band.bottom};
  ::DrawFocusRect(dc, &rect);
  ::ReleaseDC(GetSafeHwnd(), dc);
}

// Without Ctrl the band replaces the choice; with Ctrl it flips what it touches and leaves the
// rest. Say A is chosen and B is not: a plain band over B leaves only B, a Ctrl band over B leaves
// both, and a Ctrl band over both leaves only B. Unavailable positions are not changed and do not
// count against "all".
void RSelectablePreviewCtrl::SelectInRect(CPoint point, UINT flags) {
  const bool toggle = (flags & MK_CONTROL) != 0;
  m_fNoneSelected = true;
  bool all = true;
  const RIntRect band = RubberBand(point);
  for (int32_t panel = 0; panel < GetPanelCount(); ++panel) {
    for (int32_t item = 0; item < ItemCount(panel); ++item) {
      RIInfo& info = *Item(panel, item);
      RIntRect overlap;
      overlap.IntersectRect(GetItemScreenRect(panel, item), band);
      if (!overlap.IsEmpty()) {
        if (info.IsAvailable() && !info.IsSelected()) {
          info.fState = RIInfo::kChosen;
          ToggleFrame(panel, item);
        } else if (info.IsAvailable() && info.IsSelected() && toggle) {
          info.fState = RIInfo::kNotChosen;
          ToggleFrame(panel, item);
        }
      } else if (info.IsAvailable() && info.IsSelected() && !toggle) {
        info.fState = RIInfo::kNotChosen;
        ToggleFrame(panel, item);
      }
      if (info.IsSelected()) m_fNoneSelected = false;
      if (info.IsAvailable() && !info.IsSelected()) all = false;
    }
    // Tested after each panel on the running result, so the dialog can hear of a change more than
    // once; the last panel settles the flag.
    if (all != m_fAllSelected) {
      m_fAllSelected = all;
      TellDialog();
    }
  }
}

void RSelectablePreviewCtrl::SelectAll() {
  m_fAllSelected = true;
  m_fNoneSelected = false;
  TellDialog();
  for (int32_t panel = 0; panel < GetPanelCount(); ++panel) {
    for (int32_t item = 0; item < ItemCount(panel); ++item) {
      RIInfo& info = *Item(panel, item);
      if (!info.IsAvailable() || info.IsSelected()) continue;
      info.fState = RIInfo::kChosen;
      ToggleFrame(panel, item);
    }
  }
}

void RSelectablePreviewCtrl::OnLButtonDown(UINT flags, CPoint point) {
  m_Anchor = point;
  // Must come before SelectInRect, which already changes the records that OnLButtonUp may have to
  // put back.
  SaveStates();
  if (GetPreviewImageRect().PointInRect(RIntPoint(point.x, point.y))) {
    SelectInRect(point, flags);
    if (m_pDialog != nullptr) m_pDialog->RenameCancelToClose();
  }
  SetCapture();
  ToggleRubberBand(point);
  m_LastPoint = point;
  m_fDragging = true;
}

void RSelectablePreviewCtrl::OnMouseMove(UINT flags, CPoint point) {
  if (!m_fDragging) return;
  // The old band goes first, while m_LastPoint still names it; only then may frames change and the
  // new band be drawn.
  ToggleRubberBand(m_LastPoint);
  // With Ctrl held a move only redraws the band, since toggling on each move would flip the same
  // positions back and forth.
  if ((flags & MK_LBUTTON) != 0 && (flags & MK_CONTROL) == 0) SelectInRect(point, flags);
  ToggleRubberBand(point);
  m_LastPoint = point;
}

void RSelectablePreviewCtrl::OnLButtonUp(UINT, CPoint) {
  if (m_fDragging) {
    ToggleRubberBand(m_LastPoint);
    ReleaseCapture();
  }
  // A gesture that ends with nothing chosen is taken back. The records change here without their
  // frames, so the whole control is repainted, which also refreshes the all-chosen flag.
  if (m_fDragging && m_fNoneSelected) {
    RestoreStates();
    Invalidate();
    UpdateWindow();
  }
  m_fDragging = false;
}
