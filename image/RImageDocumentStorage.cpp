// Reading and writing the picture document's chunks.
#include <algorithm>
#include <cmath>
#include <memory>

#include "ComponentTypes.h"
#include "FrameworkErrors.h"
#include "RChunkStorage.h"
#include "RImageDocument.h"

namespace {

// Selects the chunk of `tag` below the current one; false (the selection as it was)
// when there is none.
bool SelectChunk(RChunkStorage& storage, YChunkTag tag) {
  RChunkStorage::RChunk* saved = storage.GetSelectedChunk();
  RChunkStorage::RChunkSearcher searcher = storage.Start(tag, false);
  if (searcher.AtEnd()) {
    storage.SetSelectedChunk(saved);
    return false;
  }
  return true;
}

// True when every point of `path` is finite and lies within 16 picture sizes of the
// picture: a path read from a file farther out is damaged.
bool PathFitsPicture(const RPath& path, const RIntSize& picture) {
  const float reach = 16.0f * float(std::max({picture.width, picture.height, 1}));
  for (const RRealPoint& point : path.GetPoints())
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || std::fabs(point.x) > reach || std::fabs(point.y) > reach)
      return false;
  return true;
}

bool UsesAlpha(const RBitmapImage& image) {
  if (image.GetBitDepth() != 32) return false;
  bool any = false, partial = false;
  for (int32_t y = 0; y < image.GetHeightInPixels(); ++y) {
    const uint8_t* row = image.GetRawData() + size_t(y) * size_t(image.GetRowBytes());
    for (int32_t x = 0; x < image.GetWidthInPixels(); ++x) {
      any = any || row[4 * x + 3] != 0;
      partial = partial || row[4 * x + 3] != 255;
    }
  }
  return any && partial;
}

}  // namespace

bool RImageDocument::StoresImageData(EWriteReason reason) const {
  return reason != kWriteReadyMade ||
         (GetComponentType() != kPhotoComponent && GetComponentType() != kPhotoFrameComponent);
}

void RImageDocument::Read(RChunkStorage& storage, EReadReason reason) {
  RComponentDocument::Read(storage, reason);
  m_fReducedImport = false;
  m_fPreview = false;
  if (SelectChunk(storage, kImageDataChunk)) {
    RImageEditRecord edits;
    storage >> edits.brightness >> edits.contrast >> edits.sharpness >> edits.cropLeft >> edits.cropTop >>
        edits.cropWidth >> edits.cropHeight;
    RBuffer data;
    storage >> data;
    storage.SelectParentChunk();
    m_Edits = edits;
    m_ImageData = std::move(data);
    m_pImage.reset();
    ClearRenderCache();
    // Decoded when first drawn or asked for; bytes that no longer decode stay as they
    // are: saved again unchanged, drawn as the placeholder.
    m_fReload = m_ImageData.GetBufferSize() > 0;
  }
  if (SelectChunk(storage, kImagePathChunk)) {
    storage >> m_SourcePath;
    storage.SelectParentChunk();
  }
  if (SelectChunk(storage, kImageClippingPathChunk)) {
    RClippingPath path;
    storage >> path;
    storage.SelectParentChunk();
    RBitmapImage* bitmap = GetBitmap();
    if (bitmap != nullptr && !PathFitsPicture(
                                 path, RIntSize(bitmap->GetWidthInPixels(), bitmap->GetHeightInPixels())))
      throw YException(kErrDamagedFile);
    if (bitmap != nullptr && !bitmap->PathFromImport()) bitmap->SetRPath(path);
  }
  if (SelectChunk(storage, kImageFrameColorChunk)) {
    RColor color;
    color.Read(storage);
    storage.SelectParentChunk();
    SetFrameFillColor(color);
  }
  if (SelectChunk(storage, kImagePhotoFrameChunk)) {
    uint32_t value = 0;
    storage >> value;
    storage.SelectParentChunk();
    SetComponentType(kPhotoFrameComponent);
  }
}

void RImageDocument::NormalizeImageData() {
  if (m_ImageData.GetBufferSize() == 0) return;
  const EImageFormat stored = RImageLibrary::GetImageFormat(m_ImageData);
  if (stored == kImageFormatPNG || stored == kImageFormatJPEG || stored == kImageFormatGIF) return;
  if (GetVector() != nullptr) return;
  std::unique_ptr<RBitmapImage> bitmap = RImageLibrary::ImportImage(m_ImageData, 0);
  // Bytes that do not decode are kept as they are.
  if (bitmap == nullptr) return;
  EImageFormat format = kImageFormatBMP;
  switch (bitmap->GetBitDepth()) {
    case 1:
    case 4:
    case 8: format = kImageFormatPNG; break;
    case 32:
      // Transparent pixels would turn black in a JPEG.
      if (UsesAlpha(*bitmap)) {
        format = kImageFormatPNG;
        break;
      }
      [[fallthrough]];
    case 16:
      if (!RImageLibrary::ChangeBitDepth(*bitmap, 24)) throw YException(RImageLibrary::GetLastException());
      format = kImageFormatJPEG;
      break;
    case 24: format = kImageFormatJPEG; break;
    default: break;
  }
  RBuffer normalized;
  if (!RImageLibrary::ExportImage(*bitmap, normalized, format)) throw YException(RImageLibrary::GetLastException());
  m_ImageData = std::move(normalized);
  ReloadImage(nullptr);
  InvalidateAllViews(true);
}

void RImageDocument::Write(RChunkStorage& storage, EWriteReason reason) {
  RComponentDocument::Write(storage, reason);
  NormalizeImageData();
  storage.AddChunk(kImageDataChunk);
  storage << m_Edits.brightness << m_Edits.contrast << m_Edits.sharpness << m_Edits.cropLeft << m_Edits.cropTop
          << m_Edits.cropWidth << m_Edits.cropHeight;
  storage << (StoresImageData(reason) ? m_ImageData : RBuffer());
  storage.SelectParentChunk();
  storage.AddChunk(kImagePathChunk);
  storage << m_SourcePath;
  storage.SelectParentChunk();
  storage.AddChunk(kImageFrameColorChunk);
  GetFrameFillColor().Write(storage);
  storage.SelectParentChunk();
  if (GetComponentType() == kPhotoFrameComponent) {
    storage.AddChunk(kImagePhotoFrameChunk);
    storage << uint32_t{0};
    storage.SelectParentChunk();
  }
  // A picture still waiting to be decoded was read without a clipping path.
  RBitmapImage* bitmap = m_fReload ? nullptr : GetBitmap();
  if (bitmap != nullptr && bitmap->GetRPath() != nullptr && bitmap->GetRPath()->IsDefined()) {
    storage.AddChunk(kImageClippingPathChunk);
    storage << *bitmap->GetRPath();
    storage.SelectParentChunk();
  }
}
