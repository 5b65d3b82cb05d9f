/*
 * Connects a view to the window it is shown in: coordinates, repainting, scrolling and focus.
 * Local units are 1/1440 inch; ApplyTransform scales them to pixels by resolution and zoom, then
 * subtracts the scroll bar positions, which are in pixels. Going the other way, device rectangles
 * are mapped back through the inverted view transform. UpdateScrollBars sets the bar ranges from
 * the content size, and Scroll and AutoScroll move the bars and invalidate the window only if a
 * position really changed. Most methods return quietly, or with an empty result, while there is no
 * window.
 */
#include "RWindowView.h"

#include <algorithm>
#include <cmath>

#include "RDragDrop.h"
#include "RDrawingSurface.h"
#include "RSolidColor.h"
#include "mfc/CWnd.h"
#include "win/controls/control_messages.h"
#include "win/gdi.h"

namespace {

constexpr float kUnitsPerInch = 1440.0f;
// One line of a scroll bar: a tenth of the page, at least a pixel.
constexpr int32_t kLineFraction = 10;
constexpr UINT_PTR kAutoScrollTimer = 0x5A53;
constexpr UINT kAutoScrollTickMs = 50;
// Bits of the directions argument of AutoScroll, one for each side on which it may scroll.
constexpr uint32_t kScrollLeft = 1, kScrollUp = 2, kScrollRight = 4, kScrollDown = 8;

// Replays the mouse move while the left button is held on the window with the capture.
void CALLBACK AutoScrollTick(HWND window, UINT, UINT_PTR id, DWORD) {
  // The timer ends itself once the button is up, which the high bit shows, or the capture has gone
  // elsewhere, so a drag that ends without notice leaves no timer running.
  if ((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0 || ::GetCapture() != window) {
    ::KillTimer(window, id);
    return;
  }
  // A mouse held still sends no moves, so the current cursor position is sent as one to keep the
  // scrolling going.
  POINT cursor{};
  ::GetCursorPos(&cursor);
  ::ScreenToClient(window, &cursor);
  ::SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(cursor.x, cursor.y));
}

// How far a bar may still move each way.
bool CanScroll(const RScrollBar* bar, bool forward) {
  if (bar == nullptr) return false;
  int32_t minimum = 0, maximum = 0, position = 0;
  bar->GetValues(minimum, maximum, position);
  if (minimum == maximum) return false;
  // The last position leaves a full page in view: a range of 0 to 999 with a page of 200 ends at
  // 999 - 199 = 800.
  const int32_t last = std::max(minimum, maximum - std::max(0, bar->GetPage() - 1));
  return forward ? position < last : position > minimum;
}

}  // namespace

RWindowView::RWindowView(RDocument* document) : RView(document, nullptr) {}

RWindowView::~RWindowView() { framework::RevokeDropTargetView(this); }

HWND RWindowView::GetViewWindow() const {
  CWnd* window = GetViewCWnd();
  return window != nullptr ? window->GetSafeHwnd() : nullptr;
}

// Not while a modal dialog has disabled the view's frame: the keys stay there.
void RWindowView::SetKeyFocus() {
  const HWND window = GetViewWindow();
  if (window == nullptr || ::GetFocus() == window || !::IsWindowEnabled(::GetAncestor(window, GA_ROOT))) return;
  ::SetFocus(window);
}

// Until this is called the bars are null, and the view behaves as unscrolled.
void RWindowView::CreateScrollBars() {
  HWND window = GetViewWindow();
  if (window == nullptr) return;
  m_pHorizontalBar = std::make_unique<RScrollBar>(window, RScrollBar::kHorizontal);
  m_pVerticalBar = std::make_unique<RScrollBar>(window, RScrollBar::kVertical);
}

// Pixels per local unit: 96 dpi at zoom 1 gives 96 / 1440, so 15 units make one pixel.
float RWindowView::ScaleX() const { return static_cast<float>(GetDPI().width) / kUnitsPerInch * m_ZoomLevel; }

float RWindowView::ScaleY() const { return static_cast<float>(GetDPI().height) / kUnitsPerInch * m_ZoomLevel; }

// At 96 dpi and zoom 1, x = 1500 becomes pixel 100, and a scroll position of 30 moves it to 70.
// Both bars may still be null, which counts as no scrolling.
void RWindowView::ApplyTransform(R2dTransform& transform, bool, bool) const {
  const float scrollX = m_pHorizontalBar ? static_cast<float>(m_pHorizontalBar->GetPosition()) : 0.0f;
  const float scrollY = m_pVerticalBar ? static_cast<float>(m_pVerticalBar->GetPosition()) : 0.0f;
  // The point is scaled first, then moved by the scroll offset.
  transform.PreTranslate(-scrollX, -scrollY);
  transform.PreScale(ScaleX(), ScaleY());
}

// Maps client pixels to local units. A transform that can't be inverted gives an empty rectangle.
RRealRect RWindowView::DeviceToLocal(const RECT& client) const {
  R2dTransform transform;
  GetViewTransform(transform, true);
  if (!transform.Invert()) return RRealRect(0.0f, 0.0f, 0.0f, 0.0f);
  RRealPoint topLeft(static_cast<float>(client.left), static_cast<float>(client.top));
  RRealPoint bottomRight(static_cast<float>(client.right), static_cast<float>(client.bottom));
  topLeft = topLeft * transform;
  bottomRight = bottomRight * transform;
  return RRealRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

RRealRect RWindowView::GetViewableArea() const {
  RECT client{};
  HWND window = GetViewWindow();
  if (window == nullptr || !::GetClientRect(window, &client)) return RRealRect(0.0f, 0.0f, 0.0f, 0.0f);
  return DeviceToLocal(client);
}

RRealRect RWindowView::GetUseableArea(bool) const { return GetViewableArea(); }

// The window's size in local units, independent of the scroll position: 960 pixels at 96 dpi and
// zoom 1 are 14400 units.
RRealSize RWindowView::GetSize() const {
  RECT client{};
  HWND window = GetViewWindow();
  if (window == nullptr || !::GetClientRect(window, &client)) return RRealSize(0.0f, 0.0f);
  return RRealSize(static_cast<float>(client.right - client.left) / ScaleX(),
                   static_cast<float>(client.bottom - client.top) / ScaleY());
}

void RWindowView::Invalidate(bool erase) {
  HWND window = GetViewWindow();
  if (window != nullptr) ::InvalidateRect(window, nullptr, erase ? TRUE : FALSE);
}

void RWindowView::InvalidateVectorRect(const RRealVectorRect& rect, bool erase) {
  HWND window = GetViewWindow();
  if (window == nullptr) return;
  R2dTransform transform;
  GetViewTransform(transform, true);
  const RRealRect bounds = (rect * transform).GetBoundingRect();
  // Whole pixels that cover the rectangle, one more for anti-aliased edges.
  RECT device{static_cast<LONG>(std::floor(bounds.left)) - 1, static_cast<LONG>(std::floor(bounds.top)) - 1,
              static_cast<LONG>(std::ceil(bounds.right)) + 1, static_cast<LONG>(std::ceil(bounds.bottom)) + 1};
  ::InvalidateRect(window, &device, erase ? TRUE : FALSE);
}

void RWindowView::ValidateVectorRect(const RRealVectorRect& rect) {
  HWND window = GetViewWindow();
  if (window == nullptr) return;
  R2dTransform transform;
  GetViewTransform(transform, true);
  const RRealRect bounds = (rect * transform).GetBoundingRect();
  // Rounded inwards, the opposite of InvalidateVectorRect, so that a partly covered pixel is still
  // repainted: edges at 10.2 and 20.7 validate 11 to 20.
  RECT device{static_cast<LONG>(std::ceil(bounds.left)), static_cast<LONG>(std::ceil(bounds.top)),
              static_cast<LONG>(std::floor(bounds.right)), static_cast<LONG>(std::floor(bounds.bottom))};
  ::ValidateRect(window, &device);
}

// The rectangle arrives in device pixels, but FillRectangle applies the transform itself, so the
// corners are first taken back to local units. A transparent background is painted white.
void RWindowView::RenderBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) {
  RColor color = GetBackgroundColor();
  if (color.IsTransparent()) color = RColor(kWhite);
  R2dTransform inverse = transform;
  if (!inverse.Invert()) return;
  RRealPoint topLeft(static_cast<float>(rect.left), static_cast<float>(rect.top));
  RRealPoint bottomRight(static_cast<float>(rect.right), static_cast<float>(rect.bottom));
  topLeft = topLeft * inverse;
  bottomRight = bottomRight * inverse;
  surface.SetFillColor(color);
  surface.FillRectangle(RRealRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y), transform);
}

// The base class works in local coordinates, so the point is converted before it is passed on.
void RWindowView::OnXMouseMessage(EMouseMessage kind, const RRealPoint& point, YModifierKey modifiers) {
  RView::OnXMouseMessage(kind, ConvertPointToLocalCoordinateSystem(point), modifiers);
}

void RWindowView::OnXResize(const RRealSize&) { UpdateScrollBars(2); }

void RWindowView::OnXDisplayChange() {
  RView::OnXDisplayChange();
  Invalidate(true);
}

// Content of 1200 pixels in a window of 800 gets the range 0 to 1199 with a page of 800, so it can
// scroll by 400. Content that fits gets an empty range, which CanScroll and Scroll take as nothing
// to scroll. The argument is ignored.
void RWindowView::UpdateScrollBars(uint32_t) {
  HWND window = GetViewWindow();
  // Testing one bar is enough, since CreateScrollBars makes both.
  if (window == nullptr || !m_pHorizontalBar) return;
  RECT client{};
  ::GetClientRect(window, &client);
  const RRealSize content = GetContentSize();
  const int32_t width = static_cast<int32_t>(std::ceil(content.width * ScaleX()));
  const int32_t height = static_cast<int32_t>(std::ceil(content.height * ScaleY()));
  const int32_t pageWidth = client.right - client.left;
  const int32_t pageHeight = client.bottom - client.top;
  if (width > pageWidth) m_pHorizontalBar->SetRange(0, width - 1, pageWidth, true);
  else m_pHorizontalBar->SetRange(0, 0, 0, true);
  if (height > pageHeight) m_pVerticalBar->SetRange(0, height - 1, pageHeight, true);
  else m_pVerticalBar->SetRange(0, 0, 0, true);
}

// The point is in local units, like the viewable area. It must lie outside on a side where the bar
// still has room.
bool RWindowView::WillAutoScroll(const RRealPoint& point) const {
  const RRealRect area = GetViewableArea();
  return (point.x < area.left && CanScroll(m_pHorizontalBar.get(), false)) ||
         (point.x > area.right && CanScroll(m_pHorizontalBar.get(), true)) ||
         (point.y < area.top && CanScroll(m_pVerticalBar.get(), false)) ||
         (point.y > area.bottom && CanScroll(m_pVerticalBar.get(), true));
}

// Speed is in local units per call and is scaled to pixels: 300 at 96 dpi and zoom 1 is 20 pixels.
// Each axis moves on its own, so a point beyond a corner scrolls both ways.
void RWindowView::AutoScroll(const RRealPoint& point, float speed, bool updateNow, uint32_t directions) {
  const RRealRect area = GetViewableArea();
  const auto step = [](RScrollBar* bar, float pixels) {
    if (bar == nullptr) return false;
    const int32_t before = bar->GetPosition();
    bar->SetPosition(before + static_cast<int32_t>(std::lround(pixels)));
    // The position is read back rather than assumed, so a bar that stays at its end doesn't cause
    // a repaint.
    return bar->GetPosition() != before;
  };
  bool moved = false;
  if ((directions & kScrollLeft) != 0 && point.x < area.left) moved |= step(m_pHorizontalBar.get(), -speed * ScaleX());
  if ((directions & kScrollRight) != 0 && point.x > area.right) moved |= step(m_pHorizontalBar.get(), speed * ScaleX());
  if ((directions & kScrollUp) != 0 && point.y < area.top) moved |= step(m_pVerticalBar.get(), -speed * ScaleY());
  if ((directions & kScrollDown) != 0 && point.y > area.bottom) moved |= step(m_pVerticalBar.get(), speed * ScaleY());
  if (!moved) return;
  Invalidate(false);
  // UpdateWindow paints at once instead of waiting for the message queue to run empty.
  if (HWND window = GetViewWindow(); updateNow && window != nullptr) ::UpdateWindow(window);
}

// Setting a timer again under the same id replaces the old one, so repeated calls never leave more
// than one running.
void RWindowView::SetupAutoScrollTimer(const RRealPoint& point) {
  HWND window = GetViewWindow();
  if (window == nullptr) return;
  if (WillAutoScroll(point)) ::SetTimer(window, kAutoScrollTimer, kAutoScrollTickMs, AutoScrollTick);
  else ::KillTimer(window, kAutoScrollTimer);
}

// A line is a tenth of the page but never zero: a page of 300 gives 30, a page of 5 gives 1. Codes
// not listed, such as SB_ENDSCROLL, change nothing.
void RWindowView::Scroll(RScrollBar* bar, uint32_t code, int32_t thumb) {
  if (bar == nullptr) return;
  int32_t minimum = 0, maximum = 0, position = 0;
  bar->GetValues(minimum, maximum, position);
  if (minimum == maximum) return;
  const int32_t page = std::max(1, bar->GetPage());
  const int32_t line = std::max(1, page / kLineFraction);
  int32_t next = position;
  switch (code) {
    case SB_LINEUP: next -= line; break;
    case SB_LINEDOWN: next += line; break;
    case SB_PAGEUP: next -= page; break;
    case SB_PAGEDOWN: next += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = thumb; break;
    case SB_TOP: next = minimum; break;
    case SB_BOTTOM: next = maximum; break;
    default: return;
  }
  bar->SetPosition(next);
  if (bar->GetPosition() != position) Invalidate(false);
}

void RWindowView::OnHScroll(uint32_t code, int32_t position) { Scroll(m_pHorizontalBar.get(), code, position); }

void RWindowView::OnVScroll(uint32_t code, int32_t position) { Scroll(m_pVerticalBar.get(), code, position); }
