/*
 * Turns a vector picture into the bytes of a Windows metafile. WriteMetafile picks a resolution
 * that fits the coordinate range, derives one transform from it and walks the elements in order,
 * so later ones paint over earlier ones. Shapes and bitmaps go through their own helpers into a
 * single writer, whose current fill mode is tracked across shapes.
 */
#include "VectorMetafile.h"

#include <algorithm>
#include <cmath>

#include "RDrawingSurface.h"
#include "RImageLibrary.h"
#include "RVectorImage.h"
#include "win/metafile_writer.h"

namespace framework::detail {

namespace {

constexpr int kUnitsPerInch = 1440;
constexpr float kMaxSide = 32767.0f;

// The caller must keep from + count within the list; nothing is checked here.
std::vector<POINT> ToPoints(const std::vector<RIntPoint>& points, size_t from, size_t count) {
  std::vector<POINT> list;
  for (size_t i = from; i < from + count; ++i) list.push_back(POINT{points[i].x, points[i].y});
  return list;
}

// `fillMode` mirrors the mode last written to the file, so a record is added only when a shape
// needs the other one. The fill comes before the stroke, which keeps the outline on top.
void WriteShape(win::metafile::Writer& writer, const RVectorImage::Shape& shape, const R2dTransform& transform,
                int& fillMode) {
  std::vector<RIntPoint> points;
  std::vector<int> counts;
  shape.path.CalcPath(transform, points, counts);
  if (points.empty()) return;
  if (shape.method != kStroked && !shape.fill.IsTransparent()) {
    const int mode = shape.windingFill ? WINDING : ALTERNATE;
    if (mode != fillMode) writer.SetPolyFillMode(fillMode = mode);
    // PolyPolygon also outlines with the current pen; the null pen leaves just the fill.
    writer.SelectPen(PS_NULL, 0, 0);
    writer.SelectBrush(BS_SOLID, shape.fill.GetSolidColor(0));
    writer.PolyPolygon(ToPoints(points, 0, points.size()), counts);
  }
  if (shape.method != kFilled && !shape.pen.IsTransparent()) {
    const int width = shape.penWidth > 0 ? TransformedPenWidth(shape.penWidth, transform) : 0;
    writer.SelectPen(PS_SOLID, width, shape.pen.GetSolidColor(0));
    // Closed figures are stroked with PolyPolygon, which would otherwise fill them with the brush
    // left from before.
    writer.SelectBrush(BS_NULL, 0);
    const std::vector<bool> closed = shape.path.GetClosedFigures();
    // `at` is where the current figure starts in the flat point list: counts of 4 and 3 give
    // starts 0 and 4.
    size_t at = 0;
    for (size_t f = 0; f < counts.size(); ++f) {
      const std::vector<POINT> figure = ToPoints(points, at, size_t(counts[f]));
      if (f < closed.size() && closed[f]) writer.PolyPolygon(figure, {counts[f]});
      else writer.Polyline(figure);
      at += size_t(counts[f]);
    }
  }
}

void WriteBitmap(win::metafile::Writer& writer, const RVectorImage::Bitmap& bitmap, const R2dTransform& transform) {
  const RRealPoint from = bitmap.destination.m_TopLeft * transform;
  const RRealPoint to = bitmap.destination.m_BottomRight * transform;
  const RECT destination{RoundToLong(from.x), RoundToLong(from.y), RoundToLong(to.x), RoundToLong(to.y)};
  if (bitmap.image->GetBitDepth() == 24 || bitmap.image->GetBitDepth() <= 8) {
    writer.StretchDib(destination, bitmap.image->ToDib(), bitmap.rasterOperation);
    return;
  }
  // Other depths, such as 16 or 32, are converted on a local copy. If the conversion fails, this
  // bitmap is left out and the rest of the picture is still written.
  RBitmapImage colour = *bitmap.image;
  if (RImageLibrary::ChangeBitDepth(colour, 24)) writer.StretchDib(destination, colour.ToDib(), bitmap.rasterOperation);
}

}  // namespace

YException WriteMetafile(const RVectorImage& picture, std::vector<uint8_t>& out) {
  const RRealSize frame = picture.GetFrameSize();
  // Written as negated comparisons so that a NaN side is refused too; `out` is then left
  // untouched.
  if (!(frame.width > 0) || !(frame.height > 0)) return kErrGraphicDataInvalid;
  const float side = std::max(frame.width, frame.height);
  // A side of 65534 gives 1440 * 32767 / 65534 = 720 units to the inch, hence a scale of 0.5 and a
  // written side of 32767. Rounding down keeps the side within the limit.
  const int unitsPerInch =
      side <= kMaxSide ? kUnitsPerInch : std::max(1, int(std::floor(kUnitsPerInch * kMaxSide / side)));
  const float scale = float(unitsPerInch) / kUnitsPerInch;
  // The lower bound keeps a very thin picture from rounding to a zero side.
  const int32_t width = std::clamp<int32_t>(RoundToLong(frame.width * scale), 1, int32_t(kMaxSide));
  const int32_t height = std::clamp<int32_t>(RoundToLong(frame.height * scale), 1, int32_t(kMaxSide));
  const R2dTransform transform = picture.GetFrameTransform(RRect<int32_t>(0, 0, width, height));
  win::metafile::Writer writer(width, height, unitsPerInch);
  int fillMode = ALTERNATE;
  writer.SetPolyFillMode(fillMode);
  for (const RVectorImage::Element& element : picture.GetElements()) {
    if (const auto* shape = std::get_if<RVectorImage::Shape>(&element)) WriteShape(writer, *shape, transform, fillMode);
    else WriteBitmap(writer, std::get<RVectorImage::Bitmap>(element), transform);
  }
  out = writer.Finish();
  return 0;
}

}  // namespace framework::detail
