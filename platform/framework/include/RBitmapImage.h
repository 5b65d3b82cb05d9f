// RBitmapImage: a device-independent bitmap that drawing surfaces can draw into. The
// pixels are a DIB section: rows bottom-up, each padded to 4 bytes; 1, 4 and 8-bit
// images carry a colour table (a grey ramp unless one is given).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "RImage.h"
#include "RPath.h"
#include "RSolidColor.h"
#include "win/gdi.h"

namespace win::image {
class Dib;
}

class RBitmapImage : public RImage {
 public:
  RBitmapImage() = default;
  ~RBitmapImage() override;
  RBitmapImage(const RBitmapImage& other);
  RBitmapImage& operator=(const RBitmapImage& other);

  // A zeroed image of the size and depth (1, 4, 8, 24 or 32 bits). Throws
  // kErrMemory when the size is not positive or above 2^24 pixels, the depth is another, or the
  // bitmap cannot be made.
  void Initialize(int32_t width, int32_t height, int bitDepth);
  // As above with `colors` as the table of an 8-bit or smaller image.
  void Initialize(int32_t width, int32_t height, int bitDepth, const std::vector<RGBQUAD>& colors);
  // A copy of a packed DIB; throws kErrGraphicDataInvalid when it does not hold together.
  void Initialize(const void* packedDib, size_t size);
  void Initialize(const win::image::Dib& dib);
  // A bitmap resource (RT_BITMAP) through the application's resource manager; throws
  // kErrResourceNotFound when no module holds it.
  void Initialize(uint32_t resourceId);
  void Uninitialize();
  bool IsInitialized() const { return fBitmap != nullptr; }

  int32_t GetWidthInPixels() const { return fWidth; }
  int32_t GetHeightInPixels() const { return fHeight; }
  int GetBitDepth() const { return fBitDepth; }
  int32_t GetRowBytes() const { return fRowBytes; }
  // The pixel rows (bottom-up) and their total size in bytes.
  uint8_t* GetRawData() { return fBits; }
  const uint8_t* GetRawData() const { return fBits; }
  size_t GetImageDataSize() const { return static_cast<size_t>(fRowBytes) * static_cast<size_t>(fHeight); }
  const std::vector<RGBQUAD>& GetColorTable() const { return fColorTable; }

  // The colour of pixel (x, y) counted from the top; black outside the image.
  RSolidColor GetPixelColor(int32_t x, int32_t y) const;
  void SetPixelColor(int32_t x, int32_t y, const RSolidColor& color);

  // The image as a packed DIB (header, table, rows) for the codecs.
  win::image::Dib ToDib() const;
  HBITMAP GetSystemHandle() const { return fBitmap; }

  void Render(RDrawingSurface& surface, const RRect<int32_t>& destination) override;
  // Stretched into `destination` with a ternary raster operation; a recording surface
  // takes a copy into its picture.
  void Render(RDrawingSurface& surface, const RRect<int32_t>& destination, DWORD rasterOperation) const;
  // The pixels at the resolution their file gave, else at the screen's.
  RRealSize GetSizeInLogicalUnits() const override;
  // Draws where `mask` (1-bit, stretched alike) is black and leaves the surface where
  // it is white.
  void RenderWithMask(RDrawingSurface& surface, const RRect<int32_t>& destination, const RBitmapImage& mask);
  // Leaves out the pixels of one colour.
  void RenderTransparent(RDrawingSurface& surface, const RRect<int32_t>& destination,
                         const RSolidColor& transparentColor);
  // Drawn through `transform` (image pixels to device units, y down) clipped to
  // `clip` (a path in image pixels with y growing upwards, as clipping paths are kept).
  void RenderAsObject(RDrawingSurface& surface, const R2dTransform& transform, const RPath& clip);
  // Stretched into `destination` (through `mask` when it is given) and clipped to
  // `clip`, whose points `pathToDevice` maps to device units.
  void RenderAsObject(RDrawingSurface& surface, const RRect<int32_t>& destination, const RBitmapImage* mask,
                      const RPath& clip, const R2dTransform& pathToDevice);
  // Takes a packed DIB from the clipboard (CF_DIB).
  void Paste(const void* packedDib, size_t size) { Initialize(packedDib, size); }

  // The clipping path, in image pixels with y growing upwards; null without one. A
  // path that came with the imported file cannot be removed (DeleteRPath answers
  // false then).
  const RClippingPath* GetRPath() const { return fClippingPath.get(); }
  void SetRPath(const RPath& path, bool fromImport = false);
  bool DeleteRPath();
  bool PathFromImport() const { return fClippingPath && fPathFromImport; }
  // The frame path (a JPEG's second saved path: the outline of the frame around the
  // photo), in the clipping path's coordinates; null without one.
  const RPath* GetFramePath() const { return fFramePath.get(); }
  void SetFramePath(const RPath& path) { fFramePath = std::make_unique<RPath>(path); }
  void DeleteFramePath() { fFramePath.reset(); }
  // Clipping and frame paths of another image (a filtered copy keeps its outlines).
  void CopyPaths(const RBitmapImage& other);

  // Pixels per inch as the picture's file gave them (a packed DIB's pixels per metre
  // come and go with ToDib and Initialize); 0 where it gave none.
  const RRealSize& GetResolution() const { return fResolution; }
  void SetResolution(const RRealSize& pixelsPerInch) { fResolution = pixelsPerInch; }

 private:
  void Create(int32_t width, int32_t height, int bitDepth, const RGBQUAD* colors, int colorCount);

  HBITMAP fBitmap = nullptr;
  uint8_t* fBits = nullptr;
  int32_t fWidth = 0;
  int32_t fHeight = 0;
  int fBitDepth = 0;
  int32_t fRowBytes = 0;
  std::vector<RGBQUAD> fColorTable;  // as given to the bitmap, for the pixel accessors
  std::unique_ptr<RClippingPath> fClippingPath;
  bool fPathFromImport = false;
  std::unique_ptr<RPath> fFramePath;
  RRealSize fResolution;
};

// A bitmap in the form of a surface it is drawn on; here every surface is true
// colour, so it is a 24-bit bitmap of that size.
class RDeviceDependentBitmapImage : public RBitmapImage {
 public:
  void Initialize(const RDrawingSurface& surface, int32_t width, int32_t height);
  using RBitmapImage::Initialize;
};

class RScratchBitmapImage : public RDeviceDependentBitmapImage {};

// A bitmap resource converted to 256 colours, as a bitmap handle the caller deletes;
// null when no module holds it.
HBITMAP Load256Bitmap(uint32_t resourceId);
// The same for a bitmap resource's bytes (a module's own resource, say).
HBITMAP Load256Bitmap(const void* data, uint32_t size);
