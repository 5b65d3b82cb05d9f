// RVectorImage: a picture of filled and stroked paths in a frame of its own units,
// drawn stretched into any rectangle, optionally mirrored. Metafile data (clipboard
// metafiles, WMF and EMF files) has no reader here: taking it throws
// kErrUnsupportedFormat and leaves the picture as it was.
#pragma once

#include <cstddef>
#include <vector>

#include "RColor.h"
#include "RImage.h"
#include "RPath.h"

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

  void Render(RDrawingSurface& surface, const RRect<int32_t>& destination) override;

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
