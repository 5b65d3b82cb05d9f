// The view window of a standalone document inside its frame: an MFC view whose
// messages reach the framework view side, with the zoom commands and scroll bars.
// Commands enter through OnCmdMsg: the view's command map first, then MFC's chain
// (document, frame, application).
#pragma once

#include "RArray.h"
#include "RCommandMap.h"
#include "RMessageDispatch.h"
#include "RWindowView.h"
#include "mfc/CView.h"

class RStandaloneDocument;

// One row of the zoom table: a menu command and its zoom factor (1.0 is actual size).
struct RZoomEntry {
  uint32_t m_Command;
  float m_Zoom;
};

class RStandaloneView : public RMessageDispatch<CView>, public RWindowView {
  DECLARE_DYNCREATE(RStandaloneView)

 public:
  RStandaloneView();
  ~RStandaloneView() override;

  using RWindowView::Invalidate;

  RCommandMapBase* GetRCommandMap() override;
  CWnd* GetViewCWnd() const override { return const_cast<RStandaloneView*>(this); }
  RStandaloneDocument* GetStandaloneDocument() const;
  // The document goes first (it tells its views): the view stops naming it.
  void ForgetDocument();

  // Sets the zoom, updates the scroll bars when asked and repaints; a zoom that is not
  // a positive number is ignored.
  virtual void SetZoomLevel(float zoom, bool updateScrollBars);
  // After the frame is shown: the view is ready, fits its content and sets its scroll
  // bars.
  virtual void InitialUpdate();
  // Fit the content (8202), or the content with every component (8203), into the
  // window. Nothing until the view is ready.
  virtual void ZoomToFitPanel();
  virtual void ZoomToFitObjects();
  void OnFitToWindow() { ZoomToFitPanel(); }
  bool IsReady() const { return m_fReady; }

  void AddZoomEntry(uint32_t command, float zoom);
  const RArray<RZoomEntry>& GetZoomTable() const { return m_ZoomTable; }

  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
  void OnDraw(CDC* dc) override;
  void OnInitialUpdate() override;
  // The document becomes active with its window, and inactive when another takes over.
  void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;

  static RCommandMap<RStandaloneView, RCommandTarget> m_CommandMap;

 protected:
  void OnDispatchWindowCreated() override;
  // The zoom that fits `area` (local units) into the viewable area at zoom 1.
  float ZoomToFit(const RRealRect& area);

 private:
  static void BuildCommandMap(RCommandMap<RStandaloneView, RCommandTarget>& map);
  void OnZoomIn();
  void OnZoomOut();
  void OnZoomCommand(YCommandID command);
  void OnFitPanelCommand();
  void OnFitObjectsCommand();
  void OnUpdateZoomIn(RMFCCommandUI& commandUI);
  void OnUpdateZoomOut(RMFCCommandUI& commandUI);
  void OnUpdateZoomCommand(RMFCCommandUI& commandUI);
  void OnUpdateFit(RMFCCommandUI& commandUI);
  // The next zoom of the table above (or below) the present one; false when none.
  bool NextZoom(bool larger, float& zoom) const;

  RArray<RZoomEntry> m_ZoomTable;
  bool m_fReady = false;
};
