/*
 * Wraps a Win32 rich edit control. A typical method packs its arguments into one window message
 * and casts the reply, so the control holds the text, selection, formatting and undo state and
 * nothing is cached here. Positions are character indexes counted from 0, and a range runs from
 * cpMin up to but not including cpMax. SendMessage returns only after the control has handled the
 * message, which is why addresses of local structures can be passed.
 */
#include "mfc/CRichEditCtrl.h"

#include <vector>

#include "mfc/CDC.h"

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

namespace {

template <class T>
LPARAM AddressOf(T& value) {
  return reinterpret_cast<LPARAM>(&value);
}

}  // namespace

// The rich edit library must already be loaded in the process, since it registers RICHEDIT_CLASS;
// otherwise creation fails.
BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(RICHEDIT_CLASS, nullptr, style, rect, parent, id);
}

long CRichEditCtrl::GetTextLength() const { return static_cast<long>(SendMessage(WM_GETTEXTLENGTH)); }

int CRichEditCtrl::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }

int CRichEditCtrl::GetLine(int line, LPSTR buffer, int maxLength) const {
  if (buffer == nullptr || maxLength < static_cast<int>(sizeof(WORD))) return 0;
  // The message reads the buffer's size from its first word.
  *reinterpret_cast<WORD*>(buffer) = static_cast<WORD>(maxLength);
  // The copied text isn't guaranteed to end in a null, so callers should go by the returned count.
  return static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer)));
}

int CRichEditCtrl::GetFirstVisibleLine() const { return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE)); }

int CRichEditCtrl::LineIndex(int line) const { return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line))); }

// Takes a character index, not a line number: for line n pass LineIndex(n).
int CRichEditCtrl::LineLength(int charIndex) const {
  return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(charIndex)));
}

long CRichEditCtrl::LineFromChar(long charIndex) const {
  return static_cast<long>(SendMessage(EM_EXLINEFROMCHAR, 0, static_cast<LPARAM>(charIndex)));
}

void CRichEditCtrl::LineScroll(int lines, int chars) {
  // The order swaps here: the message wants characters in wParam and lines in lParam.
  SendMessage(EM_LINESCROLL, static_cast<WPARAM>(chars), static_cast<LPARAM>(lines));
}

long CRichEditCtrl::GetTextRange(long first, long last, CString& text) const {
  // A reversed range, such as 0 to -1, yields empty text; without this check the size below would
  // be computed from a negative length.
  if (last < first) {
    text.Empty();
    return 0;
  }
  // One byte more than the range, for the terminator: 5 to 9 needs 4 characters plus 1. The zero
  // fill keeps the buffer terminated even if nothing is copied.
  std::vector<char> buffer(static_cast<size_t>(last - first) + 1, '\0');
  TEXTRANGE range{};
  range.chrg.cpMin = first;
  range.chrg.cpMax = last;
  range.lpstrText = buffer.data();
  const long copied = static_cast<long>(SendMessage(EM_GETTEXTRANGE, 0, AddressOf(range)));
  text = buffer.data();
  return copied;
}

void CRichEditCtrl::ReplaceSel(LPCSTR text, BOOL canUndo) {
  SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
}

void CRichEditCtrl::LimitText(long limit) { SendMessage(EM_EXLIMITTEXT, 0, static_cast<LPARAM>(limit)); }

long CRichEditCtrl::GetLimitText() const { return static_cast<long>(SendMessage(EM_GETLIMITTEXT)); }

BOOL CRichEditCtrl::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }

void CRichEditCtrl::SetModify(BOOL modified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(modified)); }

BOOL CRichEditCtrl::SetReadOnly(BOOL readOnly) {
  return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(readOnly)));
}

void CRichEditCtrl::GetSel(CHARRANGE& range) const { SendMessage(EM_EXGETSEL, 0, AddressOf(range)); }

void CRichEditCtrl::GetSel(long& start, long& end) const {
  CHARRANGE range{};
  GetSel(range);
  start = range.cpMin;
  end = range.cpMax;
}

void CRichEditCtrl::SetSel(CHARRANGE& range) { SendMessage(EM_EXSETSEL, 0, AddressOf(range)); }

// Passing 0 and -1 selects all the text.
void CRichEditCtrl::SetSel(long start, long end) {
  CHARRANGE range{static_cast<LONG>(start), static_cast<LONG>(end)};
  SetSel(range);
}

// GetTextRange sizes the buffer from the selection, so the caller needs no length; an empty
// selection gives an empty string.
CString CRichEditCtrl::GetSelText() const {
  long start = 0;
  long end = 0;
  GetSel(start, end);
  CString text;
  GetTextRange(start, end, text);
  return text;
}

// No size reaches the control, so the buffer must hold the whole selection plus a terminating
// null.
long CRichEditCtrl::GetSelText(LPSTR buffer) const {
  return static_cast<long>(SendMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer)));
}

WORD CRichEditCtrl::GetSelectionType() const { return static_cast<WORD>(SendMessage(EM_SELECTIONTYPE)); }

void CRichEditCtrl::HideSelection(BOOL hide, BOOL permanent) {
  SendMessage(EM_HIDESELECTION, static_cast<WPARAM>(hide), static_cast<LPARAM>(permanent));
}

// cbSize tells the control which version of the structure it is given, so each format method sets
// it before sending.
DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& format) const {
  format.cbSize = sizeof(format);
  return static_cast<DWORD>(SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, AddressOf(format)));
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& format) {
  format.cbSize = sizeof(format);
  return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, AddressOf(format)));
}

// The returned mask flags the attributes that are uniform across the selection; in mixed text, a
// field without its flag says nothing about the whole.
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& format) const {
  format.cbSize = sizeof(format);
  return static_cast<DWORD>(SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, AddressOf(format)));
}

// Only attributes flagged in format.dwMask are applied, so the caller must fill it in.
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& format) {
  format.cbSize = sizeof(format);
  return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, AddressOf(format)));
}

// With SCF_WORD and an empty selection, the change applies to the word around the caret.
BOOL CRichEditCtrl::SetWordCharFormat(CHARFORMAT& format) {
  format.cbSize = sizeof(format);
  return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, AddressOf(format)));
}

DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT& format) const {
  format.cbSize = sizeof(format);
  return static_cast<DWORD>(SendMessage(EM_GETPARAFORMAT, 0, AddressOf(format)));
}

BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT& format) {
  format.cbSize = sizeof(format);
  return static_cast<BOOL>(SendMessage(EM_SETPARAFORMAT, 0, AddressOf(format)));
}

// Returns the previous color. When systemColor is nonzero, color is ignored.
COLORREF CRichEditCtrl::SetBackgroundColor(BOOL systemColor, COLORREF color) {
  return static_cast<COLORREF>(
      SendMessage(EM_SETBKGNDCOLOR, static_cast<WPARAM>(systemColor), static_cast<LPARAM>(color)));
}

long CRichEditCtrl::GetEventMask() const { return static_cast<long>(SendMessage(EM_GETEVENTMASK)); }

// Replaces the whole mask and returns the old one; to add one notification, combine it with
// GetEventMask first.
DWORD CRichEditCtrl::SetEventMask(DWORD mask) {
  return static_cast<DWORD>(SendMessage(EM_SETEVENTMASK, 0, static_cast<LPARAM>(mask)));
}

UINT CRichEditCtrl::GetOptions() const { return static_cast<UINT>(SendMessage(EM_GETOPTIONS)); }

// operation is an ECOOP_ code that decides whether flags replace, add to, mask or toggle the
// current options.
void CRichEditCtrl::SetOptions(WORD operation, DWORD flags) {
  SendMessage(EM_SETOPTIONS, operation, static_cast<LPARAM>(flags));
}

BOOL CRichEditCtrl::SetTargetDevice(HDC dc, long lineWidth) {
  return static_cast<BOOL>(SendMessage(EM_SETTARGETDEVICE, reinterpret_cast<WPARAM>(dc), static_cast<LPARAM>(lineWidth)));
}

BOOL CRichEditCtrl::SetTargetDevice(CDC& dc, long lineWidth) { return SetTargetDevice(dc.GetSafeHdc(), lineWidth); }

void CRichEditCtrl::RequestResize() { SendMessage(EM_REQUESTRESIZE); }

void CRichEditCtrl::GetRect(LPRECT rect) const { SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(rect)); }

void CRichEditCtrl::SetRect(LPCRECT rect) { SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(rect)); }

// The control calls the stream's callback repeatedly before this returns, so whatever the cookie
// points to must live that long. Errors from the callback show up in stream.dwError.
long CRichEditCtrl::StreamIn(int format, EDITSTREAM& stream) {
  return static_cast<long>(SendMessage(EM_STREAMIN, static_cast<WPARAM>(format), AddressOf(stream)));
}

long CRichEditCtrl::StreamOut(int format, EDITSTREAM& stream) {
  return static_cast<long>(SendMessage(EM_STREAMOUT, static_cast<WPARAM>(format), AddressOf(stream)));
}

// Returns the index after the last character that fits, which becomes the next cpMin when printing
// page by page. A null range frees the device data the control has cached, once printing is done.
long CRichEditCtrl::FormatRange(FORMATRANGE* range, BOOL display) {
  return static_cast<long>(SendMessage(EM_FORMATRANGE, static_cast<WPARAM>(display), reinterpret_cast<LPARAM>(range)));
}

BOOL CRichEditCtrl::DisplayBand(LPRECT rect) {
  return static_cast<BOOL>(SendMessage(EM_DISPLAYBAND, 0, reinterpret_cast<LPARAM>(rect)));
}

BOOL CRichEditCtrl::CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }

BOOL CRichEditCtrl::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }

void CRichEditCtrl::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }

BOOL CRichEditCtrl::CanPaste(UINT format) const { return static_cast<BOOL>(SendMessage(EM_CANPASTE, format)); }

void CRichEditCtrl::Clear() { SendMessage(WM_CLEAR); }

void CRichEditCtrl::Copy() { SendMessage(WM_COPY); }

void CRichEditCtrl::Cut() { SendMessage(WM_CUT); }

void CRichEditCtrl::Paste() { SendMessage(WM_PASTE); }
