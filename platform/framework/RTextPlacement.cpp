/*
 * Draws one line of text inside a rectangle, shrunk and aligned as the flags ask, and returns the
 * rectangle it covers, or an empty one if nothing was drawn. The layout is worked out in the
 * rectangle's own units; the transform is applied afterwards to get the device position, font
 * height, rotation and character advances.
 */
#include "RTextPlacement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "RDrawingSurface.h"
#include "RFont.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

RRealRect PlaceTextInRect(RDrawingSurface& surface, const RMBCString& text, const RFont& font,
                          const RSolidColor& color, const RRealRect& rect, uint16_t flags,
                          const R2dTransform& transform) {
  const std::string& bytes = text.GetStdString();
  if (bytes.empty() || rect.IsEmpty() || font.GetHeight() <= 0) return RRealRect();
  const YFontDimensions dimensions = font.GetDimensions();
  const double width = font.GetStringWidth(bytes);
  const double height = double(dimensions.ascent) + dimensions.descent;
  if (width <= 0 || height <= 0) return RRealRect();

  double scale = 1.0;
  // The smaller scale wins so that both limits hold: text 200 wide in 100 gives 0.5, 30 high in 20
  // gives 0.67, and 0.5 is used. Text is never enlarged.
  if ((flags & kPlaceShrinkToWidth) != 0 && width > rect.Width()) scale = std::min(scale, rect.Width() / width);
  if ((flags & kPlaceShrinkToHeight) != 0 && height > rect.Height()) scale = std::min(scale, rect.Height() / height);
  const double drawnWidth = width * scale, drawnHeight = height * scale;
  const double left = (flags & kPlaceCenterHorizontally) != 0 ? rect.left + (rect.Width() - drawnWidth) / 2 : rect.left;
  // Centring wins over kPlaceFromTop; with neither flag the text sits at the bottom.
  const double top = (flags & kPlaceCenterVertically) != 0 ? rect.top + (rect.Height() - drawnHeight) / 2
                     : (flags & kPlaceFromTop) != 0        ? rect.top
                                                           : rect.bottom - drawnHeight;
  const double baseline = top + dimensions.ascent * scale;

  float rotation = 0, xScale = 1, yScale = 1;
  transform.Decompose(rotation, xScale, yScale);
  LOGFONTA logFont = font.GetLogFont(1440);
  // The scale's sign is dropped, since a mirrored transform would otherwise give a negative
  // height.
  const int32_t deviceHeight = static_cast<int32_t>(std::lround(font.GetHeight() * scale * std::fabs(yScale)));
  if (deviceHeight < 1) return RRealRect();
  // A negative lfHeight asks GDI for character height rather than cell height; 0 would select a
  // default size, hence the test above.
  logFont.lfHeight = -deviceHeight;
  // GDI wants tenths of a degree: a rotation of pi / 2 becomes 900.
  logFont.lfEscapement = logFont.lfOrientation = static_cast<LONG>(std::lround(rotation * 1800.0 / kPi));
  surface.SetFont(logFont);
  surface.SetPenColor(RColor(color));

  std::vector<int> advances(bytes.size());
  double sum = 0;
  int32_t previous = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    sum += font.GetCharacterWidth(static_cast<unsigned char>(bytes[i])) * scale;
    // Rounding the running sum keeps errors from piling up. Three characters of 1.4 end at 1, 3
    // and 4, giving advances 1, 2 and 1; rounded one by one they would total only 3.
    const auto position = static_cast<int32_t>(std::lround(sum * std::fabs(xScale)));
    advances[i] = position - previous;
    previous = position;
  }
  float x = static_cast<float>(left), y = static_cast<float>(baseline);
  transform.Transform(x, y);
  surface.DrawString(RIntPoint(static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))), bytes,
                     advances.data());
  return RRealRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(left + drawnWidth),
                   static_cast<float>(top + drawnHeight));
}
