// Drawing: the order of the behind effect, the effect and the text, the passes on the
// single graphic, the bitmap methods of the blurred and embossed styles on offscreen
// surfaces, the behind effects and the empty frame.
#include <algorithm>
#include <cmath>

#include "HeadlineMath.h"
#include "RDrawingSurface.h"
#include "RFont.h"
#include "RHeadlineGraphic.h"
#include "RImageLibrary.h"
#include "ROffscreenDrawingSurface.h"
#include "RWaitCursor.h"

using headline::Round;

namespace {

// A raster operation that computes destination AND NOT source: the target keeps its pixels where
// the source is black and turns black where the source is white.
constexpr DWORD kDestinationAndNotSource = 0x00220326;
const RSolidColor kMaskGrey(153, 153, 153);

}  // namespace

// Turns y over inside a box of the given height: with height 1000, y = 0 goes to 1000 and y = 1000
// to 0. The translation has to follow the scaling, or it would be mirrored too.
R2dTransform RHeadlineGraphic::Upright(const RRealSize& size) {
  R2dTransform flip = R2dTransform::Scaling(1, -1);
  flip.PostTranslate(0, size.height);
  return flip;
}

// Relies on m_SavedTint, so an entry point that draws must store the surface's tint before its
// first call here.
void RHeadlineGraphic::RestoreSurface(RDrawingSurface& surface) const {
  surface.RestoreDefaults();
  surface.SetTint(m_SavedTint);
}

// Draws one graphic once. The colours, fill method and pen width are set on the graphic itself and
// stay there afterwards, so each pass sets them again.
void RHeadlineGraphic::RenderPass(RSingleGraphic& graphic, const Drawing& drawing, const R2dTransform& effect,
                                  const Pass& pass) {
  if (&graphic == this) {
    // The working points are the outlines with the effect applied. They are rebuilt when the
    // effect differs from the last one or no points exist, so passes sharing an effect reuse them.
    // Another graphic, such as a side graphic, keeps its own points.
    if (!(effect == m_WorkingTransform) || !HasWorkingPoints()) {
      TransformWorkingPoints(effect, true);
      m_WorkingTransform = effect;
    }
  }
  RColor fill = pass.fill;
  // A gradient has to move with the letters. One that already has a transform gets the effect
  // after its own, another gets the effect alone. The bounding rectangle is copied by hand because
  // the new colour is built from the gradient and the transform only.
  if (fill.IsGradient() && !effect.IsIdentity()) {
    RColor moved(fill.GetGradientFill(), fill.GetColorType() == RColor::kTransformedGradient
                                             ? fill.GetTransform() * effect
                                             : effect);
    moved.SetBoundingRect(fill.GetBoundingRect());
    fill = moved;
  }
  graphic.SetDefaultColors(pass.stroke, fill);
  graphic.SetFillMethods(pass.method);
  graphic.SetDefaultPenWidth(pass.pen);
  R2dTransform transform = Upright(drawing.size) * drawing.transform;
  // Added after the drawing transform, so the offset counts in the target's units and is not
  // scaled or turned with the letters.
  transform.PostTranslate(pass.offset.x, pass.offset.y);
  // The qualified call goes to the base class drawing. An unqualified one on this object would
  // enter the override below and start the whole sequence again.
  graphic.RSingleGraphic::Render(drawing.surface, drawing.size, transform, drawing.clip, drawing.color,
                                 drawing.monochrome);
}

void RHeadlineGraphic::Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                              const RIntRect& clip, const RColor& color, bool monochrome) {
  RWaitCursor wait;
  m_SavedTint = surface.GetTint();
  if (!m_HasText || !m_LaidOut) {
    if (!surface.GetFullPanelBitmapPrintingMode() && !m_HideEmptyFrame) RenderEmptyFrame(surface, size, transform, clip);
    return;
  }
  const Drawing drawing{surface, size, transform, clip, color, monochrome};
  if (monochrome) {
    // In monochrome the behind effect borrows the drawing colour through the member, since
    // RenderBehind and RenderBehindOutline read it there. The real colour is put back before the
    // early return, which leaves the behind effect standing alone without the text.
    const RColor kept = m_BehindColor;
    m_BehindColor = color;
    RestoreSurface(surface);
    RenderBehind(drawing);
    m_BehindColor = kept;
    if (m_BehindEffect != kNoBehindEffect) return;
  } else {
    RestoreSurface(surface);
    RenderBehind(drawing);
  }
  RestoreSurface(surface);
  RenderEffect(surface, size, transform, clip, color, monochrome);
  const R2dTransform front = m_EffectTransforms.empty() ? R2dTransform() : m_EffectTransforms[0];
  // The effect passes change the pen and colours of the surface, so the defaults are set again
  // before the text is drawn.
  RestoreSurface(surface);
  RenderText(drawing, m_OutlineStyle, front);
  RestoreSurface(surface);
}

// Draws what lies behind the text and nothing else. The tint is saved here as well because
// RestoreSurface reads it, and without text or layout nothing is drawn.
void RHeadlineGraphic::RenderBehindEffects(RDrawingSurface& surface, const RRealSize& size,
                                           const R2dTransform& transform, const RIntRect& clip) {
  m_SavedTint = surface.GetTint();
  if (!m_HasText || !m_LaidOut) return;
  RestoreSurface(surface);
  RenderBehind(Drawing{surface, size, transform, clip, RColor(), false});
}

void RHeadlineGraphic::RenderBehind(const Drawing& drawing) {
  if (m_BehindEffect == kBehindOutline) {
    RenderBehindOutline(drawing);
    return;
  }
  // Depends on the order of the enumeration: values below the framed emboss draw nothing here. A
  // transparent behind colour also stops the kinds that are painted with the fill colour further
  // down.
  if (m_BehindEffect < kBehindFramedEmboss || m_BehindColor.IsTransparent()) return;
  RPath frame;
  if (m_ShapeType == kWarpShape && m_pEnvelope) {
    const RRealRect e = m_pEnvelope->CalcBoundingRect();
    R2dTransform fit;
    // Scales about the origin by the far edges, so the envelope's right and bottom edges land on
    // the layout's: a right edge of 1000 in a layout 2000 wide gives 2. An envelope without extent
    // keeps the identity and avoids a division by zero.
    if (e.Width() > 0 && e.Height() > 0)
      fit = R2dTransform::Scaling(m_LayoutSizeF.width / e.right, m_LayoutSizeF.height / e.bottom);
    frame = RPath(*m_pEnvelope, fit);
  } else if (!frame.Define(RRealRect(0, 0, m_LayoutSizeF.width, m_LayoutSizeF.height))) {
    return;
  }
  // Kinds up to the soft deboss are painted with the text's own fill, its gradient angle negated;
  // later kinds use the behind colour. Monochrome drawing overrides both.
  RColor colour = m_BehindEffect <= kBehindFramedSoftDeboss ? m_FillColor : m_BehindColor;
  if (m_BehindEffect <= kBehindFramedSoftDeboss) colour.SetGradientAngle(-m_FillColor.GetGradientAngle());
  colour.SetBoundingRect(RRealRect(0, 0, GetGraphicSize().width, GetGraphicSize().height));
  if (drawing.monochrome) colour = drawing.color;
  frame.SetPathSize(GetGraphicSize());
  const RIntSize dpi = drawing.surface.GetDPI();
  // Grows the frame by 1440 / dpi, which is 15 units at 96 dpi. The lower bound of 1 guards
  // against a resolution of zero. The flip below must use the same grown size, or the frame would
  // shift vertically.
  const RRealSize grown(drawing.size.width + 1440.0f / float(std::max(1, dpi.width)),
                        drawing.size.height + 1440.0f / float(std::max(1, dpi.height)));
  drawing.surface.SetPenColor(RColor(kBlack));
  drawing.surface.SetPenWidth(1);
  frame.Render(drawing.surface, grown, Upright(grown) * drawing.transform, drawing.clip, colour, true);
}

void RHeadlineGraphic::RenderBehindOutline(const Drawing& drawing) {
  // The letters' silhouette in the behind colour; the text itself is left unfilled.
  if (m_BehindColor.IsTransparent()) return;
  RColor colour = m_BehindColor;
  // A gradient here spans the glyphs, whereas the framed kinds in RenderBehind spread it over the
  // graphic's size.
  colour.SetBoundingRect(GetGlyphBounds());
  const R2dTransform front = m_EffectTransforms.empty() ? R2dTransform() : m_EffectTransforms[0];
  RenderPass(*this, drawing, front, Pass{kFilled, 0, colour, colour, RRealPoint()});
}

void RHeadlineGraphic::RenderEmptyFrame(RDrawingSurface& surface, const RRealSize& size,
                                        const R2dTransform& transform, const RIntRect& clip) {
  RPath frame;
  const RRealSize layout(float(m_LayoutSize.x), float(m_LayoutSize.y));
  // The envelope is taken unscaled and measured against the layout size set as its path size.
  if (m_ShapeType == kWarpShape && m_pEnvelope) {
    frame = *m_pEnvelope;
  } else if (!frame.Define(RRealRect(0, 0, layout.width, layout.height))) {
    return;
  }
  frame.SetPathSize(layout);
  const RIntSize dpi = surface.GetDPI();
  // The counterpart of the growth in RenderBehind: 15 units less in each direction at 96 dpi.
  const RRealSize smaller(size.width - 1440.0f / float(std::max(1, dpi.width)),
                          size.height - 1440.0f / float(std::max(1, dpi.height)));
  surface.SetPenColor(RColor(kBlack));
  surface.SetPenWidth(1);
  frame.Render(surface, smaller, Upright(smaller) * transform, clip, RColor(kLightGray), true);
}

namespace {

// A 24-bit picture of `area` with its own surface.
struct Scratch {
  // The surface draws into this image through a pointer. Declared first, the image is destroyed
  // last, and the destructor detaches it from the surface before either goes.
  RBitmapImage image;
  ROffscreenDrawingSurface surface;
  Scratch(const RIntRect& area, const RSolidColor& ground) {
    image.Initialize(area.Width(), area.Height(), 24);
    surface.SetImage(&image);
    surface.SetFillColor(RColor(ground));
    surface.FillRectangle(RIntRect(0, 0, area.Width(), area.Height()));
  }
  ~Scratch() { surface.ReleaseImage(); }
};

// The device rectangle of the graphic widened by `margin`, inside the target's picture
// and the clip.
RIntRect DeviceArea(const RRealRect& bounds, const R2dTransform& toDevice, const RRealPoint& margin,
                    const ROffscreenDrawingSurface& target, const RIntRect& clip) {
  const RRealRect device = headline::TransformedBounds(bounds, toDevice);
  // Rounds outwards so that partly covered pixels stay inside: a left edge of 10.4 with margin 4
  // gives 6, a right edge of 20.2 gives 25.
  RIntRect area(int32_t(std::floor(device.left - margin.x)), int32_t(std::floor(device.top - margin.y)),
                int32_t(std::ceil(device.right + margin.x)), int32_t(std::ceil(device.bottom + margin.y)));
  const RBitmapImage* image = target.GetImage();
  if (!image) return RIntRect();
  RIntRect inside;
  inside.IntersectRect(area, RIntRect(0, 0, image->GetWidthInPixels(), image->GetHeightInPixels()));
  // An empty clip means no clipping, not an empty result. The passes on scratch surfaces use the
  // same convention when they hand over a default rectangle.
  if (!clip.IsEmpty()) {
    RIntRect clipped;
    clipped.IntersectRect(inside, clip);
    inside = clipped;
  }
  return inside;
}

}  // namespace

// Draws the letters white on black, blurs that picture and uses it as the coverage with which the
// fill is blended over a copy of the target. Returns false if the surface is not an offscreen one
// or there is no font, and true when drawn or when nothing is visible.
bool RHeadlineGraphic::RenderBlurredBitmap(const Drawing& drawing, const R2dTransform& effect, int32_t pen) {
  auto* target = dynamic_cast<ROffscreenDrawingSurface*>(&drawing.surface);
  if (!target || !m_pFont) return false;
  // The radius follows the font height on the device and is cut to whole pixels: a height of 500
  // gives 12, a height of 41 gives 0.
  const int32_t radius =
      int32_t(std::trunc(DrawingVerticalScale(drawing) * float(m_pFont->GetMaxCharBounds().Height()) * 0.024f));
  const R2dTransform toDevice = CalcHeadlineRenderXform(drawing.size, drawing.transform);
  // The margin of 2 * radius + 2, 26 pixels for a radius of 12, leaves room for the soft edge to
  // run out.
  const RIntRect area = DeviceArea(headline::TransformedBounds(GetGlyphBounds(), effect), toDevice,
                                   RRealPoint(float(2 * radius + 2), float(2 * radius + 2)), *target, drawing.clip);
  if (area.IsEmpty()) return true;
  R2dTransform shifted = drawing.transform;
  // Puts the area's upper left corner at pixel (0, 0) of the scratch pictures, which are just as
  // large as the area.
  shifted.PostTranslate(-float(area.left), -float(area.top));
  Scratch mask(area, RSolidColor(kBlack));
  RenderPass(*this, Drawing{mask.surface, drawing.size, shifted, RIntRect(), drawing.color, false}, effect,
             Pass{kFilled, DevicePen(float(pen), effect), RColor(RSolidColor(kWhite)), RColor(RSolidColor(kWhite)), {}});
  RImageLibrary::Blur(mask.image, mask.image, radius, 2);
  if (drawing.monochrome) {
    Scratch shade(area, drawing.color.GetSolidColor());
    // The mask is ground and coverage at once here, so the colour appears on black, and the copy
    // below replaces the target's pixels instead of mixing with them.
    RImageLibrary::AlphaBlend(mask.image, shade.image, mask.image, RIntPoint());
    BlitDrawingSurface(mask.surface, RIntRect(0, 0, area.Width(), area.Height()), drawing.surface, area, SRCCOPY);
    return true;
  }
  Scratch background(area, RSolidColor(kWhite));
  BlitDrawingSurface(drawing.surface, area, background.surface, RIntRect(0, 0, area.Width(), area.Height()), SRCCOPY);
  Scratch fill(area, RSolidColor(kWhite));
  RColor colour = m_FillColor;
  colour.SetBoundingRect(GetGlyphBounds());
  RenderPass(*this, Drawing{fill.surface, drawing.size, shifted, RIntRect(), drawing.color, false}, effect,
             Pass{kFilled, 0, colour, colour, {}});
  if (m_FillColor.IsGradient()) RImageLibrary::Sharpen(fill.image, -2);
  // The fill colour wherever the blurred letters reach, as much as they reach.
  if (m_FillColor.IsGradient())
    RImageLibrary::AlphaBlend(background.image, fill.image, mask.image, RIntPoint());
  else
    RImageLibrary::AlphaBlend(background.image, m_FillColor.GetSolidColor(), mask.image, RIntPoint());
  BlitDrawingSurface(background.surface, RIntRect(0, 0, area.Width(), area.Height()), drawing.surface, area, SRCCOPY);
  return true;
}

// Shades the surroundings of the letters with a light and a dark copy of a blurred mask and leaves
// the letters showing what was on the target. Returns follow the same rule as RenderBlurredBitmap.
bool RHeadlineGraphic::RenderEmbossBitmap(const Drawing& drawing, int32_t style, const R2dTransform& effect,
                                          int32_t hairline) {
  auto* target = dynamic_cast<ROffscreenDrawingSurface*>(&drawing.surface);
  if (!target || !m_pFont) return false;
  const R2dTransform toDevice = CalcHeadlineRenderXform(drawing.size, drawing.transform);
  R2dTransform linear = toDevice;
  // Half height and margin are lengths, not positions, so the translation must not enter them.
  // Absolute values are taken because a mirrored axis makes them negative.
  linear.SetTranslation(0, 0);
  const float half = HalfHeight();
  const float u = std::fabs((RRealPoint(half, half) * linear).y);
  const RPoint<int32_t> margin = GetOutlineMargin();
  const RRealPoint m = RRealPoint(float(margin.x), float(margin.y)) * linear;
  const RIntRect area = DeviceArea(headline::TransformedBounds(GetGlyphBounds(), effect), toDevice,
                                   RRealPoint(std::fabs(m.x), std::fabs(m.y)), *target, drawing.clip);
  if (area.IsEmpty()) return true;
  R2dTransform shifted = drawing.transform;
  shifted.PostTranslate(-float(area.left), -float(area.top));
  const float h = DevicePen(float(hairline), effect);
  Scratch mask(area, RSolidColor(kBlack));
  RenderPass(*this, Drawing{mask.surface, drawing.size, shifted, RIntRect(), drawing.color, false}, effect,
             Pass{kFilled, h, RColor(kMaskGrey), RColor(kMaskGrey), {}});
  RImageLibrary::Blur(mask.image, mask.image, int32_t(std::trunc(u * 0.012f)), 1);
  Scratch image(area, RSolidColor(kWhite));
  BlitDrawingSurface(drawing.surface, area, image.surface, RIntRect(0, 0, area.Width(), area.Height()), SRCCOPY);
  // With u = 100 the shift is 2 pixels and the blur radius above 1. At least 1 is kept, as with a
  // shift of 0 light and shade would lie on the same spot.
  const int32_t d = std::max(1, Round(u * 0.024f));
  const bool emboss = style == kEmbossOutline;
  const RSolidColor light = emboss ? RSolidColor(kWhite) : RSolidColor(kBlack);
  const RSolidColor shade = emboss ? RSolidColor(kBlack) : RSolidColor(kWhite);
  // Light and shade go to opposite sides, and the shade is blended second, so it lies over the
  // light where they meet.
  RImageLibrary::AlphaBlend(image.image, light, mask.image, RIntPoint(-d, -d));
  RImageLibrary::AlphaBlend(image.image, shade, mask.image, RIntPoint(d, d));
  // The letters keep what lies under them; the shading shows around them.
  mask.surface.SetFillColor(RColor(kWhite));
  mask.surface.FillRectangle(RIntRect(0, 0, area.Width(), area.Height()));
  RenderPass(*this, Drawing{mask.surface, drawing.size, shifted, RIntRect(), drawing.color, false}, effect,
             Pass{kFilled, h, RColor(kBlack), RColor(kBlack), {}});
  const RIntRect local(0, 0, area.Width(), area.Height());
  // The mask now has black letters on white. This blackens the target outside the letters, the
  // next step blackens the shaded picture inside them, and the last ORs the two. Under a letter
  // 200 stays 200 OR 0 = 200; outside, 0 OR the shaded value. The target must be masked before the
  // OR.
  BlitDrawingSurface(mask.surface, local, drawing.surface, area, kDestinationAndNotSource);
  BlitDrawingSurface(mask.surface, local, image.surface, local, SRCAND);
  BlitDrawingSurface(image.surface, local, drawing.surface, area, SRCPAINT);
  return true;
}
