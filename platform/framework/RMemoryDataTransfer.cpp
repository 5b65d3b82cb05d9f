/*
 * Keeps transfer data in memory as pairs of format and buffer, acting as both source and target.
 * SetData holds one pair per format, lookups search the list through GetDataInPlace, and
 * GetNextFormat walks it in the order the formats were first set.
 */
#include "RMemoryDataTransfer.h"

RMemoryDataTransfer::RMemoryDataTransfer(const RMemoryDataTransfer& other)
    : RDataTransferSource(), RDataTransferTarget(), fBlocks(other.fBlocks) {}

RMemoryDataTransfer& RMemoryDataTransfer::operator=(const RMemoryDataTransfer& other) {
  fBlocks = other.fBlocks;
  // The old position means nothing in the new list, so enumeration starts over.
  fNextFormat = 0;
  return *this;
}

bool RMemoryDataTransfer::IsFormatAvailable(YDataFormat format) const { return GetDataInPlace(format) != nullptr; }

bool RMemoryDataTransfer::GetNextFormat(YDataFormat& format) {
  if (fNextFormat >= fBlocks.size()) return false;
  format = fBlocks[fNextFormat++].first;
  return true;
}

bool RMemoryDataTransfer::GetData(YDataFormat format, RBuffer& data) {
  const RBuffer* block = GetDataInPlace(format);
  if (!block) {
    data.Empty();
    return false;
  }
  data = *block;
  return true;
}

void RMemoryDataTransfer::SetData(YDataFormat format, const void* data, YDataLength length) {
  // Null data stores an empty block whatever the length says, and the format then counts as
  // available.
  RBuffer block(data, data ? length : 0);
  for (auto& entry : fBlocks) {
    if (entry.first == format) {
      entry.second = std::move(block);
      return;
    }
  }
  fBlocks.emplace_back(format, std::move(block));
}

// The pointer leads into the list itself, so it must not be kept across changes to the blocks.
const RBuffer* RMemoryDataTransfer::GetDataInPlace(YDataFormat format) const {
  for (const auto& entry : fBlocks)
    if (entry.first == format) return &entry.second;
  return nullptr;
}

void RMemoryDataTransfer::Empty() {
  fBlocks.clear();
  fNextFormat = 0;
}
