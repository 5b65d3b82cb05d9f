// The tooltip control as a window object. Tools are windows or rectangles of
// windows; each member is its message.
#pragma once

#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include "win/commctrl/bars.h"

class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)
 public:
  using CWnd::Create;
  // A popup owned by `parent`.
  BOOL Create(CWnd* parent, DWORD style = 0);

  void Activate(BOOL activate);
  // A tool for the rectangle `rect` of `wnd` under `toolId`, or for the whole of
  // `wnd` when `rect` is null or empty (then `toolId` is ignored). The text is
  // copied; LPSTR_TEXTCALLBACK asks the window through TTN_NEEDTEXT.
  BOOL AddTool(CWnd* wnd, LPCSTR text = LPSTR_TEXTCALLBACK, LPCRECT rect = nullptr, UINT_PTR toolId = 0);
  // The text is string `textId` of the resource module.
  BOOL AddTool(CWnd* wnd, UINT textId, LPCRECT rect = nullptr, UINT_PTR toolId = 0);
  void DelTool(CWnd* wnd, UINT_PTR toolId = 0);
  void GetText(CString& text, CWnd* wnd, UINT_PTR toolId = 0) const;
  BOOL GetToolInfo(TOOLINFO& info, CWnd* wnd, UINT_PTR toolId = 0) const;
  void SetToolInfo(LPTOOLINFO info);
  void SetToolRect(CWnd* wnd, UINT_PTR toolId, LPCRECT rect);
  void UpdateTipText(LPCSTR text, CWnd* wnd, UINT_PTR toolId = 0);
  void UpdateTipText(UINT textId, CWnd* wnd, UINT_PTR toolId = 0);
  BOOL HitTest(CWnd* wnd, CPoint point, LPTOOLINFO info) const;
  int GetToolCount() const;
  // Passes a mouse message of a tool's window, so that the tip knows where the
  // mouse is.
  void RelayEvent(LPMSG msg);
  void SetDelayTime(UINT delay);
  void SetDelayTime(DWORD durationKind, int time);
  int GetDelayTime(DWORD durationKind) const;
  void SetTipBkColor(COLORREF color);
  void SetTipTextColor(COLORREF color);
  COLORREF GetTipBkColor() const;
  COLORREF GetTipTextColor() const;
  int SetMaxTipWidth(int width);
  int GetMaxTipWidth() const;
  void Pop();
  void Update();

 private:
  void FillInToolInfo(TOOLINFO& info, CWnd* wnd, UINT_PTR toolId) const;
};
