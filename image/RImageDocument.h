// The document of a picture component: the picture kept as the bytes of its image file,
// decoded into a bitmap or vector picture with the user's edits (brightness, contrast,
// sharpness, crop, clipping path) applied on every decode, drawn through a render
// cache and stored in five chunks (picture-chunks.md).
//
// Bytes that do not decode are kept as they are: the component then draws the
// placeholder and saves the bytes unchanged.
#pragma once

#include <cstdint>
#include <memory>

#include "R2dTransform.h"
#include "RBitmapImage.h"
#include "RBuffer.h"
#include "RChunkStorage.h"
#include "RComponentDocument.h"
#include "REditImageInterface.h"
#include "RImageLibrary.h"
#include "RVectorImage.h"
#include "SoftEffects.h"

class RArchive;

// Chunks of the document, inside the component's storage.
inline constexpr YChunkTag kImageDataChunk = 0x03160001;
inline constexpr YChunkTag kImagePathChunk = 0x03160002;
inline constexpr YChunkTag kImageClippingPathChunk = 0x03160004;
inline constexpr YChunkTag kImageFrameColorChunk = 0x03160005;
inline constexpr YChunkTag kImagePhotoFrameChunk = 0x03160006;

class RImageDocument : public RComponentDocument {
 public:
  RImageDocument(RApplication* application, const RComponentAttributes& attributes, const RMBCString& type,
                 uint8_t flag);
  ~RImageDocument() override;

  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
              const RRealSize& size) override;
  void RenderShadow(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                    const RRealSize& size, const RSolidColor& shadowColor) override;
  // A picture that no longer decodes is no error: the bytes stay and the placeholder
  // is drawn.
  void Read(RChunkStorage& storage, EReadReason reason) override;
  void Write(RChunkStorage& storage, EWriteReason reason) override;
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override;
  // Clipboard bitmaps (CF_DIB); metafiles have no reader and throw kErrUnsupportedFormat.
  // The picture stays until the new one is taken.
  bool Paste(YDataFormat format, RDataTransferSource& source) override;
  void ResetToDefaultSize(RDocument* parentDocument) override;
  void ReleaseResources() override;

  // --- Operations of picture documents, in this order behind RComponentDocument's.
  virtual RImage* GetImage();
  virtual void SetImage(const RImage& image, bool resize, bool keepPath);
  virtual bool ExportImage(const RMBCString& path, EImageFormat format);
  virtual bool LoadImageFile(const RMBCString& path, uint32_t& errorCode);
  // `length` bytes from the archive become the picture once they decode; until then
  // the old picture stays. False, with the error code, for data cut short or that
  // does not decode.
  virtual bool SetImageData(RArchive& archive, uint32_t length, uint32_t& errorCode, const RMBCString* referencePath,
                            bool resize);
  virtual bool ReplaceImageFile(const RMBCString& path, const RIntSize& pixelSize, uint32_t unused);
  virtual bool IsImageChanged() const;
  virtual RMBCString GetImagePath() const;
  virtual bool IsBitmapImage();
  virtual bool ConvertToBitmap();
  virtual bool MakePreview(const RIntSize& pixelSize);
  virtual void EndPreview();
  virtual RImageEditRecord* GetEditRecord();
  virtual void SetEditRecord(const RImageEditRecord& record);
  virtual void ResetEdits();
  // Decodes the stored bytes again with the edits; a given path becomes the clipping
  // path. Throws the library's code when the bytes do not decode (no picture then).
  virtual void ReloadImage(const RPath* clippingPath);

  // The crop from a clipping path's bounds (image pixels, y growing upwards); with
  // `apply` the path moves to the cropped picture's origin. Without a path the crop
  // becomes the whole picture, unless the bitmap's path came with its file.
  void SetCropFromPath(RPath* path, bool apply);
  // The active view's new size; `fit` keeps it inside the parent's useable size.
  void ResizeActiveView(const RRealSize& size, bool fit);
  void ClearRenderCache();

  const RBuffer& GetImageData() const { return m_ImageData; }
  // True while a decoded picture is held: a read picture is decoded when first asked for.
  bool HasImage() const { return m_pImage != nullptr; }
  // True when the last Render made the cache anew, and the cached picture (for tests
  // and tuning).
  bool WasCacheMade() const { return m_fCacheMade; }
  const RBitmapImage& GetCachedImage() const { return m_CachedImage; }

 private:
  // A ready-made (reason 3) stores no bytes for photos: they are fetched again from
  // their collection.
  bool StoresImageData(EWriteReason reason) const;
  // The picture of its kind, decoded first when it waits for that.
  RBitmapImage* GetBitmap() { return dynamic_cast<RBitmapImage*>(GetImage()); }
  RVectorImage* GetVector() { return dynamic_cast<RVectorImage*>(GetImage()); }
  // The picture from `data` (the edits applied) or the library's code thrown.
  std::unique_ptr<RImage> Decode(const RBuffer& data) const;
  void TakeImageData(RBuffer&& data, std::unique_ptr<RImage> decoded);
  void NormalizeImageData();
  void RenderBitmap(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                    const RRealSize& size, RBitmapImage& bitmap);
  void RenderVector(RDrawingSurface& surface, const R2dTransform& transform, const RRealSize& size,
                    RVectorImage& picture);
  // A cache made for a printer (fewer pixels) is not one for the screen.
  bool CacheMatches(const RRealSize& size, const R2dTransform& transform, bool printing) const;
  void RememberCache(const RRealSize& size, const R2dTransform& transform, bool printing);
  REdgeOutlineSettings ActiveEdgeOutline();

  RBuffer m_ImageData;
  std::unique_ptr<RImage> m_pImage;
  RImageEditRecord m_Edits;
  RBitmapImage m_CachedImage;
  RBitmapImage m_CachedMask;
  RRealSize m_CachedSize;
  R2dTransform m_CachedTransform;
  uint32_t m_CachedTint = kNoTint;
  REdgeOutlineSettings m_CachedEdgeOutline;
  bool m_fCachedForPrinter = false;
  RBitmapImage m_Placeholder;
  bool m_fHiResPhoto = false;
  bool m_fReducedImport = false;
  bool m_fPreview = false;
  bool m_fReload = false;
  bool m_fCacheMade = false;
  RBuffer m_PreviewData;
  RMBCString m_SourcePath;
};
