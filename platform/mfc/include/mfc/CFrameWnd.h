// Frame windows: a top-level window that holds control bars docked at its edges
// and a view (or an MDI client) in what they leave. Commands reach the active
// view (and through it its document), then the frame, then the application.
// Frames delete themselves when their window is gone.
#pragma once

#include <vector>

#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include "mfc/FrameIds.h"

class CControlBar;
class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

// What a frame is created with when it shows a document.
struct CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  static const CRect rectDefault;

  using CWnd::Create;
  // A null class name takes the library's frame class. `menuName` names a menu
  // resource; FALSE when the menu or the window cannot be made.
  virtual BOOL Create(LPCSTR className, LPCSTR title, DWORD style = WS_OVERLAPPEDWINDOW,
                      const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCSTR menuName = nullptr,
                      DWORD exStyle = 0, CCreateContext* context = nullptr);
  // Menu, accelerators and title (the first line of string `resourceId`) of one
  // resource id; the menu and the accelerators may be missing.
  virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* parent = nullptr, CCreateContext* context = nullptr);

  // Bars take their edges in creation order, the view (AFX_IDW_PANE_FIRST) the rest.
  virtual void RecalcLayout(BOOL notify = TRUE);
  void DelayRecalcLayout(BOOL notify = TRUE);
  virtual void ActivateFrame(int cmdShow = -1);
  virtual void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
  virtual void OnUpdateFrameTitle(BOOL addToTitle);
  void DelayUpdateFrameTitle();

  CView* GetActiveView() const { return m_pViewActive; }
  // Tells the old and the new view (OnActivateView) and focuses the new one.
  void SetActiveView(CView* view, BOOL notify = TRUE);
  virtual CDocument* GetActiveDocument();
  // The frame whose view is active: this one, or an MDI frame's active child.
  virtual CFrameWnd* GetActiveFrame() { return this; }
  virtual BOOL IsMDIFrame() const { return FALSE; }

  void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
  CControlBar* GetControlBar(UINT id);
  void AddControlBar(CControlBar* bar);
  void RemoveControlBar(CControlBar* bar);

  // Pane 0 of the status bar (the bar with AFX_IDW_STATUS_BAR).
  void SetMessageText(LPCSTR text);
  void SetMessageText(UINT id);
  // The prompt of command `id`: its string up to the first newline; the idle
  // prompt for 0 and AFX_IDS_IDLEMESSAGE.
  virtual void GetMessageString(UINT id, CString& message) const;

  // Runs the idle command-UI of the bars and the pending title and layout.
  void OnIdleUpdateCmdUI();

  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // Asks the document(s) first; a frame whose documents refuse stays open.
  afx_msg void OnClose();

  HMENU m_hMenuDefault = nullptr;
  HACCEL m_hAccelTable = nullptr;
  UINT m_nIDHelp = 0;
  CString m_strTitle;
  BOOL m_bAutoMenuEnable = TRUE;

  enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };
  UINT m_nIdleFlags = 0;

 protected:
  virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
  CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
  // The client area the bars leave, in client coordinates.
  void RepositionBars(CRect& remaining);
  void UpdateFrameTitleForDocument(LPCSTR documentName);
  void PostNcDestroy() override;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdateCmdUIMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnActivateTopLevel(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnBarCheck(UINT id);
  afx_msg void OnUpdateControlBarMenu(CCmdUI* ui);
  afx_msg void OnUpdateKeyIndicator(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()

  CView* m_pViewActive = nullptr;
  std::vector<CControlBar*> m_listControlBars;
  UINT m_nIDLastMessage = 0;
  bool m_bMessageShown = false;
  bool m_bInRecalcLayout = false;

  friend class CView;
  friend class CControlBar;
};

// The frame a window sits in (the nearest CFrameWnd ancestor); null when none.
CFrameWnd* AfxGetParentFrame(const CWnd* wnd);
