// What the text controls put on the clipboard and take from it: whole blocks of bytes
// by format, through the Windows calls.
#pragma once

#include <string>
#include <vector>

#include "win/base.h"

namespace win::controls {

struct ClipboardBlock {
  UINT format = 0;
  std::string bytes;  // text formats carry their terminator
};

// Empties the clipboard, makes `owner` its owner and files the blocks; false when the
// clipboard could not be opened or a block not filed.
bool PutOnClipboard(HWND owner, const std::vector<ClipboardBlock>& blocks);
// The block under `format`; text formats end at their first terminator, which is not
// kept. False when the clipboard is held elsewhere or lacks the format.
bool ReadClipboard(HWND owner, UINT format, std::string& bytes);

}  // namespace win::controls
