// Rich edit control: the window procedure over the document, its layout and the
// RTF reader and writer. One level of undo, as the classic control has.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common_internal.h"
#include "richedit_clipboard.h"
#include "richedit_internal.h"
#include "richedit_layout.h"
#include "richedit_scroll.h"
#include "scroll_bars.h"
#include "win/system/debug.h"

namespace win::commctrl {
namespace {

using richedit::CharFormat;
using richedit::Document;
using richedit::Line;

// Runs the rich edit window: RichEditProc finds the state of the window, RichEditMessage acts on
// the message, and SyncBars then brings the scroll bars into line with the result. Positions are
// character indexes into the document, where a paragraph mark is the single character '\r'.
// Nothing keeps the screen layout between calls: painting, hit testing, caret placement and
// scrolling each get it anew from ScreenLines. Typing, deleting and pasting save a snapshot first,
// then change the document, then call Changed, which marks the text modified, invalidates the view
// and notifies the parent.
constexpr long kDefaultLimit = 32767;
constexpr int kMargin = 1;

// A full copy of the text and selection, so undoing is a plain exchange with the current state and
// needs no record of what the edit did.
struct Snapshot {
  Document doc;
  long anchor = 0, caret = 0;
};

// The state of one control. anchor and caret stay within 0 and the document length; Select clamps
// them, and code that sets them directly has to keep to that range itself.
struct RichEdit {
  HWND hwnd = nullptr;
  Document doc;
  long anchor = 0, caret = 0;  // the selection runs between them
  CharFormat typing;           // format of the next typed character
  // Counted in document characters, so a paragraph mark uses up one, not the two of "\r\n".
  long limit = kDefaultLimit;
  DWORD eventMask = 0;
  DWORD options = 0;
  COLORREF background = CLR_DEFAULT;
  bool modified = false;
  bool hideSelection = false;
  bool dragging = false;
  int scrollY = 0, scrollX = 0;  // pixels of the text above and left of the view
  bool vBar = false, hBar = false;  // made with WS_VSCROLL, WS_HSCROLL
  ScrollBars bars;
  LONG targetWidth = 0;  // twips; 0: the client width
  // Null when there is nothing to undo; EM_CANUNDO reports just that.
  std::unique_ptr<Snapshot> undo;
  richedit::FontCache fonts;
  HFONT font = nullptr;
  // The last EM_FORMATRANGE, drawn again by EM_DISPLAYBAND.
  std::vector<Line> band;
  int bandDpiY = 96;
  // The caller's device context, kept but not owned. It has to stay valid until the last
  // EM_DISPLAYBAND that uses it.
  HDC bandDc = nullptr;
  bool haveBand = false;
};

long SelStart(const RichEdit& r) { return std::min(r.anchor, r.caret); }
long SelEnd(const RichEdit& r) { return std::max(r.anchor, r.caret); }

// The fallback of 96 guarantees a positive value, which the font height conversion in WM_SETFONT
// divides by.
int ScreenDpi(HDC dc, int index) {
  int dpi = GetDeviceCaps(dc, index);
  return dpi > 0 ? dpi : 96;
}

// The origin for text coordinates: the pixel of a character is this rectangle's corner plus its
// place in the layout minus the scroll offset.
RECT FormatRect(const RichEdit& r) {
  RECT c;
  GetClientRect(r.hwnd, &c);
  InflateRect(&c, -kMargin, -kMargin);
  return c;
}

// Lays the document out for the window as it is now. Callers take the first or last line without
// testing for an empty result, so they depend on LayOut giving at least one line even for empty
// text.
std::vector<Line> ScreenLines(RichEdit& r) {
  HDC dc = GetDC(r.hwnd);
  richedit::LayoutTarget target;
  target.dc = dc;
  target.dpiX = ScreenDpi(dc, LOGPIXELSX);
  target.dpiY = ScreenDpi(dc, LOGPIXELSY);
  RECT f = FormatRect(r);
  bool multiline = StyleOf(r.hwnd) & ES_MULTILINE;
  // A width of 0 means no wrapping, which is what a single-line control gets. A target width is in
  // twips, 1440 to the inch: 8640 twips at 96 dpi is 576 pixels.
  target.width = !multiline ? 0 : r.targetWidth > 0 ? static_cast<int>(static_cast<long long>(r.targetWidth) * target.dpiX / 1440)
                                                    : static_cast<int>(f.right - f.left);
  if (multiline && (StyleOf(r.hwnd) & ES_AUTOHSCROLL) && r.targetWidth == 0 && !(r.options & ECO_AUTOHSCROLL)) {
    // With horizontal scrolling and no target device the lines do not wrap.
    target.width = 0;
  }
  auto lines = richedit::LayOut(r.doc, r.fonts, target, 0, -1);
  // The lines hold positions and measurements, so they are still usable after the device context
  // goes back.
  ReleaseDC(r.hwnd, dc);
  return lines;
}

// Finds the first line whose successor starts after pos; the last line takes whatever lies beyond.
// If the lines have next values 5, 9 and 12, position 5 is on the second line and position 12 on
// the third.
size_t LineOf(const std::vector<Line>& lines, long pos) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (pos < lines[i].next || i + 1 == lines.size()) return i;
  return 0;
}

POINT PointOf(RichEdit& r, long pos) {
  auto lines = ScreenLines(r);
  const Line& line = lines[LineOf(lines, pos)];
  // A position can belong to a line yet lie past its end, as a paragraph mark does. Clamping keeps
  // the index inside edges, which has one entry more than the line has characters.
  long at = std::clamp(pos, line.start, line.end);
  RECT f = FormatRect(r);
  return {f.left + line.edges[static_cast<size_t>(at - line.start)] - r.scrollX, f.top + line.y - r.scrollY};
}

long CharFromPoint(RichEdit& r, POINT pt) {
  auto lines = ScreenLines(r);
  RECT f = FormatRect(r);
  // Turns client coordinates into layout coordinates, the reverse of the sum in PointOf.
  int y = pt.y - f.top + r.scrollY, x = pt.x - f.left + r.scrollX;
  // The last line is the default, so a point below the text lands on it. A point above the text
  // already satisfies the test for the first line.
  size_t index = lines.size() - 1;
  for (size_t i = 0; i < lines.size(); ++i)
    if (y < lines[i].y + lines[i].height) {
      index = i;
      break;
    }
  const Line& line = lines[index];
  for (long c = line.start; c < line.end; ++c) {
    size_t k = static_cast<size_t>(c - line.start);
    // The middle of a character decides the side. Between edges 10 and 18 it is 14, so x 13 gives
    // the position before the character and x 14 goes on to the next.
    if (x < (line.edges[k] + line.edges[k + 1]) / 2) return c;
  }
  return line.end;
}

// Puts the caret where the view shows it, without scrolling.
void PlaceCaret(RichEdit& r) {
  // The system has one caret per message queue, so a control without the focus must not take it.
  if (GetFocus() != r.hwnd) return;
  auto lines = ScreenLines(r);
  const Line& line = lines[LineOf(lines, r.caret)];
  RECT f = FormatRect(r);
  long at = std::clamp(r.caret, line.start, line.end);
  // Line heights vary with the fonts, so the caret is made again at the height of its line.
  // CreateCaret replaces the previous caret and leaves the new one hidden, hence the ShowCaret
  // below.
  CreateCaret(r.hwnd, nullptr, 1, std::max(line.height, 1));
  SetCaretPos(f.left + line.edges[static_cast<size_t>(at - line.start)] - r.scrollX, f.top + line.y - r.scrollY);
  ShowCaret(r.hwnd);
}

// Scrolls the caret's line into the view, and sideways to the caret in unwrapped text.
void ScrollToCaret(RichEdit& r) {
  // Changes only the scroll offsets. The callers invalidate the window and place the caret,
  // without which the screen would still show the old view.
  auto lines = ScreenLines(r);
  const Line& line = lines[LineOf(lines, r.caret)];
  RECT f = FormatRect(r);
  // Keep the caret's line inside the view.
  int view = f.bottom - f.top;
  if (line.y - r.scrollY < 0) r.scrollY = line.y;
  else if (line.y + line.height - r.scrollY > view) r.scrollY = line.y + line.height - view;
  if (StyleOf(r.hwnd) & ES_AUTOHSCROLL) {
    // Sideways a third of the view at a time, as the edit control does.
    int width = f.right - f.left;
    int x = line.edges[static_cast<size_t>(std::clamp(r.caret, line.start, line.end) - line.start)];
    // With a view 300 wide and no scroll, a caret at 310 scrolls to 110 and so appears at 200,
    // leaving a third of the view free to type into.
    if (x - r.scrollX >= width) r.scrollX = x - width + width / 3;
    else if (x < r.scrollX) r.scrollX = std::max(0, x - width / 3);
  }
}

// Does nothing without the focus, so edits made by a program do not move the view of an unfocused
// control. EM_SCROLLCARET calls the two steps itself and therefore scrolls regardless.
void ShowCaretAt(RichEdit& r) {
  if (GetFocus() != r.hwnd) return;
  ScrollToCaret(r);
  PlaceCaret(r);
}

void NotifySelection(RichEdit& r) {
  if (!(r.eventMask & ENM_SELCHANGE)) return;
  SELCHANGE note{};
  note.chrg = {static_cast<LONG>(SelStart(r)), static_cast<LONG>(SelEnd(r))};
  note.seltyp = SelEnd(r) > SelStart(r) ? SEL_TEXT : SEL_EMPTY;
  // The parent receives a pointer to the header and reads the rest of the structure behind it, so
  // the note has to live until the call returns.
  SendNotify(r.hwnd, EN_SELCHANGE, &note.nmhdr);
}

void Select(RichEdit& r, long anchor, long caret) {
  long length = r.doc.Length();
  anchor = std::clamp(anchor, 0L, length);
  caret = std::clamp(caret, 0L, length);
  // An unchanged selection stops here, so there is no repaint or EN_SELCHANGE, and a format set
  // for the next typed character survives.
  if (anchor == r.anchor && caret == r.caret) return;
  r.anchor = anchor;
  r.caret = caret;
  long from = SelStart(r);
  // Typing continues the format of the character before the selection, except at the start of a
  // paragraph, where it takes the one that follows. In "ab\rcd" position 2 uses the format of 'b'
  // and position 3 that of 'c'.
  r.typing = r.doc.CharAt(from > 0 && r.doc.Text()[static_cast<size_t>(from - 1)] != '\r' ? from - 1 : from);
  InvalidateRect(r.hwnd, nullptr, TRUE);
  ShowCaretAt(r);
  NotifySelection(r);
}

// Has to run before the document changes. It overwrites the previous snapshot, which is what
// limits undo to one level.
void SaveUndo(RichEdit& r) { r.undo = std::make_unique<Snapshot>(Snapshot{r.doc, r.anchor, r.caret}); }

// Called after the document has been altered. Code that wants the text to count as unmodified must
// clear modified afterwards, as StreamIn and WM_SETTEXT do.
void Changed(RichEdit& r) {
  r.modified = true;
  // The lines of the band refer to positions in the old text, so they must not be drawn over the
  // new one.
  r.haveBand = false;
  InvalidateRect(r.hwnd, nullptr, TRUE);
  if (r.eventMask & ENM_UPDATE) SendCommand(r.hwnd, EN_UPDATE);
  if (r.eventMask & ENM_CHANGE) SendCommand(r.hwnd, EN_CHANGE);
}

// Replaces the selection with text, within the limit. Returns false when
// nothing could be inserted because the text is full.
bool ReplaceSelection(RichEdit& r, std::string text, bool canUndo) {
  long start = SelStart(r), end = SelEnd(r);
  // The selected text is about to go and so does not count. With limit 100, length 98 and 5
  // characters selected, room is 100 - 93 = 7.
  long room = r.limit - (r.doc.Length() - (end - start));
  // Line ends are brought to the document's single '\r': the '\r' of a "\r\n" pair is skipped and
  // each '\n' becomes '\r', so "a\r\nb" turns into "a\rb".
  std::string clean;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) clean += text[i] == '\n' ? '\r' : text[i];
  if (!(StyleOf(r.hwnd) & ES_MULTILINE)) {
    // A single-line control keeps only what precedes the first paragraph mark.
    size_t mark = clean.find('\r');
    if (mark != std::string::npos) clean.erase(mark);
  }
  bool cut = static_cast<long>(clean.size()) > room;
  if (cut) {
    // room is negative when the limit was lowered below the length of the existing text; the max
    // keeps that from becoming a huge size.
    clean.resize(static_cast<size_t>(std::max(0L, room)));
    SendCommand(r.hwnd, EN_MAXTEXT);
  }
  // Nothing to insert and nothing to delete, as with Delete at the end of the text. Leaving here
  // keeps the undo snapshot and the modified flag as they were.
  if (clean.empty() && start == end) return !cut;
  if (canUndo) SaveUndo(r);
  r.doc.Replace(start, end, clean, r.typing);
  long caret = start + static_cast<long>(clean.size());
  r.anchor = r.caret = caret;
  Changed(r);
  ShowCaretAt(r);
  NotifySelection(r);
  // False can still mean that the selection was deleted, when the limit left no room for any of
  // the new text.
  return !cut || !clean.empty();
}

// The text of [start, end) with paragraph marks as "\r\n" (`crlf`) or '\r'.
std::string TextRange(const RichEdit& r, long start, long end, bool crlf) {
  std::string out;
  start = std::clamp(start, 0L, r.doc.Length());
  // A negative end stands for the end of the text, as in a CHARRANGE of 0 and -1.
  end = end < 0 ? r.doc.Length() : std::clamp(end, start, r.doc.Length());
  for (long i = start; i < end; ++i) {
    char c = r.doc.Text()[static_cast<size_t>(i)];
    if (c == '\r' && crlf) out += "\r\n";
    else out += c;
  }
  return out;
}

// Collects all the bytes before touching the document, turns them into runs and replaces the
// selection or the whole text with them. Returns the number of characters kept within the limit.
LRESULT StreamIn(RichEdit& r, UINT format, EDITSTREAM* stream) {
  if (!stream || !stream->pfnCallback) return 0;
  std::string bytes;
  std::vector<BYTE> buffer(4096);
  stream->dwError = 0;
  // Bounds the number of reads, so a callback that keeps delivering data cannot hold the loop for
  // ever.
  for (int guard = 0; guard < (1 << 20); ++guard) {
    LONG done = 0;
    DWORD error = stream->pfnCallback(stream->dwCookie, buffer.data(), static_cast<LONG>(buffer.size()), &done);
    // An error ends the reading and is reported in dwError, but what arrived before it is still
    // inserted.
    if (error) {
      stream->dwError = error;
      break;
    }
    if (done <= 0) break;
    // A callback that claims more than it was offered must not make the append read past the
    // buffer.
    bytes.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(std::min<LONG>(done, 4096)));
  }
  bool selectionOnly = format & SFF_SELECTION;
  long start = selectionOnly ? SelStart(r) : 0, end = selectionOnly ? SelEnd(r) : r.doc.Length();
  long room = r.limit - (r.doc.Length() - (end - start));
  std::vector<richedit::Run> runs;
  if ((format & 0x3) == SF_RTF || (format & 0x3) == SF_RTFNOOBJS) {
    if (!richedit::ReadRtf(bytes, runs)) {
      // Text that is not RTF goes in as plain text, as the classic control does.
      runs.push_back({bytes, r.typing, r.doc.ParaAt(start)});
    }
  } else {
    // Plain text carries no format of its own, so it takes the typing format and the paragraph
    // format at the insertion point. Line ends are reduced to '\r' as in ReplaceSelection.
    richedit::Run run{"", r.typing, r.doc.ParaAt(start)};
    for (size_t i = 0; i < bytes.size(); ++i)
      if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) run.text += bytes[i] == '\n' ? '\r' : bytes[i];
    runs.push_back(run);
  }
  // Whole-text RTF ends with the final mark's paragraph: its mark is ours.
  if (!selectionOnly && !runs.empty() && !runs.back().text.empty() && runs.back().text.back() == '\r' &&
      (format & 0x3) != SF_TEXT) {
    runs.back().text.pop_back();
    if (runs.back().text.empty()) runs.pop_back();
  }
  // Spreads the room over the runs in order: with room for 10 characters, runs of 6 and 8 keep 6
  // and 4, and later ones become empty.
  long count = 0;
  for (auto& run : runs) {
    long keep = std::clamp<long>(room - count, 0, static_cast<long>(run.text.size()));
    run.text.resize(static_cast<size_t>(keep));
    count += keep;
  }
  // Streaming in cannot be undone, and a snapshot from before it would bring back text that has
  // been replaced.
  r.undo.reset();
  r.doc.ReplaceRuns(start, end, runs);
  // The caret goes behind text streamed into the selection, but to the start when the whole text
  // was replaced.
  r.anchor = r.caret = selectionOnly ? start + count : 0;
  r.typing = r.doc.CharAt(r.caret);
  r.scrollY = r.scrollX = 0;
  Changed(r);
  // Follows Changed, which has just set the flag: freshly loaded text counts as unmodified.
  r.modified = false;
  return count;
}

// Builds the whole output first, then hands it over in pieces of at most 4096 bytes. Returns the
// number of bytes the callback took.
LRESULT StreamOut(RichEdit& r, UINT format, EDITSTREAM* stream) {
  if (!stream || !stream->pfnCallback) return 0;
  bool selectionOnly = format & SFF_SELECTION;
  long start = selectionOnly ? SelStart(r) : 0, end = selectionOnly ? SelEnd(r) : r.doc.Length();
  std::string bytes = (format & 0x3) == SF_TEXT ? TextRange(r, start, end, true) : richedit::WriteRtf(r.doc.Runs(start, end));
  stream->dwError = 0;
  size_t sent = 0;
  while (sent < bytes.size()) {
    LONG chunk = static_cast<LONG>(std::min<size_t>(4096, bytes.size() - sent));
    LONG done = 0;
    DWORD error = stream->pfnCallback(stream->dwCookie, reinterpret_cast<LPBYTE>(&bytes[sent]), chunk, &done);
    if (error) {
      stream->dwError = error;
      break;
    }
    // A callback that takes nothing ends the transfer; otherwise the loop would offer it the same
    // piece again without end.
    if (done <= 0) break;
    // Advances by what was really taken, so the rest of a partly taken piece is offered again. The
    // min keeps sent from running past the end of bytes.
    sent += static_cast<size_t>(std::min(done, chunk));
  }
  return static_cast<LRESULT>(sent);
}

// Lays out and optionally draws a range into a device context (rectangles in
// twips). Returns the first character that did not fit.
LRESULT FormatRange(RichEdit& r, bool render, const FORMATRANGE* range) {
  if (!range) {
    r.haveBand = false;
    return 0;
  }
  // Text is measured on the target device when there is one, while the resolution comes from the
  // device drawn on, so line breaks can follow a printer in a preview.
  HDC measure = range->hdcTarget ? range->hdcTarget : range->hdc;
  if (!measure) return 0;
  richedit::LayoutTarget target;
  target.dc = measure;
  target.dpiX = ScreenDpi(range->hdc ? range->hdc : measure, LOGPIXELSX);
  target.dpiY = ScreenDpi(range->hdc ? range->hdc : measure, LOGPIXELSY);
  // There are 1440 twips to the inch: 720 twips at 600 dpi is 300 pixels.
  auto px = [](LONG twips, int dpi) { return static_cast<int>(static_cast<long long>(twips) * dpi / 1440); };
  int left = px(range->rc.left, target.dpiX), top = px(range->rc.top, target.dpiY);
  int right = px(range->rc.right, target.dpiX), bottom = px(range->rc.bottom, target.dpiY);
  // At least 1, because a width of 0 would turn wrapping off.
  target.width = std::max(1, right - left);
  long from = std::clamp<long>(range->chrg.cpMin, 0, r.doc.Length());
  long to = range->chrg.cpMax < 0 ? r.doc.Length() : std::clamp<long>(range->chrg.cpMax, from, r.doc.Length());
  auto lines = richedit::LayOut(r.doc, r.fonts, target, from, to);
  std::vector<Line> fitted;
  for (const Line& line : lines) {
    // Only whole lines go on the page; the first that would cross the bottom edge starts the next
    // one.
    if (line.y + line.height > bottom - top) break;
    fitted.push_back(line);
  }
  // When not even one line fits, the start comes back unchanged. A caller printing page by page
  // has to notice that, or it would ask for the same page for ever.
  long next = fitted.empty() ? from : std::min(fitted.back().next, to);
  if (render && range->hdc)
    richedit::DrawLines(r.doc, r.fonts, range->hdc, target.dpiY, fitted, left, top, bottom, 0, 0);
  // Kept after a measuring pass too, so a caller can format without drawing and then have the band
  // drawn by EM_DISPLAYBAND.
  r.band = fitted;
  r.bandDpiY = target.dpiY;
  r.bandDc = range->hdc;
  r.haveBand = true;
  return next;
}

void Paint(RichEdit& r) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(r.hwnd, &ps);
  RECT c;
  GetClientRect(r.hwnd, &c);
  COLORREF back = r.background;
  // Without a colour of its own the control shows its disabled state through the button face
  // colour; a colour that was set is used in both states.
  if (back == CLR_DEFAULT) back = GetSysColor(IsWindowEnabled(r.hwnd) ? COLOR_WINDOW : COLOR_BTNFACE);
  FillSolid(dc, c, back);
  RECT f = FormatRect(r);
  // Keeps lines that are partly scrolled out of the margin around the text.
  IntersectClipRect(dc, f.left, f.top, f.right, f.bottom);
  bool showSelection = !r.hideSelection && (GetFocus() == r.hwnd || (r.options & ECO_NOHIDESEL) ||
                                            (StyleOf(r.hwnd) & ES_NOHIDESEL));
  auto lines = ScreenLines(r);
  // The empty range 0 to 0 stands for no visible selection.
  richedit::DrawLines(r.doc, r.fonts, dc, ScreenDpi(dc, LOGPIXELSY), lines, f.left - r.scrollX, f.top - r.scrollY, f.bottom,
                      showSelection ? SelStart(r) : 0, showSelection ? SelEnd(r) : 0);
  EndPaint(r.hwnd, &ps);
}

// Asks the parent about input when the event mask says so; true: eaten.
bool Filtered(RichEdit& r, UINT message, WPARAM wp, LPARAM lp) {
  bool key = message >= WM_KEYFIRST && message <= WM_KEYLAST;
  bool mouse = message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
  // The key range includes WM_CHAR as well as WM_KEYDOWN, so with ENM_KEYEVENTS a single keystroke
  // can ask the parent twice, and each message can be eaten separately.
  if (!((key && (r.eventMask & ENM_KEYEVENTS)) || (mouse && (r.eventMask & ENM_MOUSEEVENTS)))) return false;
  MSGFILTER note{};
  note.msg = message;
  note.wParam = wp;
  note.lParam = lp;
  return SendNotify(r.hwnd, EN_MSGFILTER, &note.nmhdr) != 0;
}

// Either mark is enough, which is why EM_SETREADONLY has to change both.
bool ReadOnly(const RichEdit& r) { return (StyleOf(r.hwnd) & ES_READONLY) || (r.options & ECO_READONLY); }

bool Copy(RichEdit& r) {
  // True only when a non-empty selection reached the clipboard; Cut relies on this.
  return SelEnd(r) > SelStart(r) && richedit::CopyToClipboard(r.hwnd, r.doc, SelStart(r), SelEnd(r));
}

void Cut(RichEdit& r) {
  // The order matters: the text is deleted only after the copy succeeded, so a clipboard failure
  // loses nothing.
  if (!ReadOnly(r) && Copy(r)) ReplaceSelection(r, "", true);
}

// Pastes `format` (0: RTF when offered, else text) at the selection, within the limit.
void Paste(RichEdit& r, UINT format) {
  std::vector<richedit::Run> runs;
  long start = SelStart(r), end = SelEnd(r);
  // Nothing has been changed yet, so a read-only control or a clipboard without a usable format
  // leaves text and undo untouched.
  if (ReadOnly(r) || !richedit::RunsFromClipboard(r.hwnd, format, r.typing, r.doc.ParaAt(start), runs)) return;
  long room = r.limit - (r.doc.Length() - (end - start)), count = 0;
  bool single = !(StyleOf(r.hwnd) & ES_MULTILINE), ended = false, cut = false;
  for (auto& run : runs) {
    if (ended) {
      // Runs after the first paragraph mark stay in the list but are emptied, so they add no
      // characters.
      run.text.clear();
      continue;
    }
    size_t mark = single ? run.text.find('\r') : std::string::npos;
    if (mark != std::string::npos) {
      run.text.erase(mark);  // a single line takes the first line only
      ended = true;
    }
    long keep = std::clamp<long>(room - count, 0, static_cast<long>(run.text.size()));
    // Only the limit sets this. Text dropped because the control has a single line does not send
    // EN_MAXTEXT.
    if (keep < static_cast<long>(run.text.size())) cut = true;
    run.text.resize(static_cast<size_t>(keep));
    count += keep;
  }
  if (cut) SendCommand(r.hwnd, EN_MAXTEXT);
  if (count == 0 && start == end) return;
  SaveUndo(r);
  r.doc.ReplaceRuns(start, end, runs);
  // count is the total kept over all runs, so the caret ends up directly behind the pasted text.
  r.anchor = r.caret = start + count;
  Changed(r);
  ShowCaretAt(r);
  NotifySelection(r);
}

// Movement keys work out a new caret and reach Select at the end; editing and clipboard keys do
// their work and return before it.
void Key(RichEdit& r, WPARAM key) {
  bool shift = GetKeyState(VK_SHIFT) & 0x8000, control = GetKeyState(VK_CONTROL) & 0x8000;
  long caret = r.caret;
  auto lines = ScreenLines(r);
  size_t line = LineOf(lines, caret);
  switch (key) {
    // With a selection and no Shift, an arrow key collapses it to the edge on that side instead of
    // moving. Stepping to -1 or past the end needs no test here because Select clamps.
    case VK_LEFT: caret = (!shift && SelEnd(r) > SelStart(r)) ? SelStart(r) : caret - 1; break;
    case VK_RIGHT: caret = (!shift && SelEnd(r) > SelStart(r)) ? SelEnd(r) : caret + 1; break;
    case VK_HOME: caret = control ? 0 : lines[line].start; break;
    case VK_END: caret = control ? r.doc.Length() : lines[line].end; break;
    case VK_UP:
    case VK_DOWN: {
      if ((key == VK_UP && line == 0) || (key == VK_DOWN && line + 1 >= lines.size())) return;
      POINT pt = PointOf(r, caret);
      const Line& target = lines[key == VK_UP ? line - 1 : line + 1];
      RECT f = FormatRect(r);
      // Moves by pixels rather than by character count: it takes the caret's x and the top of the
      // neighbouring line and asks which character is there, so the column holds across
      // proportional fonts.
      caret = CharFromPoint(r, {pt.x, f.top + target.y - r.scrollY});
      break;
    }
    case VK_INSERT:
      if (control) Copy(r);
      else if (shift) Paste(r, 0);
      return;
    case VK_DELETE:
      if (shift) {
        Cut(r);
        return;
      }
      if (ReadOnly(r)) return;
      // Stretches the selection over the next character for ReplaceSelection to delete. At the end
      // of the text it stays empty and nothing happens.
      if (SelEnd(r) == SelStart(r)) r.caret = std::min(r.caret + 1, r.doc.Length());
      ReplaceSelection(r, "", true);
      return;
    default:
      if (control && (key == 'A')) {
        Select(r, 0, r.doc.Length());
      } else if (control && key == 'Z' && r.undo) {
        // Sent as a message so that the shortcut and EM_UNDO share the same exchange of snapshots.
        SendMessageA(r.hwnd, EM_UNDO, 0, 0);
      } else if (control && key == 'C') {
        Copy(r);
      } else if (control && key == 'X') {
        Cut(r);
      } else if (control && key == 'V') {
        Paste(r, 0);
      }
      return;
  }
  // Without Shift the anchor follows the caret and the selection is empty; with Shift it stays and
  // the selection grows or shrinks.
  Select(r, shift ? r.anchor : caret, caret);
}

void Character(RichEdit& r, char c) {
  if (ReadOnly(r)) return;
  if (c == '\b') {
    if (SelEnd(r) == SelStart(r)) {
      if (r.caret == 0) return;
      // Selects the character before the caret so that ReplaceSelection deletes it. The snapshot
      // is taken after this, so undoing brings the character back selected.
      r.anchor = r.caret - 1;
    }
    ReplaceSelection(r, "", true);
    return;
  }
  if (c == '\r') {
    if (!(StyleOf(r.hwnd) & ES_MULTILINE)) return;
  } else if (static_cast<unsigned char>(c) < 32 && c != '\t') {
    // Ctrl+C and the like, already handled in Key, also arrive as control characters and must not
    // enter the text.
    return;
  }
  if (!ReplaceSelection(r, std::string(1, c), true)) MessageBeep(0);
}

// Moves the view, kept inside the text; `notify` sends EN_VSCROLL / EN_HSCROLL
// first when the event mask asks for them.
void ScrollView(RichEdit& r, const std::vector<Line>& lines, int x, int y, bool notify) {
  RECT f = FormatRect(r);
  // The lowest offset shows the end of the text at the bottom of the view. With 500 pixels of text
  // in a view of 200, y stays within 0 to 300; shorter text does not scroll at all.
  y = std::clamp(y, 0, std::max(0, richedit::ContentHeight(lines) - static_cast<int>(f.bottom - f.top)));
  x = std::clamp(x, 0, std::max(0, richedit::ContentWidth(lines) - static_cast<int>(f.right - f.left)));
  // A scroll already at its limit ends here, without notifications or a repaint.
  if (x == r.scrollX && y == r.scrollY) return;
  if (notify && (r.eventMask & ENM_SCROLL)) {
    if (y != r.scrollY) SendCommand(r.hwnd, EN_VSCROLL);
    if (x != r.scrollX) SendCommand(r.hwnd, EN_HSCROLL);
  }
  r.scrollX = x;
  r.scrollY = y;
  InvalidateRect(r.hwnd, nullptr, TRUE);
  PlaceCaret(r);
}

void ScrollView(RichEdit& r, int x, int y, bool notify) { ScrollView(r, ScreenLines(r), x, y, notify); }

// The view's top for an SB_ code of the vertical bar or EM_SCROLL.
int VerticalTarget(RichEdit& r, int code) {
  // Line codes move by laid-out lines, whose heights can differ, while the remaining codes go by
  // pixels through ScrollTarget. The line step passed there is 0 because those codes have already
  // been dealt with.
  auto lines = ScreenLines(r);
  if (code == SB_LINEUP || code == SB_LINEDOWN)
    return richedit::LineScrollTarget(lines, r.scrollY, code == SB_LINEUP ? -1 : 1);
  RECT f = FormatRect(r);
  int view = f.bottom - f.top;
  return ScrollTarget(r.hwnd, SB_VERT, code, r.scrollY, 0, std::max(1, view),
                      std::max(0, richedit::ContentHeight(lines) - view));
}

// Average character width of the default format, the step of EM_LINESCROLL sideways.
int CharWidth(RichEdit& r) {
  HDC dc = GetDC(r.hwnd);
  HGDIOBJ old = SelectObject(dc, r.fonts.Get(r.doc.CharAt(0), ScreenDpi(dc, LOGPIXELSY)));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  // The font comes from the cache, so it has to be out of the device context before that is
  // released.
  SelectObject(dc, old);
  ReleaseDC(r.hwnd, dc);
  // At least 1, so a sideways step still moves when the metrics could not be read.
  return std::max<int>(1, metrics.tmAveCharWidth);
}

void HorizontalScroll(RichEdit& r, int code) {
  RECT f = FormatRect(r);
  int width = f.right - f.left;
  int last = std::max(0, richedit::ContentWidth(ScreenLines(r)) - width);
  ScrollView(r, ScrollTarget(r.hwnd, SB_HORZ, code, r.scrollX, CharWidth(r), std::max(1, width), last), r.scrollY, true);
}

LRESULT ScrollMessage(RichEdit& r, UINT message, WPARAM wp, LPARAM lp) {
  bool multiline = StyleOf(r.hwnd) & ES_MULTILINE;
  switch (message) {
    case WM_VSCROLL: ScrollView(r, r.scrollX, VerticalTarget(r, LOWORD(wp)), true); return 0;
    case WM_HSCROLL: HorizontalScroll(r, LOWORD(wp)); return 0;
    case WM_MOUSEWHEEL:
      ScrollView(r, r.scrollX, richedit::LineScrollTarget(ScreenLines(r), r.scrollY, WheelLines(wp)), true);
      return 0;
    case EM_GETFIRSTVISIBLELINE: {
      auto lines = ScreenLines(r);
      if (multiline) return static_cast<LRESULT>(richedit::FirstVisibleLine(lines, r.scrollY));
      // A single line gives its first visible character.
      const Line& line = lines.front();
      long c = line.start;
      while (c < line.end && line.edges[static_cast<size_t>(c - line.start)] < r.scrollX) ++c;
      return c;
    }
    case EM_LINESCROLL:
      if (!multiline) return FALSE;
      ScrollView(r, r.scrollX + static_cast<int>(wp) * CharWidth(r),
                 richedit::LineScrollTarget(ScreenLines(r), r.scrollY, static_cast<int>(lp)), false);
      return TRUE;
    case EM_SCROLL: {
      // EM_SCROLL takes only line and page codes; thumb positions and others report failure.
      if (wp != SB_LINEUP && wp != SB_LINEDOWN && wp != SB_PAGEUP && wp != SB_PAGEDOWN) return FALSE;
      long before = static_cast<long>(richedit::FirstVisibleLine(ScreenLines(r), r.scrollY));
      ScrollView(r, r.scrollX, VerticalTarget(r, static_cast<int>(wp)), true);
      // Counted from the view before and after, not from the request, because the end of the text
      // may shorten the move: a page down with two lines left reports 2. Upward moves are negative
      // in the low word.
      long moved = static_cast<long>(richedit::FirstVisibleLine(ScreenLines(r), r.scrollY)) - before;
      return MAKELRESULT(static_cast<WORD>(static_cast<SHORT>(moved)), TRUE);
    }
    default: return 0;
  }
}

// Keeps the view inside the text after it changed, and the bars the control was
// made with over it: pixels of the laid-out height and of the widest line.
void SyncBars(RichEdit& r) {
  if (!r.vBar && !r.hBar) return;
  // Each call lays the text out again instead of sharing one result, because a bar that appears or
  // goes away changes the client width and with it the wrapping.
  r.bars.Sync(r.hwnd, [&r](int bar) {
    auto lines = ScreenLines(r);
    // Passing the current offsets looks idle, but the clamping pulls the view back when the text
    // has become shorter.
    ScrollView(r, lines, r.scrollX, r.scrollY, false);
    RECT f = FormatRect(r);
    bool keep = StyleOf(r.hwnd) & ES_DISABLENOSCROLL;
    // The range of a scroll bar includes its last value, so 200 pixels of text run from 0 to 199.
    if (bar == SB_VERT && r.vBar)
      return BarWant{true, richedit::ContentHeight(lines) - 1, static_cast<int>(f.bottom - f.top), r.scrollY, keep};
    if (bar == SB_HORZ && r.hBar)
      return BarWant{true, richedit::ContentWidth(lines) - 1, static_cast<int>(f.right - f.left), r.scrollX, keep};
    return BarWant{};
  });
}

LRESULT RichEditMessage(RichEdit* r, HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
      r->typing = r->doc.CharAt(0);
      // WS_VSCROLL counts only together with ES_MULTILINE, since a single line has nothing to
      // scroll vertically.
      r->vBar = (StyleOf(hwnd) & (WS_VSCROLL | ES_MULTILINE)) == (WS_VSCROLL | ES_MULTILINE);
      r->hBar = (StyleOf(hwnd) & WS_HSCROLL) != 0;
      if (cs && cs->lpszName && *cs->lpszName) {
        r->doc.Replace(0, 0, cs->lpszName, r->typing);
        r->modified = false;
      }
      return 0;
    }
    case WM_SETTEXT: {
      std::string text = lp ? reinterpret_cast<LPCSTR>(lp) : "";
      r->undo.reset();
      // Emptied directly, so that the typing format read next is the default one and not that of
      // some character in the old text.
      r->doc.Replace(0, r->doc.Length(), "", r->typing);
      r->anchor = r->caret = 0;
      r->typing = r->doc.CharAt(0);
      long saved = r->limit;
      r->limit = std::max<long>(r->limit, static_cast<long>(text.size()));  // WM_SETTEXT is not cut at the limit
      ReplaceSelection(*r, text, false);
      r->limit = saved;
      // ReplaceSelection leaves the caret behind the text and sets modified, so both are put right
      // only after it.
      r->anchor = r->caret = 0;
      r->modified = false;
      return TRUE;
    }
    case WM_GETTEXT: {
      if (wp == 0) return 0;
      return CopyOut(TextRange(*r, 0, -1, true), reinterpret_cast<LPSTR>(lp), static_cast<int>(wp));
    }
    // Counts in the same form WM_GETTEXT copies, with two characters for each paragraph mark: the
    // document text "a\rb" gives 4.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(TextRange(*r, 0, -1, true).size());
    case EM_GETSEL:
      if (wp) *reinterpret_cast<DWORD*>(wp) = static_cast<DWORD>(SelStart(*r));
      if (lp) *reinterpret_cast<DWORD*>(lp) = static_cast<DWORD>(SelEnd(*r));
      // The packed result has 16 bits for each end, so larger positions are held at 65535. The
      // full values go out through the pointers.
      return MAKELONG(std::min<long>(SelStart(*r), 0xFFFF), std::min<long>(SelEnd(*r), 0xFFFF));
    case EM_SETSEL: {
      // The step through int makes a -1 that was passed as 32 bits come out as -1 in a 64-bit
      // WPARAM too.
      long start = static_cast<long>(static_cast<int>(wp)), end = static_cast<long>(static_cast<int>(lp));
      if (start == -1) {
        Select(*r, r->caret, r->caret);  // -1 deselects and keeps the caret
        return 0;
      }
      if (end == -1) end = r->doc.Length();
      Select(*r, start, end);
      return 0;
    }
    case EM_EXGETSEL: {
      auto* range = reinterpret_cast<CHARRANGE*>(lp);
      if (range) *range = {static_cast<LONG>(SelStart(*r)), static_cast<LONG>(SelEnd(*r))};
      return 0;
    }
    case EM_EXSETSEL: {
      auto* range = reinterpret_cast<const CHARRANGE*>(lp);
      if (!range) return SelEnd(*r);
      // A negative cpMax selects to the end of the text; a negative cpMin drops the selection and
      // keeps the caret.
      long end = range->cpMax < 0 ? r->doc.Length() : range->cpMax;
      if (range->cpMin < 0) Select(*r, r->caret, r->caret);
      else Select(*r, range->cpMin, end);
      return SelEnd(*r);
    }
    case EM_REPLACESEL:
      ReplaceSelection(*r, lp ? reinterpret_cast<LPCSTR>(lp) : "", wp != 0);
      return 0;
    case EM_GETSELTEXT: {
      std::string text = TextRange(*r, SelStart(*r), SelEnd(*r), false);
      if (lp) std::memcpy(reinterpret_cast<char*>(lp), text.c_str(), text.size() + 1);  // the caller sized it
      return static_cast<LRESULT>(text.size());
    }
    case EM_GETTEXTRANGE: {
      auto* range = reinterpret_cast<TEXTRANGEA*>(lp);
      if (!range || !range->lpstrText) return 0;
      std::string text = TextRange(*r, range->chrg.cpMin, range->chrg.cpMax, false);
      // Copies the terminating zero as well, so the caller's buffer needs room for one character
      // more than the range.
      std::memcpy(range->lpstrText, text.c_str(), text.size() + 1);
      return static_cast<LRESULT>(text.size());
    }
    case EM_LIMITTEXT:
    case EM_EXLIMITTEXT: {
      long limit = static_cast<long>(message == EM_LIMITTEXT ? static_cast<long>(wp) : static_cast<long>(lp));
      // Zero asks for a default, which differs by message: practically no limit for EM_LIMITTEXT,
      // 32767 for EM_EXLIMITTEXT. Existing text is not shortened.
      r->limit = limit > 0 ? limit : (message == EM_LIMITTEXT ? 0x7FFFFFFE : kDefaultLimit);
      return 0;
    }
    case EM_GETLIMITTEXT: return r->limit;
    case EM_STREAMIN: return StreamIn(*r, static_cast<UINT>(wp), reinterpret_cast<EDITSTREAM*>(lp));
    case EM_STREAMOUT: return StreamOut(*r, static_cast<UINT>(wp), reinterpret_cast<EDITSTREAM*>(lp));
    case EM_SETCHARFORMAT: {
      auto* format = reinterpret_cast<const CHARFORMATA*>(lp);
      if (!format || format->cbSize < sizeof(CHARFORMATA)) return FALSE;
      if (wp & SCF_ALL) {
        // The range runs one past the text to include the format at its end, which
        // EM_GETCHARFORMAT reports as the default.
        r->doc.SetCharFormat(0, r->doc.Length() + 1, *format);
        richedit::Apply(*format, r->typing);
      } else if (wp & SCF_SELECTION) {
        long start = SelStart(*r), end = SelEnd(*r);
        // A bare caret grows to the word around it: in "one two" a caret at 5 gives the range 4 to
        // 7.
        if (wp & SCF_WORD && start == end) {
          const std::string& t = r->doc.Text();
          while (start > 0 && std::isalnum(static_cast<unsigned char>(t[static_cast<size_t>(start - 1)]))) --start;
          while (end < r->doc.Length() && std::isalnum(static_cast<unsigned char>(t[static_cast<size_t>(end)]))) ++end;
        }
        // With no characters to change, only the format of the next typed one is set; the text is
        // not modified and no undo is saved.
        if (start == end) {
          richedit::Apply(*format, r->typing);
          return TRUE;
        }
        SaveUndo(*r);
        r->doc.SetCharFormat(start, end, *format);
      } else {
        // The default format: the whole text when it is empty, and what comes next.
        richedit::Apply(*format, r->typing);
        if (r->doc.Length() == 0) r->doc.SetCharFormat(0, 1, *format);
        return TRUE;
      }
      Changed(*r);
      return TRUE;
    }
    case EM_GETCHARFORMAT: {
      auto* format = reinterpret_cast<CHARFORMATA*>(lp);
      if (!format || format->cbSize < sizeof(CHARFORMATA)) return 0;
      if (wp & SCF_SELECTION && SelEnd(*r) > SelStart(*r)) {
        r->doc.GetCharFormat(SelStart(*r), SelEnd(*r), *format);
      } else if (wp & SCF_SELECTION) {
        richedit::ToCharFormatA(r->typing, *format);
      } else {
        richedit::ToCharFormatA(r->doc.CharAt(r->doc.Length()), *format);
      }
      return format->dwMask;
    }
    case EM_SETPARAFORMAT: {
      auto* format = reinterpret_cast<const PARAFORMAT*>(lp);
      if (!format || format->cbSize < sizeof(PARAFORMAT)) return FALSE;
      r->doc.SetParaFormat(SelStart(*r), SelEnd(*r), *format);
      Changed(*r);
      return TRUE;
    }
    case EM_GETPARAFORMAT: {
      auto* format = reinterpret_cast<PARAFORMAT*>(lp);
      if (!format || format->cbSize < sizeof(PARAFORMAT)) return 0;
      r->doc.GetParaFormat(SelStart(*r), SelEnd(*r), *format);
      return format->dwMask;
    }
    case EM_SETBKGNDCOLOR: {
      COLORREF old = r->background == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : r->background;
      // A non-zero wParam returns to the system colour and ignores lParam.
      r->background = wp ? CLR_DEFAULT : static_cast<COLORREF>(lp);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case EM_SETEVENTMASK: {
      DWORD old = r->eventMask;
      r->eventMask = static_cast<DWORD>(lp);
      return old;
    }
    case EM_GETEVENTMASK: return r->eventMask;
    case EM_SETOPTIONS: {
      DWORD value = static_cast<DWORD>(lp);
      switch (wp) {
        case ECOOP_SET: r->options = value; break;
        case ECOOP_OR: r->options |= value; break;
        case ECOOP_AND: r->options &= value; break;
        case ECOOP_XOR: r->options ^= value; break;
      }
      return r->options;
    }
    case EM_GETOPTIONS: return r->options;
    case EM_SETTARGETDEVICE:
      r->targetWidth = static_cast<LONG>(lp);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case EM_FORMATRANGE: return FormatRange(*r, wp != 0, reinterpret_cast<const FORMATRANGE*>(lp));
    case EM_DISPLAYBAND: {
      auto* rect = reinterpret_cast<const RECT*>(lp);
      // Changed and WM_SIZE drop the band, so EM_FORMATRANGE has to come again after either.
      if (!rect || !r->haveBand || !r->bandDc) return FALSE;
      richedit::DrawLines(r->doc, r->fonts, r->bandDc, r->bandDpiY, r->band, rect->left, rect->top, rect->bottom, 0, 0);
      return TRUE;
    }
    case EM_GETLINECOUNT: return static_cast<LRESULT>(ScreenLines(*r).size());
    case EM_LINEINDEX: {
      auto lines = ScreenLines(*r);
      long line = static_cast<long>(static_cast<int>(wp));
      // A negative number asks for the line with the caret; one past the last line gives -1.
      if (line < 0) return lines[LineOf(lines, r->caret)].start;
      return line < static_cast<long>(lines.size()) ? lines[static_cast<size_t>(line)].start : -1;
    }
    case EM_LINEFROMCHAR:
    case EM_EXLINEFROMCHAR: {
      long pos = static_cast<long>(message == EM_EXLINEFROMCHAR ? lp : static_cast<LPARAM>(static_cast<int>(wp)));
      if (pos < 0) pos = SelStart(*r);
      return static_cast<LRESULT>(LineOf(ScreenLines(*r), pos));
    }
    case EM_LINELENGTH: {
      auto lines = ScreenLines(*r);
      long pos = static_cast<long>(static_cast<int>(wp));
      if (pos < 0) {
        // The unselected characters of the lines the selection touches.
        const Line& first = lines[LineOf(lines, SelStart(*r))];
        const Line& last = lines[LineOf(lines, SelEnd(*r))];
        // For a line from 0 to 10 with 3 to 5 selected this is 3 + 5 = 8. The min covers a
        // selection that ends behind the line's last character, which would otherwise count
        // negative.
        return (SelStart(*r) - first.start) + (last.end - std::min(SelEnd(*r), last.end));
      }
      const Line& line = lines[LineOf(lines, pos)];
      return line.end - line.start;
    }
    case EM_GETLINE: {
      auto lines = ScreenLines(*r);
      if (wp >= lines.size() || !lp) return 0;
      const Line& line = lines[wp];
      // The caller passes the buffer size in the buffer's own first word, so it has to be read
      // before the text overwrites it. No terminating zero is added.
      WORD room = *reinterpret_cast<WORD*>(lp);
      std::string text = TextRange(*r, line.start, line.end, false);
      size_t count = std::min<size_t>(room, text.size());
      std::copy(text.begin(), text.begin() + static_cast<long>(count), reinterpret_cast<char*>(lp));
      return static_cast<LRESULT>(count);
    }
    case EM_CANUNDO: return r->undo != nullptr;
    case EM_UNDO: {
      if (!r->undo) return FALSE;
      // The current state is copied before it is overwritten, and then takes the place of the
      // snapshot.
      Snapshot redo{r->doc, r->anchor, r->caret};
      r->doc = r->undo->doc;
      r->anchor = r->undo->anchor;
      r->caret = r->undo->caret;
      *r->undo = std::move(redo);  // undoing again redoes, as the classic control does
      Changed(*r);
      ShowCaretAt(*r);
      return TRUE;
    }
    case EM_EMPTYUNDOBUFFER: r->undo.reset(); return 0;
    case EM_SETREADONLY:
      SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(wp ? (StyleOf(hwnd) | ES_READONLY) : (StyleOf(hwnd) & ~ES_READONLY)));
      // ReadOnly tests the style and the option alike, so clearing just one would leave the
      // control read-only.
      if (wp) r->options |= ECO_READONLY;
      else r->options &= ~ECO_READONLY;
      return TRUE;
    case EM_GETMODIFY: return r->modified;
    case EM_SETMODIFY: r->modified = wp != 0; return 0;
    case EM_SCROLLCARET: ScrollToCaret(*r); PlaceCaret(*r); InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case EM_HIDESELECTION: r->hideSelection = wp != 0; InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case EM_SELECTIONTYPE: return SelEnd(*r) > SelStart(*r) ? SEL_TEXT : SEL_EMPTY;
    case EM_CANPASTE: return !ReadOnly(*r) && richedit::CanPaste(static_cast<UINT>(wp));
    case EM_PASTESPECIAL: Paste(*r, static_cast<UINT>(wp)); return 0;
    case WM_COPY: Copy(*r); return 0;
    case WM_CUT: Cut(*r); return 0;
    case WM_PASTE: Paste(*r, 0); return 0;
    case WM_CLEAR:
      if (!ReadOnly(*r) && SelEnd(*r) > SelStart(*r)) ReplaceSelection(*r, "", true);
      return 0;
    case EM_REQUESTRESIZE: {
      if (!(r->eventMask & ENM_REQUESTRESIZE)) return 0;
      auto lines = ScreenLines(*r);
      REQRESIZE note{};
      GetClientRect(hwnd, &note.rc);
      // Adds the margin above and below that FormatRect takes off: a last line at 32 with height
      // 16 asks for 50 pixels.
      note.rc.bottom = note.rc.top + lines.back().y + lines.back().height + 2 * kMargin;
      SendNotify(hwnd, EN_REQUESTRESIZE, &note.nmhdr);
      return 0;
    }
    case WM_SETFONT: {
      // The handle is kept just for WM_GETFONT and stays the caller's. The text is drawn with
      // fonts made from the attributes read here.
      r->font = reinterpret_cast<HFONT>(wp);
      LOGFONTA lf{};
      if (r->font && GetObjectA(r->font, sizeof lf, &lf)) {
        CHARFORMATA format{};
        format.cbSize = sizeof format;
        format.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_CHARSET;
        lstrcpynA(format.szFaceName, lf.lfFaceName, sizeof format.szFaceName);
        HDC dc = GetDC(hwnd);
        int dpi = ScreenDpi(dc, LOGPIXELSY);
        ReleaseDC(hwnd, dc);
        // Pixels to twips, with the sign dropped: a height of -16 at 96 dpi gives 240, which is 12
        // points. The floor of 20 is one point.
        format.yHeight = std::max<LONG>(20, static_cast<LONG>(std::abs(lf.lfHeight) * 1440L / dpi));
        format.dwEffects = (lf.lfWeight >= FW_BOLD ? CFE_BOLD : 0) | (lf.lfItalic ? CFE_ITALIC : 0);
        format.bCharSet = lf.lfCharSet;
        r->doc.SetCharFormat(0, r->doc.Length() + 1, format);
        richedit::Apply(format, r->typing);
      }
      if (lp) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_GETFONT: return reinterpret_cast<LRESULT>(r->font);
    case WM_SETFOCUS:
      ShowCaretAt(*r);
      InvalidateRect(hwnd, nullptr, TRUE);
      SendCommand(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // The caret is shared by the windows of the queue, so it is given up as the focus leaves.
      DestroyCaret();
      InvalidateRect(hwnd, nullptr, TRUE);
      SendCommand(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = 0x0001 | 0x0008 | 0x0080;  // arrows, has-set-sel, characters
      if ((StyleOf(hwnd) & ES_MULTILINE) && (StyleOf(hwnd) & ES_WANTRETURN)) code |= 0x0004;
      return code;
    }
    case WM_KEYDOWN:
      if (Filtered(*r, message, wp, lp)) return 0;
      Key(*r, wp);
      return 0;
    case WM_CHAR:
      if (Filtered(*r, message, wp, lp)) return 0;
      Character(*r, static_cast<char>(wp));
      return 0;
    case WM_LBUTTONDOWN: {
      if (Filtered(*r, message, wp, lp)) return 0;
      // The focus comes first because Select shows the caret only in the focused control.
      SetFocus(hwnd);
      long at = CharFromPoint(*r, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      Select(*r, (wp & MK_SHIFT) ? r->anchor : at, at);
      r->dragging = true;
      // With the mouse captured, the drag continues when the pointer leaves the window, and the
      // button's release still arrives here.
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (Filtered(*r, message, wp, lp)) return 0;
      if (r->dragging) Select(*r, r->anchor, CharFromPoint(*r, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}));
      return 0;
    case WM_LBUTTONUP:
      if (Filtered(*r, message, wp, lp)) return 0;
      if (r->dragging) {
        r->dragging = false;
        ReleaseCapture();
      }
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK:
      if (Filtered(*r, message, wp, lp)) return 0;
      // Leaves the switch for DefWindowProcA, which is what turns a right button release into
      // WM_CONTEXTMENU.
      break;
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MOUSEWHEEL:
    case EM_GETFIRSTVISIBLELINE:
    case EM_LINESCROLL:
    case EM_SCROLL: return ScrollMessage(*r, message, wp, lp);
    case WM_SIZE: r->haveBand = false; InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(*r); return 0;
  }
  return DefWindowProcA(hwnd, message, wp, lp);
}

LRESULT CALLBACK RichEditProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  RichEdit* r = TrackState<RichEdit>(hwnd, message);
  if (!r) return DefWindowProcA(hwnd, message, wp, lp);
  LRESULT result = RichEditMessage(r, hwnd, message, wp, lp);
  // Handling the message may have destroyed the window and its state with it, so the state is
  // looked up again and compared before r is used.
  if (!LeavesBarsAlone(message) && StateOf<RichEdit>(hwnd) == r) SyncBars(*r);
  return result;
}

}  // namespace

void RegisterRichEditClasses() {
  // Both class names lead to the same window procedure and behave alike.
  for (const char* name : {RICHEDIT_CLASSA, RICHEDIT_CLASS10A}) {
    WNDCLASSA wc{};
    // Without CS_DBLCLKS the window would not receive WM_LBUTTONDBLCLK, which the parent can
    // filter. CS_GLOBALCLASS makes the class available to other modules in the process.
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = RichEditProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
  }
}

}  // namespace win::commctrl
