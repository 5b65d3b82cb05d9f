// A data transfer held in memory: a target to copy into and, afterwards, a source to
// paste from. Formats are offered in the order they were first set. Copies are deep.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "RDataTransfer.h"

class RMemoryDataTransfer : public RDataTransferSource, public RDataTransferTarget {
 public:
  RMemoryDataTransfer() = default;
  RMemoryDataTransfer(const RMemoryDataTransfer& other);
  RMemoryDataTransfer& operator=(const RMemoryDataTransfer& other);

  bool IsFormatAvailable(YDataFormat format) const override;
  void BeginEnumFormats() override { fNextFormat = 0; }
  bool GetNextFormat(YDataFormat& format) override;
  bool GetData(YDataFormat format, RBuffer& data) override;

  // A format set again keeps its place in the order; null data files an empty block.
  void SetData(YDataFormat format, const void* data, YDataLength length) override;

  // The block under `format` in place, null when it is not offered; valid until the
  // next change.
  const RBuffer* GetDataInPlace(YDataFormat format) const;
  void Empty();

 private:
  std::vector<std::pair<YDataFormat, RBuffer>> fBlocks;
  size_t fNextFormat = 0;
};
