/*
 * Forwards a few drawing operations through a registered table of function pointers; the wrappers
 * load the pointer once per call and test it, so before registration they fail or do nothing.
 */
#include "gdi_bridge.h"

#include <atomic>

namespace win::detail {

namespace {
// Only the pointer is kept, so the table must outlive its use here.
std::atomic<const DrawingCalls*> gCalls{nullptr};
}  // namespace

void SetDrawingCalls(const DrawingCalls* calls) { gCalls.store(calls); }

}  // namespace win::detail

namespace win::gdi_bridge {

const detail::DrawingCalls* Calls() { return detail::gCalls.load(); }

// Any nonzero result counts as success.
bool RegionBox(HRGN region, RECT& box) {
  const detail::DrawingCalls* c = Calls();
  return c && region && c->getRgnBox(region, &box) != 0;
}

bool SetRegionToRect(HRGN region, const RECT& r) {
  const detail::DrawingCalls* c = Calls();
  return c && region && c->setRectRgn(region, r.left, r.top, r.right, r.bottom) != 0;
}

bool FillBackground(HDC dc, const RECT& rect, HBRUSH brush) {
  const detail::DrawingCalls* c = Calls();
  return c && dc && brush && c->fillRect(dc, &rect, brush) != 0;
}

HBRUSH SysColorBrush(int index) {
  const detail::DrawingCalls* c = Calls();
  return c ? c->getSysColorBrush(index) : nullptr;
}

void SetControlColors(HDC dc, COLORREF text, COLORREF back) {
  const detail::DrawingCalls* c = Calls();
  if (!c || !dc) return;
  c->setTextColor(dc, text);
  c->setBkColor(dc, back);
}

}  // namespace win::gdi_bridge
