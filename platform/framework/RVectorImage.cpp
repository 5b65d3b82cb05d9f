/*
 * Holds a picture as an ordered list of paths and bitmaps in frame coordinates and draws it by
 * mapping the frame onto a device rectangle. Elements are drawn and archived in the order they
 * were added, so later ones cover earlier ones. Writing picks a plain layout when the elements are
 * all zero-width, non-winding shapes and an extended one otherwise; the reading helpers must take
 * the fields in exactly the order the writing helpers put them.
 */
#include "RVectorImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "FrameworkErrors.h"
#include "RArchive.h"
#include "RDrawingSurface.h"
#include "win/image_codecs.h"

void RVectorImage::AddShape(const RPath& path, YFillMethod method, const RColor& fill, const RColor& pen,
                            float penWidth, bool windingFill) {
  // A negative width becomes 0, and so does NaN, because std::max returns its first argument when
  // the comparison fails.
  fElements.emplace_back(Shape{path, method, fill, pen, std::max(0.0f, penWidth), windingFill});
}

void RVectorImage::AddBitmap(const RBitmapImage& bitmap, const RRealRect& destination, uint32_t rasterOperation) {
  // Render and WriteBitmap use the image pointer without a test, so a bitmap with no content must
  // not enter the list.
  if (!bitmap.IsInitialized()) return;
  fElements.emplace_back(Bitmap{std::make_shared<RBitmapImage>(bitmap), destination, rasterOperation});
}

size_t RVectorImage::GetShapeCount() const {
  return size_t(std::count_if(fElements.begin(), fElements.end(),
                              [](const Element& e) { return std::holds_alternative<Shape>(e); }));
}

// This holds only while Element has two alternatives; a third kind would be counted as a bitmap.
size_t RVectorImage::GetBitmapCount() const { return fElements.size() - GetShapeCount(); }

RRealRect RVectorImage::GetContentBounds() const {
  RRealRect bounds;
  // A flag marks the first box so that the default-constructed rectangle takes no part in the
  // union.
  bool first = true;
  auto add = [&](const RRealRect& r) {
    if (first) bounds = r;
    else bounds.UnionRect(bounds, r);
    first = false;
  };
  for (const Element& element : fElements) {
    if (const auto* shape = std::get_if<Shape>(&element)) {
      if (shape->path.GetPoints().empty()) continue;
      RRealRect box = shape->path.CalcBoundingRect();
      // The pen straddles the outline, so half its width lies outside: a box from 10 to 20 with a
      // pen of 4 grows to 8 to 22.
      const float half = shape->penWidth / 2;
      add(RRealRect(box.left - half, box.top - half, box.right + half, box.bottom + half));
    } else {
      const RRealRect& d = std::get<Bitmap>(element).destination;
      // A destination may run backwards, so its corners are sorted first: left 50 and right 10
      // count as 10 to 50.
      add(RRealRect(std::min(d.left, d.right), std::min(d.top, d.bottom), std::max(d.left, d.right),
                    std::max(d.top, d.bottom)));
    }
  }
  return bounds;
}

R2dTransform RVectorImage::GetFrameTransform(const RRect<int32_t>& destination) const {
  // A side of zero length gets a scale of 1 instead of a division by zero.
  const float sx = fFrame.width > 0 ? destination.Width() / fFrame.width : 1.0f;
  const float sy = fFrame.height > 0 ? destination.Height() / fFrame.height : 1.0f;
  // Mirroring flips about the frame's middle before the stretch.
  R2dTransform transform(fMirrorHorizontally ? -1.0f : 1.0f, 0, 0, fMirrorVertically ? -1.0f : 1.0f,
                         fMirrorHorizontally ? fFrame.width : 0.0f, fMirrorVertically ? fFrame.height : 0.0f);
  // With a frame 200 wide, mirrored into a destination 100 wide that starts at 10, x = 30 becomes
  // 170, then 85, then 95. Translating before scaling would shrink the destination's offset as
  // well.
  transform.PostScale(sx, sy);
  transform.PostTranslate(static_cast<float>(destination.left), static_cast<float>(destination.top));
  return transform;
}

void RVectorImage::Render(RDrawingSurface& surface, const RRect<int32_t>& destination) {
  // An empty frame draws nothing, even though GetFrameTransform would still return a usable
  // transform for it.
  if (fFrame.width <= 0 || fFrame.height <= 0 || destination.IsEmpty()) return;
  const R2dTransform transform = GetFrameTransform(destination);
  for (const Element& element : fElements) {
    if (const auto* shape = std::get_if<Shape>(&element)) {
      // The surface's fill rule is put back after each shape, so the caller and the following
      // elements don't inherit it.
      const bool winding = surface.GetWindingFill();
      surface.SetWindingFill(shape->windingFill);
      // A stored width of 0 means a line of width 1 on the surface at any scale; other widths grow
      // and shrink with the frame.
      const YPenWidth width = shape->penWidth > 0 ? TransformedPenWidth(shape->penWidth, transform) : 1;
      shape->path.Render(surface, transform, destination, shape->method, shape->pen, width, shape->fill);
      surface.SetWindingFill(winding);
    } else {
      const Bitmap& bitmap = std::get<Bitmap>(element);
      // Mirroring can put the first corner to the right of or below the second. The corners are
      // passed on unsorted, so the order still carries the flip.
      const RRealPoint from = bitmap.destination.m_TopLeft * transform;
      const RRealPoint to = bitmap.destination.m_BottomRight * transform;
      bitmap.image->Render(surface, RRect<int32_t>(RIntPoint(from), RIntPoint(to)), bitmap.rasterOperation);
    }
  }
}

// Paste and Import refuse all data by throwing; content comes in through AddShape, AddBitmap and
// Read.
void RVectorImage::Paste(unsigned, const void*, size_t) { throw YException(kErrUnsupportedFormat); }

void RVectorImage::Import(const void*, size_t) { throw YException(kErrUnsupportedFormat); }

namespace {

constexpr char kSignature[4] = {'Z', 'V', 'E', 'C'};
constexpr uint16_t kShapesOnly = 1;
constexpr uint16_t kWithBitmaps = 2;
constexpr uint8_t kShapeElement = 0;
constexpr uint8_t kBitmapElement = 1;
constexpr uint32_t kMaxShapes = 1u << 16;
constexpr uint32_t kMaxDibBytes = 1u << 28;
constexpr float kMaxFrame = 1.0e7f;

bool IsFrameSide(float side) { return std::isfinite(side) && side >= 0.0f && side <= kMaxFrame; }

// Shapes lie about their frame: points farther out than this many frames, or a frame
// of less than one unit with shapes in it, are damaged data (they would stretch
// beyond any drawing surface's coordinates).
constexpr float kMaxFramesOut = 16.0f;

bool Fits(const RRealPoint& point, const RRealSize& frame) {
  // The longer side sets the reach for both axes, measured from the origin: a frame of 100 by 50
  // allows coordinates from -1600 to 1600 in x and y.
  const float reach = kMaxFramesOut * std::max(frame.width, frame.height);
  return std::isfinite(point.x) && std::isfinite(point.y) && std::fabs(point.x) <= reach &&
         std::fabs(point.y) <= reach;
}

bool PointsFit(const RPath& path, const RRealSize& frame) {
  // A path without points passes with any frame, so an image with a zero-sized frame can still
  // hold empty shapes.
  if (path.GetPoints().empty()) return true;
  if (frame.width < 1.0f || frame.height < 1.0f) return false;
  return std::all_of(path.GetPoints().begin(), path.GetPoints().end(),
                     [&](const RRealPoint& point) { return Fits(point, frame); });
}

void WriteShape(RArchive& archive, const RVectorImage::Shape& shape, bool version2) {
  archive << static_cast<int32_t>(shape.method);
  shape.fill.Write(archive);
  shape.pen.Write(archive);
  shape.path.Write(archive);
  if (version2) archive << shape.penWidth << static_cast<uint8_t>(shape.windingFill);
}

RVectorImage::Shape ReadShape(RArchive& archive, const RRealSize& frame, bool version2) {
  int32_t method = 0;
  archive >> method;
  // The number is checked before the cast, which takes kStroked and kFilledAndStroked as the
  // lowest and highest values of the enum.
  if (method < kStroked || method > kFilledAndStroked) throw YException(kErrDamagedFile);
  RVectorImage::Shape shape{RPath(), static_cast<YFillMethod>(method), RColor(), RColor()};
  shape.fill.Read(archive);
  shape.pen.Read(archive);
  shape.path.Read(archive);
  if (!PointsFit(shape.path, frame)) throw YException(kErrDamagedFile);
  // In the plain layout these two fields are absent and keep the defaults of Shape.
  if (version2) {
    uint8_t winding = 0;
    archive >> shape.penWidth >> winding;
    if (!std::isfinite(shape.penWidth) || shape.penWidth < 0 || shape.penWidth > kMaxFrame || winding > 1)
      throw YException(kErrDamagedFile);
    shape.windingFill = winding != 0;
  }
  return shape;
}

void WriteBitmap(RArchive& archive, const RVectorImage::Bitmap& bitmap) {
  const RRealRect& d = bitmap.destination;
  archive << d.left << d.top << d.right << d.bottom << bitmap.rasterOperation;
  const win::image::Dib dib = bitmap.image->ToDib();
  const std::vector<uint8_t>& packed = dib.Packed();
  // The length goes ahead of the bytes so that ReadBitmap can check it before allocating.
  archive << static_cast<uint32_t>(packed.size());
  archive.Write(packed.size(), packed.data());
}

RVectorImage::Bitmap ReadBitmap(RArchive& archive, const RRealSize& frame) {
  RVectorImage::Bitmap bitmap;
  RRealRect& d = bitmap.destination;
  uint32_t size = 0;
  archive >> d.left >> d.top >> d.right >> d.bottom >> bitmap.rasterOperation >> size;
  // The length is tested before the buffer is allocated, so a damaged value can't request more
  // than 2^28 bytes, which is 256 MB.
  if (frame.width < 1.0f || frame.height < 1.0f || !Fits(d.m_TopLeft, frame) || !Fits(d.m_BottomRight, frame) ||
      size > kMaxDibBytes)
    throw YException(kErrDamagedFile);
  std::vector<uint8_t> packed(size);
  archive.Read(size, packed.data());
  auto image = std::make_shared<RBitmapImage>();
  try {
    // A YException raised while decoding is reported as a damaged file, like the other failed
    // checks in this reader.
    image->Initialize(packed.data(), packed.size());
  } catch (YException) {
    throw YException(kErrDamagedFile);
  }
  bitmap.image = std::move(image);
  return bitmap;
}

}  // namespace

bool RVectorImage::IsStoredForm(const void* data, size_t size) {
  // The size is tested before the comparison, so data shorter than the signature is never read
  // past its end.
  return data != nullptr && size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool RVectorImage::NeedsVersion2() const {
  return std::any_of(fElements.begin(), fElements.end(), [](const Element& element) {
    const auto* shape = std::get_if<Shape>(&element);
    // A null shape means the element is a bitmap, which the plain layout cannot express.
    return shape == nullptr || shape->penWidth != 0 || shape->windingFill;
  });
}

void RVectorImage::Write(RArchive& archive) const {
  const bool version2 = NeedsVersion2();
  archive.Write(sizeof kSignature, kSignature);
  // Both constants are uint16_t, so the conditional stays two bytes wide, as Read expects.
  archive << (version2 ? kWithBitmaps : kShapesOnly) << fFrame.width << fFrame.height
          << static_cast<uint8_t>(fMirrorHorizontally) << static_cast<uint8_t>(fMirrorVertically)
          << static_cast<uint32_t>(fElements.size());
  for (const Element& element : fElements) {
    if (const auto* shape = std::get_if<Shape>(&element)) {
      // The kind byte exists only in the extended layout; in the plain one Read takes each element
      // as a shape.
      if (version2) archive << kShapeElement;
      WriteShape(archive, *shape, version2);
    } else {
      archive << kBitmapElement;
      WriteBitmap(archive, std::get<Bitmap>(element));
    }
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
  if (std::memcmp(signature, kSignature, sizeof kSignature) != 0 || (version != kShapesOnly && version != kWithBitmaps) ||
      !IsFrameSide(frame.width) || !IsFrameSide(frame.height) || mirrorHorizontally > 1 || mirrorVertically > 1 ||
      count > kMaxShapes)
    throw YException(kErrDamagedFile);
  const bool version2 = version == kWithBitmaps;
  // Elements are collected in a local list, so a throw halfway through leaves the image's members
  // as they were.
  std::vector<Element> elements;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t kind = kShapeElement;
    if (version2) archive >> kind;
    if (kind == kShapeElement) elements.emplace_back(ReadShape(archive, frame, version2));
    else if (kind == kBitmapElement) elements.emplace_back(ReadBitmap(archive, frame));
    else throw YException(kErrDamagedFile);
  }
  fFrame = frame;
  fElements = std::move(elements);
  fMirrorHorizontally = mirrorHorizontally != 0;
  fMirrorVertically = mirrorVertically != 0;
}
