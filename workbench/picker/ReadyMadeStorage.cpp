#include "ReadyMadeStorage.h"

#include "FrameworkErrors.h"
#include "RBitmapImage.h"
#include "RStorage.h"
#include "RZyl5FileFormat.h"

namespace picker {

namespace {

constexpr uint32_t kHeaderSize = 24;

// The header's bytes; false when the file is too short or cannot be read.
bool ReadHeader(const SearchResult& result, uint8_t (&header)[kHeaderSize]) {
  if (!result.collection) return false;
  RStorage* file = result.collection->GetDataParent();
  if (!file || static_cast<uint64_t>(result.dataPosition) + kHeaderSize > file->GetSize()) return false;
  try {
    file->SeekAbsolute(result.dataPosition);
    file->Read(kHeaderSize, header);
  } catch (YException) {
    return false;
  }
  return true;
}

}  // namespace

int32_t ReadyMadeKitId(const SearchResult& result) {
  uint8_t header[kHeaderSize];
  if (!ReadHeader(result, header)) return 0;
  return static_cast<int16_t>(header[8] | (header[9] << 8));
}

std::unique_ptr<RChunkStorage> OpenReadyMadeStorage(const SearchResult& result) {
  uint8_t header[kHeaderSize];
  if (!ReadHeader(result, header)) return nullptr;
  const uint32_t length = header[16] | (header[17] << 8) | (header[18] << 16) | (uint32_t(header[19]) << 24);
  RStorage* file = result.collection->GetDataParent();
  // The stored length counts the project's root header, which the range starts past:
  // the range ends where the project does, not in what follows it.
  const YStreamLength rootHeader = RChunkStorage::GetHeaderSizeInStream();
  const uint64_t start = uint64_t(result.dataPosition) + kHeaderSize + rootHeader;
  if (length < rootHeader || start - rootHeader + length > file->GetSize()) return nullptr;
  try {
    auto storage = std::make_unique<RChunkStorage>(file, static_cast<YStreamPosition>(start), length - rootHeader);
    storage->CreateSubtreeFromStorage(false);
    return storage;
  } catch (YException) {
    return nullptr;
  }
}

RBitmapImage* ReadReadyMadeThumbnail(const SearchResult& result) {
  std::unique_ptr<RChunkStorage> storage = OpenReadyMadeStorage(result);
  if (!storage) return nullptr;
  RZyl5FileFormat format;
  return format.GetThumbnail(*storage);
}

}  // namespace picker
