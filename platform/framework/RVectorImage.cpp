#include "RVectorImage.h"

#include "FrameworkErrors.h"
#include "RDrawingSurface.h"

void RVectorImage::AddShape(const RPath& path, YFillMethod method, const RColor& fill, const RColor& pen) {
  fShapes.push_back(Shape{path, method, fill, pen});
}

void RVectorImage::Render(RDrawingSurface& surface, const RRect<int32_t>& destination) {
  if (fFrame.width <= 0 || fFrame.height <= 0 || destination.IsEmpty()) return;
  const float sx = destination.Width() / fFrame.width, sy = destination.Height() / fFrame.height;
  // Mirroring flips about the frame's middle before the stretch.
  R2dTransform transform(fMirrorHorizontally ? -1.0f : 1.0f, 0, 0, fMirrorVertically ? -1.0f : 1.0f,
                         fMirrorHorizontally ? fFrame.width : 0.0f, fMirrorVertically ? fFrame.height : 0.0f);
  transform.PostScale(sx, sy);
  transform.PostTranslate(static_cast<float>(destination.left), static_cast<float>(destination.top));
  for (const Shape& shape : fShapes)
    shape.path.Render(surface, transform, destination, shape.method, shape.pen, 1, shape.fill);
}

void RVectorImage::Paste(unsigned, const void*, size_t) { throw YException(kErrUnsupportedFormat); }

void RVectorImage::Import(const void*, size_t) { throw YException(kErrUnsupportedFormat); }
