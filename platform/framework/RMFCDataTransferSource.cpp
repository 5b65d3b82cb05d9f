/*
 * Offers the contents of the Windows clipboard as a data source. BeginEnumFormats copies the list
 * of formats and closes the clipboard again, and GetNextFormat walks that copy; GetData opens the
 * clipboard anew for each request.
 */
#include "RMFCDataTransferSource.h"

#include <cstring>
#include <limits>

#include "FrameworkErrors.h"
#include "win/system/memory.h"
#include "win/window.h"

bool RMFCDataTransferSource::IsFormatAvailable(YDataFormat format) const {
  return IsClipboardFormatAvailable(format) != FALSE;
}

void RMFCDataTransferSource::BeginEnumFormats() {
  fFormats.clear();
  fNextFormat = 0;
  // When the clipboard cannot be opened, the list stays empty and the enumeration ends at once.
  if (!OpenClipboard(fReader)) return;
  for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) fFormats.push_back(f);
  CloseClipboard();
}

bool RMFCDataTransferSource::GetNextFormat(YDataFormat& format) {
  if (fNextFormat >= fFormats.size()) return false;
  format = fFormats[fNextFormat++];
  return true;
}

bool RMFCDataTransferSource::GetData(YDataFormat format, RBuffer& data) {
  data.Empty();
  // A missing format is an ordinary false, while a clipboard that cannot be opened throws.
  if (!IsClipboardFormatAvailable(format)) return false;
  if (!OpenClipboard(fReader)) throw YException(kErrPasteFailed);
  HANDLE block = GetClipboardData(format);
  SIZE_T size = block ? GlobalSize(block) : 0;
  const void* bytes = size ? GlobalLock(block) : nullptr;
  bool read = bytes && size <= std::numeric_limits<YDataLength>::max();
  if (read) data = RBuffer(bytes, static_cast<YDataLength>(size));
  if (bytes) GlobalUnlock(block);
  CloseClipboard();
  return read;
}
