/*
 * Shows the document's current panel on a workspace background and passes input, component views
 * and selection drawing on to that panel's view. The panel is looked up through document and
 * project on each call, so a change of panel needs no update here, and without one most calls do
 * nothing or fall back to the base class. Zooming keeps a chosen point in the middle by setting
 * the scroll bars after the base class has taken the new zoom. The fitting methods work out a
 * content size with margins and repeat the zoom until the window's room settles.
 */
#include "RCalimorView.h"

#include <cmath>

#include "CommandIds.h"
#include "GeometryUnits.h"
#include "RCalimorDocument.h"
#include "RCalimorMainframe.h"
#include "FrameworkErrors.h"
#include "RBitmapImage.h"
#include "RConfiguration.h"
#include "RDrawingSurface.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RProject.h"
#include "RScrollBar.h"
#include "RSolidColor.h"
#include "RWinColorDlg.h"
#include "mfc/CWinApp.h"
#include "win/gdi.h"

namespace shell {

// Fits the width first and turns to the height only if that then overflows. Content of 200 x 400
// in a room of 100 x 100 gives 0.5 by width, but the height would be 200, so the result is 100 /
// 400 = 0.25. An overflow within 0.01 is ignored. Empty content gives 1, which also avoids
// dividing by zero.
float FitZoom(const RRealSize& content, const RRealSize& viewable) {
  if (content.width <= 0.0f || content.height <= 0.0f) return 1.0f;
  float zoom = viewable.width / content.width;
  const float height = content.height * zoom;
  if (height > viewable.height && !AreFloatsEqual(height, viewable.height, 0.01f)) {
    zoom = viewable.height / content.height;
  }
  return zoom;
}

// Widens each axis by the larger overhang on both sides, so the panel stays in the middle. A panel
// from 0 to 100 with objects from -20 to 110 has overhangs of 20 and 10 and becomes -20 to 120.
// Objects inside the panel change nothing.
RRealRect WidenForObjects(const RRealRect& panel, const RRealRect& objects) {
  RRealRect widened = panel;
  auto axis = [](float panelLow, float panelHigh, float low, float high, float& outLow, float& outHigh) {
    const float lowOverhang = panelLow - low, highOverhang = high - panelHigh;
    if (lowOverhang > highOverhang && !AreFloatsEqual(lowOverhang, highOverhang, 0.01f) && low < panelLow &&
        !AreFloatsEqual(low, panelLow, 0.01f)) {
      outLow = low;
      outHigh = panelHigh + lowOverhang;
    } else if (high > panelHigh && !AreFloatsEqual(high, panelHigh, 0.01f)) {
      // Equal overhangs come here too: objects from -10 to 110 around a panel from 0 to 100 give
      // -10 to 110.
      outHigh = high;
      outLow = panelLow - highOverhang;
    }
  };
  axis(panel.left, panel.right, objects.left, objects.right, widened.left, widened.right);
  axis(panel.top, panel.bottom, objects.top, objects.bottom, widened.top, widened.bottom);
  return widened;
}

}  // namespace shell

namespace {

constexpr uint32_t kDesktopTileBitmap = 17433;

constexpr int kApplicationWorkspaceColor = 12;

}  // namespace

IMPLEMENT_DYNCREATE(RCalimorView, RStandaloneView)

// The entries are in RCalimorViewCommandMap.cpp.
RCommandMap<RCalimorView, RStandaloneView> RCalimorView::m_CommandMap(RCalimorView::BuildCommandMap);

RCalimorView::RCalimorView() {
  const std::pair<uint32_t, float> steps[] = {{kCmdViewZoom25, 0.25f},        {kCmdViewZoom50, 0.5f},
                                              {kCmdViewZoomActualSize, 1.0f}, {kCmdViewZoom150, 1.5f},
                                              {kCmdViewZoom200, 2.0f},        {kCmdViewZoom400, 4.0f}};
  // Each menu command is tied to its zoom factor, where 1.0 is actual size.
  for (const auto& [command, zoom] : steps) AddZoomEntry(command, zoom);
}

RCalimorView::~RCalimorView() = default;

RCommandMapBase* RCalimorView::GetRCommandMap() { return &m_CommandMap; }

// Null when the view's document is of another type.
RCalimorDocument* RCalimorView::GetCalimorDocument() const { return dynamic_cast<RCalimorDocument*>(GetRDocument()); }

// Any link of the chain may be missing, and the result is then null. Callers must test it and
// should not keep it, as the current panel can change.
RPanelView* RCalimorView::GetActivePanelView() const {
  RCalimorDocument* document = GetCalimorDocument();
  RProject* project = document != nullptr ? document->GetProject() : nullptr;
  RPanel* panel = project != nullptr ? project->GetCurrentPanel() : nullptr;
  return panel != nullptr ? panel->GetPanelView() : nullptr;
}

RPanelView* RCalimorView::GetActivePanelViewForRoute() { return GetActivePanelView(); }

void RCalimorView::OnXMouseMessage(EMouseMessage kind, const RRealPoint& point, YModifierKey modifiers) {
  if (RPanelView* panel = GetActivePanelView()) {
    // Mouse points arrive in this view's coordinates and the panel expects its own. The key events
    // below have no position and go on unchanged.
    panel->OnXMouseMessage(kind, panel->ConvertPointToLocalCoordinateSystem(point), modifiers);
  }
}

void RCalimorView::OnXCharacter(const RCharacter& character, YModifierKey modifiers) {
  if (RPanelView* panel = GetActivePanelView()) panel->OnXCharacter(character, modifiers);
}

void RCalimorView::OnXKeyDown(uint32_t virtualKey, YModifierKey modifiers) {
  if (RPanelView* panel = GetActivePanelView()) panel->OnXKeyDown(virtualKey, modifiers);
}

void RCalimorView::OnXKeyUp(uint32_t virtualKey, YModifierKey modifiers) {
  if (RPanelView* panel = GetActivePanelView()) panel->OnXKeyUp(virtualKey, modifiers);
}

void RCalimorView::OnXSetKeyFocus() {
  if (RPanelView* panel = GetActivePanelView()) panel->OnXSetKeyFocus();
}

void RCalimorView::OnXKillKeyFocus() {
  if (RPanelView* panel = GetActivePanelView()) panel->OnXKillKeyFocus();
}

void RCalimorView::OnXResize(const RRealSize& size) {
  RStandaloneView::OnXResize(size);
  // Done after the base class has taken the new size.
  if (RPanelView* panel = GetActivePanelView()) panel->ResetInsertionPoint();
}

// Component views belong to the current panel's view, not to this one. Without a panel the call
// has no effect.
void RCalimorView::AddComponentView(RComponentView* view) {
  if (RPanelView* panel = GetActivePanelView()) panel->AddComponentView(view);
}

void RCalimorView::RemoveComponentView(RComponentView* view) {
  if (RPanelView* panel = GetActivePanelView()) panel->RemoveComponentView(view);
}

RComponentView* RCalimorView::GetHitComponentView(const RRealPoint& point, bool selectableOnly) {
  RPanelView* panel = GetActivePanelView();
  return panel != nullptr ? panel->GetHitComponentView(point, selectableOnly) : nullptr;
}

// The panel's selection in the panel's place: `transform` is this view's, without the
// panel's offset.
void RCalimorView::RenderSelection(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) {
  if (RPanelView* panel = GetActivePanelView()) {
    R2dTransform panelTransform;
    panel->GetViewTransform(panelTransform, true);
    panel->RenderSelection(surface, panelTransform, rect);
  } else {
    RStandaloneView::RenderSelection(surface, transform, rect);
  }
}

// The workspace behind, then the current panel in its view's place.
void RCalimorView::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) {
  // The background comes first because the panel is painted over it.
  RenderBackground(surface, transform, rect);
  RPanelView* panelView = GetActivePanelView();
  if (panelView == nullptr) return;
  R2dTransform panelTransform;
  panelView->GetViewTransform(panelTransform, true);
  // Document and project need no test here: the panel view was reached through both of them.
  GetCalimorDocument()->GetProject()->Render(surface, panelTransform, rect);
}

// Tiles a bitmap behind the panel when the preference asks for it. Printing, a missing panel and a
// missing or empty bitmap all lead to the base class's plain background.
void RCalimorView::RenderBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) {
  RPanelView* panelView = GetActivePanelView();
  // Tiling is the starting value, which holds if the preference call leaves the variable alone.
  // Only the low byte is tested below, so 256 would count as off.
  int32_t tiled = 1;
  RCalimorUserPreferences(RCalimorUserPreferences::kReadOnly).GetLongValue(RCalimorUserPreferences::kDesktopImageTile, tiled);
  // Built once and kept for the program's life, past the drawing layer's own statics.
  static RBitmapImage& tile = *new RBitmapImage;
  // The bitmap is loaded on first need only, so a user who turned tiling off never loads it. After
  // a failure the next painting tries again.
  if (!tile.IsInitialized() && panelView != nullptr && (tiled & 0xFF) != 0) {
    try {
      tile.Initialize(kDesktopTileBitmap);
    } catch (YException) {
      // No tile in the resources: the plain background.
    }
  }
  const int32_t width = tile.IsInitialized() ? tile.GetWidthInPixels() : 0;
  const int32_t height = tile.IsInitialized() ? tile.GetHeightInPixels() : 0;
  // The size test also protects the loops below, which would never end with a step of zero.
  if (surface.IsPrinting() || panelView == nullptr || (tiled & 0xFF) == 0 || width <= 0 || height <= 0) {
    RStandaloneView::RenderBackground(surface, transform, rect);
    return;
  }
  const RIntRect printable = panelView->GetPanel()->GetPrintableRect();
  // The pattern is tied to the corner of the panel's printable area, so it moves with the panel
  // when the view scrolls.
  const RRealPoint anchor =
      RRealPoint(static_cast<float>(printable.left), static_cast<float>(printable.top)) * transform;
  // The start moves by whole tiles until the first one covers the edge of the rectangle. With
  // tiles 64 wide, an anchor at 300 and a left edge at 100, x goes 236, 172, 108, 44 and stays, as
  // 44 + 64 reaches past 100.
  float x = anchor.x, y = anchor.y;
  while (x > rect.left) x -= width;
  while (x + width < rect.left) x += width;
  while (y > rect.top) y -= height;
  while (y + height < rect.top) y += height;
  // Rounded once, before the loops: the steps are then whole pixels and neighbouring tiles meet
  // without gaps.
  const int32_t left = RoundToLong(x), top = RoundToLong(y);
  for (int32_t row = top; row <= rect.bottom; row += height)
    for (int32_t column = left; column <= rect.right; column += width) {
      const RIntRect place(column, row, column + width, row + height);
      // Tiles that only border on the area to be painted are skipped.
      if (place.Intersects(rect)) tile.Render(surface, place);
    }
}

RColor RCalimorView::GetBackgroundColor() const {
  // Read from the system on each call, so a changed colour shows at the next painting.
  return RColor(RSolidColor(static_cast<COLORREF>(::GetSysColor(kApplicationWorkspaceColor))));
}

// The printable area with a margin on both sides of each axis, or the view's own size without a
// panel.
RRealSize RCalimorView::GetContentSize() const {
  RPanelView* panelView = GetActivePanelView();
  if (panelView == nullptr) return GetSize();
  const RIntRect printable = panelView->GetPanel()->GetPrintableRect();
  return RRealSize(static_cast<float>(printable.Width()) + 2 * shell::kFitMargin,
                   static_cast<float>(printable.Height()) + 2 * shell::kFitMargin);
}

void RCalimorView::InitialUpdate() {
  RStandaloneView::InitialUpdate();
  for (RScrollBar* bar : {GetHorizontalScrollBar(), GetVerticalScrollBar()})
    if (bar != nullptr) bar->SetPosition(0);
}

// Where the panel's point lies in the unscrolled view, in client pixels.
RRealPoint RCalimorView::PanelPointToScrollPosition(const RRealPoint& point) const {
  R2dTransform placement;
  // The pointer is not tested, so callers must make sure that there is a current panel, as
  // SetZoomLevel does. The same holds for ShownPanelArea.
  GetActivePanelView()->ApplyTransform(placement, false, false);
  const RRealPoint local = point * placement;
  return RRealPoint(local.x * ScaleX(), local.y * ScaleY());
}

// The part of the panel the window shows, in the panel's units.
RRealRect RCalimorView::ShownPanelArea() const {
  R2dTransform placement;
  GetActivePanelView()->ApplyTransform(placement, false, false);
  const RRealRect viewable = GetViewableArea();
  // The placement leads from panel to view and is inverted for the way back. If it has no inverse,
  // the area is returned in the view's units.
  if (!placement.Invert()) return viewable;
  const RRealPoint topLeft = viewable.GetTopLeft() * placement;
  const RRealPoint bottomRight = viewable.GetBottomRight() * placement;
  return RRealRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

// Changes the zoom and then scrolls so that a chosen point lies in the middle of the window: the
// selection's centre when zooming in on one, else the point that was in the middle before.
void RCalimorView::SetZoomLevel(float zoom, bool updateScrollBars) {
  RPanelView* panelView = GetActivePanelView();
  // Must be read before the base class changes the zoom, since the shown area depends on it.
  const RRealPoint oldCentre = panelView != nullptr ? ShownPanelArea().GetCenterPoint() : RRealPoint(0.0f, 0.0f);
  const float current = GetZoomLevel();
  const bool zoomingIn = current < zoom && !AreFloatsEqual(current, zoom, 0.01f);
  RStandaloneView::SetZoomLevel(zoom, updateScrollBars);
  RScrollBar* horizontal = GetHorizontalScrollBar();
  RScrollBar* vertical = GetVerticalScrollBar();
  if (updateScrollBars && panelView != nullptr && horizontal != nullptr && vertical != nullptr) {
    int32_t hMinimum = 0, hMaximum = 0, vMinimum = 0, vMaximum = 0, unused = 0;
    horizontal->GetValues(hMinimum, hMaximum, unused);
    vertical->GetValues(vMinimum, vMaximum, unused);
    // Equal limits mean that there is nothing to scroll in that direction. Each bar is tested
    // again below, as one may have a range while the other has none.
    if (hMinimum != hMaximum || vMinimum != vMaximum) {
      // This is the area shown at the new zoom, so half of it leads from the centre to the top
      // left corner. With the centre at x = 300 and 200 units shown, the left edge goes to 200,
      // which is then converted to scroll pixels.
      const RRealSize size = ShownPanelArea().GetSize();
      const RCompositeSelection& selection = panelView->GetSelection();
      const RRealPoint centre =
          zoomingIn && !selection.IsEmpty() ? selection.GetBoundingRect().GetCenterPoint() : oldCentre;
      const RRealPoint topLeft =
          PanelPointToScrollPosition(RRealPoint(centre.x - size.width * 0.5f, centre.y - size.height * 0.5f));
      if (hMinimum != hMaximum) horizontal->SetPosition(static_cast<int32_t>(std::trunc(topLeft.x)));
      if (vMinimum != vMaximum) vertical->SetPosition(static_cast<int32_t>(std::trunc(topLeft.y)));
    }
  }
  Invalidate(true);
  // The main window may be of another type, and then there is no status bar to update.
  if (auto* frame = dynamic_cast<RCalimorMainframe*>(AfxGetMainWnd())) frame->UpdateStatusBarLayout();
}

void RCalimorView::UpdateScrollBars(uint32_t reason) {
  RPanelView* panelView = GetActivePanelView();
  if (panelView == nullptr) return;
  // The panel works out the bars' values; this view only supplies the bars and the reason.
  panelView->GetPanel()->UpdateScrollBars(GetHorizontalScrollBar(), GetVerticalScrollBar(), *this, reason);
}

void RCalimorView::ZoomToFitPanel() {
  // Does nothing until the view is ready, as there is no useful room to fit into before that.
  if (!IsReady() || GetActivePanelView() == nullptr) return;
  FitContent(GetContentSize());
}

void RCalimorView::ZoomToFitObjects() {
  RPanelView* panelView = GetActivePanelView();
  if (panelView == nullptr) return;
  // Without components the area stays the printable rectangle, and the result is the same fit as
  // in ZoomToFitPanel.
  RRealRect area(panelView->GetPanel()->GetPrintableRect());
  if (panelView->GetNumComponents() > 0)
    area = shell::WidenForObjects(area, panelView->GetBoundingRectOfEmbeddedComponents(false));
  FitContent(RRealSize(area.Width() + 2 * shell::kFitMargin, area.Height() + 2 * shell::kFitMargin));
}

// The viewable area at actual size, in the panel's units.
RRealSize RCalimorView::UnzoomedViewableSize() {
  const float saved = GetZoomLevel();
  // The base class's method is called on purpose of measuring only: this class's own would also
  // scroll, repaint and update the status bar. The saved zoom is put back the same way.
  RStandaloneView::SetZoomLevel(1.0f, false);
  const RRealSize viewable = GetViewableArea().GetSize();
  RStandaloneView::SetZoomLevel(saved, false);
  return viewable;
}

// Scroll bars that come or go with the new zoom change the window's room: the fit is
// taken again in the room they leave.
void RCalimorView::FitContent(const RRealSize& content) {
  // The number of passes is limited because scroll bars could come and go in turn, with each zoom
  // undoing the room of the last.
  constexpr int kPasses = 3;
  for (int pass = 0; pass < kPasses; ++pass) {
    const RRealSize viewable = UnzoomedViewableSize();
    // Here the class's own method runs with scroll bar updates, since the bars' effect on the room
    // is what the next measurement has to see.
    SetZoomLevel(shell::FitZoom(content, viewable), true);
    const RRealSize after = UnzoomedViewableSize();
    if (AreFloatsEqual(after.width, viewable.width, 0.01f) && AreFloatsEqual(after.height, viewable.height, 0.01f))
      return;
  }
}

void RCalimorView::UpdatePanelScrollBars(bool force) { UpdateScrollBars(force ? 1 : 0); }

bool RCalimorView::ChooseColor(RColor& color) {
  // Flags 7: the program's own dialog (4), with the recently used colours (1).
  RWinColorDlg dialog(this, 7);
  dialog.SetColor(color);
  // 1 is the result of the OK button. On any other result the caller's colour keeps its value.
  if (dialog.DoModal() != 1) return false;
  color = dialog.SelectedColor();
  return true;
}
