// The crop view of the image editor's crop page: the picture being edited in a
// scrolling control. The user marks the part to keep either with a ready-made shape (a
// path component moved, resized and rotated by trackers that keep it on the picture)
// or with a free-hand polygon clicked corner by corner, drawn in exclusive-or over the
// picture, whose corners can then be dragged. Every change of the polygon is undoable
// (REditPointAction, REditModeAction). Coordinates are local units.
//
// Modes: 0 normal (components selected and tracked), 1 free hand armed (the next click
// on the picture starts a polygon), 2 placing corners, 3 polygon closed, 4 dragging a
// corner. The mouse is captured from the first corner until the polygon closes, and
// while a corner is dragged.
//
// The view lends the component and the picture; it owns only the faded copy of the
// picture it draws behind a component that carries a crop of the user's.
#pragma once

#include <cstdint>

#include "RArray.h"
#include "RBitmapImage.h"
#include "RScrollControlView.h"

class RComponentView;
class RControlDocument;
class RPath;

class REditCropView : public RScrollControlView {
 public:
  enum EMode : int32_t {
    kNormalMode = 0,
    kFreeHandArmedMode = 1,
    kPlacingCornersMode = 2,
    kClosedMode = 3,
    kDraggingCornerMode = 4
  };
  // The cursor shown over the picture while the free hand is armed or placing corners.
  static constexpr uint32_t kFreeHandCursorId = 13100;

  REditCropView(CWnd* dialog, UINT controlId, RControlDocument* document);
  ~REditCropView() override;

  // The picture component cropped and the whole picture drawn behind it; the next
  // background that shows a crop of the user's fades a copy of the picture once.
  void SetImage(RComponentView* component, RBitmapImage* picture);
  void SetEditedComponent(RComponentView* component, RBitmapImage* picture) { SetImage(component, picture); }
  // Stores the mode; nothing else.
  void SetDrawMode(int32_t mode) { m_Mode = mode; }
  void SetMode(int32_t mode) { SetDrawMode(mode); }
  int32_t GetMode() const { return m_Mode; }
  // Replaces the corners (and their handles) and redraws the view.
  void SetPoints(const RArray<RRealPoint>& corners);
  // Moves a corner and centres its handle on it; no repaint. An index out of range
  // does nothing.
  void MovePoint(int32_t index, const RRealPoint& point);
  // The first handle in corner order that holds the point, or -1.
  int32_t HitTestHandle(const RRealPoint& point) const;
  // With corners: one undoable step to no corners and mode 0, then a redraw.
  void EndPointEditing();
  void ClearShape() { EndPointEditing(); }
  // In mode 3: the polygon with y negated and whole units into `path` (emptied first);
  // with `consume`, the polygon is forgotten and the mode is 0. False in other modes
  // (the path untouched) or when the polygon makes no path.
  bool GetFreeHandPath(RPath& path, bool consume);
  bool MakePath(RPath& path, bool commit) { return GetFreeHandPath(path, commit); }
  // Places the picture component where its crop puts it over the zoomed picture; with
  // `fit` the picture's scale first becomes the largest that shows it whole. A picture
  // of no size places nothing.
  void FitImage(bool fit);
  void FitComponentToCrop(bool fit) { FitImage(fit); }
  // True when the component's picture is a bitmap with a clipping path of the user's
  // (not one that came with the file).
  bool HasRemovableCrop() const;
  bool HasUserClippingPath() const { return HasRemovableCrop(); }
  // The polygon from `first` (exclusive-or), closed back to the first corner or not.
  void DrawShape(RDrawingSurface& surface, const R2dTransform& transform, int32_t first, bool close);

  const RArray<RRealPoint>& GetCorners() const { return m_Corners; }
  const RArray<RRealRect>& GetHandles() const { return m_Handles; }
  int32_t GetPointCount() const { return m_Corners.Count(); }
  // The picture's scale in the view (not the view's zoom).
  float GetImageScaleFactor() const { return m_ImageScale; }
  // Set once the picture behind the component has been faded.
  bool IsChanged() const { return m_fChanged; }
  // The faded copy drawn behind the component; empty until made.
  const RBitmapImage& GetFadedPicture() const { return m_FadedPicture; }
  RComponentView* GetEditedComponent() const { return m_pEditedComponent; }

  void OnXLButtonDown(const RRealPoint& point, YModifierKey modifiers) override;
  void OnXMouseMove(const RRealPoint& point, YModifierKey modifiers) override;
  void OnXLButtonUp(const RRealPoint& point, YModifierKey modifiers) override;
  void OnXSetCursor(const RRealPoint& point, YModifierKey modifiers) override;
  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
  void RenderBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
  RSelectionTracker* GetDragTracker() override;
  RSelectionTracker* GetResizeTracker(RSelection::EHitLocation handle) override;
  RSelectionTracker* GetRotateTracker() override;
  // The zoomed picture centred on the origin, when there is one.
  RRealRect GetContentBounds(bool selectedOnly) const override;

 private:
  // The handle square of a corner (local units) at a resolution in pixels per inch.
  static RRealRect HandleAround(const RRealPoint& corner, int32_t index, float dpiX, float dpiY);
  static RRealRect SquareAround(const RRealPoint& centre, const RRealSize& size);
  bool IsInsidePicture(const RRealPoint& point) const;
  RRealPoint PinToPicture(const RRealPoint& point) const;
  // The cursor's position now, in local units.
  RRealPoint CursorPoint() const;
  void AddCorner(const RRealPoint& point);
  void PlaceCorner(const RRealPoint& point);
  void DragCorner(const RRealPoint& point);
  void DrawBand(const RRealPoint& point);
  void Send(RAction* action);

  RArray<RRealPoint> m_Corners{64};
  RArray<RRealRect> m_Handles{64};
  int32_t m_Mode = kNormalMode;
  RRealPoint m_BandEnd;
  RComponentView* m_pEditedComponent = nullptr;
  RBitmapImage* m_pDisplayPicture = nullptr;
  float m_ImageScale = 1.0f;
  int32_t m_GrabbedCorner = -1;
  RRealPoint m_DragStart;
  bool m_fChanged = false;
  RBitmapImage m_FadedPicture;
};
