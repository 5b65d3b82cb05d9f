// What the rich edit control exchanges with the clipboard: plain text (CF_TEXT) and
// "Rich Text Format", written and read by the control's own RTF writer and reader.
#pragma once

#include <vector>

#include "richedit_internal.h"

namespace win::commctrl::richedit {

// "Rich Text Format" as registered with the clipboard.
UINT RtfClipboardFormat();
// Copies [start, end) as RTF and as plain text; false when the clipboard is held.
bool CopyToClipboard(HWND owner, const Document& doc, long start, long end);
// Whether the format (0: any) is one the control pastes and the clipboard has it.
bool CanPaste(UINT format);
// The clipboard's content as runs: RTF when offered (or asked as `format`), else plain
// text in `typing`. False when neither is there.
bool RunsFromClipboard(HWND owner, UINT format, const CharFormat& typing, const ParaFormat& para,
                       std::vector<Run>& runs);

}  // namespace win::commctrl::richedit
