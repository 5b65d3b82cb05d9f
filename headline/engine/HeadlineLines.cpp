// Splitting the text into lines, measuring them, fitting them into the inner
// rectangle and placing their origins.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "GlobalBuffer.h"
#include "HeadlineMath.h"
#include "RFont.h"
#include "RHeadlineGraphic.h"

using headline::NearZero;
using headline::Round;

namespace {

// Keeps printable ASCII, bytes from 128 up and line breaks; a tab or another control character is
// dropped.
bool Kept(unsigned char c) { return (c >= 0x20 && c < 0x7F) || c >= 128 || c == '\r' || c == '\n'; }
bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// The vertical part of the vector (0, length) through a transform.
float Vertical(const R2dTransform& t, float length) { return float(double(t.m3) * length); }
float Horizontal(const R2dTransform& t, float length) { return float(double(t.m0) * length); }

// A line rectangle's width and height as magnitudes.
float Width(const RIntRect& r) { return float(std::abs(int64_t(r.right) - r.left)); }
// Line rectangles may have top above or below bottom, depending on the writing direction, so the
// sign is removed. The 64-bit difference cannot overflow.
float Height(const RIntRect& r) { return float(std::abs(int64_t(r.top) - r.bottom)); }

}  // namespace

// Rebuilds the lines from the text. The argument may be m_Text itself, so it is not read again
// once m_Text has been assigned. An empty text becomes a single space, which still gives one line
// to measure.
void RHeadlineGraphic::SplitLines(const RMBCString& text) {
  m_Lines.clear();
  m_LineCount = 0;
  m_HasText = false;
  if (text.GetStringLength() == 0) {
    m_Text = RMBCString(" ");
    m_Lines.push_back(std::make_unique<RMBCString>(" "));
    m_LineCount = 1;
  } else {
    // Only as much as the scratch buffer holds is read.
    char* buffer = GetGlobalBuffer(kGlobalBufferSize);
    const uint32_t room = kGlobalBufferSize - 1;
    uint32_t length = 0;
    for (uint32_t i = 0; i < text.GetStringLength() && length < room; ++i) {
      const unsigned char c = static_cast<unsigned char>(text.GetBuffer()[i]);
      if (Kept(c)) buffer[length++] = char(c);
    }
    // The copy lets the scratch buffer be released before the lines are built.
    const std::string kept(buffer, length);
    ReleaseGlobalBuffer(buffer);

    if (m_ShapeType == kFollowPathShape) {
      std::string line;
      for (char c : kept) {
        if (IsBreak(c)) {
          // A path carries a single line, so breaks turn into spaces without doubling them: "A",
          // CR, LF, "B" becomes "A B".
          if (!line.empty() && line.back() != ' ') line.push_back(' ');
        } else {
          line.push_back(c);
        }
      }
      if (line.size() > 1 && line.back() == ' ') line.pop_back();
      if (!line.empty()) {
        m_Lines.push_back(std::make_unique<RMBCString>(line.c_str(), uint32_t(line.size())));
        m_LineCount = 1;
      }
    } else {
      std::string line;
      size_t at = 0;
      int steps = 0;
      bool stopped = false;
      while (at < kept.size() && steps < kMaximumLineCharacters) {
        ++steps;
        const char c = kept[at++];
        if (!IsBreak(c)) {
          line.push_back(c);
          continue;
        }
        // A blank line is kept as a space, so it has a character to measure and takes up height.
        if (line.empty()) line.push_back(' ');
        m_Lines.push_back(std::make_unique<RMBCString>(line.c_str(), uint32_t(line.size())));
        line.clear();
        ++m_LineCount;
        // With distortion a run of breaks counts as one. Otherwise just the second half of a CR LF
        // pair is skipped, so "A", CR LF, CR LF, "B" gives three lines, the middle one blank; with
        // distortion it gives two.
        if (m_Distort) {
          while (at < kept.size() && IsBreak(kept[at])) ++at;
        } else if (at < kept.size() && IsBreak(kept[at]) && kept[at] != c) {
          ++at;
        }
        // At the line limit the rest of the text is dropped.
        if (m_LineCount > kMaximumLines - 1) {
          stopped = true;
          break;
        }
      }
      if (!stopped && !line.empty()) {
        m_Lines.push_back(std::make_unique<RMBCString>(line.c_str(), uint32_t(line.size())));
        ++m_LineCount;
      }
    }
  }
  for (const auto& line : m_Lines)
    if (line->GetStringLength() > 0) m_HasText = true;
  // These orientations run the characters backwards. Reversing comes last, so that the splitting
  // above works in reading order.
  if (m_Orientation == 2 || m_Orientation == 3 || m_Orientation == 6 || m_Orientation == 7)
    for (auto& line : m_Lines) line->Reverse();
}

// Measures a line in unscaled font units. A horizontal line has y growing upwards, so the font's
// downward bounds are negated; a vertical line is a column with top 0 and its height as bottom.
RIntRect RHeadlineGraphic::MeasureLine(const RMBCString& line) const {
  const YFontDimensions d = m_pFont->GetDimensions();
  const uint32_t count = line.GetStringLength();
  const auto* chars = reinterpret_cast<const unsigned char*>(line.GetBuffer());
  if (IsHorizontal()) {
    const RIntRect down = m_pFont->GetStringBounds(std::string(line.GetBuffer(), count), m_Kerning);
    RIntRect r(down.left, -down.top, down.right, -down.bottom);
    // The compensation applies per character: 10 units over 5 characters change the width by 50.
    if (m_Compensation == 1) r.right -= m_CompensationAmount * int32_t(count);
    if (m_Compensation == 2) r.right += m_CompensationAmount * int32_t(count);
    if (m_Distort || m_ShapeType == kFollowPathShape) {
      RRealRect u;
      bool empty = true;
      for (uint32_t i = 0; i < count; ++i)
        if (Glyph(chars[i])) headline::Widen(u, empty, GlyphBounds(chars[i]));
      if (!empty) {
        // The box of 'x' sets a least height, so a line of dots or dashes is not stretched as if
        // it filled the line. Without a glyph box the font's own top and bottom stay.
        if (Glyph('x')) headline::Widen(u, empty, GlyphBounds('x'));
        // The united box has the larger y as its bottom, while a line rectangle has it as its top,
        // so the two are exchanged.
        r.top = int32_t(std::trunc(u.bottom));
        r.bottom = int32_t(std::trunc(u.top));
      }
    }
    if (m_ShapeType == kFollowPathShape && m_FollowPathKind != 3) {
      const int32_t m = int32_t(std::trunc(float(m_pFont->GetHeight()) * 0.35f));
      float inner = 1, outer = 1;
      ArcFactors(inner, outer);
      // Allows for the spacing that PositionsAlongPath adds or removes per glyph on a single arc,
      // here without the line's scale.
      if (m_FollowPathKind == 4) r.right += int32_t(count) * int32_t(std::trunc(m * (outer - 1)));
      if (m_FollowPathKind == 5) r.right -= int32_t(count) * int32_t(std::trunc(m * (1 - inner)));
    }
    return r;
  }
  int32_t width = 0, height = 0;
  if (m_Distort) {
    for (uint32_t i = 0; i < count; ++i) {
      if (Glyph(chars[i])) {
        const RRealRect g = GlyphBounds(chars[i]);
        // Each glyph adds its own height and a gap of 40, so heights of 300 and 500 give 880. A
        // character without a glyph takes the ascent.
        height += int32_t(std::trunc(g.Height())) + 40;
        width = std::max(width, int32_t(std::trunc(g.Width())));
      } else {
        height += d.ascent;
      }
    }
  } else {
    width = m_pFont->GetMaxCharBounds().Width();
    // Three characters with ascent 800, descent 200 and leading 100 need 3000 + 200 = 3200. One of
    // them without a glyph gives its descent back, leaving 3000.
    height = (d.ascent + d.descent) * int32_t(count);
    if (m_Leading && count > 0) height += (int32_t(count) - 1) * d.leading;
    for (uint32_t i = 0; i < count; ++i)
      if (!Glyph(chars[i])) height -= d.descent;
  }
  return RIntRect(0, 0, width, height);
}

// Brings lines, bounds, transforms and origins up to date, in that order, as each step reads the
// one before. True means the glyphs can now be placed; false means either that the layout is
// already done or that it cannot be made.
bool RHeadlineGraphic::PrepareForSize(const RRealSize& size) {
  const int32_t w = Round(size.width), h = Round(size.height);
  if (w != m_LayoutSize.x || h != m_LayoutSize.y) Invalidate();
  m_LayoutSize = RPoint<int32_t>(w, h);
  m_LayoutSizeF = size;
  if (m_LaidOut) return false;
  if (w <= 2 * kMargin || h <= 2 * kMargin) return false;
  m_InnerRect = RIntRect(kMargin, kMargin, w - kMargin, h - kMargin);
  if (!m_pFont) return false;
  SplitLines(m_Text);
  // The bounds are measured again just when the list is empty, so a change of text or font has to
  // empty it. One extra entry after the lines holds the largest character box.
  if (m_LineBounds.empty()) {
    for (int i = 0; i < m_LineCount; ++i) m_LineBounds.push_back(MeasureLine(*m_Lines[size_t(i)]));
    const RIntRect down = m_pFont->GetMaxCharBounds();
    m_LineBounds.push_back(RIntRect(down.left, -down.top, down.right, -down.bottom));
  }
  // Transforms still present mean that the fit and the origins are valid.
  if (!m_LineTransforms.empty()) return true;
  const bool fitted = m_ShapeType == kFollowPathShape ? FitLineToPath() : FitLines();
  if (!fitted) {
    // Emptied so that the next call tries the fit again instead of taking the shortcut above.
    m_LineTransforms.clear();
    return false;
  }
  if (IsHorizontal())
    PlaceHorizontalOrigins();
  else
    PlaceVerticalOrigins();
  return true;
}

// Finds a scale per line so that the lines share the inner rectangle according to m_LineScales.
// The first two lines have a scale of their own, and the third one covers all later lines as well.
// The line with the largest scale is the reference, and the others are sized relative to it.
bool RHeadlineGraphic::FitLines() {
  m_LineTransforms.clear();
  m_FitTransform = R2dTransform();
  if (!m_HasText || m_LineCount == 0) return false;
  const bool horizontal = IsHorizontal();
  const int n = m_LineCount;
  const YFontDimensions d = m_pFont->GetDimensions();
  float widths[3] = {}, heights[3] = {};
  for (int i = 0; i < n; ++i) {
    const RIntRect& b = m_LineBounds[size_t(i)];
    float w = Width(b), hgt = Height(b);
    if (m_Leading && horizontal) hgt += float(d.leading);
    const int k = std::min(i, 2);
    if (i < 3) {
      widths[k] = w;
      heights[k] = hgt;
    } else if (horizontal) {
      widths[2] = std::max(widths[2], w);
    } else {
      heights[2] = std::max(heights[2], hgt);
    }
  }
  const int shown = std::min(n, 3);
  float v = float(m_LineScales[0]);
  for (int i = 1; i < shown; ++i) v = std::max(v, float(m_LineScales[i]));
  int reference = 0;
  for (int i = 0; i < shown; ++i)
    if (float(m_LineScales[i]) == v) {
      reference = i;
      break;
    }
  // With scales 1, 2, 1 and four lines the sum is 1 * 2 + 2 + 1 = 5. The reference line gets 2 / 5
  // of the room and the ratios are 0.5, 1 and 0.5.
  const float sum = n == 1 ? 1.0f
                           : float(m_LineScales[2]) * float(n - 2) + float(m_LineScales[1]) + float(m_LineScales[0]);
  // Scales of 0 or below leave nothing to fit.
  if (!(v > 0) || !(sum > 0)) return false;
  float r[3] = {1, 1, 1};
  for (int i = 0; i < shown; ++i) r[i] = float(m_LineScales[i]) / v;
  if (n == 1) r[0] = 1;

  float refW = widths[reference], refH = heights[reference];
  for (int i = 0; i < shown; ++i) {
    if (horizontal) {
      if (Round(std::fabs(widths[i] * r[i])) > Round(std::fabs(refW))) refW = widths[i];
    } else if (Round(std::fabs(heights[i] * r[i])) > Round(std::fabs(refH))) {
      refH = heights[i];
    }
  }
  const float innerW = float(m_InnerRect.Width()), innerH = float(m_InnerRect.Height());
  const float share = n == 1 ? 1.0f : v / sum;
  const float band = float(Round(share * (horizontal ? innerH : innerW)));
  const float fitW = horizontal ? innerW : band, fitH = horizontal ? band : innerH;
  if (refW == 0 || refH == 0) return false;
  const float u = std::fabs(fitW / refW), t = std::fabs(fitH / refH);
  // A scale that is zero or not finite cannot be used later, so the fit fails here.
  if (NearZero(u) || NearZero(t) || !std::isfinite(u) || !std::isfinite(t)) return false;
  m_FontScale = m_Distort ? t : std::min(u, t);

  // Justified text with distortion stretches each line on its own to the full length; in the other
  // cases a line keeps its proportions.
  const bool fill = m_Justification == 3 && m_Distort;
  if (fill && horizontal)
    m_FitTransform = u >= t ? R2dTransform::Scaling(u, t) : R2dTransform::Scaling(u, u);
  else if (fill)
    m_FitTransform = u > t ? R2dTransform::Scaling(t, t) : R2dTransform::Scaling(u, t);
  else
    m_FitTransform = u >= t ? R2dTransform::Scaling(t, t) : R2dTransform::Scaling(u, u);

  for (int i = 0; i < n; ++i) {
    const float ri = r[std::min(i, 2)];
    const RIntRect& b = m_LineBounds[size_t(i)];
    if (fill && horizontal) {
      const float w = Width(b);
      m_LineTransforms.push_back(R2dTransform::Scaling(w > 0 ? innerW / w : ri * t, ri * t));
    } else if (fill) {
      const float hgt = Height(b);
      m_LineTransforms.push_back(R2dTransform::Scaling(ri * u, hgt > 0 ? innerH / hgt : ri * u));
    } else if (NearZero(ri - 1)) {
      m_LineTransforms.push_back(m_FitTransform);
    } else {
      const float s = std::min(u, t) * ri;
      m_LineTransforms.push_back(R2dTransform::Scaling(s, s));
    }
  }
  m_LineTransforms.push_back(R2dTransform());
  return true;
}

// Gives the left edge of a line's first glyph after its shear or rotation; a negative value is an
// overhang. In vertical text the glyph is centred on the line's origin, so the origins must be set
// before the call.
float RHeadlineGraphic::LeftOverhang(int line) const {
  const RMBCString& text = *m_Lines[size_t(line)];
  if (text.GetStringLength() == 0) return 0;
  const unsigned char c = static_cast<unsigned char>(text.GetBuffer()[0]);
  if (!Glyph(c)) return 0;
  // The character transform of a first glyph: its signs start at +1.
  R2dTransform character = m_LineTransforms[size_t(line)];
  if (m_ShapeType >= kShearShape && m_ShearAngle != 0) character.PreXShear(m_ShearFactor);
  if (m_ShapeType == kAlternateShearRotateShape)
    character.PreRotateAboutPoint(GlyphBounds(c).Width() / 2, 0, float(-m_ShearRotation * headline::kPi / 180));
  const RRealRect placed = headline::TransformedBounds(GlyphBounds(c), character);
  if (!IsHorizontal()) return float(m_LineOrigins[size_t(line)].x) - placed.Width() / 2;
  return placed.left;
}

// Stacks the lines downwards from the inner height, centres the stack, sets x by the justification
// and finally moves the lines as a group inside the margins. The steps build on each other, so
// their order matters.
void RHeadlineGraphic::PlaceHorizontalOrigins() {
  const int n = m_LineCount;
  const YFontDimensions d = m_pFont->GetDimensions();
  const float lead = m_Leading ? float(d.leading) : 0.0f;
  const bool alternate = m_ShapeType == kAlternateBaselineShape;
  std::vector<float> widths(static_cast<size_t>(n));
  float widest = 0;
  for (int i = 0; i < n; ++i) {
    const RIntRect& b = m_LineBounds[size_t(i)];
    widths[size_t(i)] = headline::TransformedBounds(RRealRect(0, 0, Width(b), Height(b)), m_LineTransforms[size_t(i)]).Width();
    widest = std::max(widest, widths[size_t(i)]);
  }
  if (m_ShapeType == kFollowPathShape && m_pSecondPath) {
    const RPath fitted(*m_pSecondPath, FitPath(*m_pSecondPath, RRealRect(m_InnerRect)));
    // On a follow path the justification works along the path, so its length counts as the
    // available width.
    widest = std::max(widest, fitted.GetLength());
  }
  std::vector<int32_t> tops(size_t(n) + 1);
  tops[0] = m_InnerRect.Height();
  for (int i = 0; i < n; ++i) {
    const RIntRect& b = m_LineBounds[size_t(i)];
    float advance = m_Distort ? float(b.top - b.bottom + 20) : float(d.descent + d.ascent);
    advance += lead;
    // Alternating baselines move letters up and down, so twice the amount is reserved here, and
    // one half of it lies above the baseline below.
    if (alternate) advance += float(Round(d.ascent * m_AlternationAmount * 2));
    tops[size_t(i) + 1] = tops[size_t(i)] - Round(Vertical(m_LineTransforms[size_t(i)], advance));
  }
  const int32_t w = tops[size_t(n)] + int32_t(lead);
  // Centres the stack: an inner height of 1000 and two lines of 300 give 1000, 700, 400, and half
  // of the remaining 400 moves them to 800, 500, 200. A stack that is too high is moved up by the
  // whole excess instead.
  for (int32_t& top : tops) top -= w > 0 ? w / 2 : w;
  for (int i = 0; i < n; ++i) {
    const float lw = widths[size_t(i)];
    float x = 0;
    switch (m_Justification) {
      case 1: x = float(int32_t(widest - lw) / 2); break;
      case 2: x = widest - lw; break;
      case 3:
        // A single character cannot be spread over the width, so it is centred.
        if (m_Lines[size_t(i)]->GetStringLength() <= 1 && !m_Distort) x = float(int32_t(widest - lw) / 2);
        break;
      default: break;
    }
    const RIntRect& b = m_LineBounds[size_t(i)];
    // The origin lies on the baseline, one scaled ascent below the top. With distortion it is the
    // line's own top plus 10, half of the gap of 20 in the advance.
    float rise = m_Distort ? float(b.top + 10) : float(d.ascent);
    rise += lead;
    if (alternate) rise += float(Round(d.ascent * m_AlternationAmount));
    m_LineOrigins[size_t(i)] =
        RIntPoint(Round(x), tops[size_t(i)] - Round(Vertical(m_LineTransforms[size_t(i)], rise)));
  }
  if (m_ShapeType != kFollowPathShape) {
    float overhang = 0;
    // The largest overhang moves the lines together, so that they stay aligned with each other. On
    // a follow path x is a distance along the path, and this does not apply.
    for (int i = 0; i < n; ++i) overhang = std::max(overhang, -LeftOverhang(i));
    if (overhang > 0)
      for (int i = 0; i < n; ++i) m_LineOrigins[size_t(i)].x += Round(overhang);
  }
  int last = -1;
  for (int i = 0; i < n; ++i)
    if (m_LineOrigins[size_t(i)].x < kMargin) last = i;
  if (last >= 0 && m_LineOrigins[size_t(last)].x >= 0) {
    const int32_t shift = kMargin - m_LineOrigins[size_t(last)].x;
    for (int i = 0; i < n; ++i) m_LineOrigins[size_t(i)].x += shift;
  }
  if (m_LineOrigins[size_t(n - 1)].y < kMargin) {
    const int32_t shift = kMargin - m_LineOrigins[size_t(n - 1)].y;
    for (int i = 0; i < n; ++i) m_LineOrigins[size_t(i)].y += shift;
  }
}

// The counterpart for vertical text: each line is a column with 20 units of extra width, the
// columns run from left to right, and the justification acts on their heights.
void RHeadlineGraphic::PlaceVerticalOrigins() {
  const int n = m_LineCount;
  const YFontDimensions d = m_pFont->GetDimensions();
  const bool alternate = m_ShapeType == kAlternateBaselineShape;
  std::vector<float> columns(static_cast<size_t>(n)), heights(static_cast<size_t>(n));
  float total = 0, tallest = 0;
  for (int i = 0; i < n; ++i) {
    const RIntRect& b = m_LineBounds[size_t(i)];
    float width = Width(b) + 20;
    if (alternate) width += float(Round(d.ascent * m_AlternationAmount * 2));
    columns[size_t(i)] = std::fabs(Horizontal(m_LineTransforms[size_t(i)], width));
    heights[size_t(i)] = std::fabs(Vertical(m_LineTransforms[size_t(i)], Height(b)));
    total += columns[size_t(i)];
    tallest = std::max(tallest, heights[size_t(i)]);
  }
  const float room = float(m_InnerRect.Width()) - total;
  // The columns are centred as a group: two of 300 in a width of 1000 start at 200, with middles
  // at 350 and 650. Columns too wide for the room start at 0.
  float x = room > 0 ? float(int32_t(room) / 2) : 0.0f;
  const float innerH = float(m_InnerRect.Height());
  for (int i = 0; i < n; ++i) {
    const float h = heights[size_t(i)];
    float offset = 0;
    // Columns are aligned against the tallest one, not against the inner rectangle; the offset is
    // measured down from its top.
    if (m_Justification == 1) offset = (tallest - h) / 2;
    if (m_Justification == 2) offset = tallest - h;
    if (m_Justification == 3 && m_Lines[size_t(i)]->GetStringLength() <= 1 && !m_Distort) offset = (tallest - h) / 2;
    const float middle = x + columns[size_t(i)] / 2 + (m_Distort ? 10.0f : 0.0f);
    m_LineOrigins[size_t(i)] = RIntPoint(Round(middle), Round(innerH - offset));
    x += columns[size_t(i)];
  }
  float overhang = 0;
  // Has to follow the loop above, since LeftOverhang reads the origins for vertical text.
  for (int i = 0; i < n; ++i) overhang = std::max(overhang, -LeftOverhang(i));
  if (overhang > 0)
    for (int i = 0; i < n; ++i) m_LineOrigins[size_t(i)].x += Round(overhang);
  int last = -1;
  for (int i = 0; i < n; ++i)
    if (m_LineOrigins[size_t(i)].y < kMargin) last = i;
  // The last column below the margin decides the shift, and the columns rise together so that
  // their alignment is kept.
  if (last >= 0 && m_LineOrigins[size_t(last)].y >= 0) {
    const int32_t shift = kMargin - m_LineOrigins[size_t(last)].y;
    for (int i = 0; i < n; ++i) m_LineOrigins[size_t(i)].y += shift;
  }
  if (m_LineOrigins[size_t(n - 1)].x < kMargin) {
    const int32_t shift = kMargin - m_LineOrigins[size_t(n - 1)].x;
    for (int i = 0; i < n; ++i) m_LineOrigins[size_t(i)].x += shift;
  }
}
