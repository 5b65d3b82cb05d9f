/*
 * Carries one calendar cell through the clipboard as a chunk storage image. Copying turns the cell
 * into an image and sets its bytes under the registered format. Pasting first looks for that
 * format among those offered, then parses the bytes into a new cell. A YException raised on either
 * path ends here as false or null.
 */
#include "RCalendarCellClipboard.h"

#include <memory>

#include "ClipboardFormats.h"
#include "FrameworkErrors.h"
#include "RBuffer.h"
#include "RChunkStorage.h"
#include "RClipboardDataSource.h"
#include "RClipboardDataTarget.h"
#include "win/clipboard.h"

namespace {

constexpr YChunkTag kCellImageTag = MakeChunkTag("CCCC");
constexpr char kCalendarCellFormatName[] = "Zyl 5.0 Calendar Cell";

const YDataFormat gCellFormat = RegisterClipboardFormatA(kCalendarCellFormatName);

}  // namespace

YDataFormat GetCalendarCellFormat() { return gCellFormat; }

RBuffer WriteCellImage(const RCellContents& contents) {
  RChunkStorage storage;
  storage.AddChunk(kCellImageTag);
  contents.Write(storage);
  // Leaves the cell's chunk, so the buffer is taken from the level that holds it, where
  // ReadCellImage looks the chunk up by its tag.
  storage.SelectParentChunk();
  return storage.GetCurrentChunkBuffer();
}

RCellContents* ReadCellImage(const void* bytes, uint32_t length) {
  RChunkStorage storage(bytes, length);
  if (storage.Start(kCellImageTag).AtEnd()) throw YException(kErrChunkNotFound);
  // Owned here until Read succeeds, so a throw frees the half-read cell.
  auto contents = std::make_unique<RCellContents>();
  contents->Read(storage);
  return contents.release();
}

bool CopyCellToClipboard(const RCellContents& contents) {
  try {
    const RBuffer image = WriteCellImage(contents);
    RClipboardDataTarget target;
    target.SetData(gCellFormat, image.GetBuffer(), image.GetBufferSize());
    return true;
  } catch (YException) {
    return false;
  }
}

bool ClipboardHasCell(YDataFormat& format) {
  RClipboardDataSource source;
  source.BeginEnumFormats();
  YDataFormat offered = 0;
  while (source.GetNextFormat(offered)) {
    if (offered == gCellFormat) {
      format = offered;
      return true;
    }
  }
  return false;
}

RCellContents* PasteCellFromClipboard() {
  YDataFormat format = 0;
  if (!ClipboardHasCell(format)) return nullptr;
  try {
    RClipboardDataSource source;
    RBuffer data;
    if (!source.GetData(format, data) || data.GetBufferSize() == 0) return nullptr;
    return ReadCellImage(data.GetBuffer(), data.GetBufferSize());
  } catch (YException) {
    return nullptr;
  }
}
