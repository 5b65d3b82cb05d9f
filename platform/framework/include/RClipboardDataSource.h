// The clipboard as a data transfer source, for pasting.
#pragma once

#include "RMFCDataTransferSource.h"

class RClipboardDataSource : public RMFCDataTransferSource {
 public:
  RClipboardDataSource() : RMFCDataTransferSource(nullptr) {}
};
