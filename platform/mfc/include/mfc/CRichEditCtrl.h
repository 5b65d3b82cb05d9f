// The rich edit control as a window object; each member is its message.
// Character positions count characters of the text, a paragraph break as one.
#pragma once

#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include "win/commctrl/rich_edit.h"

class CDC;

class CRichEditCtrl : public CWnd {
  DECLARE_DYNAMIC(CRichEditCtrl)
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Text.
  long GetTextLength() const;
  int GetLineCount() const;
  // Copies line `line` into `buffer` (at most `maxLength` characters, no
  // terminator added); returns the number copied.
  int GetLine(int line, LPSTR buffer, int maxLength) const;
  int GetFirstVisibleLine() const;
  int LineIndex(int line = -1) const;
  int LineLength(int charIndex = -1) const;
  long LineFromChar(long charIndex) const;
  void LineScroll(int lines, int chars = 0);
  long GetTextRange(long first, long last, CString& text) const;
  void ReplaceSel(LPCSTR text, BOOL canUndo = FALSE);
  // `limit` 0 restores the default limit.
  void LimitText(long limit = 0);
  long GetLimitText() const;
  BOOL GetModify() const;
  void SetModify(BOOL modified = TRUE);
  BOOL SetReadOnly(BOOL readOnly = TRUE);

  // Selection.
  void GetSel(CHARRANGE& range) const;
  void GetSel(long& start, long& end) const;
  // (0, -1) selects everything; (-1, ...) removes the selection.
  void SetSel(CHARRANGE& range);
  void SetSel(long start, long end);
  CString GetSelText() const;
  long GetSelText(LPSTR buffer) const;
  WORD GetSelectionType() const;
  void HideSelection(BOOL hide, BOOL permanent);

  // Formats.
  DWORD GetDefaultCharFormat(CHARFORMAT& format) const;
  BOOL SetDefaultCharFormat(CHARFORMAT& format);
  // The mask tells the effects the whole selection shares.
  DWORD GetSelectionCharFormat(CHARFORMAT& format) const;
  BOOL SetSelectionCharFormat(CHARFORMAT& format);
  BOOL SetWordCharFormat(CHARFORMAT& format);
  DWORD GetParaFormat(PARAFORMAT& format) const;
  BOOL SetParaFormat(PARAFORMAT& format);
  // systemColor: the window colour of the system; else `color`. Returns the
  // previous colour.
  COLORREF SetBackgroundColor(BOOL systemColor, COLORREF color);

  // Options and events.
  long GetEventMask() const;
  DWORD SetEventMask(DWORD mask);  // returns the previous mask
  UINT GetOptions() const;
  void SetOptions(WORD operation, DWORD flags);
  BOOL SetTargetDevice(HDC dc, long lineWidth);
  BOOL SetTargetDevice(CDC& dc, long lineWidth);
  void RequestResize();
  void GetRect(LPRECT rect) const;
  void SetRect(LPCRECT rect);

  // Streams: the callback of `stream` supplies or takes the bytes; dwError keeps
  // its failure. Each returns the number of characters read or written.
  long StreamIn(int format, EDITSTREAM& stream);
  long StreamOut(int format, EDITSTREAM& stream);

  // Printing: formats (and with `display` draws) the range into the rectangles of
  // `range`; returns the first character that did not fit. A null range frees the
  // cached formatting.
  long FormatRange(FORMATRANGE* range, BOOL display = TRUE);
  BOOL DisplayBand(LPRECT rect);

  // Editing.
  BOOL CanUndo() const;
  BOOL Undo();
  void EmptyUndoBuffer();
  BOOL CanPaste(UINT format = 0) const;
  void Clear();
  void Copy();
  void Cut();
  void Paste();
};
