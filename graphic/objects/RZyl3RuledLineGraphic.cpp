/*
 * Draws a ruled line as a strip with an optional cap at each end and a middle piece repeated
 * between them. Load reads the pieces that the mask announces. Render and GetOutlinePath both go
 * through Lay, which places the pieces once for either target, so drawing and outline share one
 * geometry. A vertical line is laid out as a horizontal one under a turned transform.
 */
#include "RZyl3RuledLineGraphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ByteReader.h"
#include "PieceLayout.h"

using namespace graphic_objects;

namespace {

constexpr uint32_t kOptionsOffset = 4;
constexpr uint16_t kMirrorOption = 1;

void DrawPiece(RZyl3SingleGraphic& piece, RDrawingSurface* surface, RPath* path, const RRealSize& size,
               const R2dTransform& transform, const RIntRect& clip, const RColor& color) {
  // Lay passes either a surface or a path and leaves the other null, so each placement is written
  // once.
  if (surface) piece.Render(*surface, size, transform, clip, color, false);
  if (path) piece.GetOutlinePath(*path, size, transform);
}

}  // namespace

int RZyl3RuledLineGraphic::GetRepeatCount(float length, float naturalWidth) {
  // Written as negated comparisons so that NaN is turned away along with zero and negative values.
  if (!(length > 0) || !(naturalWidth > 0)) return 0;
  const double ratio = double(length) / naturalWidth;
  // The limit is applied before the conversion to int, which would be undefined for a ratio too
  // large for an int.
  if (ratio >= kMaxRepeatCount) return kMaxRepeatCount;
  const int d = int(ratio);
  if (d == 0) return 1;
  // Picks the count whose tile width is closer to the natural one. For length 100 and natural
  // width 28, d is 3: four tiles of 25 are off by 3, three of 33.3 by 5.3, so the answer is 4. A
  // tie goes to the larger count.
  const double more = std::fabs(double(length) / (d + 1) - naturalWidth);
  const double fewer = std::fabs(double(length) / d - naturalWidth);
  return more <= fewer ? d + 1 : d;
}

void RZyl3RuledLineGraphic::Undefine() {
  fLeft.reset();
  fRight.reset();
  fMiddle.reset();
  fMirror = false;
}

bool RZyl3RuledLineGraphic::Load(const uint8_t* data, uint32_t length, uint8_t loadOption, bool monochrome) {
  Undefine();
  ByteReader head(data, length);
  const uint16_t mask = head.U16();
  head.Skip(kOptionsOffset - 2);
  const uint16_t options = head.U16();
  if (!head.Ok()) return false;
  PieceReader pieces(data, length);
  // Records are stored in the order left, right, middle. A piece missing from the mask has no
  // record, so the next record belongs to the next slot present.
  for (auto* slot : {&fLeft, &fRight, &fMiddle}) {
    const uint32_t bit = slot == &fLeft ? kLeftMask : slot == &fRight ? kRightMask : kMiddleMask;
    if (!(mask & bit)) continue;
    std::unique_ptr<RZyl3SingleGraphic> piece = NewPiece();
    if (!pieces.Next(*piece, loadOption, monochrome)) return false;
    *slot = std::move(piece);
  }
  fMirror = (options & kMirrorOption) != 0;
  return true;
}

bool RZyl3RuledLineGraphic::UsesGradients() const {
  for (const auto* piece : {fLeft.get(), fRight.get(), fMiddle.get()}) {
    if (piece && piece->UsesGradients()) return true;
  }
  return false;
}

void RZyl3RuledLineGraphic::Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                                   const RIntRect& clip, const RColor& monochromeColor, bool) {
  Lay(&surface, nullptr, size, transform, clip, monochromeColor);
}

bool RZyl3RuledLineGraphic::GetOutlinePath(RPath& path, const RRealSize& size, const R2dTransform& transform) {
  Lay(nullptr, &path, size, transform, RIntRect(), RColor(kBlack));
  return true;
}

void RZyl3RuledLineGraphic::Lay(RDrawingSurface* surface, RPath* path, const RRealSize& size,
                                const R2dTransform& transform, const RIntRect& clip, const RColor& color) {
  float length = size.width, thickness = size.height;
  R2dTransform line = transform;
  if (!fHorizontal) {
    length = size.height;
    thickness = size.width;
    // Turns the line's own x axis along the height. The shift by the thickness brings the turned
    // strip back over the area, so everything below can work in length and thickness alone.
    line.PreRotateAboutOrigin(std::numbers::pi_v<float> * (1.0f / 180.0f) * -90.0f);
    line.PreTranslate(0, -thickness);
  }
  const float half = length * 0.5f;
  const auto capWidth = [&](const RZyl3SingleGraphic* cap) {
    // A cap keeps its proportions until it would pass the middle of the line. With length 100,
    // thickness 20 and aspect ratio 3, the natural 60 is cut to 50, so two caps cannot overlap.
    return cap ? std::min(cap->GetAspectRatio() * thickness, half) : 0.0f;
  };
  const float leftWidth = capWidth(fLeft.get());
  const bool mirrored = !fRight && fMirror && fLeft;
  const float rightWidth = fRight ? capWidth(fRight.get()) : mirrored ? leftWidth : 0.0f;

  if (fLeft) DrawPiece(*fLeft, surface, path, RRealSize(leftWidth, thickness), line, clip, color);
  if (fRight) {
    DrawPiece(*fRight, surface, path, RRealSize(rightWidth, thickness),
              R2dTransform(line).PreTranslate(length - rightWidth, 0), clip, color);
  } else if (mirrored) {
    // Maps x to length - x, which puts the left cap's outer edge at the far end of the line.
    DrawPiece(*fLeft, surface, path, RRealSize(leftWidth, thickness),
              R2dTransform(line).PreTranslate(length, 0).PreScale(-1, 1), clip, color);
  }
  if (!fMiddle) return;

  const float span = length - leftWidth - rightWidth;
  const int n = GetRepeatCount(span, fMiddle->GetAspectRatio() * thickness);
  // Covers caps that use up the whole length, and keeps n from being a zero divisor below.
  if (n == 0) return;
  const RRealSize tile(span / float(n), thickness);
  const float small = SnapToDevice(tile, line).width;
  const float large = SnapToDevice(tile, line, 1).width;
  // Snapped tiles rarely fill the span exactly, so some are drawn in the larger width. The
  // accumulator spreads these evenly: with n = 4 and extra = 2 it runs 2, 4 (back to 0), 2, making
  // the second of the first three tiles large.
  const int extra = int(std::trunc((span - float(n) * small) * HorizontalScale(line))) + 1;
  float x = leftWidth;
  int accumulator = 0;
  for (int i = 0; i < n - 1; ++i) {
    accumulator += extra;
    float width = small;
    if (accumulator >= n) {
      accumulator -= n;
      width = large;
    }
    DrawPiece(*fMiddle, surface, path, RRealSize(width, thickness), R2dTransform(line).PreTranslate(x, 0), clip,
              color);
    x += width;
  }
  // The last tile takes whatever width is left, so rounding in the earlier ones leaves no gap
  // before the right cap.
  DrawPiece(*fMiddle, surface, path, RRealSize(leftWidth + span - x, thickness),
            R2dTransform(line).PreTranslate(x, 0), clip, color);
}
