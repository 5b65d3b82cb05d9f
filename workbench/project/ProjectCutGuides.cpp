/*
 * Works out cutting marks around a card grid from the card rectangles and draws them.
 * ComputeCutGuides measures the gaps, places marks for the inner cuts and then for the four
 * corners; DrawCutGuides strokes the result through a transform. RenderCutGuides joins the two for
 * the current panel, computing the marks afresh on each call.
 */
#include "ProjectCutGuides.h"

#include "R2dTransform.h"
#include "RColor.h"
#include "RDrawingSurface.h"
#include "RPanel.h"
#include "RProject.h"
#include "RSolidColor.h"

namespace {

constexpr float kGuideLength = 90;
constexpr float kGuideGap = 22;
constexpr int kGuidePenStyle = 6;

RCutGuide Vertical(float x, float y) { return {RRealPoint(x, y), RRealPoint(x, y + kGuideLength)}; }
RCutGuide Horizontal(float x, float y) { return {RRealPoint(x, y), RRealPoint(x + kGuideLength, y)}; }

}  // namespace

std::vector<RCutGuide> ComputeCutGuides(const RIInfoArray& items, const RIntSize& counts) {
  const int32_t columns = counts.width;
  const int32_t rows = counts.height;
  // The item count is checked here because `card` looks items up by index without a check of its
  // own.
  if (columns < 1 || rows < 1 || (columns == 1 && rows == 1) || items.Count() < columns * rows) return {};
  auto card = [&items](int32_t index) { return items.GetAt(index)->fRect; };
  // Only the first gap in each direction is measured, and it stands for the whole grid when the
  // outer cut lines are placed.
  float gx = columns >= 2 ? static_cast<float>(card(1).left - card(0).right) : 0;
  float gy = rows >= 2 ? static_cast<float>(card(columns).top - card(0).bottom) : 0;
  // A single column or row has no gap of its own and borrows the other direction's, so the outer
  // lines keep the same distance on all sides.
  if (columns == 1) gx = gy;
  if (rows == 1) gy = gx;
  const float hx = gx * 0.5f, hy = gy * 0.5f;
  const int32_t lastRow = (rows - 1) * columns;
  // The outer cut lines run half a gap outside the cards. Two columns at 0..100 and 120..220 have
  // a gap of 20, so xl is -10, xr is 230 and the cut between them is at 110.
  const float xl = static_cast<float>(card(0).left) - hx;
  const float xr = static_cast<float>(card(columns - 1).right) + hx;
  const float yt = static_cast<float>(card(0).top) - hy;
  const float yb = static_cast<float>(card(lastRow).bottom) + hy;
  auto middle = [](int32_t before, int32_t after) { return static_cast<float>(before) + (after - before) * 0.5f; };

  std::vector<RCutGuide> guides;
  for (int32_t r = 0; r + 1 < rows; ++r) {
    const int32_t first = r * columns, last = first + columns - 1;
    // The mark starts 112 left of xl and ends 22 short of it, which keeps it off the cards.
    guides.push_back(Horizontal(xl - kGuideLength - kGuideGap, middle(card(first).bottom, card(first + columns).top)));
    guides.push_back(Horizontal(xr + kGuideGap, middle(card(last).bottom, card(last + columns).top)));
  }
  for (int32_t c = 0; c + 1 < columns; ++c) {
    guides.push_back(Vertical(middle(card(c).right, card(c + 1).left), yt - kGuideLength - kGuideGap));
    // The bottom marks are measured on the last row's cards rather than reusing the top positions.
    guides.push_back(Vertical(middle(card(lastRow + c).right, card(lastRow + c + 1).left), yb + kGuideGap));
  }
  const float beyondLeft = xl - kGuideLength - kGuideGap;
  const float above = yt - kGuideLength - kGuideGap;
  // Each corner gets one vertical and one horizontal mark, so a 2 by 2 grid has 4 inner marks and
  // 8 corner marks.
  guides.push_back(Vertical(xl, above));
  guides.push_back(Horizontal(beyondLeft, yt));
  guides.push_back(Vertical(xr, above));
  guides.push_back(Horizontal(xr + kGuideGap, yt));
  guides.push_back(Vertical(xl, yb + kGuideGap));
  guides.push_back(Horizontal(beyondLeft, yb));
  guides.push_back(Vertical(xr, yb + kGuideGap));
  guides.push_back(Horizontal(xr + kGuideGap, yb));
  return guides;
}

void DrawCutGuides(RDrawingSurface& surface, const R2dTransform& transform, const std::vector<RCutGuide>& guides) {
  // With no guides the surface's pen stays untouched; otherwise the new pen settings remain in
  // force after the call.
  if (guides.empty()) return;
  surface.SetPenColor(RColor(RSolidColor(kBlack)));
  surface.SetPenWidth(1);
  surface.SetPenStyle(kGuidePenStyle);
  for (const RCutGuide& guide : guides) {
    surface.MoveTo(guide.fFrom, transform);
    surface.LineTo(guide.fTo, transform);
  }
}

void RenderCutGuides(RProject& project, RDrawingSurface& surface, const R2dTransform& transform, RPrinter*,
                     const RIntSize& counts) {
  RPanel* panel = project.GetCurrentPanel();
  if (panel == nullptr) return;
  DrawCutGuides(surface, transform, ComputeCutGuides(panel->GetItemInfoArray(), counts));
}
