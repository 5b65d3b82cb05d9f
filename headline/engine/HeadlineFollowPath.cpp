// Text along a follow path: the path and its outline, the fit of the single line to
// the path and the placement of the glyphs along it.
#include <algorithm>
#include <cmath>

#include "HeadlineMath.h"
#include "PathResources.h"
#include "RFont.h"
#include "RHeadlineGraphic.h"

using headline::kPi;
using headline::kTwoPi;
using headline::NearZero;
using headline::Round;

namespace {

// The shape id is added to this base: shape 3 is loaded from resource 14103.
constexpr uint32_t kShapeResourceBase = 14100;
// Passes of the placement: a text longer than the path, and a right-justified one
// moved to the path's end, are placed again, but never without end.
constexpr int kMaximumPlacementPasses = 16;

RRealPoint Rounded(const RRealPoint& p) { return RRealPoint(float(Round(p.x)), float(Round(p.y))); }

float Distance(const RRealPoint& a, const RRealPoint& b) {
  return float(std::hypot(double(a.x) - b.x, double(a.y) - b.y));
}

}  // namespace

// Finds the circle through three points and the signed angle from p0 to p2 by way of p1. The
// points (1, 0), (0, 1) and (-1, 0) give the centre (0, 0) and a sweep of pi. On failure centre
// and sweep are left as they were.
bool FindCircleThroughPoints(const RRealPoint& p0, const RRealPoint& p1, const RRealPoint& p2, RRealPoint& centre,
                             double& sweep) {
  // Perpendicular bisectors m + s (dy, -dx) of the chords p0p1 and p1p2.
  const double m1x = (double(p0.x) + p1.x) / 2, m1y = (double(p0.y) + p1.y) / 2;
  const double m2x = (double(p1.x) + p2.x) / 2, m2y = (double(p1.y) + p2.y) / 2;
  const double d1x = double(p1.y) - p0.y, d1y = -(double(p1.x) - p0.x);
  const double d2x = double(p2.y) - p1.y, d2y = -(double(p2.x) - p1.x);
  const double determinant = d1x * (-d2y) - d1y * (-d2x);
  // The bisectors are parallel when the points lie on one straight line or two neighbours
  // coincide, and then there is no single centre.
  if (determinant == 0) return false;
  const double s = ((m2x - m1x) * (-d2y) - (m2y - m1y) * (-d2x)) / determinant;
  const double cx = m1x + s * d1x, cy = m1y + s * d1y;
  centre = RRealPoint(float(cx), float(cy));
  const double a0 = std::atan2(p0.y - cy, p0.x - cx), a1 = std::atan2(p1.y - cy, p1.x - cx),
               a2 = std::atan2(p2.y - cy, p2.x - cx);
  sweep = a2 - a0;
  // The plain difference of the angles ignores p1 and the jump of atan2 at 180 degrees. If p1 does
  // not lie between the ends, the arc runs the other way round: from 170 over 180 to -170 degrees
  // the difference is -340, and adding 360 gives the true sweep of 20.
  if (a0 >= a2) {
    if (!(a2 < a1 && a1 < a0)) sweep += kTwoPi;
  } else if (!(a0 < a1 && a1 < a2)) {
    sweep -= kTwoPi;
  }
  return true;
}

// Replaces the follow path by one built from the points, an odd count meaning arcs. The new path
// is defined before a member is touched, so a failure leaves the graphic unchanged. The kind
// steers the glyph spacing later: 3 has no usable circle, 4 is one arc with a positive sweep, 5
// one with a negative sweep, and 6 has more than three arc points.
bool RHeadlineGraphic::DefineFollowPath(const RIntPoint* points, int count, bool withOutline) {
  if (!points || count < 2) return false;
  const bool arcs = count % 2 == 1;
  auto path = std::make_unique<RPath>();
  if (!(arcs ? path->DefineFromArcs(points, count, 1) : path->Define(points, count, 1, false))) return false;
  m_FollowPathRadius = 0;
  m_FollowPathKind = 3;
  m_FollowPathSweep = 0;
  if (arcs) {
    RRealPoint centre;
    double sweep = 0;
    if (FindCircleThroughPoints(RRealPoint(points[0]), RRealPoint(points[1]), RRealPoint(points[2]), centre, sweep)) {
      m_FollowPathRadius = Distance(centre, RRealPoint(points[0]));
      m_FollowPathSweep = float(360.0 / kTwoPi * sweep);
      if (count > 3)
        m_FollowPathKind = 6;
      else if (sweep > 0)
        m_FollowPathKind = 4;
      else if (sweep < 0)
        m_FollowPathKind = 5;
    }
  }
  m_pFirstPath.reset();
  m_pSecondPath = std::move(path);
  m_ShapeType = kFollowPathShape;
  if (m_Justification == 3) m_Justification = 1;
  // Text has to run from left to right, so a path that ends to the left of its start is reversed.
  // Its bend is then seen from the other side: 9 - kind swaps 4 and 5, and the sweep changes sign.
  if (points[count - 1].x < points[0].x) {
    m_pSecondPath->Reverse();
    if (m_FollowPathKind == 4 || m_FollowPathKind == 5) m_FollowPathKind = 9 - m_FollowPathKind;
    m_FollowPathSweep = -m_FollowPathSweep;
  }
  if (withOutline) {
    const int32_t H = GetDefaultHeadlineSize(true).y;
    int32_t Y = points[0].y;
    for (int i = 0; i < count; ++i) Y = std::max(Y, points[i].y);
    // The upper edge is the path moved up by the band, which puts its highest defining point at H:
    // with H = 1000 and Y = 300 the band is 700.
    const int32_t band = H - Y;
    std::vector<RIntPoint> outline(points, points + count);
    // The extra halfway points let the straight sides be defined as three-point groups like the
    // arcs. A path of 3 points gives 9: the path, a side, the upper edge and the other side,
    // sharing their end points.
    outline.push_back(RIntPoint(points[count - 1].x, points[count - 1].y + band / 2));
    for (int i = count - 1; i >= 0; --i) outline.push_back(RIntPoint(points[i].x, points[i].y + band));
    outline.push_back(RIntPoint(points[0].x, points[0].y + band / 2));
    outline.push_back(points[0]);
    m_pEnvelope.reset();
    auto envelope = std::make_unique<RPath>();
    const int n = int(outline.size());
    if (arcs ? envelope->DefineFromArcs(outline.data(), n, 1) : envelope->Define(outline.data(), n, 1, false))
      m_pEnvelope = std::move(envelope);
  }
  return true;
}

// Shape 1 is the plain shape and returns at once, and shape 2 is the plain shape with the settings
// at the end applied as well. The other accepted ids load a path. If loading or defining it fails,
// the function returns before the shape id and these settings change.
bool RHeadlineGraphic::SetFollowPathShape(int32_t id, float fillRatio) {
  if (id == 1) return SetPlainShape(GetDefaultHeadlineSize(IsHorizontal()));
  if (id == 2) {
    SetPlainShape(GetDefaultHeadlineSize(IsHorizontal()));
    SetDistort(false);
  } else if ((id >= 3 && id <= 7) || (id >= 23 && id <= 30)) {
    RArray<RPoint<int32_t>> loaded;
    if (!LoadFollowPathData(kShapeResourceBase + uint32_t(id), loaded)) return false;
    // The resources grow y downwards, the layout upwards.
    std::vector<RIntPoint> points;
    for (const RPoint<int32_t>& p : loaded) points.push_back(RIntPoint(p.x, -p.y));
    if (!DefineFollowPath(points.data(), int(points.size()), true)) return false;
    m_ShapeId = int16_t(id);
  } else {
    return false;
  }
  m_LineScales[0] = m_LineScales[1] = m_LineScales[2] = 1;
  m_TextPlacement = 2;
  SetOrientation(0);
  m_Distort = false;
  m_PathFillRatio = fillRatio;
  Invalidate();
  return true;
}

// Gives a uniform scale about the path's own corner, so the path keeps its proportions. An axis
// without extent counts as ratio 1, which avoids a division by zero for a flat path. A fill ratio
// below 1 also limits the height: for a target of 1000, a ratio of 0.5 and a path 400 high, a
// scale of 2 is cut to 1.25.
R2dTransform RHeadlineGraphic::FitPath(const RPath& path, const RRealRect& target) const {
  const RRealRect b = path.CalcBoundingRect();
  const float sx = b.Width() != 0 ? target.Width() / b.Width() : 1.0f;
  const float sy = b.Height() != 0 ? target.Height() / b.Height() : 1.0f;
  float s = std::min(sx, sy);
  if (m_PathFillRatio < 1 && b.Height() != 0 && target.Height() * m_PathFillRatio < b.Height() * s)
    s = target.Height() * m_PathFillRatio / b.Height();
  R2dTransform t;
  t.PostScaleAboutPoint(b.left, b.top, s, s);
  return t;
}

// Tells how much glyph spacing must give way to the bend. With a fitted radius f = 300 and a text
// height h = 120, inner is 300 / 330 = 0.91 and outer is 340 / 300 = 1.13. Both stay 1 without a
// circle, a path or a font. The result depends on m_FitTransform, so it can change once
// FitLineToPath has set that.
void RHeadlineGraphic::ArcFactors(float& inner, float& outer) const {
  inner = outer = 1;
  if (m_FollowPathKind == 3 || !m_pSecondPath || !m_pFont) return;
  const float h = m_PointSize * 20 * m_FitTransform.m3;
  const float f = FitPath(*m_pSecondPath, RRealRect(m_InnerRect)).m3 * m_FollowPathRadius;
  if (!(f > 0) || !(f + h * 0.25f > 0)) return;
  inner = f / (f + h * 0.25f);
  outer = (f + h * 0.33333334f) / f;
}

// Picks one uniform scale for the single line: u from the path's length, t from the height
// available, and the smaller one wins. With u = 1.5 and t = 2 the line is scaled by 1.5, while
// m_FontScale keeps 2. The caller must have checked the font.
bool RHeadlineGraphic::FitLineToPath() {
  m_LineTransforms.clear();
  m_FitTransform = R2dTransform();
  if (!m_HasText || !m_pSecondPath || m_LineBounds.empty()) return false;
  const RIntRect& first = m_LineBounds[0];
  const float lw = float(std::abs(first.right - first.left));
  float lh = float(std::abs(first.top - first.bottom));
  if (m_Leading) lh += float(m_pFont->GetDimensions().leading);
  const RRealRect inner(m_InnerRect);
  const R2dTransform toInner = FitPath(*m_pSecondPath, inner);
  const RPath fitted(*m_pSecondPath, toInner);
  const float L = fitted.GetLength();
  const float fh = fitted.CalcBoundingRect().Height();
  const float A = fh >= inner.bottom ? inner.top + 20 : inner.bottom - fh;
  if (!(A > 0) || !(L > 0) || lw == 0 || lh == 0 || !(m_PointSize > 0)) return false;
  const float u = std::fabs((L - inner.left) / lw);
  // The least height scale, equal to a text of 8 points: at a point size of 16 it is 0.5. It
  // bounds t, but a smaller u can still go below it.
  const float c = 8.0f / m_PointSize;
  float t = 0;
  // On a half circle or more the letters point towards or away from one centre, so the height is
  // limited by half the fitted radius and not by the room above the path.
  if (m_FollowPathSweep > 179 || m_FollowPathSweep < -179) {
    const float sy = toInner.m3;
    t = sy * m_FollowPathRadius * 0.5f / lh;
    if (m_OutlineStyle != kFillOutline) {
      t = std::max(std::fabs(t), c);
      const float s = std::min(u, t);
      // This provisional fit is in place just while GetOutlineExtent is called; the outline's
      // extent then joins the line height, which lowers t.
      m_FitTransform = R2dTransform::Scaling(s, s);
      const int32_t m = GetOutlineExtent(m_OutlineStyle, m_LineWeight) * 72 / 2880;
      m_FitTransform = R2dTransform();
      t = sy * m_FollowPathRadius * 0.5f / (float(m) + lh);
    }
  } else {
    t = (A - inner.top) / lh;
  }
  t = std::max(std::fabs(t), c);
  if (NearZero(u) || NearZero(t) || !std::isfinite(u) || !std::isfinite(t)) return false;
  m_FontScale = t;
  m_FitTransform = u >= t ? R2dTransform::Scaling(t, t) : R2dTransform::Scaling(u, u);
  m_LineTransforms.push_back(m_FitTransform);
  // The list ends with an identity entry after the last line's transform, as it does in FitLines.
  m_LineTransforms.push_back(R2dTransform());
  return true;
}

// Walks the text along the path and records a position and an angle per placed glyph, then the pen
// position, nine points on the path and six beside it. Each pass starts the lists afresh. A text
// that overruns the path enlarges the path and is placed again; one that falls short under
// justification 2 is moved towards the end once.
void RHeadlineGraphic::PositionsAlongPath(const RPath& fitted, float pathScale, float originX) {
  float s = pathScale, x0 = originX;
  const float y0 = float(m_LineOrigins[0].y);
  const R2dTransform& line = m_LineTransforms[0];
  const RMBCString& text = *m_Lines[0];
  const auto* chars = reinterpret_cast<const unsigned char*>(text.GetBuffer());
  const uint32_t count = text.GetStringLength();
  bool movedToEnd = false;
  for (int pass = 0; pass < kMaximumPlacementPasses; ++pass) {
    const RRealRect fb = fitted.CalcBoundingRect();
    R2dTransform scale;
    scale.PostScaleAboutPoint(0, fb.bottom, s, s);
    RPath path(fitted, scale);
    path.ApplyTransform(R2dTransform::Translation(0, float(m_InnerRect.bottom) - path.CalcBoundingRect().bottom));
    m_GlyphPositions.clear();
    m_GlyphAngles.clear();
    const float L = path.GetLength();
    if (!(L > 0)) return;
    const RRealPoint end = path.PointOnPath(1.0f);
    float o = std::min(x0, float(Round(L)));
    float vy = y0;
    float inner = 1, outer = 1;
    ArcFactors(inner, outer);
    const int32_t m = int32_t(std::trunc(float(m_pFont->GetHeight()) * line.m3 * 0.35f));
    // The correction per glyph in whole units: m = 100 with factors 0.91 and 1.13 gives a shrink
    // of 9 and a grow of 13.
    const int32_t shrink = int32_t(std::trunc(m * (1 - inner))), grow = int32_t(std::trunc(m * (outer - 1)));
    float over = 0, angle = 0, lastConsumed = 0;
    int previousTurn = 0;
    // Reset for each pass, and again in PlaceFollowPathGlyphs, so that both walks start from the
    // same signs.
    m_AlternationSigns[0] = m_AlternationSigns[1] = 1;
    for (uint32_t i = 0; i < count; ++i) {
      const unsigned char next = i + 1 < count ? chars[i + 1] : ' ';
      const R2dTransform character = CharacterTransform(chars[i], line, 0);
      RRealPoint offset, advance;
      AdvanceAndOffset(chars[i], next, line, character, true, offset, advance);
      float a = float(std::hypot(double(advance.x), double(advance.y)));
      // Past the end of the path nothing more is placed. The remaining advances are added up to
      // learn how much length is lacking.
      if (over != 0) {
        over += float(Round(a));
        o += float(Round(a));
        continue;
      }
      o = std::trunc(o + offset.x);
      float consumed = 0;
      RRealPoint P = Rounded(path.PointOnPath(o, kByLength));
      RRealPoint Q = Rounded(path.PointOnPath(o, float(Round(a)), consumed));
      const float before = a;
      if (m_FollowPathKind == 4) a += float(grow);
      if (m_FollowPathKind == 5) a -= float(shrink);
      if (m_FollowPathKind == 6) {
        const RRealPoint M = path.PointOnPath(o + consumed / 2, kByLength);
        // The sign tells on which side of the chord from P to Q the path bulges. For P (0, 0), Q
        // (10, 0) and M (5, 2) it is positive: the path arches upwards, letter tops spread, and
        // the advance is reduced.
        const double cross = (double(Q.x) - P.x) * (double(M.y) - P.y) - (double(M.x) - P.x) * (double(Q.y) - P.y);
        const int turn = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (previousTurn != 0 && previousTurn != turn) {
          // Where the bend changes, the correction given to the previous glyph is taken back
          // before this one is placed.
          o += previousTurn < 0 ? -float(grow) : float(shrink);
          P = Rounded(path.PointOnPath(o, kByLength));
          Q = Rounded(path.PointOnPath(o, float(Round(a)), consumed));
        }
        if (turn > 0) a -= float(shrink);
        if (turn < 0) a += float(grow);
        previousTurn = turn;
      }
      if (a != before) Q = Rounded(path.PointOnPath(o, float(Round(a)), consumed));
      // When both points coincide there is no direction, so the angle of the previous glyph is
      // kept.
      if (!NearZero(Q.y - P.y) || !NearZero(Q.x - P.x)) angle = float(std::atan2(Q.y - P.y, Q.x - P.x));
      m_GlyphPositions.push_back(RIntPoint(Round(P.x), Round(P.y + vy)));
      m_GlyphAngles.push_back(angle);
      if (Distance(Q, Rounded(end)) < 0.5f) {
        over = float(Round(a - Distance(P, Q)));
        // A rest of one unit or less is rounding and must not cause another pass.
        if (over <= 1) over = 0;
      }
      o += consumed;
      lastConsumed = consumed;
      vy = float(Round(y0 + advance.y));
    }
    const RRealPoint pen = path.PointOnPath(o, kByLength);
    m_GlyphPositions.push_back(RIntPoint(Round(pen.x), Round(pen.y + y0)));
    if (over > 0) {
      // Lengthens the path by the missing share: 250 units over on a length of 1000 raise the
      // scale from 1 to 1.25.
      s += over / L;
      continue;
    }
    // The start moves by the free distance less the last glyph's step: 300 free and a step of 40
    // move it by 260. The flag limits this to one move, and an enlarged path is left alone since
    // the text already fills it.
    if (m_Justification == 2 && s <= 1 && !movedToEnd) {
      const float left = float(Round(Distance(pen, end)));
      if (left > lastConsumed) {
        x0 += left - lastConsumed;
        movedToEnd = true;
        continue;
      }
    }
    for (int k = 0; k <= 8; ++k) {
      const RRealPoint p = path.PointOnPath(float(k) / 8, kByFraction);
      m_GlyphPositions.push_back(RIntPoint(Round(p.x), Round(p.y + y0)));
    }
    const YFontDimensions d = m_pFont->GetDimensions();
    const RRealRect box = headline::TransformedBounds(
        RRealRect(0, -float(d.descent), float(m_pFont->GetCharacterWidth('i')), float(d.ascent)), line);
    // At the start, middle and end of the path, points at the font's ascent and descent are set
    // off at right angles to it. The direction comes from neighbours one unit away, held within
    // the path. They let the bounds cover the full letter height there.
    for (const float at : {0.0f, L / 2, L}) {
      const RRealPoint p = path.PointOnPath(at, kByLength);
      const RRealPoint q = path.PointOnPath(std::min(at + 1, L), kByLength);
      const RRealPoint r = path.PointOnPath(std::max(at - 1, 0.0f), kByLength);
      const double dx = double(q.x) - r.x, dy = double(q.y) - r.y, length = std::hypot(dx, dy);
      for (const float h : {box.bottom, box.top}) {
        RRealPoint n = p;
        if (length > 0) n = RRealPoint(float(p.x - dy / length * h), float(p.y + dx / length * h));
        m_GlyphPositions.push_back(RIntPoint(Round(n.x), Round(n.y + y0)));
      }
    }
    return;
  }
}

// Turns the positions into glyph bounds. It needs the line origins and transforms set by
// PrepareForSize.
void RHeadlineGraphic::PlaceFollowPathGlyphs() {
  m_LaidOut = false;
  m_GlyphPositions.clear();
  m_GlyphAngles.clear();
  SetGraphicSize(RRealSize(0, 0));
  m_GlyphTopLeft = m_GlyphBottomRight = RRealPoint();
  m_GlyphBoundsEmpty = true;
  if (!m_HasText || !m_pSecondPath || m_LineCount == 0) return;
  const RPath fitted(*m_pSecondPath, FitPath(*m_pSecondPath, RRealRect(m_InnerRect)));
  PositionsAlongPath(fitted, 1.0f, float(m_LineOrigins[0].x));
  const size_t placed = m_GlyphAngles.size();
  // The last 15 entries are the nine path points and the six beside it. The list can be shorter
  // when the placement ran out of passes.
  for (size_t k = 0; k < std::min<size_t>(15, m_GlyphPositions.size()); ++k) {
    const RIntPoint p = m_GlyphPositions[m_GlyphPositions.size() - 1 - k];
    MergeAnchor(RRealPoint(float(p.x), float(p.y)));
  }
  const RMBCString& text = *m_Lines[0];
  const auto* chars = reinterpret_cast<const unsigned char*>(text.GetBuffer());
  m_AlternationSigns[0] = m_AlternationSigns[1] = 1;
  // Glyph i shares its index with its position and angle. Fewer glyphs than characters may have
  // been placed, hence the double limit.
  for (size_t i = 0; i < placed && i < text.GetStringLength(); ++i) {
    const R2dTransform character = CharacterTransform(chars[i], m_LineTransforms[0], -m_GlyphAngles[i]);
    const RIntPoint at = m_GlyphPositions[i];
    MergeGlyph(chars[i], character, RRealPoint(float(at.x), float(at.y)));
  }
  for (size_t i = placed; i < m_GlyphPositions.size(); ++i) {
    const RIntPoint p = m_GlyphPositions[i];
    MergeAnchor(RRealPoint(float(p.x), float(p.y)));
  }
  RecomputeGlyphBounds();
}
