// Attributes, their side effects, invalidation and the layout pipeline.
#include <algorithm>
#include <cmath>

#include "HeadlineMath.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RFont.h"
#include "RHeadlineGraphic.h"
#include "RWaitCursor.h"

using headline::kPi;
using headline::Round;

RPoint<int32_t> GetDefaultHeadlineSize(bool horizontal) {
  return horizontal ? RPoint<int32_t>(7200, 2880) : RPoint<int32_t>(2880, 7200);
}

// Ids outside both ranges, such as 5 or 25, count as neither horizontal nor vertical, so
// SetOrientation leaves those warps alone.
bool IsHorizontalWarp(int32_t id) { return (id >= 8 && id <= 21) || (id >= 30 && id <= 80); }
bool IsVerticalWarp(int32_t id) { return id >= 81 && id <= 99; }

// All four corners are mapped because a rotation can make any of them the extreme one: a 10 by 4
// box turned by 90 degrees comes out 4 by 10. `empty` makes the first corner start the box, so the
// origin is not drawn into it.
RRealRect headline::TransformedBounds(const RRealRect& rect, const R2dTransform& transform) {
  const RRealPoint corners[4] = {RRealPoint(rect.left, rect.top), RRealPoint(rect.right, rect.top),
                                 RRealPoint(rect.right, rect.bottom), RRealPoint(rect.left, rect.bottom)};
  RRealRect out;
  bool empty = true;
  for (const RRealPoint& c : corners) {
    const RRealPoint p = c * transform;
    Widen(out, empty, RRealRect(p.x, p.y, p.x, p.y));
  }
  return out;
}

RHeadlineGraphic::RHeadlineGraphic() : RSingleGraphic(true) {
  // Every drawing is several passes in other colours.
  EnableRenderCache(false);
  m_Text = RMBCString(" ");
  m_LayoutSize = GetDefaultHeadlineSize(true);
  m_LayoutSizeF = RRealSize(float(m_LayoutSize.x), float(m_LayoutSize.y));
  SetPlainShape(m_LayoutSize);
  m_OutlineStyle = kFillOutline;
  SetEffect(kNoEffect, 6, 0.5f, RPoint<int32_t>(500, -500));
  SetShadow(0, 0.9f, RPoint<int32_t>(500, -500));
  SetBehindEffect(kNoBehindEffect);
}

RHeadlineGraphic::~RHeadlineGraphic() = default;

// Loads an outline on first use and keeps it, flipped vertically. The flag is set before the font
// is asked, so a character without an outline is remembered as null and not looked up again. The
// pointer belongs to the cache and is good only until DropGlyphs.
const RPath* RHeadlineGraphic::Glyph(unsigned char character) const {
  if (!m_pFont) return nullptr;
  if (!m_GlyphLoaded[character]) {
    m_GlyphLoaded[character] = true;
    if (std::unique_ptr<RPath> path = m_pFont->GetGlyphPath(character))
      m_Glyphs[character] = std::make_unique<RPath>(*path, R2dTransform::Scaling(1, -1));
  }
  return m_Glyphs[character].get();
}

RRealRect RHeadlineGraphic::GlyphBounds(unsigned char character) const {
  const RPath* glyph = Glyph(character);
  return glyph ? glyph->CalcBoundingRect() : RRealRect();
}

// Outlines and flags are cleared together: a flag left set over an emptied slot would make Glyph
// return null for a character the font does have.
void RHeadlineGraphic::DropGlyphs() {
  for (auto& glyph : m_Glyphs) glyph.reset();
  m_GlyphLoaded.fill(false);
}

// The line tables are cleared before Invalidate, so after a change of text `m_HasText` comes out
// false: Invalidate wants lines to be present. An empty string is stored as one space.
bool RHeadlineGraphic::SetText(const RMBCString& text) {
  const RMBCString stored = text.GetStringLength() == 0 ? RMBCString(" ") : text;
  m_Lines.clear();
  m_LineCount = 0;
  m_LineBounds.clear();
  if (!(stored == m_Text)) {
    m_Text = stored;
    Invalidate();
  }
  return true;
}

void RHeadlineGraphic::SetFont(RFont* font) {
  m_pFont = font;
  DropGlyphs();
  // Font height is in twips, 1440 to the inch, against 72 points: a height of 480 gives 24 points.
  m_PointSize = font ? float(font->GetHeight()) * 72.0f / 1440.0f : 0.0f;
  m_CompensationDegree = 1.0f;
  m_CompensationAmount = font ? int16_t(font->GetCompensationAmount()) : 0;
  Invalidate();
}

// A shape that cannot run in the new direction falls back to the plain one at that direction's
// default size. Warp 12 is horizontal, so turning the headline vertical replaces it with a plain
// 2880 by 7200 shape; follow-path shapes also lose kerning and compensation. The new value is
// stored first because IsHorizontal is asked right after.
void RHeadlineGraphic::SetOrientation(int32_t orientation) {
  if (orientation == m_Orientation) return;
  m_Orientation = orientation;
  const bool horizontal = IsHorizontal();
  if (!horizontal && m_ShapeType == kFollowPathShape) {
    SetPlainShape(GetDefaultHeadlineSize(false));
    m_Kerning = false;
    m_Compensation = 0;
  } else if (m_ShapeType == kWarpShape &&
             (horizontal ? IsVerticalWarp(m_ShapeId) : IsHorizontalWarp(m_ShapeId))) {
    SetPlainShape(GetDefaultHeadlineSize(horizontal));
  }
  Invalidate();
}

void RHeadlineGraphic::SetJustification(int32_t justification) {
  // Done before the comparison, so asking for 3 on a follow path already at 1 changes nothing and
  // keeps the layout.
  if (m_ShapeType == kFollowPathShape && justification == 3) justification = 1;
  if (justification == m_Justification) return;
  m_Justification = justification;
  Invalidate();
}

void RHeadlineGraphic::SetCompensation(int32_t compensation) {
  if (compensation == m_Compensation) return;
  m_Compensation = compensation;
  Invalidate();
}

void RHeadlineGraphic::SetCompensationDegree(float degree) {
  if (degree == m_CompensationDegree) return;
  m_CompensationDegree = degree;
  m_CompensationAmount = m_pFont ? headline::TruncateToShort(degree * float(m_pFont->GetCompensationAmount())) : 0;
  // The amount is kept up to date even while compensation is off, but the layout is dropped only
  // when it is in use.
  if (m_Compensation != 0) Invalidate();
}

void RHeadlineGraphic::SetKerning(bool on) {
  if (on == m_Kerning) return;
  m_Kerning = on;
  Invalidate();
}

void RHeadlineGraphic::SetLeading(bool on) {
  if (on == m_Leading) return;
  m_Leading = on;
  Invalidate();
}

// The scales apply to the first line, the second and the rest. If all three are 0, Invalidate
// marks the headline as having no text to lay out.
void RHeadlineGraphic::SetLineScales(int16_t first, int16_t second, int16_t rest) {
  if (first == m_LineScales[0] && second == m_LineScales[1] && rest == m_LineScales[2]) return;
  m_LineScales[0] = first;
  m_LineScales[1] = second;
  m_LineScales[2] = rest;
  Invalidate();
}

void RHeadlineGraphic::GetLineScales(int16_t& first, int16_t& second, int16_t& rest) const {
  first = m_LineScales[0];
  second = m_LineScales[1];
  rest = m_LineScales[2];
}

void RHeadlineGraphic::SetTextPlacement(int32_t placement) {
  if (placement == m_TextPlacement) return;
  m_TextPlacement = placement;
  Invalidate();
}

namespace {
bool ForcesHairline(int32_t style) {
  return style == 0 || style == 5 || style == 9 || style == 10 || style == 11 || style == 12 || style == 16;
}
}  // namespace

void RHeadlineGraphic::SetOutlineStyle(int32_t style) {
  // Comes before the equality test, so choosing the current style again still clears a weight set
  // in between: style 5 with weight 20 goes back to 0.
  if (ForcesHairline(style) && m_LineWeight != 0) {
    m_LineWeight = 0;
    Invalidate();
  }
  if (style == m_OutlineStyle) return;
  m_OutlineStyle = static_cast<EHeadlineOutlineStyle>(style);
  // A new style ends any behind effect, because effects 2 to 5 are tied to outline styles of their
  // own.
  m_BehindEffect = kNoBehindEffect;
  m_BehindColor = RColor();
  Invalidate();
}

void RHeadlineGraphic::SetOutlineStyleAndColor(int32_t style, const RColor& color) {
  SetOutlineStyle(style);
  m_FillColor = color;
  // SetOutlineStyle has already dropped the behind effect if the style changed, so this applies
  // when the style stayed the same and keeps the two colours together.
  if (m_BehindEffect >= 2 && m_BehindEffect <= 5) m_BehindColor = color;
}

void RHeadlineGraphic::SetLineWeight(int32_t weight) {
  if (weight == m_LineWeight) return;
  m_LineWeight = weight;
  Invalidate();
}

namespace {
// Length and angle in degrees (0 for the point (0, 0)) of a vanishing point.
void Polar(const RPoint<int32_t>& p, float& length, float& angle) {
  length = float(std::fabs(std::hypot(double(p.x), double(p.y))));
  // Degrees from -180 to 180: the point (500, -500) gives a length of about 707.1 and an angle of
  // -45.
  angle = (p.x == 0 && p.y == 0) ? 0.0f : float(std::atan2(double(p.y), double(p.x)) * 360.0 / (2.0 * kPi));
}
}  // namespace

// Outline effects and behind effects exclude each other: this setter drops a behind effect, and
// SetBehindEffect drops the effect for values 2 to 5. The stage count passed in is only a request,
// overridden below for no effect and for the extrusions.
void RHeadlineGraphic::SetEffect(int32_t effect, int32_t stages, float depth, const RPoint<int32_t>& point) {
  if (effect == m_Effect && stages == m_StageCount && depth == m_EffectDepth && point == m_EffectVanishingPoint)
    return;
  m_Effect = static_cast<EHeadlineEffect>(effect);
  m_StageCount = stages;
  m_EffectDepth = depth;
  m_EffectVanishingPoint = point;
  Polar(point, m_EffectLength, m_EffectAngle);
  if (effect == kNoEffect) m_StageCount = 0;
  if (effect == kSpinStack) {
    // The angle is brought into 0 to 360 and then negated, so it is never positive: -45 becomes
    // 315 and is stored as -315, while 90 is stored as -90.
    if (m_EffectAngle < 0) m_EffectAngle += 360.0f;
    m_EffectAngle = -m_EffectAngle;
  }
  if (effect >= kSolidExtrusion && effect <= kIlluminatedExtrusion) m_StageCount = 1;
  if (m_BehindEffect != kNoBehindEffect) {
    m_BehindEffect = kNoBehindEffect;
    m_BehindColor = RColor();
  }
  // The emboss and deboss styles belong to the behind effects, so a real effect turns them into a
  // plain stroke.
  if (effect != kNoEffect && m_OutlineStyle >= kEmbossOutline && m_OutlineStyle <= kSoftDebossOutline)
    m_OutlineStyle = kStrokeOutline;
  Invalidate();
}

void RHeadlineGraphic::SetShadow(int32_t, float depth, const RPoint<int32_t>& point) {
  m_ShadowType = 0;
  m_ShadowDepth = depth;
  m_ShadowVanishingPoint = point;
  Polar(point, m_ShadowLength, m_ShadowAngle);
  m_ShadowThirdAngle = 0;
  Invalidate();
}

void RHeadlineGraphic::SetBehindEffect(int32_t effect) {
  if (effect == m_BehindEffect) return;
  m_BehindEffect = static_cast<EHeadlineBehindEffect>(effect);
  if (effect == kNoBehindEffect) {
    m_BehindColor = RColor();
  } else if (effect == kBehindOutline) {
    m_OutlineStyle = kFillOutline;
    m_FillColor = RColor();
  } else if (effect >= 2 && effect <= 5) {
    // Effects 2 to 5 map in order onto the four styles starting at `kEmbossOutline`, so both enums
    // must keep their order. The field is written directly because SetOutlineStyle would clear the
    // behind effect just stored.
    m_OutlineStyle = static_cast<EHeadlineOutlineStyle>(kEmbossOutline + (effect - 2));
    m_BehindColor = m_FillColor;
    m_Effect = kNoEffect;
    m_StageCount = 0;
    m_ShadowType = 0;
    Invalidate();
  }
}

void RHeadlineGraphic::SetBehindEffectAndColor(int32_t effect, const RColor& color) {
  SetBehindEffect(effect);
  // Set after SetBehindEffect, which may itself clear or copy this colour. For effects 2 to 5 the
  // face takes the same colour with its gradient reversed: an angle of 30 behind becomes -30 on
  // the face.
  m_BehindColor = color;
  if (m_BehindEffect >= 2 && m_BehindEffect <= 5) {
    m_FillColor = color;
    m_FillColor.SetGradientAngle(-color.GetGradientAngle());
  }
}

void RHeadlineGraphic::SetBehindHighlightColor(int32_t behindEffect, const RSolidColor& color) {
  // The test is on the effect passed in, not on the current one; for values outside 2 to 5 the
  // colour is ignored.
  if (behindEffect >= 2 && behindEffect <= 5) m_HighlightColor = color;
}

void RHeadlineGraphic::SetBehindShadowColor(int32_t behindEffect, const RSolidColor& color) {
  if (behindEffect >= 2 && behindEffect <= 5) m_ShadowColor = color;
}

bool RHeadlineGraphic::UsesSoftRendering() const {
  return m_OutlineStyle == kBlurredOutline || m_OutlineStyle == kEmbossOutline || m_OutlineStyle == kDebossOutline ||
         m_OutlineStyle == kFadedOutline;
}

// Drops everything derived from the attributes and decides again whether there is anything to lay
// out. That takes a font, lines, a layout size without a zero side and at least one nonzero line
// scale. It also resets the bitmap scale to 1, so callers set their own scale afterwards.
void RHeadlineGraphic::Invalidate() {
  Undefine();
  m_HasText = false;
  m_LaidOut = false;
  m_FitTransform = R2dTransform();
  m_LineTransforms.clear();
  m_LineBounds.clear();
  m_EffectTransforms.clear();
  m_SliceTransforms.clear();
  const RPoint<int32_t> size = GetDefaultHeadlineSize(IsHorizontal());
  SetGraphicSize(RRealSize(float(size.x), float(size.y)));
  m_GlyphTopLeft = m_GlyphBottomRight = RRealPoint();
  m_GlyphBoundsEmpty = true;
  m_pSideGraphic.reset();
  m_BitmapScale = 1.0f;
  if (m_pFont && !m_Lines.empty() && m_LineCount != 0 && m_LayoutSize.x != 0 && m_LayoutSize.y != 0 &&
      (m_LineScales[0] != 0 || m_LineScales[1] != 0 || m_LineScales[2] != 0)) {
    int count = 0;
    // Line breaks do not count as text, so a headline of breaks alone has `m_HasText` false, while
    // a single space counts as one character.
    for (uint32_t i = 0; i < m_Text.GetStringLength(); ++i) {
      const char c = m_Text.GetBuffer()[i];
      if (c != '\r' && c != '\n') ++count;
    }
    // Warps always distort and follow paths never do, whatever was asked for; other shapes keep
    // their setting.
    if (m_ShapeType == kWarpShape) m_Distort = true;
    if (m_ShapeType == kFollowPathShape) m_Distort = false;
    m_HasText = count != 0;
  }
}

// Glyphs are placed first, then warped if the shape asks for it, then finished; effects and the
// side graphic come last and only if `m_LaidOut` is set by then. The margin is taken once, so the
// warp and Finish work with the same value.
void RHeadlineGraphic::Layout(const RRealSize& size) {
  RWaitCursor wait;
  if (!PrepareForSize(size)) return;
  const RPoint<int32_t> margin = GetOutlineMargin();
  Undefine();
  m_EffectTransforms.clear();
  if (m_ShapeType == kFollowPathShape) {
    PlaceFollowPathGlyphs();
  } else {
    PlaceStraightGlyphs();
    if (m_ShapeType == kWarpShape) Warp(margin);
  }
  Finish(margin);
  if (!m_LaidOut) return;
  // With distortion the banner is aligned before the effect transforms are built; without it,
  // after the side graphic. Exactly one of the two calls runs for a special headline.
  if (m_SpecialHeadline && m_Distort) AlignBanner();
  BuildEffectTransforms();
  BuildSideGraphic();
  if (m_SpecialHeadline && !m_Distort) AlignBanner();
}

void RHeadlineGraphic::LayoutForView(const RRealSize& viewSize) {
  const RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  const float largest = float(globals ? globals->m_LargestRenderingSize : 4096u);
  const float view = std::max(viewSize.width, viewSize.height);
  // Only views larger than the limit are scaled: with a limit of 4096, a longer side of 8192 gives
  // 2 and one of 2000 gives 1.
  const float scale = largest < view ? view / largest : 1.0f;
  const RPoint<int32_t> rounded(Round(viewSize.width), Round(viewSize.height));
  if (rounded != m_LayoutSize || scale != m_BitmapScale) {
    Invalidate();
    m_LayoutSize = rounded;
    m_LayoutSizeF = viewSize;
  }
  // Set after Invalidate, which puts the scale back to 1.
  m_BitmapScale = scale;
  Layout(viewSize);
}

// Measures the text by laying it out at the default size and joining the boxes of its lines. A
// warp is measured as an undistorted shape, since its own form would hide the text's proportions.
// The existing layout is lost, so the graphic must be laid out again before it is drawn; without a
// usable result the default size is returned.
RRealSize RHeadlineGraphic::GetNaturalSize(bool distort) {
  const EHeadlineShape shape = m_ShapeType;
  const bool oldDistort = m_Distort;
  const bool useDistort = shape == kWarpShape ? false : distort;
  if (shape == kWarpShape) m_ShapeType = kNonDistortShape;
  m_Distort = useDistort;
  Invalidate();
  const RPoint<int32_t> size = GetDefaultHeadlineSize(IsHorizontal());
  const RPoint<int32_t> keptSize = m_LayoutSize;
  Layout(RRealSize(float(size.x), float(size.y)));
  RRealSize natural(float(size.x), float(size.y));
  if (m_LaidOut) {
    RRealRect all;
    bool empty = true;
    for (int i = 0; i < m_LineCount && i < int(m_LineBounds.size()); ++i) {
      const RIntRect& b = m_LineBounds[size_t(i)];
      // When there are fewer transforms than lines, the remaining lines share the last one.
      const R2dTransform& t = m_LineTransforms[size_t(std::min<int>(i, int(m_LineTransforms.size()) - 1))];
      RRealRect r = headline::TransformedBounds(headline::Normalized(RRealRect(b)), t);
      // Line boxes are relative to their own origin, so each is moved into place before it is
      // joined to the others.
      r.Offset(RRealPoint(float(m_LineOrigins[size_t(i)].x), float(m_LineOrigins[size_t(i)].y)));
      headline::Widen(all, empty, r);
    }
    if (!empty && all.Width() > 0 && all.Height() > 0) natural = RRealSize(all.Width(), all.Height());
  }
  // Shape, distortion and size are put back before Invalidate, which reads all three when it
  // decides what the next layout starts from.
  m_ShapeType = shape;
  m_Distort = oldDistort;
  m_LayoutSize = keptSize;
  Invalidate();
  return natural;
}
