// The edit control as a window object. Positions are character offsets; lines
// count from 0, and -1 means the line of the caret (or of the selection's start).
#pragma once

#include "mfc/CWnd.h"

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
 public:
  CEdit() = default;

  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The start in the low word, the end in the high word.
  DWORD GetSel() const;
  void GetSel(int& start, int& end) const;
  // Scrolls the caret into view unless `noScroll`. (0, -1) selects all; a start of
  // -1 removes the selection.
  void SetSel(DWORD selection, BOOL noScroll = FALSE);
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void ReplaceSel(LPCSTR text, BOOL canUndo = FALSE);
  void Clear();
  void Cut();
  void Copy();
  void Paste();

  // 0 is the largest limit the control allows.
  void LimitText(int maxChars = 0);
  void SetLimitText(UINT maxChars);
  UINT GetLimitText() const;

  int GetLineCount() const;
  // Copies line `index` into `buffer` of `maxLength` characters, ended with a zero
  // when it fits; the number of characters copied (0 for no such line).
  int GetLine(int index, LPSTR buffer, int maxLength) const;
  // The same where the first WORD of `buffer` holds its size, as the control reads it.
  int GetLine(int index, LPSTR buffer) const;
  int LineIndex(int line = -1) const;
  int LineLength(int line = -1) const;
  int LineFromChar(int index = -1) const;

  BOOL CanUndo() const;
  BOOL Undo();
  void EmptyUndoBuffer();
  BOOL GetModify() const;
  void SetModify(BOOL modified = TRUE);
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  // 0 shows the text again.
  void SetPasswordChar(char ch);
  char GetPasswordChar() const;
};
