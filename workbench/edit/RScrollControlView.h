// A view in a dialog control that shows a control document larger than the control:
// it zooms through a fixed list of factors, scrolls with the control's scroll bars and
// keeps the point of interest centred while zooming.
//
// The view is centre-based: local point (0, 0) is drawn at the centre of the control
// when both scroll positions are 0, and a scroll position names the local point shown
// at the centre, in device pixels at the current zoom. The zoom is the window view's
// zoom level, so the drawing surfaces keep the screen's resolution.
#pragma once

#include <cstdint>

#include "RArray.h"
#include "RControlView.h"

class RScrollControlView : public RControlView {
 public:
  RScrollControlView(CWnd* dialog, UINT controlId, RControlDocument* document);
  ~RScrollControlView() override;

  float GetZoom() const { return GetZoomLevel(); }
  const RArray<float>& GetZoomLevels() const { return m_ZoomLevels; }
  // The rectangle (local units) that the scroll bars must reach: here the bounds of
  // the embedded component views (only the selected ones with the flag).
  virtual RRealRect GetContentBounds(bool selectedOnly) const;
  RRealRect GetContentRect(bool selectedOnly) const { return GetContentBounds(selectedOnly); }
  // Any positive factor; keeps the centre, or the selection's centre on a real zoom-in.
  // A factor that is not positive is ignored.
  virtual void SetZoom(float zoom, bool updateScrolling);
  // One level up or down; the limit flags then tell whether another step is possible.
  void ZoomIn();
  void ZoomOut();
  bool IsAtMaximumZoom() const { return m_fAtMaximumZoom; }
  bool IsAtMinimumZoom() const { return m_fAtMinimumZoom; }
  // The screen's resolution times the zoom.
  RRealSize GetZoomedDPI() const;
  bool IsTrackingSelection() const { return m_fTrackingSelection; }

  void OnXLButtonDown(const RRealPoint& point, YModifierKey modifiers) override;
  void OnXLButtonUp(const RRealPoint& point, YModifierKey modifiers) override;
  // "+" and "-" zoom; Tab and Return are swallowed; the component being edited gets
  // every character first.
  void OnXCharacter(const RCharacter& character, YModifierKey modifiers) override;
  void ApplyTransform(R2dTransform& transform, bool includeParents, bool keepPosition) const override;
  void UpdateScrollBars(uint32_t reason) override;
  // Centred on the local point the scroll positions name.
  RRealRect GetViewableArea() const override;
  RRealPoint ConvertPointToLocalCoordinateSystem(const RRealPoint& devicePoint) const override;

 private:
  RRealRect LocalRectToDevice(const RRealRect& rect) const;
  // The control's client area in local units, and the local point at its centre.
  RRealSize ViewableSize() const;
  RRealPoint ScrolledCentre() const;
  void SetBarRange(RScrollBar* bar, int32_t minimum, int32_t maximum, float page, uint32_t reason) const;
  void RunUpdateScrollBars(uint32_t reason, int rerun);

  bool m_fTrackingSelection = false;
  RArray<float> m_ZoomLevels{64};
  bool m_fAtMaximumZoom = false;
  bool m_fAtMinimumZoom = false;
};
