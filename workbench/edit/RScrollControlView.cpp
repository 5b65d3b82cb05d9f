/*
 * Converts between local units and device pixels for a zoomable, centre-based view and keeps the
 * scroll bars in step with it. The client size, the zoomed resolution and the scroll positions
 * together give the viewable area, and nothing of it is stored, so a change of zoom or scroll
 * position shows at the next call. SetZoom therefore reads the old centre first, stores the zoom,
 * has the bar ranges rebuilt and only then scrolls back to the chosen point. Changing a range can
 * alter the client area, which is why the update of the bars can repeat itself.
 */
#include "RScrollControlView.h"

#include <cmath>

#include "GeometryUnits.h"
#include "RComponentView.h"
#include "RDocument.h"
#include "win/window.h"

namespace {

constexpr float kUnitsPerInch = 1440.0f;
constexpr float kZoomLevels[] = {0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f};
// A scroll bar that appears or goes changes the viewable area; the update runs again,
// but never without end when the bars keep answering each other.
constexpr int kMostReruns = 4;
// The view's update hint of a zoom change.
constexpr uint32_t kZoomChangedHint = 2;

// Calls of UpdateScrollBars under way, shared by every view of the kind.
int g_UpdateNesting = 0;

// Counts by scope, so the count drops again on every way out, an exception included.
struct NestingCount {
  NestingCount() { ++g_UpdateNesting; }
  ~NestingCount() { --g_UpdateNesting; }
  NestingCount(const NestingCount&) = delete;
  NestingCount& operator=(const NestingCount&) = delete;
};

}  // namespace

RScrollControlView::RScrollControlView(CWnd* dialog, UINT controlId, RControlDocument* document)
    : RControlView(dialog, controlId, document) {
  for (float level : kZoomLevels) m_ZoomLevels.InsertAtEnd(level);
  // The zoom is stored directly because SetZoom would also update scroll bars and views, which is
  // too early during construction.
  StoreZoomLevel(1.0f);
  EnableRenderCache(false);
}

RScrollControlView::~RScrollControlView() = default;

RRealRect RScrollControlView::GetContentBounds(bool selectedOnly) const {
  return GetBoundingRectOfEmbeddedComponents(selectedOnly);
}

RRealSize RScrollControlView::GetZoomedDPI() const {
  const RIntSize dpi = GetDPI();
  return RRealSize(static_cast<float>(dpi.width) * GetZoom(), static_cast<float>(dpi.height) * GetZoom());
}

// Scales about the origin only, without scroll position or centring: at 96 dpi and zoom 2, 1440
// units become 192 pixels.
RRealRect RScrollControlView::LocalRectToDevice(const RRealRect& rect) const {
  const RRealSize dpi = GetZoomedDPI();
  RRealRect device = rect;
  device.Scale(RRealSize(dpi.width / kUnitsPerInch, dpi.height / kUnitsPerInch));
  return device;
}

// Takes the first level above the current zoom, which relies on the list being in ascending order.
// The zoom need not be a level itself: from 1.2 the step goes to 1.5.
void RScrollControlView::ZoomIn() {
  const float* found = nullptr;
  for (const float& level : m_ZoomLevels) {
    if (level > GetZoom()) {
      found = &level;
      break;
    }
  }
  if (found != nullptr) SetZoom(*found, true);
  m_fAtMinimumZoom = false;
  // Compares addresses: `found` is the last element when the step reached the top level, as from 2
  // to 3.
  if (found != nullptr && found == m_ZoomLevels.end() - 1) m_fAtMaximumZoom = true;
}

void RScrollControlView::ZoomOut() {
  if (m_ZoomLevels.Count() == 0) return;
  const float* found = nullptr;
  // Walks down from the end to find the largest level below the current zoom; from 1.2 that is 1.
  // The pointer is lowered before it is read because end() lies past the last element.
  for (const float* level = m_ZoomLevels.end(); level != m_ZoomLevels.begin();) {
    --level;
    if (*level < GetZoom()) {
      found = level;
      break;
    }
  }
  if (found != nullptr) SetZoom(*found, true);
  m_fAtMaximumZoom = false;
  // Either no lower level was left, or the step just landed on the lowest one, as from 0.75 to
  // 0.5.
  if (found == nullptr || found == m_ZoomLevels.begin()) m_fAtMinimumZoom = true;
}

void RScrollControlView::SetZoom(float zoom, bool updateScrolling) {
  // Written as a negated comparison so that NaN is refused along with zero and negative factors.
  if (!(zoom > 0.0f) || !std::isfinite(zoom)) return;
  // Must be read before the new zoom is stored, since the viewable area is computed from the
  // current zoom.
  const RRealPoint centre = GetViewableArea().GetCenterPoint();
  const float current = GetZoom();
  // The tolerance keeps a nearly unchanged zoom from jumping to the selection.
  const bool zoomingIn = current < zoom && !AreFloatsEqual(current, zoom, 0.01f);
  StoreZoomLevel(zoom);
  if (updateScrolling) UpdateScrollBars(1);
  Invalidate(true);
  if (GetRDocument() != nullptr) GetRDocument()->XUpdateAllViews(kZoomChangedHint, nullptr);

  RScrollBar* horizontal = GetHorizontalScrollBar();
  RScrollBar* vertical = GetVerticalScrollBar();
  if (!updateScrolling || horizontal == nullptr || vertical == nullptr) return;
  int32_t hMinimum = 0, hMaximum = 0, vMinimum = 0, vMaximum = 0, unused = 0;
  // The ranges are read after UpdateScrollBars, so they already belong to the new zoom. An axis
  // with equal ends has nothing to scroll and keeps its position.
  horizontal->GetValues(hMinimum, hMaximum, unused);
  vertical->GetValues(vMinimum, vMaximum, unused);
  if (hMinimum == hMaximum && vMinimum == vMaximum) return;
  const RRealPoint target =
      zoomingIn && !GetSelection().IsEmpty() ? GetSelection().GetBoundingRect().GetCenterPoint() : centre;
  const RRealSize dpi = GetZoomedDPI();
  // Positions are pixels at the new zoom: 720 units at 96 dpi and zoom 2 give 720 * 192 / 1440 =
  // 96.
  const RRealPoint device(target.x * dpi.width / kUnitsPerInch, target.y * dpi.height / kUnitsPerInch);
  if (hMinimum != hMaximum) horizontal->SetPosition(static_cast<int32_t>(std::trunc(device.x)));
  if (vMinimum != vMaximum) vertical->SetPosition(static_cast<int32_t>(std::trunc(device.y)));
  Invalidate(true);
}

void RScrollControlView::UpdateScrollBars(uint32_t reason) { RunUpdateScrollBars(reason, 0); }

void RScrollControlView::RunUpdateScrollBars(uint32_t reason, int rerun) {
  RRealSize before;
  {
    // The count covers only the block in which ranges are set. An update that starts while
    // SetRange is running sees a count above 1, but the rerun below starts after the block and is
    // not taken for a nested one.
    NestingCount nesting;
    before = GetViewableArea().GetSize();
    const RRealRect area(0.0f, 0.0f, before.width, before.height);
    RRealRect content = GetContentBounds(false);
    const RRealPoint centre = area.GetCenterPoint();
    // Local (0, 0) is drawn at the control's centre, so the content is moved by half the area to
    // compare it with an area that starts at 0. With an area 1440 wide, content from -900 to 900
    // moves to -180 to 1620.
    content.Offset(RRealPoint(std::trunc(centre.x), std::trunc(centre.y)));
    const RRealRect areaDevice = LocalRectToDevice(area);
    const RRealRect contentDevice = LocalRectToDevice(content);
    const float width = areaDevice.Width();
    const float height = areaDevice.Height();
    RIntRect both;
    both.UnionRect(RIntRect(areaDevice), RIntRect(contentDevice));

    // Content that fits gets the range 0 to 0. Otherwise the range spans area and content
    // together: at 96 dpi and zoom 1, the area 0 to 96 and content -12 to 108 give -12 to 108 with
    // a page of 96.
    const bool fitsAcross = contentDevice.left >= 0.0f && contentDevice.right <= width;
    SetBarRange(GetHorizontalScrollBar(), fitsAcross ? 0 : both.left, fitsAcross ? 0 : both.right, width, reason);
    const bool fitsDown = contentDevice.top >= 0.0f && contentDevice.bottom <= height;
    SetBarRange(GetVerticalScrollBar(), fitsDown ? 0 : both.top, fitsDown ? 0 : both.bottom, height, reason);
  }
  // Runs again only if the bars changed the viewable size; with the first pass that makes five at
  // the most.
  if (rerun < kMostReruns && !GetViewableArea().GetSize().IsNear(before)) RunUpdateScrollBars(reason, rerun + 1);
}

void RScrollControlView::SetBarRange(RScrollBar* bar, int32_t minimum, int32_t maximum, float page,
                                     uint32_t reason) const {
  const bool nothingToScroll = minimum == 0 && maximum == 0;
  // A nested update never takes a bar away that the outer one is setting up.
  if (nothingToScroll && (reason == 3 || g_UpdateNesting > 1)) return;
  if (bar == nullptr) return;
  bar->SetRange(minimum, maximum, static_cast<int32_t>(page), reason == 2 && !nothingToScroll);
}

RRealSize RScrollControlView::ViewableSize() const {
  RECT client{};
  HWND window = GetSafeHwnd();
  const RRealSize dpi = GetZoomedDPI();
  // A missing window or a resolution of zero gives an empty size, which avoids a division by zero.
  if (window == nullptr || !::GetClientRect(window, &client) || !(dpi.width > 0.0f) || !(dpi.height > 0.0f))
    return RRealSize(0.0f, 0.0f);
  // Pixels times units per inch first, so whole numbers stay whole.
  return RRealSize(static_cast<float>(client.right - client.left) * kUnitsPerInch / dpi.width,
                   static_cast<float>(client.bottom - client.top) * kUnitsPerInch / dpi.height);
}

// Undoes the conversion in SetZoom: position 96 at 96 dpi and zoom 2 is 96 * 1440 / 192 = 720
// units. A missing bar counts as position 0.
RRealPoint RScrollControlView::ScrolledCentre() const {
  const RRealSize dpi = GetZoomedDPI();
  const float scrollX = GetHorizontalScrollBar() ? static_cast<float>(GetHorizontalScrollBar()->GetPosition()) : 0.0f;
  const float scrollY = GetVerticalScrollBar() ? static_cast<float>(GetVerticalScrollBar()->GetPosition()) : 0.0f;
  if (!(dpi.width > 0.0f) || !(dpi.height > 0.0f)) return RRealPoint(0.0f, 0.0f);
  return RRealPoint(scrollX * kUnitsPerInch / dpi.width, scrollY * kUnitsPerInch / dpi.height);
}

void RScrollControlView::ApplyTransform(R2dTransform& transform, bool includeParents, bool keepPosition) const {
  RWindowView::ApplyTransform(transform, includeParents, keepPosition);
  const RRealSize size = ViewableSize();
  // The shift is in local units and applies before the base transform, which puts the origin at
  // the centre of the client area at any zoom.
  transform.PreTranslate(size.width * 0.5f, size.height * 0.5f);
}

RRealRect RScrollControlView::GetViewableArea() const {
  const RRealSize size = ViewableSize();
  const RRealPoint centre = ScrolledCentre();
  return RRealRect(centre.x - size.width * 0.5f, centre.y - size.height * 0.5f, centre.x + size.width * 0.5f,
                   centre.y + size.height * 0.5f);
}

// Inverts the same transform that drawing uses, so hits and picture agree. If it has no inverse,
// the point comes back unconverted.
RRealPoint RScrollControlView::ConvertPointToLocalCoordinateSystem(const RRealPoint& devicePoint) const {
  R2dTransform transform;
  ApplyTransform(transform, false, false);
  if (!transform.Invert()) return devicePoint;
  return devicePoint * transform;
}

void RScrollControlView::OnXLButtonDown(const RRealPoint& point, YModifierKey modifiers) {
  HWND window = GetSafeHwnd();
  // Takes the keyboard focus on a click, so that the characters handled in OnXCharacter reach this
  // window.
  if (window != nullptr && ::GetFocus() != window) ::SetFocus(window);
  RControlView::OnXLButtonDown(point, modifiers);
  // Tested after the base class has handled the click, so it sees the selection as the click left
  // it.
  if (!GetSelection().IsEmpty()) m_fTrackingSelection = true;
}

void RScrollControlView::OnXLButtonUp(const RRealPoint& point, YModifierKey modifiers) {
  m_fTrackingSelection = false;
  RControlView::OnXLButtonUp(point, modifiers);
}

void RScrollControlView::OnXCharacter(const RCharacter& character, YModifierKey modifiers) {
  if (RComponentView* active = GetActiveComponent()) {
    active->OnXCharacter(character, modifiers);
    return;
  }
  switch (static_cast<uint16_t>(character)) {
    case 9:
    case 13: return;
    case '+': ZoomIn(); return;
    case '-': ZoomOut(); return;
    default: RControlView::OnXCharacter(character, modifiers);
  }
}
