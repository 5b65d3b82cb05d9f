// Glyph placement along straight lines, the finishing fit, the banner alignment and
// the tracking feedback.
#include <algorithm>
#include <cmath>

#include "HeadlineMath.h"
#include "RDrawingSurface.h"
#include "RFont.h"
#include "RHeadlineGraphic.h"

using headline::kPi;
using headline::Round;

namespace {

// Places the glyphs of straight text, merges their outlines into the graphic's path and fits the
// result to the layout. PlaceStraightGlyphs has PlaceLine record the positions of a line, then
// walks the same characters again to merge them at those positions. Finish scales and shifts the
// merged points within the margins, while AlignBanner moves them and sizes the graphic around the
// bounds that the effects produce. Alternating shapes keep their state in m_AlternationSigns, so
// each walk over a line has to reset it and visit the characters in order. Larger y is higher, so
// columns advance towards smaller y.
R2dTransform Linear(R2dTransform t) {
  t.SetTranslation(0, 0);
  return t;
}

}  // namespace

// Builds one character's transform from its line's and, for the shear shapes, flips the
// alternation sign as a side effect. Call it once per character in text order: an additional call
// would reverse the lean of the glyphs after it.
R2dTransform RHeadlineGraphic::CharacterTransform(unsigned char c, const R2dTransform& line, float angle) {
  R2dTransform character = line;
  if (angle != 0) character.PreRotateAboutOrigin(angle);
  if (m_ShapeType >= kShearShape && m_ShapeType <= kAlternateShearShearShape) {
    const RPath* glyph = Glyph(c);
    const bool alternating = m_ShapeType != kShearShape;
    if (m_ShearAngle != 0) character.PreXShear(m_ShearFactor * (alternating ? m_AlternationSigns[0] : 1));
    // The glyph turns about the middle of its width on the baseline, against the sign used for the
    // shear. m_ShearRotation is in degrees and converted here.
    if (m_ShapeType == kAlternateShearRotateShape) {
      const float pivot = glyph ? GlyphBounds(c).Width() / 2 : 0.0f;
      character.PreRotateAboutPoint(pivot, 0, float(-m_AlternationSigns[0] * m_ShearRotation * kPi / 180));
    }
    // Flipping comes last, so the first glyph uses +1. Characters without a glyph leave the sign
    // alone: in "A B", A gets +1, and the space and B both get -1.
    if (glyph) m_AlternationSigns[0] = int16_t(-m_AlternationSigns[0]);
  }
  return character;
}

// The counter starts at 1 for each line and steps through a cycle of four: 1 gives 0, 2 gives +z,
// 3 gives 0, 4 gives -z. With a rounded shift of 100 the glyphs sit at 0, 100, 0, -100. Only a
// call with raise set moves the counter on, so blanks do not use up a step.
float RHeadlineGraphic::AlternationOffset(bool raise) {
  const float h = IsHorizontal() ? float(m_pFont->GetDimensions().ascent) : float(m_pFont->GetMaxCharBounds().Height());
  const int s = m_AlternationSigns[1];
  float z = 0;
  if (s % 2 == 0) z = float(Round(h * m_AlternationAmount)) * (s % 4 == 2 ? 1.0f : -1.0f);
  if (raise) m_AlternationSigns[1] = int16_t(s + 1);
  return z;
}

// The caller adds offset to the pen before recording the position, and advance afterwards.
// Whatever offset shifts away from the baseline or column has to be taken back in advance, or the
// shift would carry over to the following characters.
void RHeadlineGraphic::AdvanceAndOffset(unsigned char c, unsigned char next, const R2dTransform& line,
                                        const R2dTransform& character, bool horizontal, RRealPoint& offset,
                                        RRealPoint& advance) {
  const YFontDimensions d = m_pFont->GetDimensions();
  const bool hasGlyph = Glyph(c) != nullptr;
  const RRealRect g = GlyphBounds(c);
  float e = float(m_pFont->GetCharacterWidth(c));
  if (horizontal) {
    // Kerning and compensation change the cell width before it is transformed, so they scale with
    // the line.
    if (m_Kerning) e += float(m_pFont->GetKernAmount(c, next));
    if (m_Compensation == 1) e -= m_CompensationAmount;
    if (m_Compensation == 2) e += m_CompensationAmount;
  }
  float f = 0;
  // A font without leading gets 90 units between stacked characters.
  if (!horizontal && m_Leading && !m_Distort) f = d.leading != 0 ? float(d.leading) : 90.0f;
  // In a column a blank's cell is only as high as the descent. With ascent 800, descent 200 and f
  // = 90, a glyph's cell is 1090 high, and a blank's runs from -290 to -90, which is 200.
  const float top = (!horizontal && !hasGlyph) ? -f : float(d.ascent);
  const RRealRect a(0, -(float(d.descent) + f), e, top);
  const RRealRect aT = headline::TransformedBounds(a, line), aC = headline::TransformedBounds(a, character);
  const RRealRect gT = hasGlyph ? headline::TransformedBounds(g, line) : RRealRect();
  const RRealRect gC = hasGlyph ? headline::TransformedBounds(g, character) : RRealRect();
  const R2dTransform linear = Linear(character);
  if (horizontal) {
    switch (m_ShapeType) {
      case kAlternateBaselineShape: {
        const float z = AlternationOffset(hasGlyph);
        // The shift goes through the linear part alone; a translation in the transform would
        // otherwise be added to each offset.
        const RRealPoint zv = RRealPoint(0, z) * linear;
        offset = RRealPoint(0, zv.y);
        advance = RRealPoint(aC.Width(), -zv.y);
        break;
      }
      case kShearShape: {
        // The length of the cell's transformed top edge is used because shearing widens the
        // bounding box but not the edge itself.
        const RRealPoint p = RRealPoint(a.left, a.top) * character, q = RRealPoint(a.right, a.top) * character;
        offset = RRealPoint();
        advance = RRealPoint(float(std::hypot(double(q.x) - p.x, double(q.y) - p.y)), 0);
        break;
      }
      case kAlternateShearRotateShape:
      case kAlternateShearShearShape:
        // The offset puts the leaning ink's left edge on the pen, and the advance keeps the
        // right-hand space of the unleaned cell. With gC from -20 to 480, aT.right 520 and
        // gT.right 470, the offset is 20 and the advance 480 + 50 = 530, so the pen moves 550 in
        // all: 500 of ink and 50 of space.
        offset = RRealPoint(-gC.left, 0);
        advance = RRealPoint(gC.right + aT.right - gT.right, 0);
        break;
      default:
        offset = RRealPoint();
        advance = RRealPoint(aC.Width(), 0);
        break;
    }
    return;
  }
  // Centres the ink on the column; the advance undoes the sideways move and steps down by the
  // cell's height.
  offset = RRealPoint(-gC.left - (gC.right - gC.left) / 2, 0);
  advance = RRealPoint(-offset.x, -aC.Height());
  if (m_Distort && hasGlyph) {
    // Distorted columns stack by ink rather than by cell. Rectangles here have their larger y in
    // bottom, so the ink's upper edge lands on the pen. With an unscaled line and ink from -10 to
    // 700, the offset is -700 and the advance -50, a step of 750: 710 of ink and a gap of 40.
    offset.y = -gC.bottom;
    advance.y = gC.top - (RRealPoint(0, 40) * Linear(line)).y;
  }
  if (m_ShapeType == kAlternateBaselineShape) {
    const RRealPoint zv = RRealPoint(AlternationOffset(hasGlyph), 0) * linear;
    offset.x += zv.x;
    advance.x -= zv.x;
  }
}

// Appends count + 3 entries to m_GlyphPositions: one per character, the end of the pen's path, and
// two corners of the line's bounds. Code that indexes the list has to allow for the three closing
// entries.
void RHeadlineGraphic::PlaceLine(int index, bool horizontal) {
  const RMBCString& text = *m_Lines[size_t(index)];
  const uint32_t count = text.GetStringLength();
  const auto* chars = reinterpret_cast<const unsigned char*>(text.GetBuffer());
  const R2dTransform& line = m_LineTransforms[size_t(index)];
  RRealPoint origin(float(m_LineOrigins[size_t(index)].x), float(m_LineOrigins[size_t(index)].y));
  float extra = 0;
  if (m_Justification == 3 && m_LineCount > 1 && !m_Distort) {
    const RRealRect measured = headline::TransformedBounds(headline::Normalized(RRealRect(MeasureLine(text))), line);
    if (count >= 2) {
      const float room = horizontal ? float(m_InnerRect.Width()) - measured.Width()
                                    : float(m_InnerRect.Height()) - measured.Height();
      // Justified lines share out whole units only: a room of 100 over 4 characters gives 100 / 3
      // = 33 per gap. Room below 1, including a line that is too long, adds nothing. Columns run
      // downwards, hence the negative sign.
      if (room >= 1) extra = float(int32_t(room) / int32_t(count - 1)) * (horizontal ? 1.0f : -1.0f);
    } else if (horizontal) {
      // A single character has no gaps to stretch, so it is centred instead.
      origin.x = float(m_InnerRect.Width() / 2 - int32_t(measured.Width()) / 2);
    }
  }
  m_AlternationSigns[0] = m_AlternationSigns[1] = 1;
  RRealPoint pen = origin;
  for (uint32_t i = 0; i < count; ++i) {
    // The last character is kerned against a space.
    const unsigned char next = i + 1 < count ? chars[i + 1] : ' ';
    const R2dTransform character = CharacterTransform(chars[i], line, 0);
    RRealPoint offset, advance;
    AdvanceAndOffset(chars[i], next, line, character, horizontal, offset, advance);
    pen = RRealPoint(pen.x + offset.x, pen.y + offset.y);
    m_GlyphPositions.push_back(RIntPoint(Round(pen.x), Round(pen.y)));
    pen = RRealPoint(pen.x + advance.x, pen.y + advance.y);
    if (horizontal)
      pen.x += extra;
    else
      pen.y += extra;
  }
  m_GlyphPositions.push_back(RIntPoint(Round(pen.x), Round(pen.y)));
  RRealRect bounds = headline::TransformedBounds(headline::Normalized(RRealRect(m_LineBounds[size_t(index)])), line);
  bounds.Offset(RRealPoint(origin.x, origin.y));
  m_GlyphPositions.push_back(RIntPoint(Round(bounds.left), Round(bounds.top)));
  m_GlyphPositions.push_back(RIntPoint(Round(bounds.right), Round(bounds.bottom)));
}

void RHeadlineGraphic::MergeAnchor(const RRealPoint& point) {
  // An anchor widens the bounds only: a figure there would show as a dot when stroked.
  RRealRect bounds = GetGlyphBounds();
  headline::Widen(bounds, m_GlyphBoundsEmpty, RRealRect(point.x, point.y, point.x, point.y));
  m_GlyphTopLeft = bounds.m_TopLeft;
  m_GlyphBottomRight = bounds.m_BottomRight;
}

// Adds one glyph's outline to this path and widens the bounds by what was merged. m_LaidOut is set
// only here, so text made up of characters without glyphs stays not laid out and Finish stops
// early for it.
void RHeadlineGraphic::MergeGlyph(unsigned char c, const R2dTransform& character, const RRealPoint& at) {
  const RPath* glyph = Glyph(c);
  if (!glyph) return;
  RPath smooth(*glyph, character);
  smooth.ConvertLinesToBeziers(IsHorizontal() ? 1 : 2);
  const RRealRect merged = smooth.MergeWith(R2dTransform::Translation(at.x, at.y), *this);
  RRealRect bounds = GetGlyphBounds();
  headline::Widen(bounds, m_GlyphBoundsEmpty, merged);
  m_GlyphTopLeft = bounds.m_TopLeft;
  m_GlyphBottomRight = bounds.m_BottomRight;
  m_LaidOut = true;
}

void RHeadlineGraphic::RecomputeGlyphBounds() {
  // The size runs from 0 to the far corner, not across the bounds: bounds from -50 to 400 give a
  // width of 400.
  RRealSize size(std::max(0.0f, m_GlyphBottomRight.x), std::max(0.0f, m_GlyphBottomRight.y));
  SetGraphicSize(size);
}

void RHeadlineGraphic::PlaceStraightGlyphs() {
  m_LaidOut = false;
  m_GlyphPositions.clear();
  m_GlyphAngles.clear();
  if (!m_HasText) return;
  SetGraphicSize(RRealSize(0, 0));
  m_GlyphTopLeft = m_GlyphBottomRight = RRealPoint();
  // The flag has to be set before MergeAnchor, so that the anchor replaces the old bounds instead
  // of widening them.
  m_GlyphBoundsEmpty = true;
  const bool horizontal = IsHorizontal();

  RRealRect all;
  bool empty = true;
  for (int i = 0; i < m_LineCount; ++i) {
    RRealRect r = headline::TransformedBounds(headline::Normalized(RRealRect(m_LineBounds[size_t(i)])),
                                              m_LineTransforms[size_t(i)]);
    r.Offset(RRealPoint(float(m_LineOrigins[size_t(i)].x), float(m_LineOrigins[size_t(i)].y)));
    headline::Widen(all, empty, r);
  }
  const RRealPoint anchor = horizontal ? RRealPoint((all.left + all.right) / 2, (all.top + all.bottom) / 2)
                                       : RRealPoint(float(m_LineOrigins[0].x),
                                                    float(m_LineOrigins[0].y) - all.Height() / 2);
  MergeAnchor(anchor);

  for (int i = 0; i < m_LineCount; ++i) {
    // Taken before PlaceLine appends, because earlier lines have left their extra entries in the
    // list.
    const size_t first = m_GlyphPositions.size();
    PlaceLine(i, horizontal);
    const RMBCString& text = *m_Lines[size_t(i)];
    const auto* chars = reinterpret_cast<const unsigned char*>(text.GetBuffer());
    // PlaceLine has used up the alternation state. Starting again from 1 makes this second walk
    // produce the same character transforms that the positions were computed with.
    m_AlternationSigns[0] = m_AlternationSigns[1] = 1;
    for (uint32_t k = 0; k < text.GetStringLength(); ++k) {
      const R2dTransform character = CharacterTransform(chars[k], m_LineTransforms[size_t(i)], 0);
      const RIntPoint at = m_GlyphPositions[first + k];
      MergeGlyph(chars[k], character, RRealPoint(float(at.x), float(at.y)));
    }
  }
  RecomputeGlyphBounds();
}

void RHeadlineGraphic::MovePoints(const R2dTransform& transform) {
  for (RRealPoint& p : fPoints) p = p * transform;
  // Mapping the old box gives the new bounds exactly for the scalings and translations passed
  // here; a rotation could leave the box too large.
  const RRealRect moved = headline::TransformedBounds(GetGlyphBounds(), transform);
  m_GlyphTopLeft = moved.m_TopLeft;
  m_GlyphBottomRight = moved.m_BottomRight;
  InvalidateRenderCache();
}

void RHeadlineGraphic::Finish(const RPoint<int32_t>& margin) {
  const float w = m_LayoutSizeF.width, h = m_LayoutSizeF.height;
  SetGraphicSize(m_LayoutSizeF);
  float mx = float(margin.x), my = float(margin.y);
  // Margins that would use up the whole layout are cut back to leave about 20 units of width or 5
  // of height: a width of 100 with margins of 60 gets 40 on each side.
  if (w - 2 * mx <= 0) mx = std::trunc((w - 20) / 2);
  if (h - 2 * my <= 0) my = std::trunc((h - 5) / 2);
  m_InnerRect = RIntRect(Round(mx), Round(my), Round(w - mx), Round(h - my));
  // The size and inner rectangle are set even when there are no glyphs to fit.
  if (!m_LaidOut) return;
  const RRealRect glyphs = GetGlyphBounds();
  // The added 1 keeps a zero-width or zero-height box from dividing by zero. The text ends up
  // slightly inside the margins: a room of 400 for glyphs 199 wide scales by 2, to 398.
  float sx = (w - 2 * mx) / (glyphs.Width() + 1), sy = (h - 2 * my) / (glyphs.Height() + 1);
  // Undistorted text takes the smaller scale both ways, which keeps its proportions and fits both
  // directions.
  if (m_ShapeType == kWarpShape) sx = sy = 1;
  else if (!m_Distort) sx = sy = std::min(sx, sy);
  R2dTransform fit;
  fit.PostScaleAboutPoint(glyphs.left, glyphs.top, sx, sy);
  const RRealRect s = headline::TransformedBounds(glyphs, fit);
  const float W = float(Round(w)), H = float(Round(h));
  float dx = 0, dy = 0;
  const bool horizontal = IsHorizontal();
  switch (m_ShapeType) {
    case kWarpShape: break;
    case kFollowPathShape: {
      // The first term is half of the free width. With W = 500 and s from 50 to 350 it is 100, so
      // dx is 50 and the text runs from 100 to 400.
      dx = (s.left + W - s.right) / 2 - s.left;
      float y = (s.top + H - s.bottom) / 2;
      if (m_TextPlacement == 1) y = s.top + H - s.bottom - my;
      if (m_TextPlacement == 3) y = my;
      dy = y - s.top;
      break;
    }
    default:
      if (m_Distort) {
        dx = mx - s.left;
        dy = my - s.top;
      } else if (horizontal) {
        float x = (s.left + W - s.right) / 2;
        // Justification 0 is the left margin and 2 the right; other values, 3 included, stay
        // centred.
        if (m_Justification == 0) x = mx;
        if (m_Justification == 2) x = s.left + W - s.right - mx;
        dx = x - s.left;
        dy = (s.top + H - s.bottom) / 2 - s.top;
      } else {
        dx = (s.left + W - s.right) / 2 - s.left;
        // The column's start (justification 0) is at the top, where y is largest.
        float y = (s.top + H - s.bottom) / 2;
        if (m_Justification == 0) y = s.top + H - s.bottom - my;
        if (m_Justification == 2) y = my;
        dy = y - s.top;
      }
      break;
  }
  // This loop and the next use the fit before dx and dy are put into it. The origins add the shift
  // themselves, so translating the fit earlier would move them twice.
  for (R2dTransform& t : m_LineTransforms) t = t * fit;
  for (int i = 0; i < m_LineCount; ++i) {
    RRealPoint o = RRealPoint(float(m_LineOrigins[size_t(i)].x), float(m_LineOrigins[size_t(i)].y)) * fit;
    m_LineOrigins[size_t(i)] = RIntPoint(Round(o.x + dx), Round(o.y + dy));
  }
  // Points that need no change are left alone, and the render cache then stays valid.
  if (dx != 0 || dy != 0 || sx != 1 || sy != 1) {
    fit.PostTranslate(dx, dy);
    MovePoints(fit);
  }
  RefreshWorkingPoints();
  m_WorkingTransform = R2dTransform();
}

void RHeadlineGraphic::AlignBanner() {
  const RPoint<int32_t> margin = GetOutlineMargin();
  // Measured through the effects, so the room covers what they add and not just the glyphs.
  const RRealRect bounds = BoundsThroughEffects(R2dTransform());
  const bool vertical = !IsHorizontal();
  // Horizontal text is moved and sized in height only, vertical text in width only, and distorted
  // text in both.
  const float dx = (vertical || m_Distort) ? float(margin.x) - bounds.left : 0.0f;
  const float dy = (!vertical || m_Distort) ? float(margin.y) - bounds.top : 0.0f;
  MovePoints(R2dTransform::Translation(dx, dy));
  RefreshWorkingPoints();
  m_WorkingTransform = R2dTransform();
  RRealSize size = GetGraphicSize();
  if (vertical || m_Distort) size.width = float(margin.x) + bounds.right + dx;
  // With a margin of 10 and bounds from -30 to 170, dy is 40 and the height 10 + 170 + 40 = 220:
  // the 200 of content and a margin at each end.
  if (!vertical || m_Distort) size.height = float(margin.y) + bounds.bottom + dy;
  SetGraphicSize(size);
}

R2dTransform RHeadlineGraphic::CalcHeadlineRenderXform(const RRealSize& size, const R2dTransform& transform) const {
  // Larger y is higher on the surface.
  R2dTransform flip = R2dTransform::Scaling(1, -1);
  flip.PostTranslate(0, size.height);
  // The flip applies first, in graphic units: at a height of 200, y = 30 becomes 170 before the
  // caller's transform sees it.
  return CalcRenderXform(size, flip * transform);
}

void RHeadlineGraphic::RenderTrackingFeedback(RDrawingSurface& surface, const RRealSize& size,
                                              const R2dTransform& transform) {
  const R2dTransform render = CalcHeadlineRenderXform(size, transform);
  const RRealSize graphic = GetGraphicSize();
  const RRealRect feedback(kMargin, kMargin, graphic.width - kMargin, graphic.height - kMargin);
  auto frame = [&] {
    RPath outline;
    if (outline.Define(feedback)) outline.Render(surface, render, RIntRect(), kStroked);
  };
  // These cases have no straight baselines to show, so the frame stands in for them.
  if (m_ShapeType == kWarpShape || m_ShapeType == kFollowPathShape || !m_HasText || !m_LaidOut) {
    frame();
    return;
  }
  surface.SetPenStyle(kDashPen);
  for (int i = 0; i < m_LineCount; ++i) {
    const RIntPoint o = m_LineOrigins[size_t(i)];
    // A baseline for horizontal text, a column's axis for vertical text, each running from margin
    // to margin through the line's origin.
    const RRealPoint from = IsHorizontal() ? RRealPoint(feedback.left, float(o.y)) : RRealPoint(float(o.x), feedback.top);
    const RRealPoint to =
        IsHorizontal() ? RRealPoint(feedback.right, float(o.y)) : RRealPoint(float(o.x), feedback.bottom);
    surface.MoveTo(RRealPoint(float(Round(from.x)), float(Round(from.y))), render);
    surface.LineTo(RRealPoint(float(Round(to.x)), float(Round(to.y))), render);
  }
  // The dash would otherwise carry over to whatever is drawn on the surface next.
  surface.SetPenStyle(kSolidPen);
}
