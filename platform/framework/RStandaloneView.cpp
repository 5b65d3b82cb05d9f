/*
 * Handles zooming for a view and its tie to the document. Commands enter through OnCmdMsg, which
 * tries the view's own command map before MFC's; the handlers then pick a zoom from m_ZoomTable or
 * compute one that fits, and pass it to SetZoomLevel, which stores it, adjusts the scroll bars and
 * repaints. Fitting does nothing until InitialUpdate has set m_fReady. The view attaches to its
 * document when its window is created and detaches in the destructor.
 */
#include "RStandaloneView.h"

#include <algorithm>
#include <cmath>

#include "CommandIds.h"
#include "GeometryUnits.h"
#include "RCommandDispatch.h"
#include "RMFCCommandUI.h"
#include "RStandaloneDocument.h"
#include "mfc/CCmdUI.h"

namespace {

// Lets rounding in a computed zoom or size pass as equal, so that a zoom of 0.9999 counts as the
// table's 1.0.
constexpr float kZoomTolerance = 0.01f;
// MFC's help command skips the maps.

}  // namespace

IMPLEMENT_DYNCREATE(RStandaloneView, CView)

RCommandMap<RStandaloneView, RCommandTarget> RStandaloneView::m_CommandMap(RStandaloneView::BuildCommandMap);

// Both fit commands share one updater. The zoom presets are one id range, so OnZoomCommand
// receives the id and looks its zoom up in the table.
void RStandaloneView::BuildCommandMap(RCommandMap<RStandaloneView, RCommandTarget>& map) {
  map.AddHandlerAndUpdater(kCmdViewZoomIn, &RStandaloneView::OnZoomIn, &RStandaloneView::OnUpdateZoomIn);
  map.AddHandlerAndUpdater(kCmdViewZoomOut, &RStandaloneView::OnZoomOut, &RStandaloneView::OnUpdateZoomOut);
  map.AddHandlerAndUpdater(kCmdViewFitPageToWindow, &RStandaloneView::OnFitPanelCommand,
                           &RStandaloneView::OnUpdateFit);
  map.AddHandlerAndUpdater(kCmdViewFitObjectsToWindow, &RStandaloneView::OnFitObjectsCommand,
                           &RStandaloneView::OnUpdateFit);
  map.AddRange(kCmdViewZoom25, kCmdViewZoom400, &RStandaloneView::OnZoomCommand,
               &RStandaloneView::OnUpdateZoomCommand);
}

RStandaloneView::RStandaloneView() : RWindowView(nullptr), m_ZoomTable(8) { SetDispatchTarget(this); }

RStandaloneView::~RStandaloneView() {
  if (GetRDocument() != nullptr) GetRDocument()->RemoveRView(this);
}

// Once the pointer is cleared, the destructor no longer calls RemoveRView on a document that may
// be gone.
void RStandaloneView::ForgetDocument() { SetRDocument(nullptr); }

RCommandMapBase* RStandaloneView::GetRCommandMap() { return &m_CommandMap; }

// Null when there is no document or it is of another class, so callers must test the result.
RStandaloneDocument* RStandaloneView::GetStandaloneDocument() const {
  return dynamic_cast<RStandaloneDocument*>(GetDocument());
}

void RStandaloneView::AddZoomEntry(uint32_t command, float zoom) { m_ZoomTable.InsertAtEnd(RZoomEntry{command, zoom}); }

void RStandaloneView::OnDispatchWindowCreated() {
  CreateScrollBars();
  if (RStandaloneDocument* document = GetStandaloneDocument()) {
    SetRDocument(document);
    document->AttachView(this);
  }
}

void RStandaloneView::OnInitialUpdate() {
  // The zoom is fitted before the base class runs its first OnUpdate.
  InitialUpdate();
  CView::OnInitialUpdate();
}

void RStandaloneView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {
  CView::OnActivateView(activate, activateView, deactiveView);
  auto* document = dynamic_cast<RStandaloneDocument*>(GetDocument());
  // The document is told only of a real change of state; a repeated activation is dropped.
  if (document != nullptr && document->IsActive() != (activate != FALSE)) document->OnXActivate(activate != FALSE);
}

// The window has its size and the document its content: the view opens fitted.
void RStandaloneView::InitialUpdate() {
  // Must come before ZoomToFitPanel, which returns at once while the flag is false.
  m_fReady = true;
  UpdateScrollBars(3);
  ZoomToFitPanel();
}

// CView declares this pure virtual, so an override is needed even with nothing to draw.
void RStandaloneView::OnDraw(CDC*) {}

void RStandaloneView::SetZoomLevel(float zoom, bool updateScrollBars) {
  // A zoom that is no size at all would leave no transform to invert.
  if (!std::isfinite(zoom) || zoom <= 0.0f) return;
  StoreZoomLevel(zoom);
  if (updateScrollBars) UpdateScrollBars(1);
  Invalidate(true);
}

// Returns the largest zoom at which the whole area shows, without applying it. With 800 by 600
// viewable at zoom 1 and an area of 400 by 500, the width gives 2; 500 * 2 exceeds 600, so the
// height decides and the result is 1.2.
float RStandaloneView::ZoomToFit(const RRealRect& area) {
  const float saved = GetZoomLevel();
  // Measured at zoom 1, the viewable size divided by the area's size is the zoom itself.
  // StoreZoomLevel is used for this detour because SetZoomLevel would also repaint.
  StoreZoomLevel(1.0f);
  const RRealRect viewable = GetViewableArea();
  StoreZoomLevel(saved);
  const float width = area.right - area.left;
  const float height = area.bottom - area.top;
  if (width <= 0.0f || height <= 0.0f) return saved;
  float zoom = (viewable.right - viewable.left) / width;
  const float viewableHeight = viewable.bottom - viewable.top;
  // A height that overshoots only by rounding keeps the zoom found from the width.
  if (height * zoom > viewableHeight && !AreFloatsEqual(height * zoom, viewableHeight, kZoomTolerance)) {
    zoom = viewableHeight / height;
  }
  return zoom;
}

void RStandaloneView::ZoomToFitPanel() {
  if (!m_fReady) return;
  const RRealSize content = GetContentSize();
  SetZoomLevel(ZoomToFit(RRealRect(0.0f, 0.0f, content.width, content.height)), true);
}

void RStandaloneView::ZoomToFitObjects() {
  if (!m_fReady) return;
  const RRealSize content = GetContentSize();
  RRealRect area(0.0f, 0.0f, content.width, content.height);
  // The area starts as the page and can only grow: a page from 0 to 600 with objects from -50 to
  // 700 is fitted as -50 to 700. Without components the result is the same as fitting the page.
  if (GetNumComponents() > 0) {
    const RRealRect objects = GetBoundingRectOfEmbeddedComponents(false);
    area = RRealRect(std::min(area.left, objects.left), std::min(area.top, objects.top),
                     std::max(area.right, objects.right), std::max(area.bottom, objects.bottom));
  }
  SetZoomLevel(ZoomToFit(area), true);
}

// Finds the table's nearest zoom beyond the current one; the table need not be sorted. With
// entries 0.5, 1 and 2 and a current zoom of 1.2, larger gives 2 and smaller gives 1. When it
// returns false, zoom is left untouched.
bool RStandaloneView::NextZoom(bool larger, float& zoom) const {
  const float current = GetZoomLevel();
  bool found = false;
  for (const RZoomEntry& entry : m_ZoomTable) {
    if (AreFloatsEqual(entry.m_Zoom, current, kZoomTolerance)) continue;
    const bool beyond = larger ? entry.m_Zoom > current : entry.m_Zoom < current;
    if (!beyond) continue;
    if (!found || (larger ? entry.m_Zoom < zoom : entry.m_Zoom > zoom)) zoom = entry.m_Zoom;
    found = true;
  }
  return found;
}

void RStandaloneView::OnZoomIn() {
  float zoom = 0.0f;
  if (NextZoom(true, zoom)) SetZoomLevel(zoom, true);
}

void RStandaloneView::OnZoomOut() {
  float zoom = 0.0f;
  if (NextZoom(false, zoom)) SetZoomLevel(zoom, true);
}

void RStandaloneView::OnZoomCommand(YCommandID command) {
  for (const RZoomEntry& entry : m_ZoomTable) {
    if (entry.m_Command == command) {
      SetZoomLevel(entry.m_Zoom, true);
      return;
    }
  }
}

void RStandaloneView::OnFitPanelCommand() { ZoomToFitPanel(); }

void RStandaloneView::OnFitObjectsCommand() { ZoomToFitObjects(); }

// Runs the same search as OnZoomIn, so the command is greyed just when it would do nothing.
void RStandaloneView::OnUpdateZoomIn(RMFCCommandUI& commandUI) {
  float zoom = 0.0f;
  commandUI.Enable(NextZoom(true, zoom));
}

void RStandaloneView::OnUpdateZoomOut(RMFCCommandUI& commandUI) {
  float zoom = 0.0f;
  commandUI.Enable(NextZoom(false, zoom));
}

// Ids in the range without a table entry are disabled. A fitted zoom that lies between entries
// leaves all of them unchecked.
void RStandaloneView::OnUpdateZoomCommand(RMFCCommandUI& commandUI) {
  for (const RZoomEntry& entry : m_ZoomTable) {
    if (entry.m_Command == commandUI.GetCommandId()) {
      commandUI.Enable();
      commandUI.SetCheck(AreFloatsEqual(entry.m_Zoom, GetZoomLevel(), kZoomTolerance) ? 1 : 0);
      return;
    }
  }
  commandUI.Disable();
}

void RStandaloneView::OnUpdateFit(RMFCCommandUI& commandUI) { commandUI.Enable(m_fReady); }

BOOL RStandaloneView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  if (id == kCmdHelp) return CView::OnCmdMsg(id, code, extra, handlerInfo);
  BOOL handled = FALSE;
  // If dispatch does not complete, the command is not passed on to CView, which could otherwise
  // act on a command already partly carried out.
  const bool completed = framework::RunGuarded(
      [&] { handled = framework::DispatchCommandMap(*this, id, code, extra, handlerInfo); });
  if (!completed) return FALSE;
  if (handled) return TRUE;
  return CView::OnCmdMsg(id, code, extra, handlerInfo);
}
