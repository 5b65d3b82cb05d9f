// The ready-made project stored inside a collection file, at a search result's data
// position, after the item's 24-byte header.
#pragma once

#include <cstdint>
#include <memory>

#include "RChunkStorage.h"
#include "SearchResult.h"

class RBitmapImage;

namespace picker {

// The kit id of the header (signed 16-bit at byte 8); 0 when it cannot be read.
int32_t ReadyMadeKitId(const SearchResult& result);
// A new storage over the result's project; null when it does not open.
std::unique_ptr<RChunkStorage> OpenReadyMadeStorage(const SearchResult& result);
// The project's thumbnail, which the caller deletes; null for none.
RBitmapImage* ReadReadyMadeThumbnail(const SearchResult& result);

}  // namespace picker
