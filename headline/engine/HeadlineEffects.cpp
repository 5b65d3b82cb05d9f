// Stack and extrusion effects: the effect transforms, the fit of the whole
// composition, the slice count and the drawing of the copies or the side faces.
#include <algorithm>
#include <cmath>

#include "HeadlineMath.h"
#include "RDrawingSurface.h"
#include "RHeadlineGraphic.h"

using headline::kPi;
using headline::Round;

// Supplies the length that BuildEffectTransforms scales the effect depth by. On a follow path the
// glyph bounds also cover the curve's rise, so the first line's own rectangle is put through its
// transform instead. Otherwise the glyph extent is split evenly over the lines: a height of 600
// over 3 lines gives 200.
float RHeadlineGraphic::EffectLineHeight() const {
  const bool horizontal = IsHorizontal();
  if (m_ShapeType == kFollowPathShape && !m_LineBounds.empty() && !m_LineTransforms.empty()) {
    const RIntRect& b = m_LineBounds[0];
    const RRealRect r = headline::TransformedBounds(
        RRealRect(0, 0, float(std::abs(b.right - b.left)), float(std::abs(b.top - b.bottom))), m_LineTransforms[0]);
    return horizontal ? r.Height() : r.Width();
  }
  const RRealRect g = GetGlyphBounds();
  return (horizontal ? g.Height() : g.Width()) / float(std::max<int>(1, m_LineCount));
}

// Unites the glyph bounds under the transform with those of each effect, the effect being applied
// first and the transform after it. Starting with empty = false makes Widen extend the first
// rectangle instead of replacing it.
RRealRect RHeadlineGraphic::BoundsThroughEffects(const R2dTransform& transform) const {
  const RRealRect glyphs = GetGlyphBounds();
  RRealRect out = headline::TransformedBounds(glyphs, transform);
  bool empty = false;
  for (const R2dTransform& effect : m_EffectTransforms)
    headline::Widen(out, empty, headline::TransformedBounds(glyphs, effect * transform));
  return out;
}

// Finds how many slices fill the depth between the front and the back face. A is the distance the
// centre travels, divided by the larger of stroke width and bitmap scale; F grows with the fit
// scale. With t = 100, r = 10 and F = 2, A is 10 and L is 2 * 5 = 10, doubled to 20. A and F are
// at least 2, so the result is at least 4 and callers can divide by it.
int32_t RHeadlineGraphic::GetSliceCount(const R2dTransform& backFace, bool pseudoPerspective) const {
  const RRealRect g = GetGlyphBounds();
  const RRealPoint centre((g.left + g.right) / 2, (g.top + g.bottom) / 2);
  const RRealPoint moved = centre * backFace;
  const float t = float(std::hypot(double(moved.x) - centre.x, double(moved.y) - centre.y));
  const float w = m_PointSize > 0 ? float(GetStrokeWidth(kStrokeOutline, 0)) * 12.0f / m_PointSize : 1.0f;
  const float r = std::max(w, m_BitmapScale);
  const int32_t A = std::max(2, r > 0 ? Round(t / r) : 2);
  float rotation = 0, xScale = 1, yScale = 1;
  m_FitTransform.Decompose(rotation, xScale, yScale);
  const int32_t F = std::max(2, Round(std::max(std::fabs(xScale), std::fabs(yScale))));
  int32_t L = F * (A / 2);
  if (L < 20) L *= 2;
  if (L > 50 && pseudoPerspective) L /= 2;
  return L;
}

void RHeadlineGraphic::BuildEffectTransforms() {
  m_EffectTransforms.clear();
  m_SliceTransforms.clear();
  // Entry 0 stands for the front face. It stays the identity until the fit at the end replaces it,
  // and RenderEffect relies on its position.
  m_EffectTransforms.push_back(R2dTransform());
  const float a = EffectLineHeight();
  // The line height is a divisor below. Without a positive one the front entry stands alone, and
  // RenderEffect then draws nothing.
  if (!(a > 0)) return;
  const float m = float(GetOutlineExtent(m_OutlineStyle, m_LineWeight) / kPenUnitsPerLocalUnit);
  const float d = m_EffectDepth;
  const double theta = double(m_EffectAngle) * kPi / 180.0;
  const float c = float(std::cos(theta)), s = float(std::sin(theta));
  const RRealRect g = GetGlyphBounds();
  const RRealPoint centre((g.left + g.right) / 2, (g.top + g.bottom) / 2);
  // A stored count of 0 makes no copies; above the editor's limit it is held there.
  const int n = std::min(m_StageCount, kMaximumStages);
  switch (m_Effect) {
    case kSimpleStack:
      if (n < 1) break;
      for (int k = 1; k <= n; ++k) {
        // The copies share the full depth evenly: a = 100, d = 0.5, m = 10 and n = 3 give e = 20,
        // so the offsets along the angle are 20, 40 and 60.
        const float e = (a * d + m) / float(n);
        m_EffectTransforms.push_back(R2dTransform::Translation(k * e * c, k * e * s));
      }
      break;
    case kSpinStack:
      if (n < 1) break;
      for (int k = 1; k <= n; ++k) {
        R2dTransform t;
        // The last copy reaches the full angle: 90 degrees over 3 copies turns them by 30, 60 and
        // 90.
        t.PostRotateAboutPoint(g.left, g.top, float(k * (m_EffectAngle / float(n)) * kPi / 180.0));
        m_EffectTransforms.push_back(t);
      }
      break;
    case kPseudoPerspectiveStack:
      if (n < 1) break;
      for (int k = 1; k <= n; ++k) {
        const float e = (a * d + m) / float(n);
        R2dTransform t = R2dTransform::Translation(k * e * c, k * e * s);
        const float scale = 1 - k * e / a;
        t.PostScaleAboutPoint(centre.x, centre.y, scale, scale);
        m_EffectTransforms.push_back(t);
      }
      break;
    case kSolidExtrusion:
    case kIlluminatedExtrusion: {
      const float o = m + a * d;
      m_EffectTransforms.push_back(R2dTransform::Translation(o * c, o * s));
      // The back face must be pushed first, because the slice count is measured from it. The last
      // slice coincides with it, since L * e is again m + a * d.
      const int32_t L = GetSliceCount(m_EffectTransforms.back(), false);
      const float e = (a * d + m) / float(L);
      for (int k = 1; k <= L; ++k) m_SliceTransforms.push_back(R2dTransform::Translation(k * e * c, k * e * s));
      break;
    }
    case kPseudoPerspectiveExtrusion: {
      // Capping the offset at the line height keeps the back face's scale from going below 0: with
      // a = 100, an offset of 60 scales by 0.4 and one of 100 by 0.
      const float o = std::min(a, m + a * d);
      R2dTransform back = R2dTransform::Translation(o * c, o * s);
      back.PostScaleAboutPoint(centre.x, centre.y, 1 - o / a, 1 - o / a);
      m_EffectTransforms.push_back(back);
      const int32_t L = GetSliceCount(back, true);
      const float e = std::min(a, a * d + m) / float(L);
      for (int k = 1; k <= L; ++k) {
        R2dTransform t = R2dTransform::Translation(k * e * c, k * e * s);
        t.PostScaleAboutPoint(centre.x, centre.y, 1 - k * e / a, 1 - k * e / a);
        m_SliceTransforms.push_back(t);
      }
      break;
    }
    default:
      break;
  }

  // The composition as a whole inside the inner rectangle.
  RRealRect x = BoundsThroughEffects(R2dTransform());
  // Taking one unit off each side lets an overhang of up to one unit pass as fitting.
  x = RRealRect(x.left + 1, x.top + 1, x.right - 1, x.bottom - 1);
  const RRealRect inner(m_InnerRect);
  if (inner.IsEmpty()) return;
  if (x.left >= inner.left && x.right <= inner.right && x.top >= inner.top && x.bottom <= inner.bottom) return;
  R2dTransform fit;
  if (x.Width() > inner.Width() || x.Height() > inner.Height()) {
    float sx = inner.Width() / (x.Width() + 1), sy = inner.Height() / (x.Height() + 1);
    if (!m_Distort) sx = sy = std::min(sx, sy);
    fit.PostScaleAboutPoint(g.left, g.top, sx, sy);
    // Scaling moves the edges, so the bounds are taken again before the shift is worked out.
    x = BoundsThroughEffects(fit);
  }
  float dx = 0, dy = 0;
  if (x.left < inner.left)
    dx = inner.left - x.left;
  else if (x.right > inner.right)
    dx = inner.right - x.right;
  if (x.top < inner.top)
    dy = inner.top - x.top;
  else if (x.bottom > inner.bottom)
    dy = inner.bottom - x.bottom;
  fit.PostTranslate(dx, dy);
  // The other entries stay relative to the front face; RenderEffect combines them with this fit
  // when it draws.
  m_EffectTransforms[0] = fit;
}

void RHeadlineGraphic::RenderEffect(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                                    const RIntRect& clip, const RColor& color, bool monochrome) {
  if (m_EffectTransforms.size() < 2) return;
  const Drawing drawing{surface, size, transform, clip, color, monochrome};
  const R2dTransform& front = m_EffectTransforms[0];
  const int32_t pen = GetStrokeWidth(kSimpleStrokeFillOutline, m_LineWeight);
  auto colourAt = [this](int k, int count) {
    // Spreads the copies over positions 0 to 100 of the colour: five copies take 0, 25, 50, 75 and
    // 100. A single copy takes 0, which also avoids dividing by zero.
    const int position = count > 1 ? Round(100.0 * k / (count - 1)) : 0;
    return RColor(m_EffectColor.GetSolidColor(position));
  };
  auto copy = [&](const R2dTransform& effect, const RColor& fill) {
    RestoreSurface(surface);
    const R2dTransform through = effect * front;
    RenderPass(*this, drawing, through, Pass{kFilledAndStroked, DevicePen(float(pen), through), fill, fill, {}});
  };
  if (m_Effect >= kSimpleStack && m_Effect <= kPseudoPerspectiveStack) {
    const int n = int(m_EffectTransforms.size()) - 1;
    // Drawn from the farthest copy to the nearest, so that nearer ones cover those behind. The + 1
    // skips the front face, which is not drawn here.
    for (int k = n - 1; k >= 0; --k) copy(m_EffectTransforms[size_t(k) + 1], colourAt(k, n));
    return;
  }
  if (m_Effect < kSolidExtrusion) return;
  // A gradient needs a colour of its own for each slice, so the slices are drawn one by one. A
  // solid colour can go through the side graphic in a single render.
  if (m_EffectColor.IsGradient() || !m_pSideGraphic) {
    const int L = int(m_SliceTransforms.size());
    for (int k = L - 1; k >= 0; --k) copy(m_SliceTransforms[size_t(k)], colourAt(k, L));
    return;
  }
  RestoreSurface(surface);
  RColor fill = m_EffectColor;
  fill.SetBoundingRect(RRealRect(0, 0, float(Round(GetGraphicSize().width)), float(Round(GetGraphicSize().height))));
  RSingleGraphic& side = *m_pSideGraphic;
  side.SetFillMethods(m_OutlineStyle == kFillOutline ? kFilled : kFilledAndStroked);
  side.SetDefaultColors(RColor(m_EffectColor.GetSolidColor(0)), fill);
  side.SetDefaultPenWidth(DevicePen(float(pen), front));
  side.SetGraphicSize(GetGraphicSize());
  surface.SetWindingFill(true);
  side.Render(surface, size, Upright(size) * transform, clip, color, monochrome);
  // Switched off again so that later drawing on this surface does not inherit the winding rule.
  surface.SetWindingFill(false);
}
