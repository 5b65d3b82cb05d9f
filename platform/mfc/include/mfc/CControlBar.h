// Control bars: child windows of a frame docked at one of its edges (no floating
// bars). The frame lays them out in creation order through WM_SIZEPARENT, each
// taking its height (top, bottom) or width (left, right) from the space left, and
// updates their controls at idle through WM_IDLEUPDATECMDUI. Bars with CBRS_FLYBY
// show the prompt of the control under the mouse in the frame's status bar.
#pragma once

#include <vector>

#include "mfc/CDialog.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CString.h"

// Fly-by timers: the wait before a prompt shows, and the check that the mouse left.
#define ID_TIMER_WAIT 0xE000
#define ID_TIMER_CHECK 0xE001

class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)
 public:
  CControlBar() = default;
  ~CControlBar() override;

  // The size the bar wants: for a horizontal bar its height (the width is the
  // frame's), for a vertical one its width.
  virtual CSize CalcFixedLayout(BOOL stretch, BOOL horizontal);
  // Updates the bar's items from `target`'s command routing.
  virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) = 0;

  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD style);
  BOOL IsHorizontal() const { return (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }
  BOOL IsVisible() const;
  CFrameWnd* GetDockingFrame() const { return m_pDockSite; }
  // Kept for the bars' callers: bars dock at the edge their style names.
  void EnableDocking(DWORD style) { m_dwDockStyle = style; }

  BOOL PreTranslateMessage(MSG* msg) override;
  // Commands, notifications and owner-draw requests of the bar's controls that
  // the bar does not handle go on to its owner (the frame).
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  BOOL m_bAutoDelete = FALSE;
  int m_cxLeftBorder = 6;
  int m_cxRightBorder = 6;
  int m_cyTopBorder = 2;
  int m_cyBottomBorder = 2;

 protected:
  // Splits `style` into the window's style and the bar's (CBRS_) style, and joins
  // the frame's bars when `parent` is one.
  BOOL CreateBar(LPCSTR className, DWORD style, CWnd* parent, UINT id);
  void DrawBorders(CDC* dc, CRect& rect);
  void PostNcDestroy() override;

  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdateCmdUIMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

  DWORD m_dwStyle = 0;
  DWORD m_dwDockStyle = 0;
  CFrameWnd* m_pDockSite = nullptr;
  UINT m_nFlyById = 0;  // the control whose prompt shows, 0 when none

  friend class CFrameWnd;
};

#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_OWNERDRAW 0x1000
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

class CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)
 public:
  CStatusBar() = default;

  using CWnd::Create;
  virtual BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                      UINT id = AFX_IDW_STATUS_BAR);
  // One pane per id; the text of each pane but ID_SEPARATOR is the string of its
  // id, and its width that text's. A separator first pane stretches. FALSE when
  // a string is missing (the pane stays, empty).
  BOOL SetIndicators(const UINT* ids, int count);
  void SetPaneInfo(int index, UINT id, UINT style, int width);
  void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
  UINT GetItemID(int index) const;
  // -1 when no pane has the id.
  int CommandToIndex(UINT id) const;
  // In the bar's client coordinates; an empty rectangle for a bad index.
  void GetItemRect(int index, LPRECT rect) const;
  BOOL SetPaneText(int index, LPCSTR text, BOOL update = TRUE);
  CString GetPaneText(int index) const;
  UINT GetPaneStyle(int index) const;
  void SetPaneStyle(int index, UINT style);
  int GetCount() const { return static_cast<int>(m_panes.size()); }

  CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

 protected:
  void RecalcPanes(std::vector<CRect>& rects) const;
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  struct Pane {
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    CString text;
  };
  std::vector<Pane> m_panes;
  int m_cyHeight = 0;
};

class CDialogBar : public CControlBar {
  DECLARE_DYNAMIC(CDialogBar)
 public:
  CDialogBar() = default;

  using CWnd::Create;
  // The bar is the dialog of template `templateName` made a child of `parent`,
  // sized to the template; FALSE when the template is missing or malformed.
  virtual BOOL Create(CWnd* parent, LPCSTR templateName, UINT style, UINT id);
  virtual BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);

  CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
  // Each child control is offered as a command UI; with no handler it is disabled
  // when `disableIfNoHandler`.
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
  // Dialog keys (Tab, arrows) work inside the bar.
  BOOL PreTranslateMessage(MSG* msg) override;

  CSize m_sizeDefault;
};
