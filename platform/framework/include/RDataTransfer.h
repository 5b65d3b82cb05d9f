// The two sides of a data exchange (clipboard, drag and drop, component data holders):
// blocks of bytes filed under clipboard format ids (CF_TEXT, or the numbers that
// RegisterClipboardFormatA gives for the names in ClipboardFormats.h).
#pragma once

#include <cstdint>

#include "RBuffer.h"
#include "win/base.h"

typedef UINT YDataFormat;
typedef uint32_t YDataLength;

class RDataTransferSource {
 public:
  virtual ~RDataTransferSource() = default;

  virtual bool IsFormatAvailable(YDataFormat format) const = 0;
  // Walks the offered formats in the source's own order: BeginEnumFormats, then
  // GetNextFormat until it answers false.
  virtual void BeginEnumFormats() = 0;
  virtual bool GetNextFormat(YDataFormat& format) = 0;
  // A copy of the block under `format`, which the caller then owns; false and `data`
  // emptied when the format is not offered. The block comes from outside: readers check
  // its size before they look inside.
  virtual bool GetData(YDataFormat format, RBuffer& data) = 0;
};

class RDataTransferTarget {
 public:
  virtual ~RDataTransferTarget() = default;

  // Files a copy of `length` bytes under `format`, replacing what the format held; the
  // caller keeps its block.
  virtual void SetData(YDataFormat format, const void* data, YDataLength length) = 0;
};
