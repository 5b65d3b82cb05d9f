/*
 * Screens typed characters and pastes before the edit control acts on them. Each handler either
 * beeps and returns, which leaves the text alone, or passes the message on with Default().
 */
#include "RHeadlineEdit.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "win/clipboard.h"
#include "win/system.h"

namespace {

// The desktop's text, empty when there is none.
std::string ClipboardText(HWND owner) {
  std::string text;
  if (!::OpenClipboard(owner)) return text;
  if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
    if (const auto* bytes = static_cast<const char*>(::GlobalLock(data))) {
      // GlobalSize bounds the scan, so a block without a terminating zero is not read past its
      // end.
      text.assign(bytes, ::strnlen(bytes, ::GlobalSize(data)));
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(RHeadlineEdit, CEdit)
  ON_WM_CHAR()
  ON_MESSAGE(WM_PASTE, &RHeadlineEdit::OnPaste)
END_MESSAGE_MAP()

int RHeadlineEdit::CaretLineLength() const { return LineLength(-1); }

void RHeadlineEdit::OnChar(UINT character, UINT, UINT) {
  const bool lineBreak = character == '\r' || character == '\n';
  if (lineBreak && GetLineCount() >= m_MaxLines) {
    ::MessageBeep(static_cast<UINT>(-1));
    return;
  }
  const bool control = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
  // Codes below 32, such as Backspace (8), pass even on a full line, so it can still be shortened.
  if (!lineBreak && character >= 32 && !control && CaretLineLength() >= kMaxLineLength) {
    ::MessageBeep(static_cast<UINT>(-1));
    return;
  }
  Default();
}

LRESULT RHeadlineEdit::OnPaste(WPARAM, LPARAM) {
  const std::string text = ClipboardText(GetSafeHwnd());
  const size_t lineFeeds = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  // The whole clipboard text counts against the caret's line: with 40 characters there, 60 bytes
  // fit and 61 do not.
  const bool fitsLine = text.size() + static_cast<size_t>(CaretLineLength()) <= kMaxLineLength;
  const bool fitsLines = static_cast<size_t>(GetLineCount()) + lineFeeds <= static_cast<size_t>(m_MaxLines);
  if (!fitsLine || !fitsLines) {
    ::MessageBeep(static_cast<UINT>(-1));
    return 0;
  }
  return Default();
}
