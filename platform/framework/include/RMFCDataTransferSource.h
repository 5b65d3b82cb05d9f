// A data transfer source over a data object in the MFC manner: the formats and blocks
// of the clipboard's data, read through the clipboard calls each time they are asked
// for, so the source always tells what the clipboard holds now.
#pragma once

#include <cstddef>
#include <vector>

#include "RDataTransfer.h"

class RMFCDataTransferSource : public RDataTransferSource {
 public:
  // `reader` is the window that opens the clipboard to read it; null reads for the thread.
  explicit RMFCDataTransferSource(HWND reader = nullptr) : fReader(reader) {}

  bool IsFormatAvailable(YDataFormat format) const override;
  // Takes the list of formats as the clipboard offers them now; a clipboard held open
  // by another thread offers none.
  void BeginEnumFormats() override;
  bool GetNextFormat(YDataFormat& format) override;
  // The whole block, as the clipboard has it (text with its terminator). False when the
  // format is not there or its owner did not render it; throws kErrPasteFailed when
  // another thread holds the clipboard open.
  bool GetData(YDataFormat format, RBuffer& data) override;

 private:
  HWND fReader;
  std::vector<YDataFormat> fFormats;
  size_t fNextFormat = 0;
};
