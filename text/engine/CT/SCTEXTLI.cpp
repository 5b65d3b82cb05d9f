/*
 * Keeps one set line of a paragraph: its place in the column's chain, its text range and its
 * geometry. Set takes over what the line breaker computed and tells whether the line must be
 * repainted. LocateOffset and OffsetAt turn text offsets into positions and back, and Draw sends
 * the glyphs to the host in runs. These three read the character widths that scMeasureChars
 * stores, and they share one letter-spacing rule, so a change to it must be made in each of them.
 */
#include "CT/SCTEXTLI.h"

#include <algorithm>
#include <cmath>

#include "CT/SCCOLUMN.h"
#include "CT/SCHOST.h"
#include "CT/SCPARAGR.h"
#include "CT/SCREFDAT.h"

namespace {
const char kPath[] = "CT\\SCTEXTLI";

// The remainder in C++ takes the sign of the dividend; this brings it into 0 to m - 1. For a = -3
// and m = 10 it gives 7.
int64_t PositiveMod(int64_t a, int64_t m) { return ((a % m) + m) % m; }
}  // namespace

const scClassInfo scTextline::sClassInfo("scTextline", sizeof(scTextline), nullptr, &scTBObj::sClassInfo, 0);

scSpacing scLineSpacingOf(const stSpecRecord& record) {
  scSpacing spacing;
  scLeadingSplit(record.LineSpacing(), spacing.upper, spacing.lower);
  return spacing;
}

// Links the line in at once, after prev or, without one, as the new head of the column.
scTextline::scTextline(scContUnit* para, scColumn* column, scTextline* prev) : fPara(para), fColumn(column) {
  fMarks = scLINEALIGNMASK;
  if (prev) {
    scTextline* next = prev->GetNext();
    prev->SetNext(this);
    SetPrev(prev);
    SetNext(next);
    if (next) next->SetPrev(this);
  } else {
    scTextline* next = column->fFirstline;
    column->fFirstline = this;
    SetNext(next);
    if (next) next->SetPrev(this);
  }
}

// Destruction does not unlink the line; Remove must have taken it out of the chain first.
scTextline::~scTextline() = default;

void scTextline::Remove(scRect& damage) {
  // The extents are taken while the line is still in place, so that the area it leaves gets
  // repainted.
  damage.Union(QueryExtents());
  scTextline* next = GetNext();
  scTextline* prev = GetPrev();
  if (fColumn && fColumn->fFirstline == this) fColumn->fFirstline = next;
  if (prev) prev->SetNext(next);
  if (next) next->SetPrev(prev);
  SetNext(nullptr);
  SetPrev(nullptr);
  // The paragraph must not keep pointing at a removed line. Its next line may be the following one
  // here or the head of the next column, and it counts if it belongs to the same paragraph;
  // otherwise the paragraph is left with no first line.
  if (fPara && fPara->GetFirstline() == this) {
    scTextline* follower = next;
    if (!follower && fColumn && fColumn->GetNext()) follower = fColumn->GetNext()->fFirstline;
    fPara->SetFirstline(follower && follower->fPara == fPara ? follower : nullptr);
  }
}

// Answers true if the line changed in a way that needs repainting. Text range and alignment are
// updated in either case.
bool scTextline::Set(int16_t lineIndex, int32_t kind, const scLineData& data) {
  Unmark(scUNPLACED);
  const bool last = kind == 1;
  int32_t top = 0, bottom = 0;
  {
    scCachedStyle& lead = scCachedStyle::GetCachedStyle(data.leadSpec);
    top = lead.TopOffset();
    bottom = lead.BottomOffset();
  }
  const int32_t baseline = SCTextFlow().IsHorizontal() ? data.origin.y : data.origin.x;
  scRect ink = data.inkExtents;
  scRect band = ink;
  // Widens the ink to the full height of the leading style. With the baseline at 1000 and offsets
  // of -800 and 200, the band runs from 200 to 1200. Invalid ink stays as it is.
  if (band.Valid()) {
    band.top = baseline + top;
    band.bottom = baseline + bottom;
    ink.Union(band);
  }
  // Compares the number of characters, not the start, so text typed earlier in the paragraph that
  // moves this line from 10-30 to 12-32 causes no repaint. It must run before the offsets below
  // are replaced.
  const bool same = fOrigin == data.origin && fMeasure == data.width && fEndOffset - fStartOffset == data.count &&
                    fLineCount == lineIndex && fLetterSpace == data.letterSpace && fInkExtents == ink &&
                    IsLastLine() == last && fLeading == data.lineSpacing.Leading() && fLeadSpec == data.leadSpec &&
                    fHyphenated == data.endsWithHyphen;
  fStartOffset = data.startIndex;
  fEndOffset = data.startIndex + data.count;
  // A line that does not grow along its direction gets 63, the code that Realign leaves in place.
  uint32_t align = data.growsAlongLine ? (data.alignFlags & 0x3F) : 63u;
  fMarks = (fMarks & ~scLINEALIGNMASK) | (align << scLINEALIGNSHIFT);
  if (same) return false;
  fOrigin = data.origin;
  fVJOffset = 0;
  fMeasure = data.width;
  fLineCount = lineIndex;
  if (last)
    fMarks |= scLASTLINE;
  else
    fMarks &= ~scLASTLINE;
  fLetterSpace = data.letterSpace;
  fInkExtents = ink;
  fLeading = data.lineSpacing.Leading();
  fLeadSpec = data.leadSpec;
  fTop = baseline + top;
  fBottom = baseline + bottom;
  fHyphenated = data.endsWithHyphen;
  Mark(scREPAINT);
  return true;
}

scRect scTextline::QueryExtents(bool withDropCap) const {
  scRect r = fInkExtents;
  if (!withDropCap && fDropCap.present) {
    // Leaves the drop cap out by using the line's own box, at least 1 wide so that an empty line
    // still has an area.
    r = scRect(fOrigin.x, fTop, fOrigin.x + std::max(fMeasure, 1), fBottom);
  }
  // In vertical flow successive lines advance towards smaller x, so the offset is subtracted
  // there.
  if (SCTextFlow().IsHorizontal())
    r.Translate(0, fVJOffset);
  else
    r.Translate(-fVJOffset, 0);
  return r;
}

int32_t scTextline::Baseline() const { return SCTextFlow().IsHorizontal() ? fOrigin.y : fOrigin.x; }

bool scTextline::MoreText() const { return fPara->GetNext() != nullptr || fEndOffset < fPara->GetContentSize(); }

// Spacing from this line to the next paragraph: the upper part comes from that paragraph's first
// spec, the lower part from this line's leading spec, plus the gap between the two. Without a next
// paragraph step and leading are zero.
scSpacing scTextline::ParaStep(int32_t& leading) const {
  scSpacing step;
  leading = 0;
  scContUnit* next = fPara->GetNext();
  if (!next) return step;
  const bool horizontal = SCTextFlow().IsHorizontal();
  scCachedStyle& lead = scCachedStyle::GetCachedStyle(fLeadSpec);
  int32_t leadSize = horizontal ? lead.PtSize() : lead.SetWidth();
  scCachedStyle& first = scCachedStyle::GetCachedStyle(next->FirstSpec());
  int32_t firstSize = horizontal ? first.PtSize() : first.SetWidth();
  int32_t upper, lower, dummy;
  scLeadingSplit(firstSize, upper, dummy);
  scLeadingSplit(leadSize, dummy, lower);
  step.upper = upper;
  step.lower = lower;
  step.extra = scParaGap(fPara, next);
  leading = step.Leading();
  return step;
}

// Places the top edge 0.8 of the way to the nearest earlier baseline, and HighlightBottom places
// the bottom 0.2 of the way to the next. With baselines 1000 and 1200 the upper line ends at 1040
// and the lower starts at 1200 - 160 = 1040, so neighbouring highlights meet.
int32_t scTextline::HighlightTop() const {
  const int32_t own = fOrigin.y + fVJOffset;
  for (scTextline* p = GetPrev(); p; p = p->GetPrev()) {
    int32_t other = p->fOrigin.y + p->fVJOffset;
    // Lines sharing this baseline give no distance to divide and are passed over.
    if (other == own) continue;
    if (std::abs(own - other) < 3 * (fBottom - fTop)) return own + static_cast<int32_t>(std::lround(0.8 * (other - own)));
    // A nearest baseline three line heights or more away is no real neighbour, so the line's own
    // top is used.
    break;
  }
  return fTop + fVJOffset;
}

int32_t scTextline::HighlightBottom() const {
  const int32_t own = fOrigin.y + fVJOffset;
  for (scTextline* n = GetNext(); n; n = n->GetNext()) {
    int32_t other = n->fOrigin.y + n->fVJOffset;
    if (other == own) continue;
    if (std::abs(other - own) < 3 * (fBottom - fTop)) return own + static_cast<int32_t>(std::lround(0.2 * (other - own)));
    break;
  }
  return fBottom + fVJOffset;
}

int32_t scTextline::LocateOffset(int32_t offset, bool atEnd) const {
  const scCharArray& chars = fPara->GetCharArray();
  int64_t x = fOrigin.x;
  int32_t i = fStartOffset;
  // The drop cap is character 0 and stands to the left of the origin. The remaining text starts at
  // the origin with character 1.
  if (fStartOffset == 0 && fDropCap.present) {
    if (offset <= 0) return fOrigin.x - fDropCap.width;
    i = 1;
  }
  for (; i < std::min(offset, fEndOffset); ++i) {
    CharRecord r = chars.Get(i);
    x += r.width;
    // Letter space follows a character unless it is a space or stands before one. In "ab c" the a
    // receives it, the b and the space do not.
    bool spaceNext = i + 1 < fPara->GetContentSize() && chars.Get(i + 1).character() == scSpace;
    if (r.character() != scSpace && !spaceNext) x += fLetterSpace;
  }
  // The hyphen at a broken word is drawn but is not in the text, so its width is added here. A
  // line already ending in '-' gets no second one.
  if (atEnd && offset >= fEndOffset && fHyphenated && fEndOffset > 0 && chars.Get(fEndOffset - 1).character() != '-')
    x += scCachedStyle::GetCachedStyle(fPara->SpecBefore(fEndOffset)).GetCharWidth('-');
  return static_cast<int32_t>(x);
}

int32_t scTextline::OffsetAt(const scPoint& p, double& distance) const {
  int32_t offset = fStartOffset;
  int64_t x = fOrigin.x;
  const scCharArray& chars = fPara->GetCharArray();
  int32_t i = fStartOffset;
  if (fStartOffset == 0 && fDropCap.present) {
    if (p.x < fOrigin.x - fDropCap.width / 2) {
      offset = 0;
      x = fOrigin.x - fDropCap.width;
      // The point is on the left half of the drop cap, so the loop below has nothing left to
      // examine.
      i = fEndOffset;  // done
    } else {
      offset = 1;
      i = 1;
    }
  }
  for (; i < fEndOffset; ++i) {
    CharRecord r = chars.Get(i);
    int64_t advance = r.width;
    bool spaceNext = i + 1 < fPara->GetContentSize() && chars.Get(i + 1).character() == scSpace;
    if (r.character() != scSpace && !spaceNext) advance += fLetterSpace;
    // A point up to the middle of a character belongs before it: one that starts at 100 and is 40
    // wide gives its own offset up to 120 and the next from 121.
    if (p.x <= x + advance / 2) break;
    x += advance;
    offset = i + 1;
  }
  double dx = static_cast<double>(p.x - x), dy = static_cast<double>(p.y - (fOrigin.y + fVJOffset));
  // The squared distance is enough for comparing lines, so no root is taken.
  distance = dx * dx + dy * dy;
  return offset;
}

// Moves the line within size: a size of 500 and a measure of 300 shift it by 100 for code 0 and by
// 200 for code 2. The shift adds to the present origin, so repeating the call moves the line
// again.
void scTextline::Realign(int32_t size) {
  uint32_t code = AlignCode();
  int32_t shift = 0;
  switch (code & 0xF) {
    case 0: shift = (size - fMeasure) / 2; break;
    case 2: shift = size - fMeasure; break;
    default: break;
  }
  if (shift == 0 || code == 63) return;
  fOrigin.x += shift;
  fInkExtents.Translate(shift, 0);
  Mark(scREPAINT);
}

scLineSnapshot scSnapshotOf(const scTextline& line) {
  return scLineSnapshot{line.fPara, line.fOrigin, line.fStartOffset, line.fEndOffset, line.fVJOffset, line.fMeasure,
                        line.fTop, line.fBottom, line.fLetterSpace, line.fLeadSpec.ptr(), line.fLineCount,
                        line.fInkExtents, line.IsLastLine(), line.fColumn};
}

// The leading spec is compared by pointer. A line still marked for repainting does not count as
// the same, even if every field agrees.
bool scLineSnapshot::Same(const scTextline& line) const {
  return para == line.fPara && origin == line.fOrigin && start == line.fStartOffset && end == line.fEndOffset &&
         vjOffset == line.fVJOffset && measure == line.fMeasure && top == line.fTop && bottom == line.fBottom &&
         letterSpace == line.fLetterSpace && leadSpec == line.fLeadSpec.ptr() && lineCount == line.fLineCount &&
         ink == line.fInkExtents && lastLine == line.IsLastLine() && column == line.fColumn &&
         !line.Marked(scREPAINT);
}

// Stores the unjustified width of each character in the range. Kerning needs a pair inside the
// range, so a caller whose edit touches a pair must start at its first character.
void scMeasureChars(const scCharArray& chars, const scSpecRun& run, int32_t from, int32_t to) {
  from = std::clamp(from, 0, chars.ContentSize());
  to = std::clamp(to, 0, chars.ContentSize());
  if (from >= to) return;
  // recs points straight into the array's storage, so the lock has to live as long as it is used.
  scArrayLock lock(chars);
  CharRecord* recs = reinterpret_cast<CharRecord*>(lock.Data());
  int32_t previous = -1;
  RefCountPtr<stSpec> previousSpec;
  // One spec run at a time: its spec and style serve all of its characters.
  for (int32_t segment = from; segment < to;) {
    const int32_t index = run.RunIndex(segment);
    // The next run's offset ends this segment. Taking at least segment + 1 keeps the loop moving
    // even if that offset is not ahead, and a position without a run is handled one character at a
    // time.
    const int32_t end = index >= 0 ? std::min(to, std::max(segment + 1, run[index + 1].offset())) : segment + 1;
    const RefCountPtr<stSpec> spec = index >= 0 ? run[index].spec() : RefCountPtr<stSpec>();
    scCachedStyle& style = scCachedStyle::GetCachedStyle(spec);
    const stSpecRecord& rec = style.Record();
    const bool upper = rec.gsca || rec.gaca;
    for (int32_t i = segment; i < end; ++i) {
      CharRecord& r = recs[i];
      // Results of an earlier layout are cleared. Discretionary hyphens, the display flag and the
      // drop cap flag are not derived here and remain.
      r.word0 &= ~(CharRecord::kHyphMask | CharRecord::kKernCorrection | CharRecord::kLineEnd);
      uint16_t ch = r.character();
      // Capitals affect the measuring; the stored character stays as typed.
      if (upper) ch = scToUpper(ch);
      switch (ch) {
        case 9:
        case 10:
        case 11:
        case 19:
        case 20:
        case 21:
        case 22: r.width = 0; break;
        // The width of a 23 or 24 space is the size it was given, not a measurement, so it must
        // not be overwritten.
        case 23:
        case 24:
        case 25: break;
        case scSpace: r.width = style.GetCharWidth(scSpace); break;
        default: r.width = ch <= 256 ? style.GetCharWidth(ch) : rec.gstw; break;
      }
      // Pairs are kerned within a single spec. The correction goes into the first character's
      // width and is flagged, which lets Draw take it out again if the pair is split at a hyphen.
      if (rec.mkrn && ch < 256 && previous >= 0 && previousSpec == spec) {
        int32_t kern = style.GetKernValue(recs[previous].character(), ch);
        if (kern != 0) {
          recs[previous].width += kern;
          recs[previous].set(CharRecord::kKernCorrection, true);
        }
      }
      // A code of 256 or more has no kerning and breaks the pair.
      previous = ch < 256 ? i : -1;
      previousSpec = spec;
    }
    segment = end;
  }
}

// Leaders sit on multiples of w measured from 0, so those of different lines fall under each
// other. For a = 130, b = 455 and w = 50, before is 20 (up to 150), after is 5 (from 450) and (325
// - 25) / 50 gives 6 leaders. Too narrow a gap or a width of 0 answers false with all three at
// zero.
bool scLeaderLayout(int32_t a, int32_t b, int32_t w, int32_t& before, int32_t& leaders, int32_t& after) {
  before = leaders = after = 0;
  if (w <= 0 || int64_t(b) - a < w) return false;
  int64_t mod = PositiveMod(a, w);
  int64_t gap = int64_t(b) - a;
  int64_t space = mod == 0 ? 0 : w - mod;
  int64_t tail = PositiveMod(b, w);
  if (space + tail > gap) return false;
  before = static_cast<int32_t>(space);
  after = static_cast<int32_t>(tail);
  leaders = static_cast<int32_t>((gap - space - tail) / w);
  return true;
}

namespace {
// Collects glyphs and hands them to the host in runs.
class GlyphComposer {
 public:
  explicit GlyphComposer(HostDrawContextRef* context) : context_(context) {}
  void SetSpec(const RefCountPtr<stSpec>& spec) {
    // Pending glyphs must go out before render_ and the shifts below are replaced, as they belong
    // to the old spec.
    if (run_.count > 0 && !(run_.spec == spec)) Flush();
    if (!(run_.spec == spec) || run_.render == nullptr) {
      scCachedStyle& style = scCachedStyle::GetCachedStyle(spec);
      render_ = style.MainRender();
      run_.spec = spec;
      run_.render = &render_;
      run_.runAlign = style.RunAlign();
      run_.fontIndex = static_cast<int32_t>(style.Record().gcol);
      run_.size = style.EffectiveSize();
      run_.setWidth = style.EffectiveSetWidth();
      baselineShift_ = style.Record().gbsh;
      pointSize_ = style.PtSize();
    }
  }
  void Add(uint16_t glyph, int32_t advance) {
    if (run_.count == scGlyphRun::kMaxGlyphs) Flush();
    // A run has one origin, fixed by its first glyph; the others are placed by adding advances.
    if (run_.count == 0) run_.origin = scPoint{x_, y_};
    run_.glyphs[run_.count++] = scGlyphEntry{glyph, advance, 0};
    x_ += advance;
  }
  // Moves the pen inside the run with an entry of glyph 8, which avoids starting a new run.
  void Advance(int32_t advance) { Add(8, advance); }
  void Flush() {
    if (run_.count == 0) return;
    // The shifts are applied to a copy, so they do not build up in run_ from one flush to the
    // next.
    scGlyphRun out = run_;
    out.flow = SCTextFlow();
    out.origin.y -= baselineShift_;
    // The alignment shift is a fraction of the point size in 2048ths: case 1 at size 1024 lowers y
    // by 850.
    switch (out.runAlign) {
      case 1: out.origin.y = out.origin.y - stRound(pointSize_ * 1700.0 / 2048); break;
      case 2: out.origin.y = out.origin.y - stRound(pointSize_ * 676.0 / 2048); break;
      case 3: out.origin.y = out.origin.y + stRound(pointSize_ * 348.0 / 2048); break;
      default: break;
    }
    HostDrawGlyphs(context_, out);
    run_.count = 0;
  }
  void MoveTo(int32_t x, int32_t y) {
    Flush();
    x_ = x;
    y_ = y;
  }
  int32_t X() const { return x_; }

 private:
  HostDrawContextRef* context_;
  scGlyphRun run_;
  scFontRender render_;
  int32_t x_ = 0, y_ = 0, baselineShift_ = 0, pointSize_ = 0;
};
}  // namespace

void scTextline::Draw(HostDrawContextRef* context) const {
  // Until the paragraph is broken and measured again, the offsets and widths here may not match
  // its text.
  if (fPara->Marked(scREBREAK | scREWIDTH)) return;
  if (fEndOffset == fStartOffset && !IsLastLine()) return;
  const scCharArray& chars = fPara->GetCharArray();
  const scSpecRun& runs = fPara->GetSpecRun();
  auto specAt = [&](int32_t i) { return runs.NumItems() > 1 ? runs.SpecAt(i) : fPara->GetSpec(); };
  HostDrawLineHook(context);
  GlyphComposer composer(context);
  const int32_t y = fOrigin.y + fVJOffset;
  scCachedStyle::LoadPara(fPara);
  const stSpecRecord para = scCachedStyle::GetParaStyle().Record();
  // The bullet is placed pbui to the left of the first line's origin, outside the text range.
  if (fStartOffset == 0 && (para.bits & stBitBullet)) {
    composer.SetSpec(fPara->GetSpec());
    composer.MoveTo(fOrigin.x - para.pbui, y);
    composer.Add(para.pbul, para.pbui);
    composer.Flush();
  }
  int32_t i = fStartOffset;
  composer.MoveTo(fOrigin.x, y);
  if (fStartOffset == 0 && fDropCap.present) {
    composer.SetSpec(fDropCap.spec);
    composer.MoveTo(fOrigin.x - fDropCap.width, y + fDropCap.depth);
    composer.Add(fDropCap.ch, fDropCap.width);
    composer.MoveTo(fOrigin.x, y);
    i = 1;
  }
  for (; i < fEndOffset; ++i) {
    CharRecord r = chars.Get(i);
    RefCountPtr<stSpec> spec = specAt(i);
    composer.SetSpec(spec);
    uint16_t ch = r.character();
    if (ch == scTabSpace) {
      const int32_t a = composer.X();
      const int32_t b = a + r.width;
      stTabStop stop = stNextTabStop(fPara->GetSpec(), a);
      uint16_t leader = stop.leader;
      // Leader codes that are control or space codes are not drawn; such a tab is plain white
      // space.
      bool drawable = leader != 0 && !(leader >= 8 && leader <= 12) && leader != 15 && !(leader >= 17 && leader <= 31);
      int32_t w = drawable ? scCachedStyle::GetCachedStyle(spec).GetCharWidth(leader) : 0;
      int32_t before = 0, count = 0, after = 0;
      if (drawable && r.width >= 0 && w > 0 && scLeaderLayout(a, b, w, before, count, after)) {
        // The tab itself goes out with no advance; the pieces after it add up to its width, as in
        // 20 + 6 * 50 + 5 = 325.
        composer.Add(9, 0);
        if (before) composer.Advance(before);
        for (int32_t k = 0; k < count; ++k) composer.Add(leader, w);
        if (after) composer.Advance(after);
      } else {
        composer.Add(9, r.width);
      }
      continue;
    }
    if (ch == scField) {
      composer.Flush();
      std::u16string text;
      // The host supplies the text and the pen moves by the widths of that text. If it supplies
      // none, the pen stays where it is.
      if (HostFieldText(fColumn ? fColumn->fHostContext : nullptr, r.fieldId(), text)) {
        scCachedStyle& style = scCachedStyle::GetCachedStyle(spec);
        for (char16_t c : text) composer.Add(c, style.GetCharWidth(c) + fLetterSpace);
      }
      composer.Flush();
      continue;
    }
    if (ch == 15) {
      composer.Flush();
      HostDrawDecoration(context, scPoint{composer.X(), y});
      composer.Advance(r.width);
      continue;
    }
    if (ch == scFixAbsSpace) {
      composer.Advance(r.width);
      continue;
    }
    if (ch == scFixRelSpace) {
      // This space is stored in 2048ths of the set width: 512 at a set width of 1000 gives 250.
      composer.Advance(stRound(r.width * static_cast<double>(scCachedStyle::GetCachedStyle(spec).EffectiveSetWidth()) / 2048));
      continue;
    }
    bool spaceNext = i + 1 < fPara->GetContentSize() && chars.Get(i + 1).character() == scSpace;
    int32_t advance = r.width + (ch != scSpace && !spaceNext ? fLetterSpace : 0);
    // The kerning was meant for a character now on the next line, and a hyphen follows instead, so
    // the plain width is used.
    if (i == fEndOffset - 1 && r.has(CharRecord::kKernCorrection) && fHyphenated)
      advance = scCachedStyle::GetCachedStyle(spec).GetCharWidth(ch) + fLetterSpace;
    composer.Add(ch == scNoBreakHyph ? '-' : ch == scNoBreakSpace ? ' ' : ch, advance);
  }
  if (fEndOffset > fStartOffset) {
    CharRecord last = chars.Get(fEndOffset - 1);
    // Adds the hyphen that is not in the text. Its advance is the width of '-', as in
    // LocateOffset, whichever glyph hchr names.
    if ((last.has(CharRecord::kHyphMask) || last.has(CharRecord::kDiscHyphen)) && fHyphenated &&
        last.character() != '-') {
      scCachedStyle& style = scCachedStyle::GetCachedStyle(specAt(fEndOffset - 1));
      composer.Add(style.Record().hchr, style.GetCharWidth('-'));
    }
  }
  // Glyphs still pending would otherwise not be drawn.
  composer.Flush();
  HostDrawLineHook(context);
  scAssert(fColumn != nullptr, "fColumn != 0", kPath, 1100);
}
