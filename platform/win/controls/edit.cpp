// The "Edit" class: single and multi-line text with selection, a limit, read-only
// and password forms, horizontal auto-scroll and one level of undo. Lines of a
// multi-line edit break at "\r\n" only.
#include <algorithm>
#include <cstring>
#include <vector>

#include "controls_internal.h"
#include "win/codepage.h"
#include "win/system/debug.h"

namespace win::controls {

namespace {

constexpr int kMargin = 2;
constexpr size_t kDefaultLimit = 0x7FFFFFFE;
constexpr size_t kSingleLineDefaultLimit = 30000;

struct EditState {
  std::string text;
  size_t anchor = 0, caret = 0;  // the selection runs between them
  size_t limit = kSingleLineDefaultLimit;
  bool modified = false;
  bool focused = false;
  bool dragging = false;
  char passwordChar = 0;
  int scrollX = 0;     // pixels scrolled off at the left (single line)
  int firstLine = 0;   // first visible line (multi-line)
  HFONT font = nullptr;
  std::string undoText;
  size_t undoAnchor = 0, undoCaret = 0;
  bool canUndo = false;
};

bool Multiline(HWND hwnd) { return (StyleOf(hwnd) & ES_MULTILINE) != 0; }

size_t SelStart(const EditState* s) { return std::min(s->anchor, s->caret); }
size_t SelEnd(const EditState* s) { return std::max(s->anchor, s->caret); }

// What is drawn for the text (password characters in place of the letters).
std::string Shown(const EditState* s, const std::string& text) {
  return s->passwordChar ? std::string(text.size(), s->passwordChar) : text;
}

// Start offsets of the lines.
std::vector<size_t> LineStarts(const std::string& text) {
  std::vector<size_t> starts{0};
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '\r' && text[i + 1] == '\n') starts.push_back(i + 2);
  return starts;
}

size_t LineEnd(const std::string& text, size_t start) {
  size_t end = text.find("\r\n", start);
  return end == std::string::npos ? text.size() : end;
}

size_t LineOf(const std::vector<size_t>& starts, size_t offset) {
  size_t line = 0;
  for (size_t i = 0; i < starts.size(); ++i)
    if (starts[i] <= offset) line = i;
  return line;
}

struct Measure {
  HDC dc;
  HGDIOBJ old;
  explicit Measure(HFONT font) : dc(CreateCompatibleDC(nullptr)), old(SelectObject(dc, FontOrDefault(font))) {}
  ~Measure() {
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  int Width(const std::string& text) const {
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
  }
};

RECT TextArea(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  InflateRect(&rc, -kMargin, Multiline(hwnd) ? 0 : 0);
  return rc;
}

void Notify(HWND hwnd, UINT code) { NotifyParent(hwnd, code); }

void SyncWindowText(HWND hwnd, const EditState* s) {
  DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s->text.c_str()));
}

void PlaceCaret(HWND hwnd, EditState* s) {
  if (!s->focused) return;
  Measure m(s->font);
  int height = LineHeight(s->font);
  if (Multiline(hwnd)) {
    auto starts = LineStarts(s->text);
    size_t line = LineOf(starts, s->caret);
    int x = kMargin + m.Width(Shown(s, s->text.substr(starts[line], s->caret - starts[line])));
    SetCaretPos(x, (static_cast<int>(line) - s->firstLine) * height);
  } else {
    int x = kMargin + m.Width(Shown(s, s->text.substr(0, s->caret))) - s->scrollX;
    RECT rc;
    GetClientRect(hwnd, &rc);
    SetCaretPos(x, std::max(0, (rc.bottom - height) / 2));
  }
}

// Keeps the caret in view: horizontal scroll of a single line, first line of a
// multi-line edit.
void ScrollToCaret(HWND hwnd, EditState* s) {
  RECT area = TextArea(hwnd);
  Measure m(s->font);
  if (Multiline(hwnd)) {
    auto starts = LineStarts(s->text);
    int line = static_cast<int>(LineOf(starts, s->caret));
    int visible = std::max(1, (area.bottom - area.top) / LineHeight(s->font));
    if (line < s->firstLine) s->firstLine = line;
    if (line >= s->firstLine + visible) s->firstLine = line - visible + 1;
    return;
  }
  int x = m.Width(Shown(s, s->text.substr(0, s->caret)));
  int width = area.right - area.left;
  if (x - s->scrollX > width) s->scrollX = x - width + width / 3;
  if (x < s->scrollX) s->scrollX = std::max(0, x - width / 3);
  if (s->scrollX > 0 && m.Width(Shown(s, s->text)) - s->scrollX < width)
    s->scrollX = std::max(0, m.Width(Shown(s, s->text)) - width);
}

void Changed(HWND hwnd, EditState* s) {
  s->modified = true;
  SyncWindowText(hwnd, s);
  ScrollToCaret(hwnd, s);
  Notify(hwnd, EN_UPDATE);
  InvalidateRect(hwnd, nullptr, TRUE);
  PlaceCaret(hwnd, s);
  Notify(hwnd, EN_CHANGE);
}

void SetSelection(HWND hwnd, EditState* s, size_t anchor, size_t caret) {
  anchor = std::min(anchor, s->text.size());
  caret = std::min(caret, s->text.size());
  if (anchor == s->anchor && caret == s->caret) return;
  s->anchor = anchor;
  s->caret = caret;
  ScrollToCaret(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
  PlaceCaret(hwnd, s);
}

// Replaces the selection by `insert` as typing does; refuses what passes the limit
// or (single line without ES_AUTOHSCROLL) the width. Returns false when nothing fit.
bool ReplaceSelection(HWND hwnd, EditState* s, std::string insert, bool undoable) {
  size_t start = SelStart(s), end = SelEnd(s);
  size_t room = s->limit > s->text.size() - (end - start) ? s->limit - (s->text.size() - (end - start)) : 0;
  bool cut = insert.size() > room;
  if (cut) insert.resize(room);
  std::string candidate = s->text.substr(0, start) + insert + s->text.substr(end);
  if (!Multiline(hwnd) && !(StyleOf(hwnd) & ES_AUTOHSCROLL)) {
    Measure m(s->font);
    RECT area = TextArea(hwnd);
    while (!insert.empty() && m.Width(Shown(s, candidate)) > area.right - area.left) {
      insert.pop_back();
      candidate = s->text.substr(0, start) + insert + s->text.substr(end);
      cut = true;
    }
  }
  if (cut) Notify(hwnd, EN_MAXTEXT);
  if (insert.empty() && start == end) return false;
  if (undoable) {
    s->undoText = s->text;
    s->undoAnchor = s->anchor;
    s->undoCaret = s->caret;
    s->canUndo = true;
  }
  s->text = candidate;
  s->anchor = s->caret = start + insert.size();
  Changed(hwnd, s);
  return true;
}

void Undo(HWND hwnd, EditState* s) {
  if (!s->canUndo) return;
  std::swap(s->text, s->undoText);
  size_t anchor = s->undoAnchor, caret = s->undoCaret;
  s->undoAnchor = s->anchor;
  s->undoCaret = s->caret;
  s->anchor = std::min(anchor, s->text.size());
  s->caret = std::min(caret, s->text.size());
  Changed(hwnd, s);
}

size_t OffsetFromPoint(HWND hwnd, EditState* s, POINT p) {
  Measure m(s->font);
  size_t lineStart = 0, lineEnd = s->text.size();
  int x = p.x - kMargin;
  if (Multiline(hwnd)) {
    auto starts = LineStarts(s->text);
    int line = std::clamp(s->firstLine + p.y / LineHeight(s->font), 0, static_cast<int>(starts.size()) - 1);
    lineStart = starts[static_cast<size_t>(line)];
    lineEnd = LineEnd(s->text, lineStart);
  } else {
    x += s->scrollX;
  }
  for (size_t i = lineStart; i < lineEnd; ++i) {
    int left = m.Width(Shown(s, s->text.substr(lineStart, i - lineStart)));
    int right = m.Width(Shown(s, s->text.substr(lineStart, i + 1 - lineStart)));
    if (x < (left + right) / 2) return i;
  }
  return lineEnd;
}

void Paint(HWND hwnd, EditState* s) {
  PaintClientBorder(hwnd);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) {
    EndPaint(hwnd, &ps);
    return;
  }
  bool readOnly = (StyleOf(hwnd) & ES_READONLY) || !IsWindowEnabled(hwnd);
  RECT rc;
  GetClientRect(hwnd, &rc);
  HBRUSH back = ControlColorBrush(hwnd, dc, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  FillRect(dc, &rc, back);
  HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(s->font));
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  int height = LineHeight(s->font);
  Measure m(s->font);
  auto starts = Multiline(hwnd) ? LineStarts(s->text) : std::vector<size_t>{0};
  size_t selStart = SelStart(s), selEnd = SelEnd(s);
  bool showSelection = s->focused || (StyleOf(hwnd) & ES_NOHIDESEL);
  for (size_t line = static_cast<size_t>(Multiline(hwnd) ? s->firstLine : 0); line < starts.size(); ++line) {
    size_t begin = starts[line];
    size_t end = Multiline(hwnd) ? LineEnd(s->text, begin) : s->text.size();
    int y = Multiline(hwnd) ? (static_cast<int>(line) - s->firstLine) * height : (rc.bottom - height) / 2;
    if (y > rc.bottom) break;
    int x0 = kMargin - (Multiline(hwnd) ? 0 : s->scrollX);
    std::string shown = Shown(s, s->text.substr(begin, end - begin));
    TextOutA(dc, x0, y, shown.data(), static_cast<int>(shown.size()));
    size_t a = std::max(selStart, begin), b = std::min(selEnd, end);
    if (showSelection && a < b) {
      int left = x0 + m.Width(shown.substr(0, a - begin));
      int right = x0 + m.Width(shown.substr(0, b - begin));
      RECT sel{left, y, right, y + height};
      FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
      COLORREF oldColor = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      std::string part = shown.substr(a - begin, b - a);
      TextOutA(dc, left, y, part.data(), static_cast<int>(part.size()));
      SetTextColor(dc, oldColor);
    }
  }
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

void MoveCaret(HWND hwnd, EditState* s, size_t to, bool extend) {
  SetSelection(hwnd, s, extend ? s->anchor : to, to);
}

void KeyDown(HWND hwnd, EditState* s, WPARAM key) {
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  auto starts = LineStarts(s->text);
  size_t line = LineOf(starts, s->caret);
  switch (key) {
    case VK_LEFT:
      if (!shift && s->anchor != s->caret) MoveCaret(hwnd, s, SelStart(s), false);
      else MoveCaret(hwnd, s, s->caret == 0 ? 0 : s->caret - ((s->caret >= 2 && s->text.compare(s->caret - 2, 2, "\r\n") == 0) ? 2 : 1), shift);
      break;
    case VK_RIGHT:
      if (!shift && s->anchor != s->caret) MoveCaret(hwnd, s, SelEnd(s), false);
      else MoveCaret(hwnd, s, std::min(s->text.size(), s->caret + (s->text.compare(s->caret, 2, "\r\n") == 0 ? 2 : 1)), shift);
      break;
    case VK_HOME: MoveCaret(hwnd, s, ctrl ? 0 : starts[line], shift); break;
    case VK_END: MoveCaret(hwnd, s, ctrl ? s->text.size() : LineEnd(s->text, starts[line]), shift); break;
    case VK_UP:
    case VK_DOWN: {
      if (!Multiline(hwnd)) {
        MoveCaret(hwnd, s, key == VK_UP ? 0 : s->text.size(), shift);
        break;
      }
      size_t column = s->caret - starts[line];
      if (key == VK_UP && line == 0) break;
      if (key == VK_DOWN && line + 1 >= starts.size()) break;
      size_t target = key == VK_UP ? line - 1 : line + 1;
      MoveCaret(hwnd, s, std::min(starts[target] + column, LineEnd(s->text, starts[target])), shift);
      break;
    }
    case VK_DELETE:
      if (StyleOf(hwnd) & ES_READONLY) break;
      if (s->anchor == s->caret) {
        if (s->caret >= s->text.size()) break;
        s->caret += s->text.compare(s->caret, 2, "\r\n") == 0 ? 2 : 1;
      }
      ReplaceSelection(hwnd, s, "", true);
      break;
    default: break;
  }
}

void Char(HWND hwnd, EditState* s, WPARAM wParam) {
  unsigned char ch = static_cast<unsigned char>(wParam);
  DWORD style = StyleOf(hwnd);
  if (ch == 0x1A) {  // Ctrl+Z
    Undo(hwnd, s);
    return;
  }
  if (ch == 0x01) {  // Ctrl+A
    SetSelection(hwnd, s, 0, s->text.size());
    return;
  }
  if (style & ES_READONLY) {
    if (ch >= 0x20) MessageBeep(0);
    return;
  }
  if (ch == '\b') {
    if (s->anchor == s->caret) {
      if (s->caret == 0) return;
      s->anchor = s->caret - ((s->caret >= 2 && s->text.compare(s->caret - 2, 2, "\r\n") == 0) ? 2 : 1);
    }
    ReplaceSelection(hwnd, s, "", true);
    return;
  }
  if (ch == '\r') {
    if (Multiline(hwnd)) ReplaceSelection(hwnd, s, "\r\n", true);
    return;
  }
  if (ch == '\t' && Multiline(hwnd)) {
    ReplaceSelection(hwnd, s, "\t", true);
    return;
  }
  if (ch < 0x20) return;
  if ((style & ES_NUMBER) && (ch < '0' || ch > '9')) {
    MessageBeep(0);
    return;
  }
  if (style & ES_UPPERCASE) ch = win::AnsiToUpper(ch);
  if (style & ES_LOWERCASE) ch = win::AnsiToLower(ch);
  if (!ReplaceSelection(hwnd, s, std::string(1, static_cast<char>(ch)), true)) MessageBeep(0);
}

LRESULT LineIndex(EditState* s, WPARAM line) {
  auto starts = LineStarts(s->text);
  size_t which = static_cast<int>(line) < 0 ? LineOf(starts, s->caret) : line;
  return which < starts.size() ? static_cast<LRESULT>(starts[which]) : -1;
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    EditState* s = AttachState<EditState>(hwnd);
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
    if (cs->style & ES_MULTILINE) s->limit = kDefaultLimit;
    if (cs->style & ES_PASSWORD) s->passwordChar = '*';
    if (cs->lpszName) s->text = cs->lpszName;
  }
  EditState* s = StateOf<EditState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY:
      DetachState<EditState>(hwnd);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (Multiline(hwnd)) code |= DLGC_WANTALLKEYS;
      // Tab, Enter and Esc belong to the dialog unless a multi-line edit wants them.
      auto* m = reinterpret_cast<const MSG*>(lParam);
      if (m && Multiline(hwnd) && m->message == WM_KEYDOWN) {
        if (m->wParam == VK_ESCAPE || m->wParam == VK_TAB) code &= ~DLGC_WANTALLKEYS;
        if (m->wParam == VK_RETURN && !(StyleOf(hwnd) & ES_WANTRETURN)) code &= ~DLGC_WANTALLKEYS;
      }
      return code;
    }
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: Paint(hwnd, s); return 0;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      if (s->focused) {
        DestroyCaret();
        CreateCaret(hwnd, nullptr, 1, LineHeight(s->font));
        ShowCaret(hwnd);
        PlaceCaret(hwnd, s);
      }
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: {
      s->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      s->anchor = s->caret = 0;
      s->scrollX = 0;
      s->firstLine = 0;
      s->canUndo = false;
      s->modified = false;
      SyncWindowText(hwnd, s);
      Notify(hwnd, EN_UPDATE);
      InvalidateRect(hwnd, nullptr, TRUE);
      PlaceCaret(hwnd, s);
      Notify(hwnd, EN_CHANGE);
      return TRUE;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETFOCUS:
      s->focused = true;
      CreateCaret(hwnd, nullptr, 1, LineHeight(s->font));
      ShowCaret(hwnd);
      PlaceCaret(hwnd, s);
      InvalidateRect(hwnd, nullptr, TRUE);
      Notify(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      s->dragging = false;
      DestroyCaret();
      InvalidateRect(hwnd, nullptr, TRUE);
      Notify(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_KEYDOWN: KeyDown(hwnd, s, wParam); return 0;
    case WM_CHAR: Char(hwnd, s, wParam); return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(hwnd);
      size_t at = OffsetFromPoint(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      MoveCaret(hwnd, s, at, (wParam & MK_SHIFT) != 0);
      s->dragging = true;
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->dragging)
        MoveCaret(hwnd, s, OffsetFromPoint(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), true);
      return 0;
    case WM_LBUTTONUP:
      if (s->dragging) {
        s->dragging = false;
        ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK: SetSelection(hwnd, s, 0, s->text.size()); return 0;
    case EM_GETSEL: {
      auto start = static_cast<DWORD>(SelStart(s)), end = static_cast<DWORD>(SelEnd(s));
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
      return MAKELONG(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
    }
    case EM_SETSEL: {
      auto start = static_cast<INT_PTR>(static_cast<int>(wParam));
      auto end = static_cast<INT_PTR>(static_cast<int>(lParam));
      if (start < 0) {
        SetSelection(hwnd, s, s->caret, s->caret);
        return 0;
      }
      size_t e = end < 0 ? s->text.size() : static_cast<size_t>(end);
      SetSelection(hwnd, s, static_cast<size_t>(start), e);
      return 0;
    }
    case EM_REPLACESEL: {
      std::string insert = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      ReplaceSelection(hwnd, s, insert, wParam != 0);
      return 0;
    }
    case EM_LIMITTEXT:
      s->limit = wParam ? static_cast<size_t>(wParam) : (Multiline(hwnd) ? kDefaultLimit : 0x7FFFFFFE);
      return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(s->limit);
    case EM_GETMODIFY: return s->modified;
    case EM_SETMODIFY: s->modified = wParam != 0; return 0;
    case EM_CANUNDO: return s->canUndo;
    case EM_UNDO:
    case WM_UNDO: Undo(hwnd, s); return s->canUndo;
    case EM_EMPTYUNDOBUFFER: s->canUndo = false; return 0;
    case EM_SETREADONLY: {
      LONG style = GetWindowLongA(hwnd, GWL_STYLE);
      SetWindowLongA(hwnd, GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~ES_READONLY));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case EM_SETPASSWORDCHAR:
      s->passwordChar = static_cast<char>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case EM_GETPASSWORDCHAR: return static_cast<unsigned char>(s->passwordChar);
    case EM_GETLINECOUNT: return Multiline(hwnd) ? static_cast<LRESULT>(LineStarts(s->text).size()) : 1;
    case EM_LINEINDEX: return LineIndex(s, wParam);
    case EM_LINEFROMCHAR: {
      auto starts = LineStarts(s->text);
      size_t at = static_cast<int>(wParam) < 0 ? SelStart(s) : static_cast<size_t>(wParam);
      return static_cast<LRESULT>(LineOf(starts, at));
    }
    case EM_LINELENGTH: {
      auto starts = LineStarts(s->text);
      size_t at = static_cast<int>(wParam) < 0 ? s->caret : std::min(static_cast<size_t>(wParam), s->text.size());
      size_t begin = starts[LineOf(starts, at)];
      return static_cast<LRESULT>(LineEnd(s->text, begin) - begin);
    }
    case EM_GETLINE: {
      auto starts = LineStarts(s->text);
      if (wParam >= starts.size() || !lParam) return 0;
      size_t begin = starts[wParam], end = LineEnd(s->text, begin);
      auto* buffer = reinterpret_cast<char*>(lParam);
      WORD room;
      memcpy(&room, buffer, sizeof room);
      size_t copied = std::min<size_t>(room, end - begin);
      memcpy(buffer, s->text.data() + begin, copied);
      return static_cast<LRESULT>(copied);
    }
    case EM_GETFIRSTVISIBLELINE: return s->firstLine;
    case EM_SCROLLCARET: ScrollToCaret(hwnd, s); InvalidateRect(hwnd, nullptr, TRUE); return TRUE;
    case EM_SETMARGINS:
    case EM_SETTABSTOPS: return TRUE;
    case WM_CLEAR:
      if (!(StyleOf(hwnd) & ES_READONLY) && s->anchor != s->caret) ReplaceSelection(hwnd, s, "", true);
      return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void RegisterEditClass() {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS;
  wc.lpfnWndProc = EditProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
  wc.lpszClassName = "Edit";
  RegisterClassA(&wc);
}

}  // namespace win::controls
