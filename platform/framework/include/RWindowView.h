// The root view bound to a window: its device is the window's client area, scrolled by
// the window's scroll bars and scaled by the zoom level. Mouse points arrive from the
// window as client pixels; this view turns them into local units before the RView
// handlers see them.
#pragma once

#include <memory>

#include "RScrollBar.h"
#include "RView.h"

class CWnd;

class RWindowView : public RView {
 public:
  explicit RWindowView(RDocument* document);
  ~RWindowView() override;

  // The window whose client area this view fills.
  virtual CWnd* GetViewCWnd() const = 0;
  HWND GetViewWindow() const override;
  // Gives the window the keyboard focus.
  void SetKeyFocus() override;

  // Repaints the window (the part of the rectangle that it shows).
  void Invalidate(bool erase = true) override;
  void InvalidateVectorRect(const RRealVectorRect& rect, bool erase = true) override;
  // Takes the rectangle out of the window's waiting repaint.
  void ValidateVectorRect(const RRealVectorRect& rect);

  // The client area in local units.
  RRealRect GetViewableArea() const override;
  RRealRect GetUseableArea(bool includeBleed) const override;
  // The client area's size in local units.
  RRealSize GetSize() const override;
  // What the scroll bars scroll over, in local units; the client area here (nothing
  // to scroll).
  virtual RRealSize GetContentSize() const { return GetSize(); }
  // Scale (dpi and zoom), then the scroll offset.
  void ApplyTransform(R2dTransform& transform, bool includeParents, bool keepPosition) const override;
  // White, unless the view names a colour.
  void RenderBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
  void OnXMouseMessage(EMouseMessage kind, const RRealPoint& point, YModifierKey modifiers) override;
  void OnXResize(const RRealSize& size) override;
  void OnXDisplayChange() override;
  // 1: the zoom changed, 2: the size changed, 3: both.
  void UpdateScrollBars(uint32_t reason) override;

  // Scroll codes of WM_HSCROLL and WM_VSCROLL; the position is the thumb's.
  virtual void OnHScroll(uint32_t code, int32_t position);
  virtual void OnVScroll(uint32_t code, int32_t position);

  // True when the point (local units) lies past an edge of the viewable area that a
  // scroll bar can still move towards.
  bool WillAutoScroll(const RRealPoint& point) const override;
  // Scrolls by `speed` local units towards the point on each axis whose edge it lies
  // past (directions as RView's); `updateNow` repaints at once.
  void AutoScroll(const RRealPoint& point, float speed, bool updateNow, uint32_t directions) override;
  // While the left button stays down, the window gets the mouse move again every
  // tick, so that a view that scrolls on mouse moves goes on scrolling with the mouse
  // held still at an edge. The point is where the mouse is now (local units).
  void SetupAutoScrollTimer(const RRealPoint& point);

  float GetZoomLevel() const { return m_ZoomLevel; }
  // Null until the window exists.
  RScrollBar* GetHorizontalScrollBar() const { return m_pHorizontalBar.get(); }
  RScrollBar* GetVerticalScrollBar() const { return m_pVerticalBar.get(); }
  // Client pixels per local unit in each direction, zoom included.
  float ScaleX() const;
  float ScaleY() const;

 protected:
  // Sets the factor only; the standalone view's SetZoomLevel does the rest.
  void StoreZoomLevel(float zoom) { m_ZoomLevel = zoom; }
  // Made when the window exists (after WM_CREATE).
  void CreateScrollBars();

 private:
  void Scroll(RScrollBar* bar, uint32_t code, int32_t thumb);
  RRealRect DeviceToLocal(const RECT& client) const;

  float m_ZoomLevel = 1.0f;
  std::unique_ptr<RScrollBar> m_pHorizontalBar;
  std::unique_ptr<RScrollBar> m_pVerticalBar;
};
