/*
 * Loads up to four optional pieces and draws them as a strip: one piece at each end, and up to two
 * bands, each half the strip's thickness, repeated between them. One Render serves both directions
 * by reckoning in along and across and leaving the exchange of axes to its lambdas.
 */
#include "RZyl3BannerGraphic.h"

#include "ByteReader.h"
#include "PieceLayout.h"
#include "RZyl3RuledLineGraphic.h"

using namespace graphic_objects;

namespace {

constexpr uint8_t kStartMask = 1, kEndMask = 2, kFirstBandMask = 4, kSecondBandMask = 8;
constexpr uint8_t kMirrorOption = 1;
constexpr uint32_t kOptionsOffset = 4;

}  // namespace

void RZyl3BannerGraphicBase::Undefine() {
  fStart.reset();
  fEnd.reset();
  fFirstBand.reset();
  fSecondBand.reset();
}

bool RZyl3BannerGraphicBase::Load(const uint8_t* data, uint32_t length, uint8_t loadOption, bool monochrome) {
  Undefine();
  fMirror = false;
  ByteReader head(data, length);
  const uint8_t mask = head.U8();
  head.Skip(kOptionsOffset - 1);
  const uint8_t options = head.U8();
  if (!head.Ok()) return false;
  PieceReader pieces(data, length);
  // The records follow each other in this order and carry no slot of their own, so the order of
  // the table is part of the format. A mask of 5 reads the start piece and then the first band.
  const std::pair<std::unique_ptr<RZyl3SingleGraphic>*, uint8_t> slots[] = {
      {&fStart, kStartMask}, {&fEnd, kEndMask}, {&fFirstBand, kFirstBandMask}, {&fSecondBand, kSecondBandMask}};
  for (const auto& [slot, bit] : slots) {
    if (!(mask & bit)) continue;
    *slot = NewPiece();
    if (!pieces.Next(**slot, loadOption, monochrome)) {
      Undefine();
      return false;
    }
  }
  // The start piece is mirrored to the far end only when the data has no end piece. This is set
  // after the loop, so a failed load leaves it false.
  fMirror = (options & kMirrorOption) && !(mask & kEndMask);
  return true;
}

bool RZyl3BannerGraphicBase::UsesGradients() const {
  for (const auto* piece : {fStart.get(), fEnd.get(), fFirstBand.get(), fSecondBand.get()}) {
    if (piece && piece->UsesGradients()) return true;
  }
  return false;
}

bool RZyl3BannerGraphicBase::GetOutlinePath(RPath&, const RRealSize&, const R2dTransform&) { return false; }

void RZyl3BannerGraphicBase::Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                                    const RIntRect& clip, const RColor& color, bool) {
  // Along is the strip's direction, across the other; sizes are kept as (along, across).
  const float along = fHorizontal ? size.width : size.height;
  const float across = fHorizontal ? size.height : size.width;
  const auto sizeAt = [&](const RZyl3SingleGraphic* piece, float thickness) {
    if (!piece) return RRealSize();
    // The ratio is width over height. At thickness 20 and ratio 1.5 a piece is 30 long in a
    // horizontal strip and about 13.3 in a vertical one; a zero ratio gives length 0 instead of a
    // division by zero.
    const float ratio = piece->GetAspectRatio();
    return fHorizontal ? RRealSize(ratio * thickness, thickness)
                       : RRealSize(thickness, ratio != 0 ? thickness / ratio : 0.0f);
  };
  const auto lengthOf = [&](const RRealSize& s) { return fHorizontal ? s.width : s.height; };
  const auto move = [&](R2dTransform t, float a, float c) {
    return fHorizontal ? t.PreTranslate(a, c) : t.PreTranslate(c, a);
  };
  const auto reflect = [&](R2dTransform t, float at) {
    // Sends a point x along the strip to at - x. The transform is taken by value, so the caller's
    // stays as it was.
    return fHorizontal ? t.PreTranslate(at, 0).PreScale(-1, 1) : t.PreTranslate(0, at).PreScale(1, -1);
  };
  const auto draw = [&](RZyl3SingleGraphic& piece, const RRealSize& s, const R2dTransform& t) {
    piece.Render(surface, s, t, clip, color, false);
  };

  const RRealSize startSize = sizeAt(fStart.get(), across);
  const RRealSize endSize = fMirror ? startSize : sizeAt(fEnd.get(), across);
  if (fStart) draw(*fStart, startSize, transform);
  if (fMirror && fStart) {
    draw(*fStart, startSize, reflect(transform, along));
  } else if (fEnd) {
    // Two reflections cancel the mirroring and leave a shift. With along 100 and an end piece 20
    // long, x goes to 20 - x and then to 80 + x, so the piece ends at 100 the right way round.
    draw(*fEnd, endSize, reflect(reflect(transform, along), lengthOf(endSize)));
  }
  const float span = along - lengthOf(startSize) - lengthOf(endSize);
  const std::pair<RZyl3SingleGraphic*, float> bands[] = {{fFirstBand.get(), 0.0f},
                                                         {fSecondBand.get(), across * 0.5f}};
  for (const auto& [band, offset] : bands) {
    if (!band) continue;
    const int n = RZyl3RuledLineGraphic::GetRepeatCount(span, lengthOf(sizeAt(band, across * 0.5f)));
    // Also keeps the division below from meeting a zero count.
    if (n <= 0) continue;
    // The copies are stretched or squeezed so that a whole number fills the span: a span of 100
    // with 3 copies gives steps of 33.3, whatever the band's own length.
    const float step = span / float(n);
    const RRealSize copy = fHorizontal ? RRealSize(step, across * 0.5f) : RRealSize(across * 0.5f, step);
    for (int i = 0; i < n; ++i)
      draw(*band, copy, move(transform, lengthOf(startSize) + step * float(i), offset));
  }
}
