// Outline styles: stroke widths, the room each style needs, and the passes that draw
// the text in its style.
#include <algorithm>
#include <cmath>

#include "HeadlineMath.h"
#include "RFont.h"
#include "RHeadlineGraphic.h"
#include "ROffscreenDrawingSurface.h"

using headline::kPi;
using headline::Round;

namespace {

// Turns line weight and font size into pen widths, and paints the text as a series of passes in
// those widths. The same stroke widths decide how much margin a style asks for and how wide its
// passes stroke, so the two have to change together. RenderText converts widths to device pens
// through the effect transform, then sends wide or shifted copies first so that later passes cover
// their middle. The blurred, embossed and debossed styles try a bitmap before falling back to
// passes.
struct WeightLine {
  double slope, intercept;
};
// Rows are indexed by line weight. Row 0 only fills the place: GetStrokeWidth reads the table for
// weights above 0 and caps the index at 4.
constexpr WeightLine kWeights[5] = {{0, 0}, {0.0017, 0.4575}, {0.0061, 0.9725}, {0.0108, 1.7294}, {0.0216, 2.4589}};

// Rotates the vector (x, y) by an angle in radians; (1, 0) turned by pi / 2 becomes (0, 1).
RRealPoint Turned(float x, float y, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return RRealPoint(float(x * c - y * s), float(x * s + y * c));
}

// Plain mean of the three channels. 765 is 3 * 255, so white gives 1 and black gives 0.
double Luminance(const RSolidColor& c) { return (double(c.GetRed()) + c.GetGreen() + c.GetBlue()) / 765.0; }

}  // namespace

// The result is in pen units, kPenUnitsPerLocalUnit to one graphic unit. A weight of 0 or less
// keeps the base of 20 whatever the font. At 12 points, weight 2 and a scaled ascent of 720: v is
// 36, 36 * 0.0061 + 0.9725 is 1.1921, times 1.7 is about 2.027, and the base is Round(40.53) = 41.
// That gives 82 for kStrokeOutline and 164 for the other styles.
int32_t RHeadlineGraphic::GetStrokeWidth(int32_t style, int32_t weight) const {
  double base = 20;
  if (weight > 0) {
    const int32_t ascent = m_pFont ? m_pFont->GetDimensions().ascent : 0;
    const int32_t v = int32_t(std::trunc(double(ascent) * m_FontScale)) * 72 / 1440;
    const WeightLine& w = kWeights[std::min(weight, 4)];
    // The floor of 1 keeps a weighted base from dropping below the hairline's 20.
    const double a = std::max(1.0, (v * w.slope + w.intercept) * 1.7);
    base = Round(a * 20);
  }
  const double k = style == kStrokeOutline ? 2.0 : 4.0;
  return Round(double(m_PointSize) * (1.0 / 12) * k * base);
}

float RHeadlineGraphic::HalfHeight() const {
  if (!m_pFont) return 0;
  const YFontDimensions d = m_pFont->GetDimensions();
  return float(d.ascent + d.descent) * m_FontScale * 0.5f;
}

// Room needed beyond the glyphs, in pen units. The multiples of the stroke mirror the widest pass
// that RenderText draws for the style, so widening a pass there means raising the value here.
int32_t RHeadlineGraphic::GetOutlineExtent(int32_t style, int32_t weight) const {
  const int32_t stroke = GetStrokeWidth(style, weight), hairline = GetStrokeWidth(style, 0);
  const double pt = m_PointSize;
  switch (style) {
    case kStrokeOutline:
    case kStrokeAndFillOutline:
    case kSimpleStrokeFillOutline: return weight == 0 ? 1 : stroke;
    case kHeavyOutline:
    case kDoubleOutline: return 2 * stroke;
    case kBlurredOutline:
    case kFadedOutline: {
      if (!(pt > 0) || !m_pFont) return hairline + stroke;
      const double h = m_pFont->GetMaxCharBounds().Height();
      // Scaling by pt / 12 and back by 12 / pt cancels the point size. With h = 1000 and 24
      // points, Round(12) leads to m = 1920 and a contribution of 960. The factor 0.012 is half
      // the 0.024 that RenderBlurredOrFaded uses for the full stroke width.
      const int32_t m = Round(pt / 12 * 4 * Round(h * 0.012) * 20);
      return int32_t(std::trunc(12 / pt * m)) + hairline + stroke;
    }
    case kTripleOutline: return 3 * stroke;
    case kHairlineDoubleOutline:
    case kDoubleHairlineOutline: return stroke + hairline;
    case kEmbossOutline:
    // The truncation makes this 0 while the half height is below about 27.8.
    case kDebossOutline: return Round(pt / 12 * 4 * std::trunc(HalfHeight() * 0.036) * 2);
    case kSoftEmbossOutline:
    case kSoftDebossOutline: return GetStrokeWidth(style, 4);
    case kBevelOutline: return Round(pt / 12 * 4 * std::trunc(HalfHeight() * 0.023) * 2);
    default: return 0;
  }
}

RPoint<int32_t> RHeadlineGraphic::GetOutlineMargin() const {
  // Integer division drops any fraction of a graphic unit.
  const int32_t extra = GetOutlineExtent(m_OutlineStyle, m_LineWeight) / kPenUnitsPerLocalUnit;
  return RPoint<int32_t>(kMargin + extra, kMargin + extra);
}

// A pen through a transform, as a width in graphic units; pens of one unit or less
// draw one device pixel.
float RHeadlineGraphic::DevicePen(float pen, const R2dTransform& through) const {
  if (pen <= 1) return 0;
  float rotation = 0, xScale = 1, yScale = 1;
  through.Decompose(rotation, xScale, yScale);
  // Only the vertical scale counts. The floor of 1 keeps a thin pen from shrinking to 0, the value
  // reserved for pens of one unit or less.
  return float(std::max(1, Round(pen * std::fabs(yScale)))) / float(kPenUnitsPerLocalUnit);
}

float RHeadlineGraphic::DrawingRotation(const Drawing& drawing) const {
  float rotation = 0, xScale = 1, yScale = 1;
  drawing.transform.Decompose(rotation, xScale, yScale);
  return rotation;
}

float RHeadlineGraphic::DrawingVerticalScale(const Drawing& drawing) const {
  float rotation = 0, xScale = 1, yScale = 1;
  CalcRenderXform(drawing.size, drawing.transform).Decompose(rotation, xScale, yScale);
  float scale = std::fabs(yScale);
  if (m_Distort && m_pFont) {
    const float largest = float(std::max({m_LineScales[0], m_LineScales[1], m_LineScales[2]}));
    const float sum = float(m_LineScales[0]) + m_LineScales[1] + m_LineScales[2];
    const float extent = IsHorizontal() ? GetGraphicSize().height : m_LayoutSizeF.width;
    const float h = float(m_pFont->GetMaxCharBounds().Height());
    // The largest line's share of the extent, relative to the font's own height: scales 100, 50
    // and 50 with an extent of 400 and h = 100 give 0.5 * 4 = 2. A zero sum or height leaves the
    // render scale as it is.
    if (sum > 0 && h > 0) scale *= largest / sum * extent / h;
  } else {
    scale *= std::fabs(m_FitTransform.m3);
  }
  return scale;
}

void RHeadlineGraphic::RenderText(const Drawing& drawing, int32_t style, const R2dTransform& effect) {
  const int32_t P = GetStrokeWidth(style, m_LineWeight), H = GetStrokeWidth(style, 0);
  const RColor none;
  const RColor stroke(m_StrokeColor), shadow(m_ShadowColor), highlight(m_HighlightColor);
  RColor fill = m_FillColor;
  // The range test relies on the styles from kEmbossOutline to kSoftDebossOutline staying
  // consecutive in their enum.
  if (style >= kEmbossOutline && style <= kSoftDebossOutline)
    fill.SetBoundingRect(RRealRect(0, 0, GetGraphicSize().width, GetGraphicSize().height));
  else
    fill.SetBoundingRect(GetGlyphBounds());
  const float p = DevicePen(float(P), effect), h = DevicePen(float(H), effect);
  auto pass = [&](int16_t method, float pen, const RColor& s, const RColor& f, RRealPoint offset = RRealPoint()) {
    RenderPass(*this, drawing, effect, Pass{method, pen, s, f, offset});
  };
  // Light offsets are turned with the drawing: an upright drawing lights from the top left.
  const double turn = -double(DrawingRotation(drawing));
  switch (style) {
    case kStrokeOutline: pass(kStroked, m_LineWeight != 0 ? p : 0, stroke, none); break;
    case kFillOutline:
      if (!m_FillColor.IsTransparent()) pass(kFilled, h, stroke, fill);
      break;
    case kStrokeAndFillOutline:
      // With a weight, the outline goes down first and the fill covers its inner part; without
      // one, a single pass with pen 0 does both.
      if (m_LineWeight != 0) {
        pass(kStroked, p, stroke, fill);
        pass(kFilled, h, stroke, fill);
      } else {
        pass(kFilledAndStroked, 0, stroke, fill);
      }
      break;
    case kHeavyOutline:
      pass(kStroked, DevicePen(float(2 * P), effect), stroke, none);
      pass(kFilled, h, stroke, fill);
      break;
    case kDoubleOutline:
      pass(kStroked, DevicePen(float(2 * P), effect), shadow, none);
      pass(kStroked, p, stroke, none);
      pass(kFilled, h, stroke, fill);
      break;
    case kTripleOutline:
      // Each stroke is narrower than the one before and painted over it, so 3P, 2P and P leave
      // three visible bands. Drawn in the reverse order, the widest would hide the others.
      pass(kStroked, DevicePen(float(3 * P), effect), shadow, none);
      pass(kStroked, DevicePen(float(2 * P), effect), highlight, none);
      pass(kStroked, p, stroke, none);
      pass(kFilled, h, stroke, fill);
      break;
    case kHairlineDoubleOutline:
      pass(kStroked, DevicePen(float(H + P), effect), shadow, none);
      pass(kFilledAndStroked, 0, stroke, fill);
      break;
    case kDoubleHairlineOutline:
      pass(kStroked, DevicePen(float(P + H), effect), shadow, none);
      pass(kStroked, p, stroke, none);
      pass(kFilled, h, stroke, fill);
      break;
    case kSimpleStrokeFillOutline: pass(kFilledAndStroked, p, stroke, fill); break;
    case kBlurredOutline:
    case kFadedOutline:
      // A true result means the bitmap has drawn the style. The faded style goes straight to the
      // rings.
      if (style == kBlurredOutline && RenderBlurredBitmap(drawing, effect, P)) break;
      RenderBlurredOrFaded(drawing, style, effect, P, H);
      break;
    case kEmbossOutline:
    case kDebossOutline: {
      if (RenderEmbossBitmap(drawing, style, effect, H)) break;
      const float o = DrawingVerticalScale(drawing) * float(m_pFont->GetMaxCharBounds().Height()) * 0.018f;
      const RRealPoint v = Turned(o, o, turn);
      const bool emboss = style == kEmbossOutline;
      // The two copies are shifted in opposite directions and show on either side of the fill.
      // Debossing swaps their colours, which moves the lit edge to the other side.
      pass(kFilled, h, emboss ? shadow : highlight, emboss ? shadow : highlight, v);
      pass(kFilled, h, emboss ? highlight : shadow, emboss ? highlight : shadow, RRealPoint(-v.x, -v.y));
      pass(kFilled, h, stroke, fill);
      break;
    }
    case kSoftEmbossOutline:
    case kSoftDebossOutline: {
      const float k = DrawingVerticalScale(drawing) * float(m_pFont->GetMaxCharBounds().Height());
      // With k = 1000 and an upright drawing the single copy is shifted by (28, 34).
      const RRealPoint v = Turned(0.028f * k, 0.034f * k, turn);
      const RColor& copy = style == kSoftEmbossOutline ? highlight : shadow;
      pass(kFilled, h, copy, copy, v);
      pass(kFilled, h, stroke, fill);
      break;
    }
    case kBevelOutline: {
      RRealPoint light = RRealPoint(0, HalfHeight()) * CalcRenderXform(drawing.size, drawing.transform);
      const RRealPoint origin = RRealPoint(0, 0) * CalcRenderXform(drawing.size, drawing.transform);
      // Subtracting the mapped origin removes the translation and leaves the scaled half height; a
      // difference of 500 gives an offset of 6.5.
      const float o = 0.013f * std::fabs(light.y - origin.y);
      const RSolidColor behind = m_BehindColor.IsTransparent() ? RSolidColor(kWhite) : m_BehindColor.GetSolidColor();
      const RSolidColor solid = m_FillColor.GetSolidColor();
      const double lb = Luminance(behind), lf = Luminance(solid);
      RSolidColor dark = solid, bright = solid;
      // Both amounts stay between 0.35 and 1. A mid grey fill (0.5) on white (1) is darkened by
      // 0.5 * 0.65 + 0.35 = 0.675 and lightened by 1.
      dark.DarkenBy((1 - std::min(lf, lb)) * 0.65 + 0.35);
      bright.LightenBy(std::max(lf, lb) * 0.65 + 0.35);
      const RColor darkHalf(dark.Blend(solid, 0.5)), brightHalf(bright.Blend(solid, 0.5));
      // The half-strength copies take two opposite corners first, so the full dark and bright
      // copies overlap them and the fill then covers the middle.
      pass(kFilledAndStroked, h, darkHalf, darkHalf, Turned(-o, o, turn));
      pass(kFilledAndStroked, p, brightHalf, brightHalf, Turned(o, -o, turn));
      pass(kFilledAndStroked, p, RColor(dark), RColor(dark), Turned(o, o, turn));
      pass(kFilledAndStroked, p, RColor(bright), RColor(bright), Turned(-o, -o, turn));
      pass(kFilled, p, stroke, fill);
      break;
    }
    default: break;  // rounded and glow draw no text
  }
}

void RHeadlineGraphic::RenderBlurredOrFaded(const Drawing& drawing, int32_t style, const R2dTransform& effect,
                                            int32_t pen, int32_t hairline) {
  // The point size is a divisor below, so it has to be positive.
  if (!m_pFont || !(m_PointSize > 0)) return;
  const double h = m_pFont->GetMaxCharBounds().Height();
  const int32_t w = Round(h * 0.024);
  const double m = double(Round(m_PointSize / 12.0 * 4 * w * 20)) * 12 / m_PointSize;
  float rotation = 0, xScale = 1, yScale = 1;
  effect.Decompose(rotation, xScale, yScale);
  const double g = Round(std::fabs(yScale) * m) + hairline;
  const double total = g + (style == kBlurredOutline ? pen : hairline);
  // Enough rings that each step is about one hairline, with at least two. For the blurred style, a
  // total of 400 and a hairline of 80 give 5 rings of widths 400, 320, 240, 160 and 80, with blend
  // ratios 0.9, 0.74, 0.58, 0.42 and 0.26.
  const int n = std::max(2, hairline > 0 ? Round(total / hairline) : 2);
  // The faded style starts wider by pen - hairline, so after n steps the width has come down to
  // the pen of its closing stroke.
  double width = total + (style == kFadedOutline ? pen - hairline : 0);
  double ratio = 0.9;
  const RSolidColor solid = m_FillColor.GetSolidColor();
  for (int i = 0; i < n; ++i) {
    const RColor blended(solid.Blend(m_EffectOutlineColor, ratio));
    RenderPass(*this, drawing, effect, Pass{kStroked, DevicePen(float(Round(width)), effect), blended, RColor(), RRealPoint()});
    width -= total / n;
    ratio -= 0.8 / n;
  }
  // The faded outline's last ring strokes in the fill colour.
  const int16_t last = style == kBlurredOutline ? kFilled : kStroked;
  RColor fill = m_FillColor;
  fill.SetBoundingRect(GetGlyphBounds());
  RenderPass(*this, drawing, effect, Pass{last, DevicePen(float(std::max(0, pen - hairline)), effect), RColor(solid), fill, RRealPoint()});
}
