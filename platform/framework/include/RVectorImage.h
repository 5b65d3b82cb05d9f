// RVectorImage: a picture of filled and stroked paths and stretched bitmaps in a frame
// of its own units, drawn stretched into any rectangle, optionally mirrored. Metafile
// data (clipboard metafiles, WMF and EMF files) has no reader here: taking it throws
// kErrUnsupportedFormat and leaves the picture as it was. A recording surface
// (ROffscreenDrawingSurface) fills one with what is drawn on it; RImageLibrary writes
// one as a Windows metafile.
//
// Stored form (image format 9): "ZVEC", uint16 version, the frame's width and height
// (floats), the two mirror flags (bytes), uint32 element count, then the elements.
// Version 1 holds shapes only: the fill method (int32), fill and pen colours
// (RColor::Write) and the path (RPath::Write). Version 2 (written when the picture
// has a bitmap, a pen width or a winding fill) puts a kind byte before each element:
// 0 a shape as in version 1 followed by the pen width (float) and the winding flag
// (byte); 1 a bitmap: its destination (four floats), the raster operation (uint32),
// uint32 byte count and the packed DIB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "RBitmapImage.h"
#include "RColor.h"
#include "RImage.h"
#include "RPath.h"

class RArchive;

class RVectorImage : public RImage {
 public:
  struct Shape {
    RPath path;
    YFillMethod method;
    RColor fill;
    RColor pen;
    float penWidth = 0;  // frame units; 0 draws one device pixel
    bool windingFill = false;
  };
  struct Bitmap {
    std::shared_ptr<const RBitmapImage> image;
    RRealRect destination;  // frame units
    uint32_t rasterOperation = SRCCOPY;
  };
  using Element = std::variant<Shape, Bitmap>;

  RVectorImage() = default;
  explicit RVectorImage(const RRealSize& frame) : fFrame(frame) {}

  const RRealSize& GetFrameSize() const { return fFrame; }
  void SetFrameSize(const RRealSize& frame) { fFrame = frame; }
  // The frame from a size in inches (the picture's natural size).
  void SetSuggestedWidthInInches(float inches) { fFrame.width = inches * 1440.0f; }
  void SetSuggestedHeightInInches(float inches) { fFrame.height = inches * 1440.0f; }
  void AddShape(const RPath& path, YFillMethod method, const RColor& fill, const RColor& pen, float penWidth = 0,
                bool windingFill = false);
  // A copy of `bitmap` stretched into `destination` (frame units) with a ternary
  // raster operation.
  void AddBitmap(const RBitmapImage& bitmap, const RRealRect& destination, uint32_t rasterOperation = SRCCOPY);
  size_t GetShapeCount() const;
  size_t GetBitmapCount() const;
  // Shapes and bitmaps in drawing order.
  const std::vector<Element>& GetElements() const { return fElements; }
  bool IsEmpty() const { return fElements.empty(); }
  // The bounds of every element (frame units); empty for an empty picture.
  RRealRect GetContentBounds() const;
  void SetMirrored(bool horizontally, bool vertically) {
    fMirrorHorizontally = horizontally;
    fMirrorVertically = vertically;
  }

  bool IsMirroredHorizontally() const { return fMirrorHorizontally; }
  bool IsMirroredVertically() const { return fMirrorVertically; }
  // The frame is in local units, 1440 to the inch.
  float GetWidthInInches() const { return fFrame.width / 1440.0f; }
  float GetHeightInInches() const { return fFrame.height / 1440.0f; }
  // Frame units to device units of `destination`, mirroring included.
  R2dTransform GetFrameTransform(const RRect<int32_t>& destination) const;

  void Render(RDrawingSurface& surface, const RRect<int32_t>& destination) override;
  // The frame.
  RRealSize GetSizeInLogicalUnits() const override { return fFrame; }

  // The stored form. Read throws kErrDamagedFile (the picture unchanged) for data that
  // does not hold together, and kErrEndOfData for data cut short.
  void Write(RArchive& archive) const;
  void Read(RArchive& archive);
  static bool IsStoredForm(const void* data, size_t size);

  // Clipboard formats CF_METAFILEPICT (3) and CF_ENHMETAFILE (14), and metafile files.
  void Paste(unsigned format, const void* data, size_t size);
  void Import(const void* data, size_t size);

 private:
  bool NeedsVersion2() const;

  RRealSize fFrame;
  std::vector<Element> fElements;
  bool fMirrorHorizontally = false;
  bool fMirrorVertically = false;
};
