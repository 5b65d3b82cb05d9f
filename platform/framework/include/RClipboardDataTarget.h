// The clipboard as a data transfer target, for copying: the first SetData empties the
// clipboard, every SetData files one format beside those set before. The clipboard is
// open only inside each call, so a target may live as long as the copy operation.
#pragma once

#include "RDataTransfer.h"

class RClipboardDataTarget : public RDataTransferTarget {
 public:
  RClipboardDataTarget() = default;
  RClipboardDataTarget(const RClipboardDataTarget&) = delete;
  RClipboardDataTarget& operator=(const RClipboardDataTarget&) = delete;

  // Throws kErrMemory when the block cannot be had, and kErrUnknownException when the
  // clipboard is held open by another thread; the clipboard then keeps what it had.
  // Null data files an empty block.
  void SetData(YDataFormat format, const void* data, YDataLength length) override;

 private:
  bool fEmptied = false;
};
