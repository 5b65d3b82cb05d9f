/*
 * Wraps the system's Edit control: each method turns its arguments into an edit message and
 * converts the reply. The text, selection and undo state live in the control, so the calls need an
 * existing window. GetLine does more, because its message expects the buffer size inside the
 * buffer itself.
 */
#include "mfc/CEdit.h"

#include <algorithm>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("Edit", nullptr, style, rect, parent, id);
}

// The reply packs the start in the low word and the end in the high word, so positions above 65535
// need the two-argument form.
DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }

void CEdit::GetSel(int& start, int& end) const {
  DWORD first = 0;
  DWORD last = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
  start = static_cast<int>(first);
  end = static_cast<int>(last);
}

// The words are sign-extended so that -1 survives: 0xFFFF0000 gives start 0 and end -1, which
// selects everything.
void CEdit::SetSel(DWORD selection, BOOL noScroll) {
  SetSel(static_cast<short>(LOWORD(selection)), static_cast<short>(HIWORD(selection)), noScroll);
}

void CEdit::SetSel(int start, int end, BOOL noScroll) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
  // Setting the selection does not scroll by itself, so the caret is brought into view here.
  if (!noScroll) SendMessage(EM_SCROLLCARET);
}

// Null is sent as an empty string, which deletes the selection.
void CEdit::ReplaceSel(LPCSTR text, BOOL canUndo) {
  SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text != nullptr ? text : ""));
}

void CEdit::Clear() { SendMessage(WM_CLEAR); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Paste() { SendMessage(WM_PASTE); }

void CEdit::LimitText(int maxChars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maxChars)); }

void CEdit::SetLimitText(UINT maxChars) { SendMessage(EM_SETLIMITTEXT, maxChars); }

UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }

int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }

// Returns the characters copied, and adds a terminator only if there is room. With maxLength 10,
// "abc" gives 3 and a zero at buffer[3], but a line of 10 or more characters fills the buffer with
// no terminator.
int CEdit::GetLine(int index, LPSTR buffer, int maxLength) const {
  if (buffer == nullptr || maxLength <= 0) return 0;
  // The control needs room for the size word even when the caller's buffer is smaller.
  std::vector<char> line(static_cast<size_t>(std::max(maxLength, 2)));
  // The size travels in a 16-bit word, so larger requests are cut to 65535.
  const WORD size = static_cast<WORD>(std::min(maxLength, 0xFFFF));
  std::memcpy(line.data(), &size, sizeof size);
  const int copied = std::min(static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(index),
                                                           reinterpret_cast<LPARAM>(line.data()))),
                              maxLength);
  std::memcpy(buffer, line.data(), static_cast<size_t>(copied));
  if (copied < maxLength) buffer[copied] = '\0';
  return copied;
}

// The caller must store the buffer size in the buffer's first WORD before the call; the result is
// not terminated.
int CEdit::GetLine(int index, LPSTR buffer) const {
  return static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

// A line of -1 means the line with the caret, and a line past the end gives -1.
int CEdit::LineIndex(int line) const { return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line))); }

// The message takes a character index, not a line number, so pass the result of LineIndex to
// measure a given line.
int CEdit::LineLength(int line) const {
  return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(line)));
}

int CEdit::LineFromChar(int index) const {
  return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(index)));
}

BOOL CEdit::CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
BOOL CEdit::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
void CEdit::SetModify(BOOL modified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(modified)); }
BOOL CEdit::SetReadOnly(BOOL readOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(readOnly))); }
// The unsigned cast keeps a character above 0x7F from being sign-extended into a huge WPARAM. Zero
// shows the text in clear.
void CEdit::SetPasswordChar(char ch) { SendMessage(EM_SETPASSWORDCHAR, static_cast<unsigned char>(ch)); }
char CEdit::GetPasswordChar() const { return static_cast<char>(SendMessage(EM_GETPASSWORDCHAR)); }
