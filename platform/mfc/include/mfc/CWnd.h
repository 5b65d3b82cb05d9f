// A window as an object. The object and its window are tied in a per-thread map:
// FromHandle finds the object of a window (a temporary one for windows the program
// did not attach, deleted when the thread next idles). Messages of windows created
// or subclassed through a CWnd go to WindowProc, then OnWndMsg, which searches the
// message map and falls back to DefWindowProc (the window's previous procedure).
//
// Windows made through Create/CreateEx of a class registered by this library
// (AfxRegisterWndClass, or no class name) are tied to the object from their first
// message. Other classes are subclassed as CreateWindowEx returns: their
// WM_NCCREATE and WM_CREATE have passed by then, so OnCreate is not called for
// them.
#pragma once

#include "mfc/CCmdTarget.h"
#include "mfc/CString.h"
#include "mfc/Geometry.h"
#include "win/controls.h"  // its A-macros rename members below alike everywhere
#include "win/window.h"

class CDC;
class CDataExchange;
class CFont;
class CListBox;
class CMenu;
class CRgn;
class CScrollBar;
struct CCreateContext;

// Registers (once) a window class of this library with the given look and returns
// its name, valid for the process's life. Windows of it are tied to their CWnd.
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                           HICON icon = nullptr);
// The window procedure of this library's classes and of subclassed windows.
LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)
 public:
  CWnd() = default;
  // Destroys a window still attached.
  ~CWnd() override;

  HWND m_hWnd = nullptr;
  operator HWND() const { return m_hWnd; }
  // Null for a null object too (the call goes out of line so the check stays).
  HWND GetSafeHwnd() const;
  bool operator==(const CWnd& other) const { return m_hWnd == other.m_hWnd; }

  // The object of a window: the permanent one, else a temporary. Null for null.
  static CWnd* PASCAL FromHandle(HWND hwnd);
  static CWnd* PASCAL FromHandlePermanent(HWND hwnd);
  static void PASCAL DeleteTempMap();

  // Ties the object to a window without taking its messages. FALSE when the object
  // has a window or the window has an object already.
  BOOL Attach(HWND hwnd);
  HWND Detach();
  // Ties and takes the messages; PreSubclassWindow runs first.
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      CCreateContext* context = nullptr);
  virtual BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                        int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();

  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual void PreSubclassWindow();
  // Offered each message of this thread's loop whose window is this one or a child;
  // TRUE when it was handled and must not be dispatched.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // From `msg->hwnd` up to (not past) `stop`, each permanent window's
  // PreTranslateMessage in turn; TRUE when one took the message.
  static BOOL PASCAL WalkPreTranslateTree(HWND stop, MSG* msg);

  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The default handling of the message being handled now.
  LRESULT Default();
  virtual WNDPROC* GetSuperWndProcAddr() { return &m_pfnSuper; }
  // After the window is gone (WM_NCDESTROY): objects that own themselves delete here.
  virtual void PostNcDestroy() {}

  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A notification from this window, sent to its parent, offered back to it first.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Offers the current message to the permanent object of `child`.
  static BOOL PASCAL ReflectLastMsg(HWND child, LRESULT* result = nullptr);
  BOOL SendChildNotifyLastMsg(LRESULT* result = nullptr);

  // Messages.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE);
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc);
  BOOL KillTimer(UINT_PTR id);

  // Relations.
  CWnd* GetDlgItem(int id) const;
  void GetDlgItem(int id, HWND* hwnd) const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int id);
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* newParent);
  CWnd* GetOwner() const;
  CWnd* GetTopLevelParent() const;
  CWnd* GetWindow(UINT relation) const;
  CWnd* GetTopWindow() const;
  BOOL IsChild(const CWnd* wnd) const;
  static CWnd* PASCAL GetDesktopWindow();

  // State.
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  BOOL IsWindowEnabled() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  CWnd* SetFocus();
  static CWnd* PASCAL GetFocus();
  CWnd* SetActiveWindow();
  static CWnd* PASCAL GetActiveWindow();
  BOOL SetForegroundWindow();
  static CWnd* PASCAL GetForegroundWindow();
  void BringWindowToTop();
  CWnd* SetCapture();
  static CWnd* PASCAL GetCapture();
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  // Both return FALSE when nothing changed. With flags, SetWindowPos applies them
  // (SWP_FRAMECHANGED makes the frame redraw).
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);

  // Text and font.
  void SetWindowText(LPCSTR text);
  int GetWindowText(LPSTR text, int maxCount) const;
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;

  // Geometry.
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const;
  void MapWindowPoints(CWnd* to, LPRECT rect) const;
  // Centres a child in its parent's client area, and another window over its owner
  // (or `alternateOwner`), or over the work area when there is none or it is hidden
  // or minimised; the result is kept inside the work area.
  void CenterWindow(CWnd* alternateOwner = nullptr);
  CWnd* ChildWindowFromPoint(POINT point) const;
  static CWnd* PASCAL WindowFromPoint(POINT point);

  // Dialog items (the controls area's calls on this window's children).
  void SetDlgItemText(int id, LPCSTR text);
  int GetDlgItemText(int id, LPSTR text, int maxCount) const;
  int GetDlgItemText(int id, CString& text) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int firstId, int lastId, int checkId);
  // The id of the first checked button of the range, or 0.
  int GetCheckedRadioButton(int firstId, int lastId) const;
  CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
  CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const;
  // Menus. GetMenu and GetSystemMenu give temporary objects for menus the program
  // did not attach.
  CMenu* GetMenu() const;
  BOOL SetMenu(CMenu* menu);
  void DrawMenuBar();
  CMenu* GetSystemMenu(BOOL revert) const;

  // Moves data between the controls and the members through DoDataExchange: TRUE
  // saves and validates, FALSE loads. FALSE when a value was refused (its message
  // was shown and the focus is back on its control).
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* dx);
  // A message box owned by this window; a null caption is the application's name.
  int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);

  // Painting.
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void InvalidateRgn(CRgn* region, BOOL erase = TRUE);
  void ValidateRect(LPCRECT rect);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT rect = nullptr, CRgn* region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  void SetRedraw(BOOL redraw = TRUE);
  // The device context of the client area (CClientDC is the scoped form).
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* dc);

  // Default handlers: each passes its message to Default().
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnNcDestroy();
  afx_msg void OnClose();
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  // Offers the colours to the control first (ON_WM_CTLCOLOR_REFLECT).
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnEnable(BOOL enable);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg void OnActivateApp(BOOL active, DWORD threadId);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
  afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
  afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
  afx_msg void OnSysChar(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnMButtonDown(UINT flags, CPoint point);
  afx_msg void OnMButtonUp(UINT flags, CPoint point);
  afx_msg void OnMButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
  afx_msg void OnNcLButtonUp(UINT hitTest, CPoint point);
  afx_msg void OnNcMouseMove(UINT hitTest, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
  // Scroll bars and owner-drawn controls are offered their message first; owner-drawn
  // menu items go to the attached CMenu that holds them.
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT drawItem);
  afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT measureItem);
  afx_msg int OnCompareItem(int id, LPCOMPAREITEMSTRUCT compareItem);
  afx_msg void OnDeleteItem(int id, LPDELETEITEMSTRUCT deleteItem);
  afx_msg int OnCharToItem(UINT ch, CListBox* listBox, UINT index);
  afx_msg int OnVKeyToItem(UINT key, CListBox* listBox, UINT index);
  // Offers each item of a pop-up (not of the system menu) to this window's command
  // routing as a CCmdUI, so that update handlers enable, check and rename it; with
  // m_bAutoMenuEnable, an item that no handler updates and none carries out is
  // disabled.
  afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
  afx_msg void OnParentNotify(UINT event, LPARAM lParam);
  afx_msg void OnSysCommand(UINT id, LPARAM lParam);
  afx_msg BOOL OnQueryNewPalette();
  afx_msg void OnPaletteChanged(CWnd* focusWnd);
  afx_msg void OnPaletteIsChanging(CWnd* realizeWnd);
  afx_msg void OnFontChange();
  afx_msg void OnSysColorChange();
  afx_msg void OnCancelMode();
  afx_msg BOOL OnDeviceChange(UINT event, DWORD_PTR data);
  afx_msg LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);

  WNDPROC m_pfnSuper = nullptr;  // the procedure before subclassing; null: DefWindowProc
  BOOL m_bAutoMenuEnable = FALSE;  // see OnInitMenuPopup

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  // Offers the current message to the permanent object of child `id`.
  BOOL ReflectToControl(int id, LRESULT* result);

  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend struct CWndAccess;
};

// What WM_CTLCOLOR* brings to a control through reflection.
struct AFX_CTLCOLOR {
  HWND hWnd;
  HDC hDC;
  UINT nCtlType;
};

#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6
