/*
 * Reads the little-endian id at a result's data position directly from the file that holds the
 * collection, once the header and the range are checked.
 */
#include "MaskItemId.h"

#include "CollectionReading.h"
#include "RChunkStorage.h"

uint32_t ReadMaskItemId(const SearchResult& result) {
  if (result.collection == nullptr) art::detail::ThrowDamaged();
  uint8_t none = 0;
  // A count of 0 copies nothing, so this tests only that the header exists.
  if (art::detail::ReadCollectionHeader(*result.collection, &none, 0) != art::detail::EHeaderRead::kRead)
    art::detail::ThrowDamaged();
  RStorage* file = result.collection->GetDataParent();
  if (file == nullptr || uint64_t{result.dataPosition} + 4 > file->GetSize()) art::detail::ThrowDamaged();
  uint8_t bytes[4];
  const YStreamPosition kept = file->GetPosition();
  try {
    file->SeekAbsolute(result.dataPosition);
    file->Read(sizeof bytes, bytes);
  } catch (...) {
    file->SeekAbsolute(kept);
    throw;
  }
  file->SeekAbsolute(kept);
  return art::detail::GetU32(bytes);
}
