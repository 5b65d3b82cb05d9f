// The main view's scroll bars over the current panel: they reach the printable area
// with a quarter inch round it when it does not fit the window, and every component
// that lies outside the window.
#include <algorithm>

#include "GeometryUnits.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RScrollBar.h"
#include "RWindowView.h"

namespace {

constexpr int32_t kScrollMargin = 360;
// A bar that comes or goes changes the viewable area: the update runs again, but not
// without end when the bars keep answering each other.
constexpr int kMostRuns = 4;

// Updates under way, program-wide: a bar shown by an update resizes the window, whose
// own update runs inside the first.
int g_UpdateNesting = 0;

struct NestingCount {
  NestingCount() { ++g_UpdateNesting; }
  ~NestingCount() { --g_UpdateNesting; }
  NestingCount(const NestingCount&) = delete;
  NestingCount& operator=(const NestingCount&) = delete;
};

struct Range {
  int32_t low = 0, high = 0;
  bool IsEmpty() const { return low == 0 && high == 0; }
};

// One axis: the grown printable extent, the components where the view shows them, the
// union of both, and the viewable length, all in local units of the unscrolled view.
Range AxisRange(int32_t printableLow, int32_t printableHigh, int32_t componentsLow, int32_t componentsHigh,
                int32_t unionLow, int32_t unionHigh, int32_t viewable) {
  const int32_t printable = printableHigh - printableLow;
  if (printable <= viewable && componentsLow >= 0 && componentsHigh <= viewable) return {};
  if (printable > viewable) return {unionLow, unionHigh};
  return {std::min(componentsLow, 0), std::max(componentsHigh, viewable)};
}

int32_t ToPixels(int32_t units, float scale) { return RoundToLong(static_cast<float>(units) * scale); }

void Apply(RScrollBar* bar, const Range& range, int32_t viewable, float scale, uint32_t reason) {
  if (bar == nullptr) return;
  const bool empty = range.IsEmpty();
  // A nested update never takes a bar away that the outer one is setting up.
  if ((reason == 3 && !empty) || (g_UpdateNesting > 1 && empty)) return;
  bar->SetRange(ToPixels(range.low, scale), ToPixels(range.high, scale), ToPixels(viewable, scale),
                reason == 2 && !empty);
}

}  // namespace

void RPanel::UpdateScrollBars(RScrollBar* horizontal, RScrollBar* vertical, RWindowView& view, uint32_t reason) {
  if (m_pPanelView == nullptr) return;
  const bool outermost = g_UpdateNesting == 0;
  for (int run = 0; run < kMostRuns; ++run) {
    const RRealSize before = view.GetViewableArea().GetSize();
    {
      NestingCount nesting;
      const int32_t viewWidth = RoundToLong(before.width), viewHeight = RoundToLong(before.height);
      RIntRect printable = m_PrintableRect;
      // The components where the view shows them: the frame inside the printable
      // rectangle, and that centred where it fits.
      const RRealSize centring = m_pPanelView->GetCentringOffset();
      RIntRect components = m_pPanelView->GetNumComponents() > 0
                                ? RIntRect(m_pPanelView->GetBoundingRectOfEmbeddedComponents(false))
                                : RIntRect(-m_FrameRect.left, -m_FrameRect.top, printable.right - m_FrameRect.left,
                                           printable.bottom - m_FrameRect.top);
      components.Offset(RIntPoint(m_FrameRect.left + RoundToLong(centring.width),
                                  m_FrameRect.top + RoundToLong(centring.height)));
      RIntRect reach;
      reach.UnionRect(printable, components);
      printable.Inflate(RIntSize(kScrollMargin, kScrollMargin));
      reach.UnionRect(reach, printable);
      const Range across = AxisRange(printable.left, printable.right, components.left, components.right, reach.left,
                                     reach.right, viewWidth);
      const Range down = AxisRange(printable.top, printable.bottom, components.top, components.bottom, reach.top,
                                   reach.bottom, viewHeight);
      Apply(horizontal, across, viewWidth, view.ScaleX(), reason);
      Apply(vertical, down, viewHeight, view.ScaleY(), reason);
    }
    if (!outermost || view.GetViewableArea().GetSize().IsNear(before)) return;
  }
}
