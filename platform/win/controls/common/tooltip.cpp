// Tooltips: a top-level popup that shows a tool's text after the mouse has
// rested on the tool for the initial delay, and hides it when the mouse leaves
// or the pop-up delay has passed. Mouse messages reach it through TTM_RELAYEVENT
// or, for TTF_SUBCLASS tools, through a subclass of the tool window.
#include <algorithm>
#include <string>
#include <vector>

#include "common_internal.h"

namespace win::commctrl {
namespace {

// Relayed mouse messages drive a cycle: Relay finds the tool under the pointer and starts the show
// timer, WM_TIMER then calls Show, and Show starts the pop timer that ends in Hide. The ToolTip
// struct carries the state between these steps; current names a tool by its index in tools, so
// code that removes a tool must also adjust current. A tool's text is resolved when the tip is
// shown, from the stored string or by asking the tool's window. Subclassed windows feed the same
// path, since SubclassProc forwards their mouse messages as TTM_RELAYEVENT.
constexpr UINT_PTR kShowTimer = 1, kPopTimer = 2;
constexpr char kSubclassProp[] = "zyl.commctrl.tooltip";
constexpr char kOldProcProp[] = "zyl.commctrl.tooltip.proc";

// One registered tool, identified by the pair of window and id. With TTF_IDISHWND in flags, id is
// itself a window handle and rect plays no part in hit testing; otherwise rect is in client
// coordinates of window.
struct Tool {
  UINT flags = 0;
  HWND window = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE instance = nullptr;
  std::string text;
  bool callback = false;
  LPARAM param = 0;
};

struct ToolTip {
  HWND hwnd = nullptr;
  std::vector<Tool> tools;
  bool active = true;
  int current = -1;  // tool under the mouse
  bool shown = false;
  UINT initial = 500, autopop = 5000, reshow = 100;
  COLORREF background = CLR_DEFAULT, textColor = CLR_DEFAULT;
  int maxWidth = -1;
  HFONT font = nullptr;
  std::string shownText;
};

bool Same(const Tool& t, HWND window, UINT_PTR id) { return t.window == window && t.id == id; }

// Returns -1 for a null info as well as for no match, so a caller that got an index may use info
// without checking it.
int FindTool(const ToolTip& tip, const TOOLINFOA* info) {
  if (!info) return -1;
  for (size_t i = 0; i < tip.tools.size(); ++i)
    if (Same(tip.tools[i], info->hwnd, info->uId)) return static_cast<int>(i);
  return -1;
}

void ReadInfo(Tool& tool, const TOOLINFOA& info) {
  tool.flags = info.uFlags;
  tool.window = info.hwnd;
  tool.id = info.uId;
  tool.rect = info.rect;
  tool.instance = info.hinst;
  tool.callback = info.lpszText == LPSTR_TEXTCALLBACKA;
  // lParam is read if the caller's cbSize covers the whole structure; a shorter one gives 0, as
  // the memory past its end may not belong to it.
  tool.param = info.cbSize >= sizeof(TOOLINFOA) ? info.lParam : 0;
  tool.text.clear();
  if (!tool.callback && info.lpszText) {
    // A pointer value that fits in 16 bits is a string resource number. The buffer starts zeroed,
    // so a failed load leaves the text empty.
    if (IS_INTRESOURCE(info.lpszText)) {
      char buffer[512] = {};
      LoadStringA(info.hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.lpszText)), buffer, sizeof buffer);
      tool.text = buffer;
    } else {
      tool.text = info.lpszText;
    }
  }
}

void WriteInfo(const Tool& tool, TOOLINFOA& info) {
  info.uFlags = tool.flags;
  info.hwnd = tool.window;
  info.uId = tool.id;
  info.rect = tool.rect;
  info.hinst = tool.instance;
  if (info.cbSize >= sizeof(TOOLINFOA)) info.lParam = tool.param;
  // The caller's text buffer, when given, gets the text (80 characters at most).
  if (info.lpszText && !IS_INTRESOURCE(info.lpszText) && info.lpszText != LPSTR_TEXTCALLBACKA)
    CopyOut(tool.text, info.lpszText, 80);
}

// The tool's area in screen coordinates.
RECT ToolScreenRect(const Tool& tool) {
  RECT r = tool.rect;
  // For a tool that is a window the rectangle is taken afresh from its client area, so the tool
  // follows a window that moves or is resized.
  if (tool.flags & TTF_IDISHWND) GetClientRect(reinterpret_cast<HWND>(tool.id), &r);
  HWND owner = (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.window;
  MapWindowPoints(owner, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

int ToolAt(const ToolTip& tip, POINT screen) {
  for (size_t i = 0; i < tip.tools.size(); ++i) {
    RECT r = ToolScreenRect(tip.tools[i]);
    if (PtInRect(&r, screen)) return static_cast<int>(i);
  }
  return -1;
}

// A callback tool's window may answer in szText, through lpszText or with a resource number and
// hinst. The result is a string copy, so the owner's buffer need last no longer than this call.
std::string TextOf(ToolTip& tip, const Tool& tool) {
  if (!tool.callback) return tool.text;
  NMTTDISPINFOA info{};
  info.hdr.hwndFrom = tip.hwnd;
  info.hdr.idFrom = tool.id;
  info.hdr.code = TTN_GETDISPINFOA;
  info.lParam = tool.param;
  info.uFlags = tool.flags;
  SendMessageA(tool.window, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
  if (!info.lpszText) return info.szText;
  if (IS_INTRESOURCE(info.lpszText)) {
    char buffer[512] = {};
    LoadStringA(info.hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.lpszText)), buffer, sizeof buffer);
    return buffer;
  }
  return info.lpszText;
}

// Stops both timers even when nothing is shown, which cancels a tip that is still waiting to
// appear. TTN_POP goes out for a tip that was visible, to the tool in current, so callers must
// change current or erase the tool after this call and not before.
void Hide(ToolTip& tip) {
  KillTimer(tip.hwnd, kShowTimer);
  KillTimer(tip.hwnd, kPopTimer);
  if (tip.shown) {
    tip.shown = false;
    ShowWindow(tip.hwnd, SW_HIDE);
    if (tip.current >= 0 && tip.current < static_cast<int>(tip.tools.size())) {
      const Tool& tool = tip.tools[static_cast<size_t>(tip.current)];
      NMHDR note{tip.hwnd, tool.id, TTN_POP};
      SendMessageA(tool.window, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&note));
    }
  }
}

// Measures the text, places the window below the pointer and starts the pop timer. It also
// refreshes a visible tip; setting the pop timer again under the same id restarts its full period.
void Show(ToolTip& tip) {
  if (tip.current < 0 || tip.current >= static_cast<int>(tip.tools.size())) return;
  const Tool& tool = tip.tools[static_cast<size_t>(tip.current)];
  tip.shownText = TextOf(tip, tool);
  if (tip.shownText.empty()) return;
  HDC dc = GetDC(tip.hwnd);
  HGDIOBJ old = SelectObject(dc, FontOrDefault(tip.font));
  RECT textRect{0, 0, tip.maxWidth > 0 ? tip.maxWidth : 32767, 0};
  DrawTextA(dc, tip.shownText.c_str(), -1, &textRect, DT_CALCRECT | (tip.maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
  SelectObject(dc, old);
  ReleaseDC(tip.hwnd, dc);
  POINT cursor;
  GetCursorPos(&cursor);
  // The extra 8 and 4 pixels are the margins that Paint takes off again: text of 100 by 13 gives a
  // window of 108 by 17, which Paint shrinks by 4 at each side and by 2 at top and bottom.
  // SWP_NOACTIVATE keeps the focus where it is.
  SetWindowPos(tip.hwnd, HWND_TOPMOST, cursor.x, cursor.y + 20, textRect.right + 8, textRect.bottom + 4,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  tip.shown = true;
  InvalidateRect(tip.hwnd, nullptr, TRUE);
  NMHDR note{tip.hwnd, tool.id, TTN_SHOW};
  SendMessageA(tool.window, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&note));
  SetTimer(tip.hwnd, kPopTimer, tip.autopop, nullptr);
}

// Acts on a change of tool, so moving within one tool does not restart the delay. Pressing or
// releasing a button hides the tip but leaves current alone, so the tip stays away until the
// pointer has left that tool.
void Relay(ToolTip& tip, const MSG& msg) {
  if (!tip.active) return;
  switch (msg.message) {
    case WM_MOUSEMOVE: {
      POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
      ClientToScreen(msg.hwnd, &pt);
      int tool = ToolAt(tip, pt);
      if (tool != tip.current) {
        // Read before Hide clears it. Moving from a visible tip to another tool then waits reshow,
        // 100 ms by default, where a first tip waits initial, 500 ms.
        bool wasShown = tip.shown;
        Hide(tip);
        tip.current = tool;
        if (tool >= 0) SetTimer(tip.hwnd, kShowTimer, wasShown ? tip.reshow : tip.initial, nullptr);
      }
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: Hide(tip); break;
  }
}

LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  // Fetched up front because the WM_NCDESTROY branch removes the properties before the message is
  // passed on.
  auto oldProc = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kOldProcProp));
  HWND tipWindow = static_cast<HWND>(GetPropA(hwnd, kSubclassProp));
  if (tipWindow && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
    MSG msg{hwnd, message, wp, lp, 0, {0, 0}};
    SendMessageA(tipWindow, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  }
  if (message == WM_NCDESTROY) {
    RemovePropA(hwnd, kSubclassProp);
    RemovePropA(hwnd, kOldProcProp);
    if (oldProc) SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldProc));
  }
  return oldProc ? CallWindowProcA(oldProc, hwnd, message, wp, lp) : DefWindowProcA(hwnd, message, wp, lp);
}

void Subclass(HWND tipWindow, HWND target) {
  // A window is subclassed once. A second pass would get SubclassProc back as the old procedure
  // and store it, and the procedure would then call itself without end.
  if (!target || GetPropA(target, kSubclassProp)) return;
  SetPropA(target, kSubclassProp, tipWindow);
  LONG_PTR old = SetWindowLongPtrA(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc));
  SetPropA(target, kOldProcProp, reinterpret_cast<HANDLE>(old));
}

void Paint(ToolTip& tip) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(tip.hwnd, &ps);
  RECT c;
  GetClientRect(tip.hwnd, &c);
  FillSolid(dc, c, tip.background == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : tip.background);
  FrameRect(dc, &c, GetSysColorBrush(COLOR_WINDOWFRAME));
  HGDIOBJ old = SelectObject(dc, FontOrDefault(tip.font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, tip.textColor == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : tip.textColor);
  RECT text = c;
  InflateRect(&text, -4, -2);
  UINT format = (tip.maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE) | ((StyleOf(tip.hwnd) & TTS_NOPREFIX) ? DT_NOPREFIX : 0);
  DrawTextA(dc, tip.shownText.c_str(), -1, &text, format);
  SelectObject(dc, old);
  EndPaint(tip.hwnd, &ps);
}

LRESULT CALLBACK ToolTipProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  ToolTip* tip = TrackState<ToolTip>(hwnd, message);
  if (!tip) return DefWindowProcA(hwnd, message, wp, lp);
  auto* info = reinterpret_cast<TOOLINFOA*>(lp);
  switch (message) {
    case TTM_ACTIVATE:
      tip->active = wp != 0;
      if (!tip->active) Hide(*tip);
      return 0;
    case TTM_ADDTOOLA: {
      if (!info) return FALSE;
      Tool tool;
      ReadInfo(tool, *info);
      int existing = FindTool(*tip, info);
      // Adding the same window and id again replaces the entry in place, so indexes such as
      // current stay valid.
      if (existing >= 0) tip->tools[static_cast<size_t>(existing)] = tool;
      else tip->tools.push_back(tool);
      if (tool.flags & TTF_SUBCLASS)
        Subclass(hwnd, (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.window);
      return TRUE;
    }
    case TTM_DELTOOLA: {
      int at = FindTool(*tip, info);
      if (at >= 0) {
        // Hide needs the tool still in the list for TTN_POP, so the erase comes last. A tool
        // behind the erased one moves down by one: with current 3, deleting tool 1 makes it 2.
        if (at == tip->current) Hide(*tip), tip->current = -1;
        else if (at < tip->current) --tip->current;
        tip->tools.erase(tip->tools.begin() + at);
      }
      return 0;
    }
    case TTM_NEWTOOLRECTA: {
      int at = FindTool(*tip, info);
      if (at >= 0) tip->tools[static_cast<size_t>(at)].rect = info->rect;
      return 0;
    }
    case TTM_GETTOOLINFOA: {
      int at = FindTool(*tip, info);
      if (at < 0) return FALSE;
      WriteInfo(tip->tools[static_cast<size_t>(at)], *info);
      return TRUE;
    }
    case TTM_SETTOOLINFOA: {
      int at = FindTool(*tip, info);
      if (at >= 0) ReadInfo(tip->tools[static_cast<size_t>(at)], *info);
      return 0;
    }
    case TTM_UPDATETIPTEXTA: {
      int at = FindTool(*tip, info);
      if (at < 0) return 0;
      Tool& tool = tip->tools[static_cast<size_t>(at)];
      tool.callback = info->lpszText == LPSTR_TEXTCALLBACKA;
      tool.text = tool.callback ? std::string() : TextIn(info->lpszText);
      if (at == tip->current && tip->shown) Show(*tip);
      return 0;
    }
    case TTM_GETTEXTA: {
      int at = FindTool(*tip, info);
      if (at < 0 || !info->lpszText) return 0;
      CopyOut(TextOf(*tip, tip->tools[static_cast<size_t>(at)]), info->lpszText, 80);
      return 0;
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(tip->tools.size());
    case TTM_ENUMTOOLSA:
      if (!info || wp >= tip->tools.size()) return FALSE;
      WriteInfo(tip->tools[wp], *info);
      return TRUE;
    case TTM_GETCURRENTTOOLA:
      if (tip->current < 0 || !tip->shown) return FALSE;
      if (info) WriteInfo(tip->tools[static_cast<size_t>(tip->current)], *info);
      return TRUE;
    case TTM_HITTESTA: {
      auto* hit = reinterpret_cast<TTHITTESTINFOA*>(lp);
      if (!hit) return FALSE;
      POINT pt = hit->pt;
      ClientToScreen(hit->hwnd, &pt);
      int at = ToolAt(*tip, pt);
      if (at < 0) return FALSE;
      WriteInfo(tip->tools[static_cast<size_t>(at)], hit->ti);
      return TRUE;
    }
    case TTM_RELAYEVENT:
      if (lp) Relay(*tip, *reinterpret_cast<const MSG*>(lp));
      return 0;
    case TTM_SETDELAYTIME: {
      // Taken as a signed 16-bit value, so that -1 arrives as negative: it selects the default for
      // TTDT_AUTOMATIC and becomes 0 for the other delays.
      int ms = static_cast<SHORT>(LOWORD(lp));
      switch (wp) {
        case TTDT_AUTOMATIC:
          if (ms < 0) ms = static_cast<int>(GetDoubleClickTime());
          // The three delays keep fixed proportions: 500 gives 500, 5000 and 100.
          tip->initial = static_cast<UINT>(ms), tip->autopop = static_cast<UINT>(ms * 10), tip->reshow = static_cast<UINT>(ms / 5);
          break;
        case TTDT_INITIAL: tip->initial = static_cast<UINT>(std::max(ms, 0)); break;
        case TTDT_AUTOPOP: tip->autopop = static_cast<UINT>(std::max(ms, 0)); break;
        case TTDT_RESHOW: tip->reshow = static_cast<UINT>(std::max(ms, 0)); break;
      }
      return 0;
    }
    case TTM_GETDELAYTIME:
      return wp == TTDT_AUTOPOP ? tip->autopop : wp == TTDT_RESHOW ? tip->reshow : tip->initial;
    case TTM_SETTIPBKCOLOR: tip->background = static_cast<COLORREF>(wp); InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case TTM_SETTIPTEXTCOLOR: tip->textColor = static_cast<COLORREF>(wp); InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case TTM_GETTIPBKCOLOR: return tip->background == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : tip->background;
    case TTM_GETTIPTEXTCOLOR: return tip->textColor == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : tip->textColor;
    case TTM_SETMAXTIPWIDTH: { int old = tip->maxWidth; tip->maxWidth = static_cast<int>(lp); return old; }
    case TTM_GETMAXTIPWIDTH: return tip->maxWidth;
    case TTM_POP: Hide(*tip); return 0;
    case TTM_UPDATE: if (tip->shown) Show(*tip); return 0;
    case WM_TIMER:
      if (wp == kShowTimer) {
        // SetTimer repeats until killed, so the show timer is stopped at its first tick; Hide
        // stops the pop timer itself.
        KillTimer(hwnd, kShowTimer);
        Show(*tip);
      } else if (wp == kPopTimer) {
        Hide(*tip);
      }
      return 0;
    case WM_MOUSEMOVE: Hide(*tip); return 0;  // the mouse reached the tip itself
    // Lets mouse input pass through to a window of the same thread beneath the tip.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_SETFONT: tip->font = reinterpret_cast<HFONT>(wp); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(tip->font);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(*tip); return 0;
  }
  return DefWindowProcA(hwnd, message, wp, lp);
}

}  // namespace

void RegisterToolTipClass() {
  WNDCLASSA wc{};
  // CS_GLOBALCLASS makes the class available to every module in the process; CS_SAVEBITS lets the
  // system restore what a short-lived popup covered.
  wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
  wc.lpfnWndProc = ToolTipProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = TOOLTIPS_CLASSA;
  RegisterClassA(&wc);
}

}  // namespace win::commctrl
