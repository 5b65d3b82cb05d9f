// The "Edit" class: single and multi-line text with selection, a limit, read-only
// and password forms, horizontal auto-scroll, the clipboard and one level of undo. A multi-line
// edit wraps its lines at the width unless ES_AUTOHSCROLL or WS_HSCROLL is set,
// scrolls by lines (its bars, EM_SCROLL, EM_LINESCROLL, the wheel), and without
// ES_AUTOVSCROLL or WS_VSCROLL takes no more lines than it shows.
#include <algorithm>
#include <cstring>
#include <vector>

#include "clipboard_blocks.h"
#include "controls_internal.h"
#include "edit_lines.h"
#include "win/codepage.h"
#include "win/system/debug.h"

namespace win::controls {

namespace {

// Inset at the left and right only, since TextArea leaves the top and bottom alone. Painting,
// caret placement and hit testing add or subtract the same value, so a change here moves them
// together.
constexpr int kMargin = 2;
// EditProc gives this to a multi-line edit at WM_NCCREATE; a single-line edit starts with the
// smaller limit below.
constexpr size_t kDefaultLimit = 0x7FFFFFFE;
constexpr size_t kSingleLineDefaultLimit = 30000;

// The state of one edit window, attached at WM_NCCREATE and detached at WM_NCDESTROY. Positions
// are byte offsets into `text`, and a hard line break in a multi-line edit takes two of them,
// "\r\n".
struct EditState {
  std::string text;
  // Both stay at or below text.size(). Extending a selection moves only the caret, so it may lie
  // before the anchor; equal values mean that nothing is selected.
  size_t anchor = 0, caret = 0;  // the selection runs between them
  bool caretAtLineEnd = false;   // a caret on a soft break shows at the end of the line before
  size_t limit = kSingleLineDefaultLimit;
  bool modified = false;
  bool focused = false;
  bool dragging = false;
  char passwordChar = 0;
  int scrollX = 0;     // pixels scrolled off at the left
  int firstLine = 0;   // first visible line (multi-line)
  HFONT font = nullptr;
  // The whole text and selection as they were before the last undoable change. Undo swaps them
  // with the present ones.
  std::string undoText;
  size_t undoAnchor = 0, undoCaret = 0;
  bool canUndo = false;
  bool fmtLines = false;         // WM_GETTEXT shows soft breaks as "\r\r\n"
  bool vBar = false, hBar = false;  // created with WS_VSCROLL / WS_HSCROLL
  // cbSize is 0 until the first sync, which is how SyncBars knows that a bar has not been given
  // its values yet.
  SCROLLINFO shownV{}, shownH{};    // what the bars were last given
  // The line table and what it was made from.
  std::vector<EditLine> lines;
  // A full copy of the text the table was made for. Lines compares it with `text`, so code that
  // changes the text need not mark the table as stale.
  std::string linesText;
  int linesWidth = -1;
  HFONT linesFont = nullptr;
  bool linesValid = false;
  int widest = -1;  // pixels of the widest line, -1 until measured
};

bool Multiline(HWND hwnd) { return (StyleOf(hwnd) & ES_MULTILINE) != 0; }

bool Wraps(HWND hwnd) {
  DWORD style = StyleOf(hwnd);
  return (style & ES_MULTILINE) && !(style & ES_AUTOHSCROLL) && !(style & WS_HSCROLL);
}

size_t SelStart(const EditState* s) { return std::min(s->anchor, s->caret); }
size_t SelEnd(const EditState* s) { return std::max(s->anchor, s->caret); }

// What is drawn for the text (password characters in place of the letters).
std::string Shown(const EditState* s, const std::string& text) {
  // The masked string has as many bytes as the text, so an offset into one is also an offset into
  // the other.
  return s->passwordChar ? std::string(text.size(), s->passwordChar) : text;
}

// A memory DC with the edit's font selected, for measuring text outside WM_PAINT. Keep it as a
// local and do not copy it, because the destructor deletes the DC.
struct Measure {
  HDC dc;
  HGDIOBJ old;
  explicit Measure(HFONT font) : dc(CreateCompatibleDC(nullptr)), old(SelectObject(dc, FontOrDefault(font))) {}
  ~Measure() {
    // The earlier font goes back first, so that the edit's font is not still selected in a DC when
    // that DC is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  int Width(const std::string& text) const {
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
  }
  // How many leading bytes of `text` fit in `width` pixels. `fit` starts at 0, so a call that sets
  // nothing counts as nothing fitting.
  size_t Fit(const char* text, size_t length, int width) const {
    int fit = 0;
    SIZE size{};
    GetTextExtentExPointA(dc, text, static_cast<int>(length), width, &fit, nullptr, &size);
    return static_cast<size_t>(std::max(fit, 0));
  }
};

// In client coordinates. A client area narrower than both margins gives a negative width: 3 pixels
// become left 2 and right 1. Users of the width that need a positive one clamp it themselves.
RECT TextArea(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  InflateRect(&rc, -kMargin, 0);
  return rc;
}

int VisibleLines(HWND hwnd, const EditState* s) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  // Only whole lines count: 50 pixels at a line height of 16 give 3. The floor of 1 keeps paging
  // and the scroll limits working in a very low window.
  return std::max(1, rc.bottom / LineHeight(s->font));
}

// Lays out the text it is given and leaves the cached table alone, so that Fits can try text the
// edit does not hold yet. Width 0 stands for no wrapping, and a single-line edit gets one line
// over the whole text.
std::vector<EditLine> LayOut(HWND hwnd, const EditState* s, const std::string& text) {
  if (!Multiline(hwnd)) return {EditLine{0, text.size(), text.size(), false}};
  RECT area = TextArea(hwnd);
  Measure m(s->font);
  int width = Wraps(hwnd) ? std::max(1, static_cast<int>(area.right - area.left)) : 0;
  return BreakIntoLines(text, width, [&m](const char* t, size_t n, int w) { return m.Fit(t, n, w); });
}

// The line table, made again when the text, the width or the font changed.
const std::vector<EditLine>& Lines(HWND hwnd, EditState* s) {
  RECT area = TextArea(hwnd);
  int width = Wraps(hwnd) ? static_cast<int>(area.right - area.left) : 0;
  // The returned reference points into the state, and a later call that rebuilds the table
  // replaces what it shows. Fetch it again after a change of text, width or font.
  if (!s->linesValid || s->linesWidth != width || s->linesFont != s->font || s->linesText != s->text) {
    s->lines = LayOut(hwnd, s, s->text);
    s->linesText = s->text;
    s->linesWidth = width;
    s->linesFont = s->font;
    s->linesValid = true;
    s->widest = -1;
  }
  return s->lines;
}

// On a soft break one offset is both the end of a line and the start of the next; caretAtLineEnd
// decides which of the two lines is meant.
size_t CaretLine(HWND hwnd, EditState* s) { return LineOfOffset(Lines(hwnd, s), s->caret, s->caretAtLineEnd); }

// The highest first line that still fills the window: 10 lines with 4 visible give 6, and 0 when
// all of them fit.
int MaxFirstLine(HWND hwnd, EditState* s) {
  return std::max(0, static_cast<int>(Lines(hwnd, s).size()) - VisibleLines(hwnd, s));
}

int WidestLine(HWND hwnd, EditState* s) {
  // Lines must run before the cached width is read, because a rebuild of the table resets `widest`
  // to -1.
  const std::vector<EditLine>& lines = Lines(hwnd, s);
  if (s->widest >= 0) return s->widest;
  Measure m(s->font);
  s->widest = 0;
  for (const EditLine& line : lines)
    s->widest = std::max(s->widest, m.Width(s->text.substr(line.start, line.end - line.start)));
  return s->widest;
}

void Notify(HWND hwnd, UINT code) { NotifyParent(hwnd, code); }

// Stores the text as the window's own, where the default handling of WM_GETTEXT finds it. It calls
// DefWindowProcA directly: sending WM_SETTEXT to the window would come back to EditMessage and
// reset the selection, the scrolling and the undo step.
void SyncWindowText(HWND hwnd, EditState* s) {
  std::string shown = s->fmtLines && Wraps(hwnd) ? WithSoftBreaks(s->text, Lines(hwnd, s)) : s->text;
  DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shown.c_str()));
}

// Keeps the bars the edit was made with in step with its lines and widths.
void SyncBars(HWND hwnd, EditState* s) {
  auto sync = [hwnd](int bar, SCROLLINFO info, SCROLLINFO& shown) {
    // EditProc calls SyncBars after nearly every message, so unchanged values must cost no bar
    // update. `shown` is recorded before SetScrollInfo, so a message handled during that call
    // finds the values already equal.
    if (shown.cbSize && info.nMax == shown.nMax && info.nPage == shown.nPage && info.nPos == shown.nPos) return;
    shown = info;
    // Without this flag a bar with nothing to scroll would be hidden, which widens or heightens
    // the client area and could change the wrapping. With it the bar is only disabled.
    info.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(hwnd, bar, &info, TRUE);
  };
  if (s->vBar) {
    // With a page set, a bar's last position is nMax - nPage + 1. For 10 lines and 4 visible that
    // is 9 - 4 + 1 = 6, the same as MaxFirstLine.
    int count = static_cast<int>(Lines(hwnd, s).size());
    sync(SB_VERT, SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, count - 1,
                             static_cast<UINT>(VisibleLines(hwnd, s)), s->firstLine, 0},
         s->shownV);
  }
  if (s->hBar) {
    RECT area = TextArea(hwnd);
    sync(SB_HORZ, SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, WidestLine(hwnd, s),
                             static_cast<UINT>(std::max(1L, static_cast<long>(area.right - area.left))), s->scrollX, 0},
         s->shownH);
  }
}

void PlaceCaret(HWND hwnd, EditState* s) {
  // The system caret exists only between WM_SETFOCUS and WM_KILLFOCUS, so without the focus there
  // is nothing to place.
  if (!s->focused) return;
  Measure m(s->font);
  int height = LineHeight(s->font);
  if (Multiline(hwnd)) {
    size_t index = CaretLine(hwnd, s);
    const EditLine& line = Lines(hwnd, s)[index];
    int x = kMargin + m.Width(s->text.substr(line.start, s->caret - line.start)) - s->scrollX;
    // A caret line above the first visible one gives a negative y, which leaves the caret out of
    // view until the edit scrolls back.
    SetCaretPos(x, (static_cast<int>(index) - s->firstLine) * height);
  } else {
    // Text pixels become client pixels: with 50 pixels of text before the caret and 20 scrolled
    // off, x is 2 + 50 - 20 = 32. OffsetFromPoint does the reverse.
    int x = kMargin + m.Width(Shown(s, s->text.substr(0, s->caret))) - s->scrollX;
    RECT rc;
    GetClientRect(hwnd, &rc);
    SetCaretPos(x, std::max(0, (rc.bottom - height) / 2));
  }
}

void ScrollLinesTo(HWND hwnd, EditState* s, int first, bool notify) {
  // Callers may pass a target out of range. Clamping comes before the comparison, so scrolling on
  // at either end sends no notification and repaints nothing.
  first = std::clamp(first, 0, MaxFirstLine(hwnd, s));
  if (first == s->firstLine) return;
  if (notify) Notify(hwnd, EN_VSCROLL);
  s->firstLine = first;
  InvalidateRect(hwnd, nullptr, TRUE);
  PlaceCaret(hwnd, s);
}

void ScrollXTo(HWND hwnd, EditState* s, int x, bool notify) {
  RECT area = TextArea(hwnd);
  // The last position shows the end of the widest line at the right edge: a widest line of 500
  // pixels in an area of 200 stops at 300.
  x = std::clamp(x, 0, std::max(0, WidestLine(hwnd, s) - static_cast<int>(area.right - area.left)));
  if (x == s->scrollX) return;
  if (notify) Notify(hwnd, EN_HSCROLL);
  s->scrollX = x;
  InvalidateRect(hwnd, nullptr, TRUE);
  PlaceCaret(hwnd, s);
}

// Keeps the caret in view: horizontal scroll of a single line or an unwrapped
// multi-line edit, first line of a multi-line edit.
void ScrollToCaret(HWND hwnd, EditState* s) {
  // Changes only scrollX and firstLine. The caller must invalidate the window and call PlaceCaret
  // afterwards, as Changed, SetSelection and EM_SCROLLCARET do.
  RECT area = TextArea(hwnd);
  Measure m(s->font);
  int width = area.right - area.left;
  if (Multiline(hwnd)) {
    int line = static_cast<int>(CaretLine(hwnd, s));
    int visible = VisibleLines(hwnd, s);
    if (line < s->firstLine) s->firstLine = line;
    if (line >= s->firstLine + visible) s->firstLine = line - visible + 1;
    s->firstLine = std::clamp(s->firstLine, 0, MaxFirstLine(hwnd, s));
    if (Wraps(hwnd)) {
      s->scrollX = 0;
      return;
    }
    const EditLine& l = Lines(hwnd, s)[static_cast<size_t>(line)];
    int x = m.Width(s->text.substr(l.start, s->caret - l.start));
    // Scrolls a third of the width too far, so that typing on does not scroll at each character.
    // With a width of 300 and the caret at 350, scrollX goes from 0 to 150 and the caret shows at
    // 200. The next line does the same towards the left.
    if (x - s->scrollX > width) s->scrollX = x - width + width / 3;
    if (x < s->scrollX) s->scrollX = std::max(0, x - width / 3);
    return;
  }
  int x = m.Width(Shown(s, s->text.substr(0, s->caret)));
  if (x - s->scrollX > width) s->scrollX = x - width + width / 3;
  if (x < s->scrollX) s->scrollX = std::max(0, x - width / 3);
  // After a deletion the text may end short of the right edge, so it is pulled back to fill the
  // width. With 400 pixels of text, a width of 300 and scrollX 200, only 200 would be filled, and
  // scrollX becomes 100.
  if (s->scrollX > 0 && m.Width(Shown(s, s->text)) - s->scrollX < width)
    s->scrollX = std::max(0, m.Width(Shown(s, s->text)) - width);
}

// Call it once the text, anchor and caret have their new values. The window text is stored before
// the notifications, so a parent that reads it while handling EN_UPDATE or EN_CHANGE gets the new
// text.
void Changed(HWND hwnd, EditState* s) {
  s->modified = true;
  SyncWindowText(hwnd, s);
  ScrollToCaret(hwnd, s);
  Notify(hwnd, EN_UPDATE);
  InvalidateRect(hwnd, nullptr, TRUE);
  PlaceCaret(hwnd, s);
  Notify(hwnd, EN_CHANGE);
}

void SetSelection(HWND hwnd, EditState* s, size_t anchor, size_t caret, bool atLineEnd = false) {
  anchor = std::min(anchor, s->text.size());
  caret = std::min(caret, s->text.size());
  // The line-end flag is compared too: going from the end of a soft-broken line to the start of
  // the next keeps the offset but moves the caret on screen.
  if (anchor == s->anchor && caret == s->caret && atLineEnd == s->caretAtLineEnd) return;
  s->anchor = anchor;
  s->caret = caret;
  s->caretAtLineEnd = atLineEnd;
  ScrollToCaret(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
  PlaceCaret(hwnd, s);
}

// Whether `candidate` fits where the edit cannot scroll: a single line without
// ES_AUTOHSCROLL in its width, a multi-line edit without ES_AUTOVSCROLL or
// WS_VSCROLL in its visible lines.
bool Fits(HWND hwnd, EditState* s, const std::string& candidate) {
  DWORD style = StyleOf(hwnd);
  if (!Multiline(hwnd)) {
    if (style & ES_AUTOHSCROLL) return true;
    Measure m(s->font);
    RECT area = TextArea(hwnd);
    return m.Width(Shown(s, candidate)) <= area.right - area.left;
  }
  if (style & (ES_AUTOVSCROLL | WS_VSCROLL)) return true;
  // LayOut rather than Lines, so that trying a candidate does not throw away the table of the real
  // text.
  return static_cast<int>(LayOut(hwnd, s, candidate).size()) <= VisibleLines(hwnd, s);
}

// Replaces the selection by `insert` as typing does; refuses what passes the limit
// or what does not fit (Fits). Returns false when nothing fit.
bool ReplaceSelection(HWND hwnd, EditState* s, std::string insert, bool undoable) {
  size_t start = SelStart(s), end = SelEnd(s);
  // The selected bytes are about to go, so they count as room: limit 10, 8 bytes of text and 3
  // selected leave 10 - 5 = 5. When the rest alone reaches the limit the result is 0; a plain
  // subtraction of unsigned sizes would wrap round.
  size_t room = s->limit > s->text.size() - (end - start) ? s->limit - (s->text.size() - (end - start)) : 0;
  bool cut = insert.size() > room;
  if (cut) insert.resize(room);
  // The whole text as it would be with only the first `n` bytes of `insert` put in.
  auto with = [&](size_t n) { return s->text.substr(0, start) + insert.substr(0, n) + s->text.substr(end); };
  if (!insert.empty() && !Fits(hwnd, s, with(insert.size()))) {
    // The longest leading part that fits, found by halving.
    size_t fits = 0, fails = insert.size();
    // `fits` is the longest length known to fit, with 0 taken as fitting, and `fails` the shortest
    // known not to. When 5 of 8 bytes fit, the trials are 4, 6 and 5, and the loop stops at 5 and
    // 6.
    while (fails - fits > 1) {
      size_t mid = (fits + fails) / 2;
      (Fits(hwnd, s, with(mid)) ? fits : fails) = mid;
    }
    // With "ab\r\ncd" and 3 bytes fitting, the cut would fall between '\r' and '\n', so only "ab"
    // goes in.
    bool halfBreak = fits > 0 && insert[fits - 1] == '\r' && fits < insert.size() && insert[fits] == '\n';
    if (halfBreak) --fits;  // never half a line break
    insert.resize(fits);
    cut = true;
  }
  std::string candidate = with(insert.size());
  if (cut) Notify(hwnd, EN_MAXTEXT);
  // An empty insert over a selection is a deletion and goes on. False means that nothing is
  // inserted and nothing removed; the text, the undo step and the modified flag are then
  // untouched.
  if (insert.empty() && start == end) return false;
  if (undoable) {
    // Must be saved before the text is replaced. The copy is of the whole text, so undoing needs
    // no record of what was inserted or removed.
    s->undoText = s->text;
    s->undoAnchor = s->anchor;
    s->undoCaret = s->caret;
    s->canUndo = true;
  }
  s->text = candidate;
  s->anchor = s->caret = start + insert.size();
  s->caretAtLineEnd = false;
  Changed(hwnd, s);
  return true;
}

void Undo(HWND hwnd, EditState* s) {
  if (!s->canUndo) return;
  // The present text becomes the undo text, and the selections change places below in the same
  // way, so a second Undo brings the change back.
  std::swap(s->text, s->undoText);
  size_t anchor = s->undoAnchor, caret = s->undoCaret;
  s->undoAnchor = s->anchor;
  s->undoCaret = s->caret;
  s->anchor = std::min(anchor, s->text.size());
  s->caret = std::min(caret, s->text.size());
  s->caretAtLineEnd = false;
  Changed(hwnd, s);
}

// Copying needs a selection and shows no password.
bool Copy(HWND hwnd, EditState* s) {
  if (s->anchor == s->caret || s->passwordChar) return false;
  std::string selected = s->text.substr(SelStart(s), SelEnd(s) - SelStart(s));
  // CF_TEXT data ends with a null character, which has to be part of the bytes handed over.
  return PutOnClipboard(hwnd, {{CF_TEXT, selected + '\0'}});
}

void Cut(HWND hwnd, EditState* s) {
  if (StyleOf(hwnd) & ES_READONLY) return;
  // The selection goes only after it has reached the clipboard. When Copy refuses, as for a
  // password edit, the text stays as it is.
  if (Copy(hwnd, s)) ReplaceSelection(hwnd, s, "", true);
}

// Clipboard text as this edit takes it: one line for a single-line edit, "\r\n"
// breaks for a multi-line one, the case style applied; false (with a beep) for text
// that a number edit refuses.
bool TextForPaste(HWND hwnd, std::string& text) {
  DWORD style = StyleOf(hwnd);
  if (!Multiline(hwnd)) {
    // Keeps what comes before the first break: "ab\r\ncd" becomes "ab". Without a break the search
    // gives npos, and the minimum keeps the whole text.
    text.resize(std::min(text.find_first_of("\r\n"), text.size()));
  } else {
    std::string lines;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' || text[i] == '\n') {
        lines += "\r\n";
        // A "\r\n" pair counts as one break, so its second character is skipped. A lone '\r' or
        // '\n' also becomes one full break.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      } else {
        lines += text[i];
      }
    }
    text = std::move(lines);
  }
  // Tested after the breaks are dealt with, so a single-line edit offered "12\r\nab" has only "12"
  // left to check and accepts it.
  if ((style & ES_NUMBER) && text.find_first_not_of("0123456789") != std::string::npos) {
    MessageBeep(0);
    return false;
  }
  for (char& c : text) {
    // The cast to unsigned char keeps bytes from 0x80 up from turning negative where char is
    // signed.
    if (style & ES_UPPERCASE) c = static_cast<char>(win::AnsiToUpper(static_cast<unsigned char>(c)));
    if (style & ES_LOWERCASE) c = static_cast<char>(win::AnsiToLower(static_cast<unsigned char>(c)));
  }
  return true;
}

void Paste(HWND hwnd, EditState* s) {
  if (StyleOf(hwnd) & ES_READONLY) return;
  std::string text;
  if (!ReadClipboard(hwnd, CF_TEXT, text) || !TextForPaste(hwnd, text)) return;
  // The text may be empty here, for example when a single-line edit gets text that starts with a
  // break. Over a selection the paste then still removes what was selected.
  if (!text.empty() || s->anchor != s->caret) ReplaceSelection(hwnd, s, text, true);
}

void Clear(HWND hwnd, EditState* s) {
  if (!(StyleOf(hwnd) & ES_READONLY) && s->anchor != s->caret) ReplaceSelection(hwnd, s, "", true);
}

// The offset of a line nearest to `x` pixels from the text's left edge; `atEnd`
// tells when it is the end of a soft-broken line.
size_t OffsetInLine(HWND hwnd, EditState* s, size_t lineIndex, int x, bool& atEnd) {
  const EditLine line = Lines(hwnd, s)[lineIndex];
  Measure m(s->font);
  atEnd = false;
  for (size_t i = line.start; i < line.end; ++i) {
    int left = m.Width(Shown(s, s->text.substr(line.start, i - line.start)));
    int right = m.Width(Shown(s, s->text.substr(line.start, i + 1 - line.start)));
    // The nearer edge of the character wins: for one that spans pixels 10 to 20, x = 14 gives the
    // offset before it and x = 15 goes on to the next. Both edges are measured from the line's
    // start.
    if (x < (left + right) / 2) return i;
  }
  // Only where the line ends exactly at the next one's start does the offset fit both lines, and
  // the caller then has to remember which one was meant.
  atEnd = line.soft && line.end == line.next;
  return line.end;
}

size_t OffsetFromPoint(HWND hwnd, EditState* s, POINT p, bool& atEnd) {
  size_t line = 0;
  if (Multiline(hwnd)) {
    int count = static_cast<int>(Lines(hwnd, s).size());
    // A point below the text takes the last line. While dragging, y may be negative and select a
    // line above the window, which SetSelection then scrolls into view.
    line = static_cast<size_t>(std::clamp(s->firstLine + p.y / LineHeight(s->font), 0, count - 1));
  }
  return OffsetInLine(hwnd, s, line, p.x - kMargin + s->scrollX, atEnd);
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
  // A read-only or disabled edit asks for its colours as a static control does.
  HBRUSH back = ControlColorBrush(hwnd, dc, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  FillRect(dc, &rc, back);
  HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(s->font));
  // Comes after the colour request, so that grey text has the last word over a text colour set
  // there.
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  int height = LineHeight(s->font);
  Measure m(s->font);
  const std::vector<EditLine> lines = Lines(hwnd, s);
  size_t selStart = SelStart(s), selEnd = SelEnd(s);
  bool showSelection = s->focused || (StyleOf(hwnd) & ES_NOHIDESEL);
  bool multi = Multiline(hwnd);
  for (size_t index = static_cast<size_t>(multi ? s->firstLine : 0); index < lines.size(); ++index) {
    const EditLine& line = lines[index];
    int y = multi ? (static_cast<int>(index) - s->firstLine) * height : (rc.bottom - height) / 2;
    if (y > rc.bottom) break;
    int x0 = kMargin - s->scrollX;
    std::string shown = Shown(s, s->text.substr(line.start, line.end - line.start));
    TextOutA(dc, x0, y, shown.data(), static_cast<int>(shown.size()));
    // The part of the selection on this line: a selection of 15 to 30 on a line of 10 to 20 gives
    // 15 to 20. A line outside the selection gives a >= b and is left as drawn.
    size_t a = std::max(selStart, line.start), b = std::min(selEnd, line.end);
    if (showSelection && a < b) {
      // Measured from the start of the line, so that the highlighted text covers the same pixels
      // as the plain text already drawn below it.
      int left = x0 + m.Width(shown.substr(0, a - line.start));
      int right = x0 + m.Width(shown.substr(0, b - line.start));
      RECT sel{left, y, right, y + height};
      FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
      COLORREF oldColor = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      std::string part = shown.substr(a - line.start, b - a);
      TextOutA(dc, left, y, part.data(), static_cast<int>(part.size()));
      SetTextColor(dc, oldColor);
    }
  }
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

void MoveCaret(HWND hwnd, EditState* s, size_t to, bool extend, bool atLineEnd = false) {
  SetSelection(hwnd, s, extend ? s->anchor : to, to, atLineEnd);
}

// Up, Down, Page Up and Page Down: `delta` lines on, at the caret's pixel column.
void MoveLines(HWND hwnd, EditState* s, int delta, bool extend) {
  size_t line = CaretLine(hwnd, s);
  const EditLine& from = Lines(hwnd, s)[line];
  Measure m(s->font);
  // The column is taken afresh from the caret at each call; no column is remembered between key
  // presses.
  int x = m.Width(s->text.substr(from.start, s->caret - from.start));
  int count = static_cast<int>(Lines(hwnd, s).size());
  int target = std::clamp(static_cast<int>(line) + delta, 0, count - 1);
  if (target == static_cast<int>(line)) return;
  bool atEnd = false;
  size_t to = OffsetInLine(hwnd, s, static_cast<size_t>(target), x, atEnd);
  MoveCaret(hwnd, s, to, extend, atEnd);
}

void KeyDown(HWND hwnd, EditState* s, WPARAM key) {
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  const EditLine line = Lines(hwnd, s)[CaretLine(hwnd, s)];
  switch (key) {
    case VK_LEFT:
      // Without Shift a selection only collapses to its left end. Otherwise the caret goes back
      // one character, or two over a "\r\n", so that it does not stop inside a break.
      if (!shift && s->anchor != s->caret) MoveCaret(hwnd, s, SelStart(s), false);
      else MoveCaret(hwnd, s, s->caret == 0 ? 0 : s->caret - ((s->caret >= 2 && s->text.compare(s->caret - 2, 2, "\r\n") == 0) ? 2 : 1), shift);
      break;
    case VK_RIGHT:
      // The mirror of VK_LEFT. Comparing at the very end of the text is allowed and finds no
      // break; the minimum then holds the caret at the end.
      if (!shift && s->anchor != s->caret) MoveCaret(hwnd, s, SelEnd(s), false);
      else MoveCaret(hwnd, s, std::min(s->text.size(), s->caret + (s->text.compare(s->caret, 2, "\r\n") == 0 ? 2 : 1)), shift);
      break;
    case VK_HOME: MoveCaret(hwnd, s, ctrl ? 0 : line.start, shift); break;
    case VK_END:
      if (ctrl) MoveCaret(hwnd, s, s->text.size(), shift);
      else MoveCaret(hwnd, s, line.end, shift, line.soft && line.end == line.next);
      break;
    case VK_UP:
    case VK_DOWN:
      if (!Multiline(hwnd)) MoveCaret(hwnd, s, key == VK_UP ? 0 : s->text.size(), shift);
      else MoveLines(hwnd, s, key == VK_UP ? -1 : 1, shift);
      break;
    case VK_PRIOR:
    case VK_NEXT: {
      if (!Multiline(hwnd)) break;
      int page = VisibleLines(hwnd, s) * (key == VK_PRIOR ? -1 : 1);
      // The window scrolls first and the caret then moves by as many lines, so away from the ends
      // of the text it keeps its place on the screen.
      ScrollLinesTo(hwnd, s, s->firstLine + page, false);
      MoveLines(hwnd, s, page, shift);
      break;
    }
    case VK_INSERT:
      if (ctrl) Copy(hwnd, s);
      else if (shift) Paste(hwnd, s);
      break;
    case VK_DELETE:
      if (shift) {
        Cut(hwnd, s);
        break;
      }
      if (StyleOf(hwnd) & ES_READONLY) break;
      if (s->anchor == s->caret) {
        if (s->caret >= s->text.size()) break;
        // Takes in the next character, or a whole "\r\n", so that the deletion below runs as the
        // removal of a selection.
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
  // These come before the read-only test so that copying still works in a read-only edit. Paste
  // and Cut make that test themselves.
  switch (ch) {
    case 0x03: Copy(hwnd, s); return;   // Ctrl+C
    case 0x16: Paste(hwnd, s); return;  // Ctrl+V
    case 0x18: Cut(hwnd, s); return;    // Ctrl+X
    default: break;
  }
  if (style & ES_READONLY) {
    if (ch >= 0x20) MessageBeep(0);
    return;
  }
  if (ch == '\b') {
    if (s->anchor == s->caret) {
      if (s->caret == 0) return;
      // Backspace moves the anchor back over one character or a whole break and then deletes the
      // selection this makes.
      s->anchor = s->caret - ((s->caret >= 2 && s->text.compare(s->caret - 2, 2, "\r\n") == 0) ? 2 : 1);
    }
    ReplaceSelection(hwnd, s, "", true);
    return;
  }
  if (ch == '\r' || ch == '\n') {
    // Beeps when not even the break could be inserted, as when the visible lines are full and the
    // edit cannot scroll. A single-line edit drops Enter silently.
    if (Multiline(hwnd) && !ReplaceSelection(hwnd, s, "\r\n", true)) MessageBeep(0);
    return;
  }
  if (ch == '\t' && Multiline(hwnd)) {
    ReplaceSelection(hwnd, s, "\t", true);
    return;
  }
  // Control characters not handled above, such as Esc, or Tab in a single-line edit, must not get
  // into the text.
  if (ch < 0x20) return;
  if ((style & ES_NUMBER) && (ch < '0' || ch > '9')) {
    MessageBeep(0);
    return;
  }
  if (style & ES_UPPERCASE) ch = win::AnsiToUpper(ch);
  if (style & ES_LOWERCASE) ch = win::AnsiToLower(ch);
  if (!ReplaceSelection(hwnd, s, std::string(1, static_cast<char>(ch)), true)) MessageBeep(0);
}

// EM_SCROLL and the vertical bar: the SB_ code's move, in lines.
int ScrollCodeTarget(HWND hwnd, EditState* s, int code, int thumb) {
  // The result may be out of range, since ScrollLinesTo clamps it. Codes without a case, such as
  // SB_ENDSCROLL, give the present line and so cause no scroll.
  int page = VisibleLines(hwnd, s);
  switch (code) {
    case SB_LINEUP: return s->firstLine - 1;
    case SB_LINEDOWN: return s->firstLine + 1;
    case SB_PAGEUP: return s->firstLine - page;
    case SB_PAGEDOWN: return s->firstLine + page;
    case SB_TOP: return 0;
    case SB_BOTTOM: return MaxFirstLine(hwnd, s);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return thumb;
    default: return s->firstLine;
  }
}

void HorizontalScroll(HWND hwnd, EditState* s, int code, int thumb) {
  RECT area = TextArea(hwnd);
  // The added 1 keeps a step from being 0; a line height of 16 gives 9 pixels.
  int step = LineHeight(s->font) / 2 + 1;
  int page = area.right - area.left;
  switch (code) {
    case SB_LINELEFT: ScrollXTo(hwnd, s, s->scrollX - step, true); break;
    case SB_LINERIGHT: ScrollXTo(hwnd, s, s->scrollX + step, true); break;
    case SB_PAGELEFT: ScrollXTo(hwnd, s, s->scrollX - page, true); break;
    case SB_PAGERIGHT: ScrollXTo(hwnd, s, s->scrollX + page, true); break;
    case SB_LEFT: ScrollXTo(hwnd, s, 0, true); break;
    case SB_RIGHT: ScrollXTo(hwnd, s, WidestLine(hwnd, s), true); break;  // clamped to the last page
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollXTo(hwnd, s, thumb, true); break;
    default: break;
  }
}

// Asks the bar for the thumb position, because the scroll message itself carries only 16 bits of
// it.
int TrackPos(HWND hwnd, int bar) {
  SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd, bar, &info);
  return info.nTrackPos;
}

LRESULT EditMessage(HWND hwnd, EditState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCDESTROY:
      DetachState<EditState>(hwnd);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_CREATE:
      // Decided once, at creation; SyncBars goes by these flags and not by the present style.
      s->vBar = Multiline(hwnd) && (StyleOf(hwnd) & WS_VSCROLL);
      s->hBar = Multiline(hwnd) && (StyleOf(hwnd) & WS_HSCROLL);
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (Multiline(hwnd)) code |= DLGC_WANTALLKEYS;
      // Tab, Enter and Esc belong to the dialog unless a multi-line edit wants them.
      auto* m = reinterpret_cast<const MSG*>(lParam);
      // lParam is null when the dialog asks in general and not about one message; the full answer
      // then stands.
      if (m && Multiline(hwnd) && m->message == WM_KEYDOWN) {
        if (m->wParam == VK_ESCAPE || m->wParam == VK_TAB) code &= ~DLGC_WANTALLKEYS;
        if (m->wParam == VK_RETURN && !(StyleOf(hwnd) & ES_WANTRETURN)) code &= ~DLGC_WANTALLKEYS;
      }
      return code;
    }
    // Paint fills the whole client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: Paint(hwnd, s); return 0;
    case WM_SIZE:
      if (Multiline(hwnd)) {
        // A taller window or a new wrapping can lower the highest first line.
        s->firstLine = std::clamp(s->firstLine, 0, MaxFirstLine(hwnd, s));
        // Soft breaks depend on the width, so a window text that contains them has to be written
        // again.
        if (s->fmtLines) SyncWindowText(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        PlaceCaret(hwnd, s);
      }
      return 0;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      if (s->focused) {
        // A caret keeps the height it was created with, so a new font needs a new caret. The line
        // table needs no call here, as Lines notices the changed font.
        DestroyCaret();
        CreateCaret(hwnd, nullptr, 1, LineHeight(s->font));
        ShowCaret(hwnd);
        PlaceCaret(hwnd, s);
      }
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: {
      // Replaces everything without going through ReplaceSelection: the limit is not applied, no
      // undo step is kept, and the text counts as unmodified.
      s->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      s->anchor = s->caret = 0;
      s->caretAtLineEnd = false;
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
      // Set before PlaceCaret, which does nothing without the focus. The repaint is needed because
      // the selection may show only while focused.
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
      // Taking the focus comes first, so that the caret exists by the time MoveCaret places it.
      SetFocus(hwnd);
      bool atEnd = false;
      size_t at = OffsetFromPoint(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, atEnd);
      MoveCaret(hwnd, s, at, (wParam & MK_SHIFT) != 0, atEnd);
      s->dragging = true;
      // With the capture, moves and the button's release still arrive when the mouse leaves the
      // window during a drag.
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->dragging) {
        bool atEnd = false;
        size_t at = OffsetFromPoint(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, atEnd);
        MoveCaret(hwnd, s, at, true, atEnd);
      }
      return 0;
    case WM_LBUTTONUP:
      if (s->dragging) {
        s->dragging = false;
        ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK: SetSelection(hwnd, s, 0, s->text.size()); return 0;
    case WM_MOUSEWHEEL: {
      if (!Multiline(hwnd)) return DefWindowProcA(hwnd, msg, wParam, lParam);
      UINT perNotch = 3;
      SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
      int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      // Turning the wheel away from the user gives a positive delta and scrolls up: 240 is 2
      // notches, which at 3 lines each moves the first line up by 6.
      ScrollLinesTo(hwnd, s, s->firstLine - notches * static_cast<int>(perNotch), true);
      return 0;
    }
    case WM_VSCROLL:
      if (Multiline(hwnd))
        ScrollLinesTo(hwnd, s, ScrollCodeTarget(hwnd, s, LOWORD(wParam), TrackPos(hwnd, SB_VERT)), true);
      return 0;
    case WM_HSCROLL:
      if (Multiline(hwnd) && !Wraps(hwnd)) HorizontalScroll(hwnd, s, LOWORD(wParam), TrackPos(hwnd, SB_HORZ));
      return 0;
    case EM_GETSEL: {
      auto start = static_cast<DWORD>(SelStart(s)), end = static_cast<DWORD>(SelEnd(s));
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
      // The return value has 16 bits for each end, so larger offsets show as 65535. The two
      // pointers receive the full values.
      return MAKELONG(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
    }
    case EM_SETSEL: {
      // Narrowed to int so that -1 is recognised even when it arrives as 0xFFFFFFFF in a 64-bit
      // parameter. A negative start drops the selection at the caret; a negative end means the end
      // of the text, so 0 and -1 select everything.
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
      // The read-only style stops the user's input in its own handlers and not in
      // ReplaceSelection, so a program can still change the text here.
      ReplaceSelection(hwnd, s, insert, wParam != 0);
      return 0;
    }
    case EM_LIMITTEXT:
      // 0 asks for the largest limit. Text already longer than a new limit is not cut; the limit
      // counts at the next insertion.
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
    case EM_GETLINECOUNT: return static_cast<LRESULT>(Lines(hwnd, s).size());
    case EM_LINEINDEX: {
      const auto& lines = Lines(hwnd, s);
      // -1 asks for the caret's line; a line past the last gives -1.
      size_t which = static_cast<int>(wParam) < 0 ? CaretLine(hwnd, s) : wParam;
      return which < lines.size() ? static_cast<LRESULT>(lines[which].start) : -1;
    }
    case EM_LINEFROMCHAR: {
      size_t at = static_cast<int>(wParam) < 0 ? SelStart(s) : static_cast<size_t>(wParam);
      return static_cast<LRESULT>(LineOfOffset(Lines(hwnd, s), at));
    }
    case EM_LINELENGTH: {
      const auto& lines = Lines(hwnd, s);
      // The parameter is a character offset, not a line number, and the answer is the length of
      // the line that holds it, without its break.
      size_t at = static_cast<int>(wParam) < 0 ? s->caret : std::min(static_cast<size_t>(wParam), s->text.size());
      const EditLine& line = lines[LineOfOffset(lines, at)];
      return static_cast<LRESULT>(line.end - line.start);
    }
    case EM_GETLINE: {
      const auto& lines = Lines(hwnd, s);
      if (wParam >= lines.size() || !lParam) return 0;
      const EditLine& line = lines[wParam];
      auto* buffer = reinterpret_cast<char*>(lParam);
      WORD room;
      // The caller puts the buffer's size in its first WORD, which the copied text then
      // overwrites. memcpy reads it because the buffer need not be aligned. No terminating null is
      // added.
      memcpy(&room, buffer, sizeof room);
      size_t copied = std::min<size_t>(room, line.end - line.start);
      memcpy(buffer, s->text.data() + line.start, copied);
      return static_cast<LRESULT>(copied);
    }
    case EM_GETFIRSTVISIBLELINE: {
      if (Multiline(hwnd)) return s->firstLine;
      Measure m(s->font);
      // For a single line the answer is a character: the number of characters that fit into the
      // pixels scrolled off at the left.
      return static_cast<LRESULT>(s->scrollX > 0 ? m.Fit(s->text.data(), s->text.size(), s->scrollX) : 0);
    }
    case EM_SCROLL: {
      if (!Multiline(hwnd)) return FALSE;
      int before = s->firstLine;
      ScrollLinesTo(hwnd, s, ScrollCodeTarget(hwnd, s, static_cast<int>(wParam), s->firstLine), true);
      // Reports the lines really moved after clamping: with 10 lines, 4 visible and a first line
      // of 4, a page down aims at 8, stops at 6 and returns 2.
      return MAKELRESULT(static_cast<WORD>(static_cast<SHORT>(s->firstLine - before)), TRUE);
    }
    case EM_LINESCROLL:
      if (!Multiline(hwnd)) return FALSE;
      if (!Wraps(hwnd) && wParam) {
        Measure m(s->font);
        // wParam counts characters, and the width of "x" serves as the unit for them.
        ScrollXTo(hwnd, s, s->scrollX + static_cast<int>(wParam) * m.Width("x"), false);
      }
      ScrollLinesTo(hwnd, s, s->firstLine + static_cast<int>(lParam), false);
      return TRUE;
    case EM_SCROLLCARET:
      ScrollToCaret(hwnd, s);
      InvalidateRect(hwnd, nullptr, TRUE);
      PlaceCaret(hwnd, s);
      return TRUE;
    case EM_FMTLINES:
      s->fmtLines = wParam != 0;
      // Only the window's stored text changes form; `text` itself does not take in soft breaks.
      SyncWindowText(hwnd, s);
      return s->fmtLines;
    case EM_SETMARGINS:
    case EM_SETTABSTOPS: return TRUE;
    case WM_CUT: Cut(hwnd, s); return 0;
    case WM_COPY: Copy(hwnd, s); return 0;
    case WM_PASTE: Paste(hwnd, s); return 0;
    case WM_CLEAR: Clear(hwnd, s); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The state is made here, before the lookup below, so this same message already finds it.
  // Messages that come earlier have no state and get the default handling.
  if (msg == WM_NCCREATE) {
    EditState* s = AttachState<EditState>(hwnd);
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
    if (cs->style & ES_MULTILINE) s->limit = kDefaultLimit;
    if (cs->style & ES_PASSWORD) s->passwordChar = '*';
    // Sets the first text without notifications. The message then goes on to DefWindowProcA, which
    // stores the same name as the window text.
    if (cs->lpszName) s->text = cs->lpszName;
  }
  EditState* s = StateOf<EditState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  LRESULT result = EditMessage(hwnd, s, msg, wParam, lParam);
  // A notification sent while handling the message may have led the parent to destroy the window,
  // so the state is looked up again before `s` is used.
  if (msg != WM_NCDESTROY && msg != WM_DESTROY && StateOf<EditState>(hwnd) == s) SyncBars(hwnd, s);
  return result;
}

}  // namespace

void RegisterEditClass() {
  WNDCLASSA wc{};
  // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive, and CS_GLOBALCLASS lets other modules of the
  // process create the class.
  wc.style = CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS;
  wc.lpfnWndProc = EditProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
  wc.lpszClassName = "Edit";
  RegisterClassA(&wc);
}

}  // namespace win::controls
