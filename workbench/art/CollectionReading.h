// Checked reading of collection chunks (collection-file-format.md of the framework):
// every offset and count taken from a file is tested before use, and a bad one is the
// damaged-collection error.
#pragma once

#include <cstdint>
#include <vector>

#include "RChunkStorage.h"

namespace art::detail {

[[noreturn]] void ThrowDamaged();

// Selects the selected chunk's child `tag`; a missing one is damage.
void SelectChild(RChunkStorage& storage, YChunkTag tag);
// The selected chunk's whole data.
std::vector<uint8_t> LoadSelectedChunk(RChunkStorage& storage);
// Selects root, "CONT" and `tag` inside it, and loads it.
std::vector<uint8_t> LoadContentChunk(RChunkStorage& storage, YChunkTag tag);

// The collection header ('CLHD' below the root): the collection's id at 0, the storage
// mode of its pictures at 14, the date text at 20.
enum class EHeaderRead { kMissing, kShort, kRead };
inline constexpr uint32_t kHeaderIdOffset = 0;
inline constexpr uint32_t kHeaderStorageModeOffset = 14;
inline constexpr uint32_t kHeaderDateOffset = 20;
// Reads the header's first `count` bytes into `bytes`, keeping the storage's selected
// chunk; kShort leaves `bytes` as they were.
EHeaderRead ReadCollectionHeader(RChunkStorage& collection, uint8_t* bytes, uint32_t count);

uint16_t GetU16(const uint8_t* bytes);
uint32_t GetU32(const uint8_t* bytes);

// Damage unless 8 + count × recordSize fits in `tableSize` and recordSize ≥ `minimum`.
void CheckTableHead(uint32_t count, int32_t recordSize, uint64_t tableSize, int32_t minimum);
// The offset of the NUL ending the text at `offset`; damage when the text starts
// outside the block or has no NUL before its end.
uint32_t EndOfText(const std::vector<uint8_t>& block, uint64_t offset);

}  // namespace art::detail
