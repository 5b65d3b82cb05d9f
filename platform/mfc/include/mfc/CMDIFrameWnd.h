// The multiple-document frame and its document frames. The main frame holds an
// MDI client ("MDIClient") in the space its bars leave; each document frame
// (CMDIChildWnd) is a window of that client holding one view. Commands go to the
// active document frame first, then to the main frame. While a document frame is
// active, the main frame shows its document kind's menu in place of its own.
#pragma once

#include "mfc/CFrameWnd.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)
 public:
  CMDIFrameWnd() = default;

  // Makes the MDI client; OnCreateClient calls it. FALSE when it cannot be made.
  virtual BOOL CreateClient(LPCREATESTRUCT cs, CMenu* windowMenu);
  // The active document frame, or null; `maximized` is always FALSE here.
  CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
  void MDIActivate(CWnd* child);
  void MDINext();
  // Shows `alternate` as the menu bar, or the frame's own menu when null.
  virtual void OnUpdateFrameMenu(HMENU alternate);

  CFrameWnd* GetActiveFrame() override;
  BOOL IsMDIFrame() const override { return TRUE; }
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
  void OnUpdateFrameTitle(BOOL addToTitle) override;
  void RecalcLayout(BOOL notify = TRUE) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // The frame's default processing: it hands the focus on to the active document frame.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  HWND m_hWndMDIClient = nullptr;

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
};

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)
 public:
  CMDIChildWnd() = default;

  using CFrameWnd::Create;
  // A document frame in the client of `parent` (the main window when null).
  virtual BOOL Create(LPCSTR className, LPCSTR title, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                      const RECT& rect = rectDefault, CMDIFrameWnd* parent = nullptr,
                      CCreateContext* context = nullptr);
  BOOL LoadFrame(UINT resourceId, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* parent = nullptr, CCreateContext* context = nullptr) override;

  CMDIFrameWnd* GetMDIFrame() const;
  void MDIActivate();
  void MDIDestroy();
  void ActivateFrame(int cmdShow = -1) override;
  void OnUpdateFrameTitle(BOOL addToTitle) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL DestroyWindow() override;

  // The menu of the frame's document kind (the template's); null for the main frame's.
  HMENU m_hMenuShared = nullptr;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);
  DECLARE_MESSAGE_MAP()
};
