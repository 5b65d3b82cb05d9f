// Views: the window that shows a document inside a frame. Commands reach the
// view first, then its document. CScrollView scrolls a drawing of a fixed size.
#pragma once

#include "mfc/CWnd.h"
#include "mfc/Geometry.h"

class CDC;
class CDocument;
class CFrameWnd;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)
 public:
  CView() = default;
  // Leaves its document.
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const;

  virtual void OnDraw(CDC* dc) = 0;
  virtual void OnPrepareDC(CDC* dc, void* printInfo = nullptr);
  // The default calls OnUpdate with no hint.
  virtual void OnInitialUpdate();
  // The default repaints the whole view.
  virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
  // The default focuses the view that becomes active.
  virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);
  virtual void OnActivateFrame(UINT, CFrameWnd*) {}

  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 protected:
  void PostNcDestroy() override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CDocument* m_pDocument = nullptr;

  friend class CDocument;
};

#ifndef MM_TEXT
#define MM_TEXT 1
#endif

class CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)
 public:
  CScrollView() = default;

  // Only MM_TEXT (device units) is kept here. A zero page or line size takes a
  // tenth (line) or the whole client size (page).
  void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = CSize(0, 0), const SIZE& line = CSize(0, 0));
  CPoint GetScrollPosition() const;
  CSize GetTotalSize() const { return m_totalDev; }
  void ScrollToPosition(POINT position);
  void OnPrepareDC(CDC* dc, void* printInfo = nullptr) override;

 protected:
  void UpdateBars();
  void ScrollBy(int dx, int dy);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  DECLARE_MESSAGE_MAP()

  int m_nMapMode = MM_TEXT;
  CSize m_totalDev;
  CSize m_pageDev;
  CSize m_lineDev;
  CPoint m_position;
};
