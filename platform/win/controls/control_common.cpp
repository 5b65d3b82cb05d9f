/*
 * Helpers that controls share for talking to their parent, reading captions and drawing frames.
 * Notifications and colour requests go to the parent by SendMessage, so its handler finishes
 * before the control continues. Mnemonic and WithoutPrefix read the same ampersand markup, one for
 * the shortcut key and the other for the visible text, and must stay in step.
 */
#include "controls_internal.h"

#include <cctype>

#include "win/codepage.h"

namespace win::controls {

void NotifyParent(HWND control, UINT code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  int id = GetDlgCtrlID(control);
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

HBRUSH ControlColorBrush(HWND control, HDC dc, UINT ctlColorMessage) {
  HWND parent = GetParent(control);
  LRESULT brush = 0;
  if (parent)
    brush = SendMessageA(parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(control));
  // With no parent, or a parent that returns no brush, the system's default colours apply.
  if (!brush)
    brush = DefWindowProcA(control, ctlColorMessage, reinterpret_cast<WPARAM>(dc),
                           reinterpret_cast<LPARAM>(control));
  return reinterpret_cast<HBRUSH>(brush);
}

std::string WindowText(HWND hwnd) {
  int length = GetWindowTextLengthA(hwnd);
  // The extra byte holds the terminator; the resize below drops it, and a failed read gives an
  // empty string.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int got = GetWindowTextA(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

HFONT FontOrDefault(HFONT font) {
  return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

char Mnemonic(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    // A doubled ampersand is a literal one, so both are skipped: "A && &B" yields b.
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(win::AnsiToLower(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

std::string WithoutPrefix(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // The character after an ampersand is copied unexamined, so "&&" leaves one. A trailing
    // ampersand stays.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

void DrawRaisedFrame(HDC dc, RECT rect, bool pushed) {
  DrawEdge(dc, &rect, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

void DrawSunkenFrame(HDC dc, RECT rect) { DrawEdge(dc, &rect, EDGE_SUNKEN, BF_RECT); }

int LineHeight(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontOrDefault(font));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // The font must be deselected before its DC is deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  return tm.tmHeight > 0 ? tm.tmHeight : 13;
}

}  // namespace win::controls

namespace win::controls {

void PaintClientBorder(HWND hwnd) {
  DWORD style = StyleOf(hwnd);
  DWORD exStyle = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE));
  if (!(style & WS_BORDER) && !(exStyle & WS_EX_CLIENTEDGE)) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  RECT window;
  GetWindowRect(hwnd, &window);
  RECT rc{0, 0, window.right - window.left, window.bottom - window.top};
  if (exStyle & WS_EX_CLIENTEDGE) {
    // BF_ADJUST shrinks rc, so a WS_BORDER frame lands inside the edge, not over it.
    DrawEdge(dc, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  }
  if (style & WS_BORDER) FrameRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
  ReleaseDC(hwnd, dc);
}

}  // namespace win::controls
