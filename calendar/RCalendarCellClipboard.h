// One calendar cell on the clipboard, under the format "Zyl 5.0 Calendar Cell": a
// chunk storage image holding one chunk 'CCCC' with the cell's record.
#pragma once

#include "RCellContents.h"
#include "RDataTransfer.h"

// The format, registered when the plug-in loads.
YDataFormat GetCalendarCellFormat();
// False (the clipboard keeps what it had) when the clipboard cannot be written.
bool CopyCellToClipboard(const RCellContents& contents);
// True, with the format, when the clipboard offers a calendar cell.
bool ClipboardHasCell(YDataFormat& format);
// The cell on the clipboard, the caller's; null when there is none or it is damaged.
RCellContents* PasteCellFromClipboard();
// The contents of a cell image; throws kErrDamagedFile and the like for bad bytes.
RCellContents* ReadCellImage(const void* bytes, uint32_t length);
// The image CopyCellToClipboard puts on the clipboard.
RBuffer WriteCellImage(const RCellContents& contents);
