/*
 * Loads chunks from a collection, decodes little-endian numbers and checks table sizes and text
 * offsets. The selected chunk is state held by the storage: each child selection moves it, so
 * LoadContentChunk starts again from the root, while ReadCollectionHeader keeps the caller's
 * selection through a scope object. Failed checks throw through ThrowDamaged, but a missing or
 * short header is reported as a value, leaving the caller to decide.
 */
#include "CollectionReading.h"

#include <cstring>

#include "FrameworkErrors.h"
#include "RSelectedChunkScope.h"

namespace art::detail {

namespace {
constexpr YChunkTag kContentTag = MakeChunkTag("CONT");
constexpr YChunkTag kHeaderTag = MakeChunkTag("CLHD");
constexpr uint32_t kTableHeadSize = 8;
}  // namespace

void ThrowDamaged() { throw YException(kErrDamagedFile); }

void SelectChild(RChunkStorage& storage, YChunkTag tag) {
  if (storage.Start(tag).AtEnd()) ThrowDamaged();
}

std::vector<uint8_t> LoadSelectedChunk(RChunkStorage& storage) {
  std::vector<uint8_t> bytes(storage.GetCurrentChunkSize());
  storage.SeekAbsolute(0);
  if (!bytes.empty()) storage.Read(static_cast<YStreamLength>(bytes.size()), bytes.data());
  return bytes;
}

std::vector<uint8_t> LoadContentChunk(RChunkStorage& storage, YChunkTag tag) {
  // The storage is left on the `tag` chunk, so a caller that needs its earlier selection has to
  // keep it.
  storage.SelectRootChunk();
  SelectChild(storage, kContentTag);
  SelectChild(storage, tag);
  return LoadSelectedChunk(storage);
}

EHeaderRead ReadCollectionHeader(RChunkStorage& collection, uint8_t* bytes, uint32_t count) {
  const RSelectedChunkScope selected(collection);
  collection.SelectRootChunk();
  EHeaderRead read = EHeaderRead::kMissing;
  if (!collection.Start(kHeaderTag).AtEnd()) {
    read = EHeaderRead::kShort;
    // A count of 0 passes for a header of any size, which makes the call a plain test that the
    // header exists.
    if (collection.GetCurrentChunkSize() >= count) {
      collection.SeekAbsolute(0);
      collection.Read(count, bytes);
      read = EHeaderRead::kRead;
    }
  }
  return read;
}

uint16_t GetU16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

uint32_t GetU32(const uint8_t* bytes) {
  // Each byte is widened to unsigned before its shift; as a promoted int, a high byte shifted by
  // 24 would reach the sign bit.
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void CheckTableHead(uint32_t count, int32_t recordSize, uint64_t tableSize, int32_t minimum) {
  // Tested first so that, with a minimum of 0 or more, a negative size never reaches the unsigned
  // cast below.
  if (recordSize < minimum) ThrowDamaged();
  // The product is taken in 64 bits: 65536 records of 65536 bytes would wrap to 0 in 32 bits and
  // pass. Three records of 10 bytes need 8 + 30 = 38.
  if (kTableHeadSize + static_cast<uint64_t>(count) * static_cast<uint64_t>(recordSize) > tableSize) ThrowDamaged();
}

uint32_t EndOfText(const std::vector<uint8_t>& block, uint64_t offset) {
  // An offset equal to the size is refused too, so an empty block always throws.
  if (offset >= block.size()) ThrowDamaged();
  const void* end = std::memchr(block.data() + offset, 0, block.size() - offset);
  if (!end) ThrowDamaged();
  return static_cast<uint32_t>(static_cast<const uint8_t*>(end) - block.data());
}

}  // namespace art::detail
