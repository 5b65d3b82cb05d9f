/*
 * Adapts the general panel layout to post card sheets, choosing the treatment by project type
 * number. The project adjusts orientation and back rotation when its record is set, and its panels
 * read that record to place one, two or four cards. Sheet measures are inches for the tall sheet,
 * so code for wide paper exchanges x and y. A panel that is turned for printing is transposed
 * before the base layout runs and transposed back afterwards. Guides are computed from the
 * finished item rectangles or from the printer's printable area.
 */
#include "RPostCardProject.h"

#include <algorithm>
#include <cmath>

#include "GeometryUnits.h"
#include "ProjectLayout.h"
#include "RPrinter.h"

namespace {

// Combines kRotatePanel1Flag (0x80) and kRotatePanel1KeptFlag (0x100); HasFlag is true when either
// is set. RProject::SetProjInfo clears the first and leaves the second.
constexpr uint32_t kTurnedBackFlags = 0x180;
constexpr int32_t kFourUpType = 81;
constexpr float kSquareTolerance = 0.01f;

// Converts inches to local units at 1440 to the inch, so 0.25 becomes 360.
int32_t Local(float inches) { return RoundToLong(inches * 1440.0f); }

// Works on a copy ahead of the base constructor, which already uses the orientation to adjust the
// record.
RProjectParams WithOrientation(const RProjectParams& params, bool keepOrientation) {
  RProjectParams copy = params;
  if (!keepOrientation && !IsPostCardCutMarkFormat(params.fProjectType))
    copy.fOrientation = copy.fOrientation == 0 ? 1 : 0;
  return copy;
}

bool HasCopyOffsets(int32_t type) { return type == 76 || type == 82 || type == 161; }

RIntRect Swapped(const RIntRect& rect) { return RIntRect(rect.top, rect.left, rect.bottom, rect.right); }

}  // namespace

bool IsPostCardCutMarkFormat(int32_t type) { return type == 20 || type == 81 || type == 106 || type == 132; }
bool IsTwoUpPostCardFormat(int32_t type) { return type == 76 || type == 82; }

RPostCardProject::RPostCardProject(RProjectDocument* document, const RProjectParams& params, bool keepOrientation)
    : RProject(document, WithOrientation(params, keepOrientation)) {
  // During base construction the virtual SetProjInfo call reaches only the base version, so the
  // back is turned here as well.
  TurnTwoUpBack();
}

void RPostCardProject::TurnTwoUpBack() {
  if (IsTwoUpPostCardFormat(GetProjectType()) && GetOrientation() == 1 &&
      GetProjInfo().HasFlag(kTurnedBackFlags))
    GetProjInfo().fPanel1Rotation = 90.0f;
}

void RPostCardProject::SetProjInfo(const RProjInfo& info) {
  // The base call comes first because it replaces the record and may force the orientation, and
  // both are tested next.
  RProject::SetProjInfo(info);
  TurnTwoUpBack();
}

RPanel* RPostCardProject::CreatePanel(uint16_t index, RPrinter* printer, bool loading) {
  return new RPostCardPanel(index, printer, this, GetDocument(), loading);
}

bool RPostCardPanel::IsRotatedForPrinting(int32_t panelIndex) const {
  if (panelIndex != 1 || !GetProject()->GetProjInfo().HasFlag(kTurnedBackFlags)) return false;
  const int32_t type = GetProject()->GetProjectType();
  const int32_t orientation = GetProject()->GetOrientation();
  // Cut-mark types turn the address side on tall paper, two-up types on wide paper.
  return (IsPostCardCutMarkFormat(type) && orientation == 0) || (IsTwoUpPostCardFormat(type) && orientation == 1);
}

RRealRect RPostCardPanel::GetPrintableArea(RPrinter* printer) const {
  RRealRect area = RPanel::GetPrintableArea(printer);
  if (GetProject()->GetProjectType() != kFourUpType) return area;
  const RSheetLayout& sheet = GetProject()->GetProjInfo().fSheetLayout;
  float dx = static_cast<float>(Local(sheet.fFirstItemOffset.x));
  float dy = static_cast<float>(Local(sheet.fFirstItemOffset.y));
  // Offsets are exchanged for a wide area, and also for one that is square within the tolerance.
  if (area.Width() > area.Height() || std::fabs(area.Width() - area.Height()) < kSquareTolerance) std::swap(dx, dy);
  const RRealRect paper(GetProject()->GetPaperRect());
  RRealRect cut;
  cut.IntersectRect(area, RRealRect(paper.left + dx, paper.top + dy, paper.right - dx, paper.bottom - dy));
  area = cut;
  const float h = std::max(area.left - paper.left, paper.right - area.right);
  const float v = std::max(area.top - paper.top, paper.bottom - area.bottom);
  const float largest = std::max(h, v);
  // Both axes end with the same largest margin: with h = 360 and v = 500, left and right move in
  // by 140 and top and bottom stay.
  const float across = std::trunc(largest - h), down = std::trunc(largest - v);
  return RRealRect(area.left + across, area.top + down, area.right - across, area.bottom - down);
}

void RPostCardPanel::Transpose() {
  const RIntSize size = GetPanelSize();
  SetPanelSize(RIntSize(size.height, size.width));
  SetPrintableRect(Swapped(GetPrintableRect()));
  SetFrameRect(Swapped(GetFrameRect()));
  const RRealSize scale = GetScale();
  SetScale(RRealSize(scale.height, scale.width));
  // Zero is left as it is, since it has no reciprocal.
  if (GetAspectRatio() != 0.0f) SetAspectRatio(1.0f / GetAspectRatio());
}

void RPostCardPanel::CalculateLayout(RPrinter* printer, const RIntRect& panelRect, const RIntRect& paperRect) {
  const int32_t type = GetProject()->GetProjectType();
  const bool tall = GetProject()->GetOrientation() == 0;
  const RSheetLayout& sheet = GetProject()->GetProjInfo().fSheetLayout;
  RIntRect rect = panelRect;
  if (IsTwoUpPostCardFormat(type)) {
    const int32_t left = Local(sheet.fFirstItemOffset.x), top = Local(sheet.fFirstItemOffset.y);
    const int32_t width = Local(sheet.fItemCell.width), height = Local(sheet.fItemCell.height);
    // Two cells stacked on tall paper, side by side on wide. Offset (1, 0.5) and cell (6, 4.25)
    // give (1440, 720, 10080, 12960) tall and (720, 1440, 12960, 10080) wide.
    rect = tall ? RIntRect(left, top, left + width, top + 2 * height)
                : RIntRect(top, left, top + 2 * height, left + width);
  }
  const bool transposed = IsTurnedForPrinting();
  // This must pair with the call at the end, so no return may be added between the two.
  if (transposed) Transpose();
  RPanel::CalculateLayout(printer, rect, paperRect);
  BalanceMargins();
  if (IsTwoUpPostCardFormat(type)) {
    // Halved to the first card: the upper half on tall paper, the left half on wide.
    RIntRect first = rect;
    if (tall)
      first.bottom -= rect.Height() / 2;
    else
      first.right -= rect.Width() / 2;
    const RIntRect frame = GetFrameRect();
    const int32_t growX = first.Width() - frame.Width();
    const int32_t growY = (first.Height() - frame.Height()) / 2;
    SetPrintableRect(RIntRect(frame.left - growX, frame.top - growY, frame.right + growX, frame.bottom + growY));
  }
  if (HasCopyOffsets(type)) {
    int32_t ox = Local(sheet.fItemPitch.width), oy = Local(sheet.fItemPitch.height);
    if (!tall) std::swap(ox, oy);
    // The second copy needs an entry at index 1 before its position can be set.
    if (GetItemPositions().Count() < 2) SetItemCount(2);
    const RIntPoint first = *GetItemPositions().GetAt(0);
    SetItemPosition(1, RIntPoint(first.x + ox, first.y + oy));
    if (GetItemInfoArray().Count() > 1) GetItemInfoArray().GetAt(1)->fRect = GetItemRect(1);
  }
  if (transposed) Transpose();
}

int32_t RPostCardPanel::CalculatePanelRect(const RIntRect& printableArea, RIntRectList& rects, RIntRect& firstRect) {
  if (GetProject()->GetProjectType() != kFourUpType) return RPanel::CalculatePanelRect(printableArea, rects, firstRect);
  const int32_t count = GetMaxItemCount();
  // The list may already hold rectangles from earlier callers, so the new ones are addressed from
  // this index.
  const int32_t first = rects.Count();
  DividePanelRects(printableArea, count, printableArea.Width() >= printableArea.Height(), rects);
  // Nothing was added, so firstRect keeps the caller's value.
  if (rects.Count() == first) return count;
  firstRect = *rects.GetAt(first);
  const RSheetLayout& sheet = GetProject()->GetProjInfo().fSheetLayout;
  int32_t dx = Local(sheet.fFirstItemOffset.x), dy = Local(sheet.fFirstItemOffset.y);
  if (printableArea.Width() >= printableArea.Height()) std::swap(dx, dy);
  // What the first card's left and top exceed the sheet offsets by becomes half the gap at the
  // centre. With left 900 and dx 720, a is 180 and the cards stand 360 apart.
  const int32_t a = firstRect.left - dx, b = firstRect.top - dy;
  const RIntPoint centre = GetLayoutRect().GetCenterPoint();
  // The edges facing the centre are moved in the order upper left, upper right, lower left, lower
  // right; another count keeps the plain division.
  if (rects.Count() - first == 4) {
    rects.GetAt(first)->right = centre.x - a;
    rects.GetAt(first)->bottom = centre.y - b;
    rects.GetAt(first + 1)->left = centre.x + a;
    rects.GetAt(first + 1)->bottom = centre.y - b;
    rects.GetAt(first + 2)->right = centre.x - a;
    rects.GetAt(first + 2)->top = centre.y + b;
    rects.GetAt(first + 3)->left = centre.x + a;
    rects.GetAt(first + 3)->top = centre.y + b;
  }
  return count;
}

std::vector<RCutGuide> RPostCardProject::GetPrintGuides(const RPanel& panel, RPrinter* printer) const {
  if (!PrintsGuides()) return {};
  const int32_t type = GetProjectType();
  if (IsTwoUpPostCardFormat(type)) {
    // Columns by rows: one by two on tall paper, two by one on wide.
    const RIntSize grid = GetOrientation() == 0 ? RIntSize(1, 2) : RIntSize(2, 1);
    return ComputeCutGuides(const_cast<RPanel&>(panel).GetItemInfoArray(), grid);
  }
  if (!IsPostCardCutMarkFormat(type) || printer == nullptr) return {};
  // Each arm is 90 units, a sixteenth of an inch at 1440 to the inch, so a full stroke is an
  // eighth.
  constexpr float kArm = 90.0f;
  const RRealRect area(printer->GetPrintableArea(GetPaperSize(), GetOrientation() != 0 ? 1 : 0));
  const RRealPoint centre = area.GetCenterPoint();
  return {RCutGuide{RRealPoint(centre.x - kArm, centre.y), RRealPoint(centre.x + kArm, centre.y)},
          RCutGuide{RRealPoint(centre.x, centre.y - kArm), RRealPoint(centre.x, centre.y + kArm)}};
}
