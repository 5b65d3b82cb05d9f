#include "RVectorImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "FrameworkErrors.h"
#include "RArchive.h"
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

namespace {

constexpr char kSignature[4] = {'Z', 'V', 'E', 'C'};
constexpr uint16_t kVersion = 1;
constexpr uint32_t kMaxShapes = 1u << 16;
constexpr float kMaxFrame = 1.0e7f;

bool IsFrameSide(float side) { return std::isfinite(side) && side >= 0.0f && side <= kMaxFrame; }

// Shapes lie about their frame: points farther out than this many frames, or a frame
// of less than one unit with shapes in it, are damaged data (they would stretch
// beyond any drawing surface's coordinates).
constexpr float kMaxFramesOut = 16.0f;

bool PointsFit(const RPath& path, const RRealSize& frame) {
  if (path.GetPoints().empty()) return true;
  if (frame.width < 1.0f || frame.height < 1.0f) return false;
  const float reach = kMaxFramesOut * std::max(frame.width, frame.height);
  for (const RRealPoint& point : path.GetPoints())
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || std::fabs(point.x) > reach || std::fabs(point.y) > reach)
      return false;
  return true;
}

}  // namespace

bool RVectorImage::IsStoredForm(const void* data, size_t size) {
  return data != nullptr && size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

void RVectorImage::Write(RArchive& archive) const {
  archive.Write(sizeof kSignature, kSignature);
  archive << kVersion << fFrame.width << fFrame.height << static_cast<uint8_t>(fMirrorHorizontally)
          << static_cast<uint8_t>(fMirrorVertically) << static_cast<uint32_t>(fShapes.size());
  for (const Shape& shape : fShapes) {
    archive << static_cast<int32_t>(shape.method);
    shape.fill.Write(archive);
    shape.pen.Write(archive);
    shape.path.Write(archive);
  }
}

void RVectorImage::Read(RArchive& archive) {
  char signature[sizeof kSignature];
  archive.Read(sizeof signature, signature);
  uint16_t version = 0;
  RRealSize frame;
  uint8_t mirrorHorizontally = 0, mirrorVertically = 0;
  uint32_t count = 0;
  archive >> version >> frame.width >> frame.height >> mirrorHorizontally >> mirrorVertically >> count;
  if (std::memcmp(signature, kSignature, sizeof kSignature) != 0 || version != kVersion || !IsFrameSide(frame.width) ||
      !IsFrameSide(frame.height) || mirrorHorizontally > 1 || mirrorVertically > 1 || count > kMaxShapes)
    throw YException(kErrDamagedFile);
  std::vector<Shape> shapes;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t method = 0;
    archive >> method;
    if (method < kStroked || method > kFilledAndStroked) throw YException(kErrDamagedFile);
    Shape shape{RPath(), static_cast<YFillMethod>(method), RColor(), RColor()};
    shape.fill.Read(archive);
    shape.pen.Read(archive);
    shape.path.Read(archive);
    if (!PointsFit(shape.path, frame)) throw YException(kErrDamagedFile);
    shapes.push_back(std::move(shape));
  }
  fFrame = frame;
  fShapes = std::move(shapes);
  fMirrorHorizontally = mirrorHorizontally != 0;
  fMirrorVertically = mirrorVertically != 0;
}
