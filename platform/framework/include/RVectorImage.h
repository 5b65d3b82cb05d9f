// RVectorImage: a picture of filled and stroked paths in a frame of its own units,
// drawn stretched into any rectangle, optionally mirrored. Metafile data (clipboard
// metafiles, WMF and EMF files) has no reader here: taking it throws
// kErrUnsupportedFormat and leaves the picture as it was.
//
// Stored form (image format 9): "ZVEC", uint16 version 1, the frame's width and height
// (floats), the two mirror flags (bytes), uint32 shape count, then per shape the fill
// method (int32), fill and pen colours (RColor::Write) and the path (RPath::Write).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "RColor.h"
#include "RImage.h"
#include "RPath.h"

class RArchive;

class RVectorImage : public RImage {
 public:
  RVectorImage() = default;
  explicit RVectorImage(const RRealSize& frame) : fFrame(frame) {}

  const RRealSize& GetFrameSize() const { return fFrame; }
  void SetFrameSize(const RRealSize& frame) { fFrame = frame; }
  void AddShape(const RPath& path, YFillMethod method, const RColor& fill, const RColor& pen);
  size_t GetShapeCount() const { return fShapes.size(); }
  void SetMirrored(bool horizontally, bool vertically) {
    fMirrorHorizontally = horizontally;
    fMirrorVertically = vertically;
  }

  bool IsMirroredHorizontally() const { return fMirrorHorizontally; }
  bool IsMirroredVertically() const { return fMirrorVertically; }
  // The frame is in local units, 1440 to the inch.
  float GetWidthInInches() const { return fFrame.width / 1440.0f; }
  float GetHeightInInches() const { return fFrame.height / 1440.0f; }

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
  struct Shape {
    RPath path;
    YFillMethod method;
    RColor fill;
    RColor pen;
  };
  RRealSize fFrame;
  std::vector<Shape> fShapes;
  bool fMirrorHorizontally = false;
  bool fMirrorVertically = false;
};
