/*
 * Lays the paragraphs of a text stream into a chain of columns and works out which areas must be
 * redrawn. STRReformat walks the paragraphs under a time budget: a marked paragraph is broken
 * again through PARAReformat and ReformatOnce, which position lines with COLPlaceLine and fill
 * them with BRKLineBreak, while one that only shifted goes through MoveLines. Reformatting a
 * column happens between COLStartReformat, which takes a snapshot of its lines, and
 * COLEndReformat, which justifies vertically, compares with the snapshot and records the damage.
 * One column is open at a time, held in both colRefData::fActive and gActiveColumn.
 */
#include <cmath>
#include <algorithm>

#include "CT/SCBREAK.h"
#include "CT/SCCOLUMN.h"
#include "CT/SCHOST.h"
#include "CT/SCPARAGR.h"
#include "CT/SCREFDAT.h"

namespace {
const char kPath[] = "CT\\SCCOLREF";
// The column whose pass is open, or null between passes. COLStartReformat sets it and
// COLEndReformat clears it; both COLPlaceLine and COLEndReformat assert that it agrees with
// fActive.
scColumn* gActiveColumn = nullptr;

// Keeps the low 32 bits of a pointer, enough for the %08x of the trace output; it must not be
// turned back into a pointer.
unsigned Address(const void* p) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(p)); }

// Frees the lines of a column that follow after (all of them when after is null).
void FreeLinesAfter(scColumn* column, scTextline* after, scRect& damage) {
  scTextline* line = after ? after->GetNext() : column->fFirstline;
  while (line) {
    // The successor is read before the line is unlinked and deleted, as it cannot be read
    // afterwards.
    scTextline* next = line->GetNext();
    line->Remove(damage);
    delete line;
    line = next;
  }
}

// Union of the extents of the lines whose top baseline ordering in the
// column changed against the snapshot; last is the column's last line.
scRect CompareSnapshot(colRefData& ref, scColumn* column, scTextline*& last) {
  scRect damage;
  size_t i = 0;
  last = nullptr;
  scTextline* line = column->fFirstline;
  // Lines and snapshot entries are paired by position in the column, not by identity. A line
  // inserted near the top therefore shifts the pairs below it, and those that differ add both
  // their old and new places to the damage.
  for (; line && i < ref.fSnapshot.size(); line = line->GetNext(), ++i) {
    const scLineSnapshot& old = ref.fSnapshot[i];
    if (!old.Same(*line)) {
      scRect before = old.ink;
      // The stored ink box leaves out the vertical justification, so the old offset is added to
      // get the place where the line was last shown.
      before.Translate(0, old.vjOffset);
      damage.Union(before);
      damage.Union(line->QueryExtents());
    }
    line->Unmark(scREPAINT);
    last = line;
  }
  // Lines beyond the end of the snapshot are new to the column, so only their present extents
  // count.
  for (; line; line = line->GetNext()) {
    damage.Union(line->QueryExtents());
    line->Unmark(scREPAINT);
    last = line;
  }
  // Entries left over had a line before and have none now; their old places must be redrawn to
  // clear them.
  for (; i < ref.fSnapshot.size(); ++i) {
    scRect before = ref.fSnapshot[i].ink;
    before.Translate(0, ref.fSnapshot[i].vjOffset);
    damage.Union(before);
  }
  return damage;
}

// The snapshot buffer of the last pass, kept so that a tall column's
// snapshot is not grown again every pass. The engine runs under its host's
// one lock, so a plain static serves; thread-local storage in a plug-in that is
// unloaded under a living thread trips the leak checker at exit.
std::vector<scLineSnapshot> gSpareSnapshot;

void TakeSnapshot(colRefData& ref, scColumn* column) {
  // The spare buffer is taken only by a colRefData that has no storage yet. The swap leaves the
  // spare empty until DropSnapshot gives a buffer back.
  if (ref.fSnapshot.capacity() == 0) ref.fSnapshot.swap(gSpareSnapshot);
  ref.fSnapshot.clear();
  for (scTextline* l = column->fFirstline; l; l = l->GetNext()) ref.fSnapshot.push_back(scSnapshotOf(*l));
}

void DropSnapshot(colRefData& ref) {
  ref.fSnapshot.clear();
  // The larger of the two buffers is kept as the spare, so its capacity does not shrink from one
  // pass to the next.
  if (ref.fSnapshot.capacity() > gSpareSnapshot.capacity()) ref.fSnapshot.swap(gSpareSnapshot);
}

// After COLApplyVertJust, which leaves the column's text extents current;
// last is the column's last line.
void RecordPass(scRedispList* damage, scColumn* column, const scRect& rect, const scTextline* last) {
  if (!damage) return;
  int32_t index = damage->AddEntry(column, column->fHostContext);
  scRedispEntry entry = damage->GetEntry(index);
  entry.width = column->fWidth;
  entry.height = column->fHeight;
  entry.textExtents = column->fTextExtents;
  // The last line knows whether text remains after it; a column without lines has to answer for
  // itself.
  entry.moreText = last ? (last->MoreText() ? 1 : 0) : column->HasMoreText();
  // An empty or invalid rectangle still leaves an entry with the column's size and extents, but
  // sets neither flag. Otherwise the area is joined to what the entry already holds, so several
  // passes over one column add up.
  if (rect.Valid() && !rect.IsEmpty()) {
    entry.repaintFlag = 1;
    entry.repaintArea.Union(rect);
    entry.eraseFlag = 1;
    entry.eraseArea.Union(rect);
  }
  damage->SetEntry(index, entry);
}

// Line and paragraph gaps of full vertical justification.
struct Gap {
  // base is the gap as laid out and limit the widest it may become. paragraph tells which of the
  // two stretch factors in COLApplyVertJust applies to it.
  double base, limit;
  bool paragraph;
};
}  // namespace

// COLEndReformat already frees the region and nulls the pointer; this covers a pass that was
// opened but not closed.
colRefData::~colRefData() { delete fWorkRgn; }

void COLRecordDamage(scRedispList* damage, scColumn* column, const scRect& rect, bool immediate) {
  if (!damage) return;
  int32_t index = damage->AddEntry(column, column->fHostContext);
  scRedispEntry entry = damage->GetEntry(index);
  entry.width = column->fWidth;
  entry.height = column->fHeight;
  // Unlike RecordPass, this computes the extents afresh, since the caller need not have run
  // COLApplyVertJust just before.
  entry.textExtents = column->ComputeTextExtents();
  entry.moreText = column->HasMoreText();
  if (rect.Valid() && !rect.IsEmpty()) {
    entry.repaintFlag = 1;
    entry.repaintArea.Union(rect);
    // Without immediate the area is only repainted; the erase flag and area stay as the entry had
    // them.
    if (immediate) {
      entry.eraseFlag = 1;
      entry.eraseArea.Union(rect);
    }
  }
  damage->SetEntry(index, entry);
}

int COLStartReformat(colRefData& ref, scColumn* column, scContUnit*) {
  // Damage left by lines freed outside a pass is taken over here, and the pending rectangle is
  // emptied so that it is not reported twice.
  ref.fDamageRect = column->fPendingDamage;
  column->fPendingDamage = scRect();
  for (scTextline* l = column->fFirstline; l;) {
    scTextline* next = l->GetNext();
    // A line marked scREWIDTH cannot be reused and is freed now, its area going into the damage.
    // It is gone before the snapshot is taken, so CompareSnapshot does not see it.
    if (l->Marked(scREWIDTH)) {
      l->Remove(ref.fDamageRect);
      delete l;
    } else if (l->Marked(scREPAINT)) {
      ref.fDamageRect.Union(l->QueryExtents());
      l->Unmark(scREPAINT);
    }
    l = next;
  }
  SCDebugPrint(2, "\tCOLStartReformat: col 0x%08x %d\n", Address(column), column->fColCount);
  // When the host refuses, the damage gathered so far goes back to the column for a later pass,
  // and 0 tells the caller that no column is open. fActive and gActiveColumn are not touched.
  if (HostCanRecompose(column->fHostContext) == 0) {
    column->fPendingDamage = ref.fDamageRect;
    return 0;
  }
  ref.fActive = column;
  gActiveColumn = column;
  column->Mark(scLAYACTIVE);
  // The text flow is a global setting, so it has to be set for each column that is opened;
  // MoveLines reads it back through SCTextFlow.
  SCSetTextFlow(column->fFlow);
  ref.fPrevPosition = scPoint{scLongMin, -2147483647};
  TakeSnapshot(ref, column);
  delete ref.fWorkRgn;
  ref.fWorkRgn = nullptr;
  if (column->HasRegion()) {
    // The pass works on its own copy of the column's region, which colRefData owns until
    // COLEndReformat.
    ref.fWorkRgn = new scRgn(column->fRgn->SliverHeight());
    ref.fWorkRgn->Copy(*column->fRgn);
  }
  return 1;
}

void COLEndReformat(colRefData& ref, bool clearMarks) {
  scColumn* column = ref.fActive;
  scAssert(column && column->Marked(scLAYACTIVE) && column == gActiveColumn,
           "fCol->Marked( scLAYACTIVE ) && fCol == GetActive()", kPath, 220);
  column->Unmark(scLAYACTIVE);
  gActiveColumn = nullptr;
  const int32_t kind = column->ShapeKind();
  // A flexible column takes its size from the finished text. The height becomes the bottom of the
  // text bounds, at least 0, and the width the furthest fOrigin.x + fMeasure. Lines broken against
  // a measure near 2^31 can be aligned only once that width is known, hence the Realign.
  if (kind & eBothFlex) {
    scRect bounds = column->TextBounds();
    if (kind & eVertFlex) column->fHeight = std::max(0, bounds.bottom);
    if (kind & eHorzFlex) {
      int32_t right = 0;
      for (scTextline* l = column->fFirstline; l; l = l->GetNext()) right = std::max(right, l->fOrigin.x + l->fMeasure);
      column->fWidth = right;
      for (scTextline* l = column->fFirstline; l; l = l->GetNext()) l->Realign(right);
    }
  }
  // Justification has to come before the comparison: a snapshot entry carries the vertical offset,
  // so comparing earlier would measure against offsets that are about to change.
  COLApplyVertJust(column);
  scRect damage = ref.fDamageRect;
  scTextline* last = nullptr;
  damage.Union(CompareSnapshot(ref, column, last));
  RecordPass(ref.fDamage, column, damage, last);
  column->Unmark(scREPAINT);
  // The caller passes false when it leaves a column in the middle of the work, so that the
  // scREWIDTH and scREBREAK marks outlive the switch.
  if (clearMarks) column->Unmark(scREWIDTH | scREBREAK);
  delete ref.fWorkRgn;
  ref.fWorkRgn = nullptr;
  DropSnapshot(ref);
  ref.fActive = nullptr;
  SCDebugPrint(2, "\tCOLEndReformat: col 0x%08x %d\n", Address(column), column->fColCount);
}

bool COLPlaceLine(colRefData& ref, scLineData& line, int32_t prevKind, bool firstInColumn, const stSpecRecord& spec,
                  int32_t leading) {
  scColumn* column = ref.fActive;
  scAssert(column == gActiveColumn, "this == colRefData.GetActive()", kPath, 300);
  // After a column break (kind 2) the next line may not stay in this column, however much room is
  // left. The first line of a column is exempt, as it has no line above it to start from.
  if (!firstInColumn && (line.origin.y == scLongMin || prevKind == 2)) return false;
  const int32_t kind = column->ShapeKind();
  // The first baseline lies one type size below the top, later ones a leading below the line
  // before. The sum is kept in 64 bits so that a very deep column cannot wrap; it is checked
  // before it is narrowed.
  int64_t baseline = firstInColumn ? int64_t(spec.gsiz) : int64_t(line.origin.y) + leading;
  line.origin.x = spec.llbi;
  if (kind == eRgnShape && ref.fWorkRgn) {
    const scRgn& rgn = *ref.fWorkRgn;
    const int32_t step = std::max(spec.LineSpacing(), 1);
    const int32_t minWidth = std::max(spec.lmme, rgn.SliverHeight());
    scRect slot;
    int32_t top;
    if (firstInColumn) {
      int32_t first = rgn.FirstBaseline(spec.gsiz, step);
      slot = rgn.FindSlot(minWidth, spec.gsiz, first - spec.gsiz, rgn.SliverBounds().left, step);
      scPoint a{slot.left, slot.top}, b{slot.right, slot.bottom};
      // A slot with a corner outside the region's bounds is replaced by an empty one, which the
      // IsEmpty test below turns into a refusal.
      if (!rgn.Bounds().PtIn(a) || !rgn.Bounds().PtIn(b)) slot = scRect(0, 0, 0, 0);
      top = slot.top + spec.gsiz;
    } else {
      // ascent is the top of the em box relative to the baseline. The search starts at baseline +
      // ascent, and the baseline is recovered from the slot found: with baseline 100 and ascent
      // -10 it starts at 90, and a slot at 96 gives a baseline of 106.
      int32_t ascent = scCachedStyle::GetCachedStyle(line.leadSpec).EmBox().top;
      int32_t height = scCachedStyle::GetCachedStyle(line.leadSpec).EmBox().Height();
      if (height <= 0) height = spec.gsiz;
      slot = rgn.FindSlot(minWidth, height, static_cast<int32_t>(std::min<int64_t>(baseline + ascent, scLongMax)),
                          rgn.SliverBounds().left, step);
      top = slot.top - ascent;
    }
    if (slot.IsEmpty() || top > rgn.Bottom()) return false;
    line.origin.y = top;
    line.origin.x = spec.llbi + slot.left;
    // The line gets the width of the slot less the indent, so lines of one region column can have
    // different measures.
    line.measure = slot.Width() - spec.llbi;
    return true;
  }
  if (baseline > scLongMax) return false;
  line.origin.y = static_cast<int32_t>(baseline);
  // The limit for baselines is the column's extent across the lines: its height for horizontal
  // text, its width otherwise.
  const int32_t depth = column->fFlow.IsHorizontal() ? column->fHeight : column->fWidth;
  switch (kind) {
    case eVertFlex:
      // A column that grows downwards has no depth limit; the line is refused only when the indent
      // leaves no width.
      line.measure = column->fWidth - spec.llbi;
      return line.measure > 0;
    case eHorzFlex:
      // The measure is practically unlimited, so lines end where the text makes them end.
      // COLEndReformat sets the real width afterwards.
      line.measure = 2147483647 - 240;
      return baseline <= depth;
    case eBothFlex:
      line.measure = 2147483647 - 240;
      return true;
    default:
      line.measure = column->fWidth - spec.llbi;
      return baseline <= depth;
  }
}

void COLApplyVertJust(scColumn* column) {
  // Offsets are cleared first, so running this again does not add to the last result, and a column
  // that is no longer justified returns to its plain positions.
  for (scTextline* l = column->fFirstline; l; l = l->GetNext()) l->fVJOffset = 0;
  const int32_t kind = column->ShapeKind();
  if (kind == eRgnShape || !column->fFirstline) {
    column->ComputeTextExtents();
    return;
  }
  int32_t code = column->VertJust();
  // Code 4 does not stretch the last column of the chain, which is left unjustified; code 5
  // stretches it too.
  if (code == 4 && !column->GetNext()) code = 0;
  if (code != 1 && code != 3 && code != 4 && code != 5) {
    column->ComputeTextExtents();
    return;
  }
  int32_t largest = scLongMin;
  for (scTextline* l = column->fFirstline; l; l = l->GetNext()) largest = std::max(largest, l->fOrigin.y);
  // The room between the lowest baseline and the bottom of the column. It can be negative, in
  // which case code 3 moves the lines up, while codes 4 and 5 do nothing.
  const int64_t free = int64_t(column->fHeight) - largest;
  if (code == 1 || code == 3) {
    int64_t offset = free;
    if (code == 1) {
      scTextline* first = column->fFirstline;
      scCachedStyle& style = scCachedStyle::GetCachedStyle(first->fLeadSpec);
      int16_t values[4] = {};
      scRLURect box;
      HostGetFontMetrics(&style.MainRender(), values, box);
      // The font metric is in units of 1/2048 of the type size: 1536 at size 12 gives an ascent of
      // 9. With 100 free, the centring offset is then (100 + 9 - 12) / 2, or 48, which allows for
      // the first baseline lying a full type size below the top.
      int32_t ascent = stRound(values[0] * static_cast<double>(style.PtSize()) / 2048);
      offset = (free + ascent - style.PtSize()) / 2;
    }
    if (offset != 0)
      for (scTextline* l = column->fFirstline; l; l = l->GetNext()) l->fVJOffset = static_cast<int32_t>(offset);
  } else if ((code == 4 || code == 5) && free > 0) {
    std::vector<Gap> gaps;
    // One gap is stored for each line after the first, in line order. The loop that sets the
    // offsets relies on this to step through gaps and lines together.
    for (scTextline* l = column->fFirstline; l && l->GetNext(); l = l->GetNext()) {
      scTextline* n = l->GetNext();
      if (n->fPara == l->fPara) {
        scCachedStyle& style = scCachedStyle::GetCachedStyle(n->fLeadSpec);
        double base = style.Record().LineSpacing();
        gaps.push_back({base, base + style.Record().llmx, false});
      } else {
        gaps.push_back({double(scParaGap(l->fPara, n->fPara)), double(scLargestParaGap(l->fPara, n->fPara)), true});
      }
    }
    double pRatio = -1, lRatio = -1, pBase = 0, lBase = 0;
    for (const Gap& g : gaps) {
      // The tightest gap of each kind sets the ratio for all gaps of that kind: a base of 12 and a
      // limit of 18 give 1.5. A single factor per kind then does not push a tighter gap past its
      // limit, rounding aside.
      double ratio = g.base > 0 ? g.limit / g.base : 0;
      double& r = g.paragraph ? pRatio : lRatio;
      if (r < 0 || ratio < r) r = ratio;
      (g.paragraph ? pBase : lBase) += g.base;
    }
    if (pRatio < 0) pRatio = 0;
    if (lRatio < 0) lRatio = 0;
    double sumP = std::round(pBase * (pRatio - 1)), sumL = std::round(lBase * (lRatio - 1));
    double pFactor = 1, lFactor = 1, G = static_cast<double>(free);
    if (pBase >= 0 && lBase >= 0 && (pBase > 0 || lBase > 0)) {
      // Paragraph gaps take up the free space first. If they can hold all of it, lines keep their
      // spacing: with 10 free, pBase 20 and pRatio 2, sumP is 20 and pFactor becomes 1.5.
      if (sumP >= G && pBase >= 1) {
        pFactor = G / pBase + 1;
      } else {
        // Otherwise paragraph gaps open to their limit and line gaps share the rest. With 50 free
        // and the same paragraph gaps, G falls to 30; an lBase of 100 with lRatio 1.5 could take
        // 50, so lFactor is 1.3. If line gaps cannot take the rest either, space stays at the
        // bottom.
        if (pBase > 0) {
          pFactor = std::max(pRatio, 1.0);
          G -= std::max(sumP, 0.0);
        }
        if (sumL >= G && lBase > 0)
          lFactor = G / lBase + 1;
        else
          lFactor = std::max(lRatio, 1.0);
      }
      int64_t running = 0;
      size_t i = 0;
      for (scTextline* l = column->fFirstline->GetNext(); l; l = l->GetNext(), ++i) {
        const Gap& g = gaps[i];
        // The offset is cumulative: a line moves by its own extra gap plus that of the gaps above
        // it. Each extra is cut to a whole number, so the last line may end slightly short of the
        // bottom.
        running += static_cast<int64_t>(g.base * ((g.paragraph ? pFactor : lFactor) - 1));
        l->fVJOffset = static_cast<int32_t>(running);
      }
    }
  }
  column->ComputeTextExtents();
}

void COLRelayout(scColumn* column, scRedispList* damage) {
  colRefData ref(damage);
  // Justifies again without breaking lines. No pass is opened, so the host is not asked and
  // gActiveColumn stays as it is; the snapshot must still precede the justification for the moved
  // lines to show up as damage.
  TakeSnapshot(ref, column);
  SCSetTextFlow(column->fFlow);
  COLApplyVertJust(column);
  scTextline* last = nullptr;
  scRect rect = CompareSnapshot(ref, column, last);
  RecordPass(damage, column, rect, last);
  DropSnapshot(ref);
}

scTextline* PARALastLine(const scContUnit* para) {
  // Follows the lines of the paragraph across column ends and answers null when it has none. Only
  // the column directly after is looked at, so an empty column ends the search.
  scTextline* line = para->GetFirstline();
  if (!line) return nullptr;
  for (;;) {
    scTextline* next = line->GetNext();
    if (!next && line->fColumn->GetNext()) next = line->fColumn->GetNext()->fFirstline;
    if (!next || next->fPara != para) return line;
    line = next;
  }
}

void PARAReleaseLines(scContUnit* para, bool markColumns) {
  scTextline* line = para->GetFirstline();
  while (line && line->fPara == para) {
    scColumn* column = line->fColumn;
    // Both the next line and the step into the next column are worked out before the line is
    // deleted, because the walk depends on its links.
    scTextline* next = line->GetNext();
    if (!next && column->GetNext()) next = column->GetNext()->fFirstline;
    // Freed outside a pass, the line's area is repainted by the next pass.
    line->Remove(column->fPendingDamage);
    if (markColumns) column->Mark(scREWIDTH);
    delete line;
    line = next;
  }
  para->SetFirstline(nullptr);
}

namespace {
// A cap on the lines a paragraph may put in one column, used by widow control. A null column means
// no cap.
struct LineLimit {
  scColumn* column = nullptr;
  int32_t lines = scLongMax;
};

// result is 1 when the paragraph was laid out to its end, 2 when it was taken back and is to start
// again in the next column, now open, and 3 when the chain is full or the host refused a column.
// The counts describe the last two columns used, for widow control.
struct Outcome {
  int32_t result = 1;
  bool moved = false;
  int32_t linesInLast = 0;
  scColumn* columnBeforeLast = nullptr;
  int32_t linesBeforeLast = 0;
};

bool SwitchColumn(colRefData& ref, scColumn* column, scContUnit* para) {
  if (ref.fActive == column) return true;
  // The old column is closed with its marks kept. If the new one is then refused, no column is
  // open at all.
  if (ref.fActive) COLEndReformat(ref, false);
  return COLStartReformat(ref, column, para) != 0;
}

Outcome ReformatOnce(scParaRefData& ref, scContUnit* para, bool columnTop, int32_t restarts, const LineLimit& limit) {
  Outcome out;
  SCDebugPrint(2, "scContUnit::Reformat IN 0x%08x %d\n", Address(para), para->GetCount());
  scCachedStyle::LoadPara(para);
  const stSpecRecord paraRecord = scCachedStyle::GetParaStyle().Record();
  const int32_t orphans = paraRecord.plbb, widows = paraRecord.plab;
  const bool keepTogether = (paraRecord.bits & stBitKeepTogether) != 0;
  if (paraRecord.bits & stBitKeepNext)
    para->Mark(scKEEPNEXT);
  else
    para->Unmark(scKEEPNEXT);

  scTextline* prevLine = nullptr;
  scContUnit* prevPara = para->GetPrev();
  // The paragraph normally continues below the previous one, in the column where that ends. With
  // columnTop set, or after a restart, prevLine stays null and the paragraph begins at the top of
  // the column already open.
  if (!columnTop && restarts == 0 && prevPara) {
    if (scTextline* last = PARALastLine(prevPara)) {
      prevLine = last;
      if (!SwitchColumn(ref.fCol, last->fColumn, para)) {
        out.result = 3;
        return out;
      }
    }
  }
  scColumn* column = ref.fCol.fActive;
  scTextline* startLine = prevLine;  // what the paragraph follows in its first column
  para->SetFirstline(nullptr);

  const scCharArray& chars = para->GetCharArray();
  // The lock has to live as long as recs is in use, that is, through the whole loop.
  scArrayLock lock(chars);
  CharRecord* recs = reinterpret_cast<CharRecord*>(lock.Data());
  int32_t charIndex = 0, prevKind = 4;
  int16_t lineIndex = 0, hyphenated = 0;
  int32_t linesInColumn = 0;
  scDropCap dropCap;
  scTextline* lastLine = nullptr;
  bool overflow = false;
  for (;;) {
    scLineData ld;
    ld.startIndex = charIndex;
    ld.lineIndex = lineIndex;
    ld.column = column;
    ld.growsAlongLine = (column->ShapeKind() & eHorzFlex) != 0;
    RefCountPtr<stSpec> startSpec = para->GetSpecRun().NumItems() > 1 ? para->GetSpecRun().SpecAt(charIndex)
                                                                       : para->GetSpec();
    if (!startSpec) startSpec = para->GetSpec();
    const stSpecRecord startRecord = scCachedStyle::GetCachedStyle(startSpec).Record();
    ld.startSpacing = scLineSpacingOf(startRecord);
    ld.leadSpec = startSpec;
    const bool firstInColumn = prevLine == nullptr;
    int32_t leading = 0;
    if (!firstInColumn) {
      // The first line is spaced by the step between paragraphs, later ones by the leading of the
      // style at their start.
      if (lineIndex == 0)
        prevLine->ParaStep(leading);
      else
        leading = ld.startSpacing.Leading();
      ld.origin.y = prevLine->fOrigin.y;
      ld.prevWidth = prevLine->fMeasure;
    }
    // Reaching the cap of widow control counts as a line that does not fit, so the ordinary column
    // change below handles it.
    bool fits = !(limit.column == column && linesInColumn >= limit.lines) &&
                COLPlaceLine(ref.fCol, ld, prevKind, firstInColumn, startRecord, leading);
    int32_t kind = 0;
    if (fits) {
      kind = BRKLineBreak(para, recs, ld, hyphenated, dropCap);
      // A larger face on the line moves its baseline down.
      int32_t extra = ld.lineSpacing.Leading() - ld.startSpacing.Leading();
      if (!firstInColumn && lineIndex > 0 && extra > 0) {
        ld.origin.y += extra;
        ld.inkExtents.Translate(0, extra);
        if (column->ShapeKind() == eRectShape && ld.origin.y > column->fHeight) fits = false;
      }
    }
    if (!fits) {
      // Moves the whole paragraph on when it must stay together or leaves fewer than orphans lines
      // here: with orphans 2 and one line placed, it moves. restarts allows this only once, so a
      // paragraph longer than a column is still split.
      const bool canMove = restarts == 0 && linesInColumn > 0 && !out.moved && prevPara && column->GetNext() &&
                           (keepTogether || linesInColumn < orphans);
      if (canMove) {
        // Takes back the lines placed so far, down to the line the paragraph followed; the next
        // attempt starts again from its first character.
        FreeLinesAfter(column, startLine, ref.fCol.fDamageRect);
        para->SetFirstline(nullptr);
        COLEndReformat(ref.fCol, false);
        if (!COLStartReformat(ref.fCol, column->GetNext(), para)) {
          out.result = 3;
          return out;
        }
        out.result = 2;
        return out;
      }
      FreeLinesAfter(column, prevLine, ref.fCol.fDamageRect);
      scColumn* next = column->GetNext();
      if (!next) {
        overflow = true;
        break;
      }
      out.columnBeforeLast = column;
      out.linesBeforeLast = linesInColumn;
      COLEndReformat(ref.fCol, false);
      if (!COLStartReformat(ref.fCol, next, para)) {
        overflow = true;
        break;
      }
      // Goes on in the next column with charIndex and lineIndex unchanged. prevKind is reset,
      // otherwise a column break would be obeyed a second time.
      column = next;
      prevLine = nullptr;
      prevKind = 4;
      out.moved = true;
      out.linesInLast = 0;
      linesInColumn = 0;
      scCachedStyle::LoadPara(para);
      continue;
    }
    // The line object: reused when it shows this paragraph already.
    scTextline* candidate = prevLine ? prevLine->GetNext() : column->fFirstline;
    // A line here whose paragraph has a lower count than this one is out of stream order, so it
    // and the rest of the column are freed before the new line goes in.
    if (candidate && candidate->fPara != para && candidate->fPara->GetCount() < para->GetCount()) {
      FreeLinesAfter(column, prevLine, ref.fCol.fDamageRect);
      candidate = nullptr;
    }
    scTextline* line = candidate && candidate->fPara == para ? candidate : new scTextline(para, column, prevLine);
    line->fColumn = column;
    line->Set(lineIndex, kind, ld);
    if (lineIndex == 0) {
      para->SetFirstline(line);
      // The drop capital belongs to the first line alone. A reused line may still carry one from
      // earlier, so later lines have theirs cleared.
      line->fDropCap = dropCap;
      if (dropCap.present) line->fInkExtents.Union(dropCap.box);
    } else {
      line->fDropCap = scDropCap();
    }
    scAssert(line->fEndOffset <= para->GetContentSize(), "fTextline->GetEndOffset() <= fPara->GetContentSize()",
             kPath, 549);
    charIndex += ld.count;
    ++lineIndex;
    ++linesInColumn;
    if (out.moved) ++out.linesInLast;
    // A flexible column's measure is nearly 2^31: the line's end is kept within range.
    ref.fCol.fPrevPosition = scPoint{
        static_cast<int32_t>(std::min<int64_t>(int64_t(ld.origin.x) + ld.measure, scLongMax)), ld.origin.y};
    prevLine = lastLine = line;
    prevKind = kind;
    if (kind == eEndOfPara) break;
  }
  // Lines of this paragraph past its new end, and after the stream's last
  // paragraph the lines of text deleted after it.
  if (lastLine) {
    scColumn* col = lastLine->fColumn;
    scTextline* line = lastLine->GetNext();
    const bool lastOfStream = para->GetNext() == nullptr;
    for (;;) {
      while (line && (line->fPara == para || lastOfStream)) {
        scTextline* next = line->GetNext();
        // The open column collects damage in its pass; a column that is not open keeps it as
        // pending until its next pass.
        line->Remove(col == ref.fCol.fActive ? ref.fCol.fDamageRect : col->fPendingDamage);
        delete line;
        line = next;
      }
      // Stale lines can run on over several columns. The walk stops at the first line that stays,
      // at an empty column or at the end of the chain.
      if (line || !col->GetNext()) break;
      col = col->GetNext();
      line = col->fFirstline;
      if (!line || (line->fPara != para && !lastOfStream)) break;
    }
  }
  para->Unmark(scREBREAK);
  scAssert(overflow || PARALastLine(para) != nullptr, "GetLastline() != 0", kPath, 894);
  ref.fLastLine = lastLine;
  SCDebugPrint(2, "scContUnit::Reformat OUT 0x%08x %d\n", Address(para), para->GetCount());
  out.result = overflow ? 3 : 1;
  (void)widows;
  return out;
}

bool EndsWithColumnBreak(const CharRecord* chars, const scTextline& line) {
  // fEndOffset is exclusive, so the last character of the line is one before it; the first test
  // guards against reading before the start.
  return line.fEndOffset > 0 && chars[line.fEndOffset - 1].character() == scVertTab;
}

// The line of the stream that follows line in its paragraph.
scTextline* NextLineOfPara(const scTextline* line) {
  scTextline* next = line->GetNext();
  if (!next && line->fColumn->GetNext()) next = line->fColumn->GetNext()->fFirstline;
  return next && next->fPara == line->fPara ? next : nullptr;
}

// Moves the lines that follow prev in its column to the top of next, in order.
void CarryTail(colRefData& ref, scTextline* prev, scColumn* next, scContUnit* para) {
  scTextline* tail = prev->GetNext();
  // The tail is cut off before the pass closes, so CompareSnapshot finds those lines missing and
  // damages their old places. It is linked into next only after that column's snapshot, so there
  // the lines count as new.
  prev->SetNext(nullptr);
  COLEndReformat(ref, false);
  COLStartReformat(ref, next, para);
  if (!tail) return;
  tail->SetPrev(nullptr);
  scTextline* last = tail;
  for (scTextline* t = tail; t; t = t->GetNext()) {
    t->fColumn = next;
    // Lines of other paragraphs travel along with positions from the old column. The mark tells
    // STRReformat not to take them as already in place.
    if (t->fPara != para) t->Mark(scUNPLACED);
    last = t;
  }
  last->SetNext(next->fFirstline);
  if (next->fFirstline) next->fFirstline->SetPrev(last);
  next->fFirstline = tail;
}

// Takes line from the top of a later column and links it after prev (first
// in column when prev is null); the later column repaints its old place.
void PullUp(scTextline* line, scColumn* column, scTextline* prev) {
  scColumn* from = line->fColumn;
  // Assumes that line is the first of its column, as the column's head is simply moved to the line
  // after it.
  from->fFirstline = line->GetNext();
  if (from->fFirstline) from->fFirstline->SetPrev(nullptr);
  from->fPendingDamage.Union(line->QueryExtents());
  scTextline* next = prev ? prev->GetNext() : column->fFirstline;
  line->SetPrev(prev);
  line->SetNext(next);
  if (next) next->SetPrev(line);
  if (prev)
    prev->SetNext(line);
  else
    column->fFirstline = line;
  line->fColumn = column;
}

// Places the lines of a paragraph whose text and specs did not change after
// the previous paragraph's last line, keeping their breaks: a break depends
// only on the measure and, through a rag zone or a drop capital, on the line
// before or the place. false when one of those could differ, the chain is
// full or the host refuses a column; the paragraph is then broken again
// (the lines already moved are consistent, in stream order).
bool MoveLines(scParaRefData& ref, scContUnit* para) {
  scContUnit* prevPara = para->GetPrev();
  scTextline* prev = prevPara ? PARALastLine(prevPara) : nullptr;
  scTextline* line = para->GetFirstline();
  if (!prev || !line || line->fDropCap.present) return false;
  scCachedStyle::LoadPara(para);
  const stSpecRecord& record = scCachedStyle::GetParaStyle().Record();
  if (record.pdgz != 0) return false;
  const bool keepTogether = (record.bits & stBitKeepTogether) != 0;
  const int32_t orphans = record.plbb, widows = record.plab;
  if (!SwitchColumn(ref.fCol, prev->fColumn, para) || !SCTextFlow().IsHorizontal()) return false;
  scColumn* column = ref.fCol.fActive;
  if (column->ShapeKind() != eRectShape) return false;
  scArrayLock lock(para->GetCharArray());
  const CharRecord* chars = reinterpret_cast<const CharRecord*>(lock.Data());
  int32_t linesInColumn = 0;
  bool split = false;
  int16_t index = 0;
  const stSpec* leadSpec = nullptr;  // the last lead spec looked up, with its size and leading
  int32_t leadSize = 0, startLeading = 0;
  while (line) {
    // Breaks can be kept only at the same column width. A line number out of step with index shows
    // that the chain does not hold the paragraph in order.
    if (line->fLineCount != index || line->Marked(scREWIDTH) || line->fColumn->ShapeKind() != eRectShape ||
        line->fColumn->fWidth != column->fWidth)
      return false;
    if (line->fLeadSpec.ptr() != leadSpec) {
      leadSpec = line->fLeadSpec.ptr();
      const stSpecRecord& lead = scCachedStyle::GetCachedStyle(line->fLeadSpec).Record();
      leadSize = lead.gsiz;
      startLeading = scLineSpacingOf(lead).Leading();
    }
    int64_t baseline;
    if (!prev) {
      baseline = leadSize;
    } else if (index == 0) {
      int32_t leading = 0;
      prev->ParaStep(leading);
      baseline = int64_t(prev->fOrigin.y) + leading;
    } else {
      // Matches ReformatOnce: the result is the larger of the two leadings. After a baseline of
      // 100, leadings of 12 and 15 give 100 + 12 + 3 = 115.
      baseline = int64_t(prev->fOrigin.y) + startLeading + std::max(0, line->fLeading - startLeading);
    }
    const bool breaksColumn = prev && index > 0 && EndsWithColumnBreak(chars, *prev);
    // A vertical tab at the end of the line before sends this one to the next column even when it
    // would fit.
    if (baseline > column->fHeight || breaksColumn) {
      scColumn* next = column->GetNext();
      if (!prev || !next || next->ShapeKind() != eRectShape || next->fWidth != column->fWidth ||
          HostCanRecompose(next->fHostContext) == 0)
        return false;
      // The rebreak moves a paragraph whole rather than leave too few lines.
      if (!split && linesInColumn > 0 && (keepTogether || linesInColumn < orphans)) return false;
      split = split || linesInColumn > 0;
      CarryTail(ref.fCol, prev, next, para);
      column = next;
      // With no line before it, the same line is tried again at the top of the new column, and the
      // break just obeyed is not seen twice.
      prev = nullptr;
      linesInColumn = 0;
      continue;
    }
    if (line != (prev ? prev->GetNext() : column->fFirstline)) {
      // Stream order leaves it only at the top of a later column.
      if (line->fColumn == column || line->GetPrev()) return false;
      PullUp(line, column, prev);
      if (index == 0) para->SetFirstline(line);
    }
    // The line moves as a whole: baseline, ink box, top and bottom shift by the same amount and so
    // stay consistent.
    const int32_t delta = static_cast<int32_t>(baseline - line->fOrigin.y);
    if (delta != 0) {
      line->fOrigin.y += delta;
      line->fInkExtents.Translate(0, delta);
      line->fTop += delta;
      line->fBottom += delta;
    }
    line->Unmark(scUNPLACED);
    ++index;
    ++linesInColumn;
    prev = line;
    line = NextLineOfPara(line);
  }
  if (!prev->IsLastLine()) return false;  // the paragraph overflowed before
  // Too few lines in the last column need widow control, which only the full rebreak does.
  if (split && linesInColumn < widows) return false;
  if (!para->GetNext() && prev->GetNext()) return false;  // text deleted after it still shows
  ref.fLastLine = prev;
  return true;
}
}  // namespace

int32_t PARAReformat(scParaRefData& ref, scContUnit* para, bool columnTop) {
  scCachedStyle::LoadPara(para);
  const int32_t widows = scCachedStyle::GetParaStyle().Record().plab;
  scColumn* startColumn = ref.fCol.fActive;
  LineLimit limit;
  int32_t restarts = 0;
  // A restart or a widow correction takes another attempt; the fixed bound makes sure the loop
  // ends.
  for (int attempt = 0; attempt < 8; ++attempt) {
    Outcome out = ReformatOnce(ref, para, columnTop, restarts, limit);
    if (out.result == 2) {
      ++restarts;
      startColumn = ref.fCol.fActive;
      continue;
    }
    // Widow control: too few lines in the last column take more along.
    if (out.result == 1 && out.moved && out.linesInLast < widows && out.columnBeforeLast && limit.column == nullptr) {
      // Gives up as many lines as the last column lacks. With widows 3, five lines before and one
      // in the last column, keep is 5 - (3 - 1) = 3, so two lines move on. This runs once, since
      // it requires that no limit was set before.
      int32_t keep = out.linesBeforeLast - (widows - out.linesInLast);
      if (keep >= 1) {
        limit = LineLimit{out.columnBeforeLast, keep};
        // The attempt ended in a later column, so the column where the paragraph began is opened
        // again first.
        if (!SwitchColumn(ref.fCol, startColumn, para)) return 3;
        continue;
      }
    }
    return out.result;
  }
  return 1;
}

int32_t STRReformat(scColumn* column, scContUnit* para, uint32_t ticks, scRedispList* damage) {
  scParaRefData ref(damage);
  try {
    const uint32_t start = HostTickCount();
    uint64_t budget = ticks;
    bool timedOut = false, columnTop = false;
    if (!column) {
      if (!para) return 0;
      column = COLOfStream(para);
      if (!column) return 0;
    }
    scColumn* first = column->FirstInChain();
    // A chain not marked scRECOMPOSE is not laid out now; the column is only marked for a later
    // call.
    if (!first->Marked(scRECOMPOSE)) {
      column->Mark(scREWIDTH);
      return 0;
    }
    if (!para) return 0;
    scColumn* open = first;
    if (scContUnit* prev = para->GetPrev())
      if (scTextline* last = PARALastLine(prev)) open = last->fColumn;
    if (!COLStartReformat(ref.fCol, open, para)) return 0;
    scContUnit* current = para;
    bool finished = false;
    scContUnit* steppedBack = nullptr;
    scContUnit* toMove = nullptr;  // unchanged, only its place moved
    while (!finished && current && !timedOut) {
      const uint32_t now = HostTickCount();
      // The 32-bit subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
      // gives 32. The budget has 64 bits because it grows with each paragraph. When time is up,
      // the current paragraph is still finished before the loop ends.
      if (static_cast<uint64_t>(static_cast<uint32_t>(now - start)) > budget) {
        timedOut = true;
        SCDebugPrint(2, "currentTick %u startTick %u ticksAllowed %u\n", now, start, static_cast<unsigned>(budget));
      }
      if (current->Marked(scREWIDTH)) current->RecomputeWidthsIfMarked();
      // If the lines cannot simply be moved, the paragraph is marked and falls into the full
      // rebreak just below.
      if (current == toMove && !current->Marked(scREBREAK) && !MoveLines(ref, current)) current->Mark(scREBREAK);
      if (current->Marked(scREBREAK)) {
        int32_t result = PARAReformat(ref, current, columnTop);
        columnTop = false;
        if (result == eNoReformat) {
          SCDebugPrint(2, "eNoReformat\n");
          finished = true;
        } else if (result == eNormalReformat) {
          scAssert(!current->Marked(scREBREAK), "!para->Marked( scREBREAK )", "CT\\SCSTREAM", 307);
          SCDebugPrint(2, "eNormalReformat %d %u\n", current->GetCount(), current->Marked(scREBREAK) ? 1u : 0u);
        } else {
          SCDebugPrint(2, "eOverflowxxxxx\n");
          // The paragraphs that did not fit keep no lines.
          for (scContUnit* p = current->GetNext(); p; p = p->GetNext()) {
            PARAReleaseLines(p, false);
            p->Mark(scREBREAK);
          }
          if (ref.fCol.fActive) COLEndReformat(ref.fCol, false);
          for (scColumn* c = first; c; c = c->GetNext()) c->Unmark(scREWIDTH);
          return result;
        }
      }
      scContUnit* next = current->GetNext();
      if (next && !next->Marked(scREBREAK)) {
        scTextline* last = PARALastLine(current);
        bool inPlace = false;
        if (last && last->GetNext()) {
          int32_t leading = 0;
          last->ParaStep(leading);
          scTextline* following = last->GetNext();
          // The next paragraph may stay only if its first line follows directly at exactly the
          // right baseline: after a last baseline of 200 with a step of 14, that is 214. Columns
          // with a region are excluded, since a slot there need not lie at that distance.
          inPlace = following->fPara == next && following->fStartOffset == 0 && !following->Marked(scUNPLACED) &&
                    following->fOrigin.y == last->fOrigin.y + leading && !last->fColumn->HasRegion();
        }
        if (!inPlace) {
          // Unchanged text that has lines is tried with MoveLines first, which is cheaper than
          // breaking it again.
          if (last && next->GetFirstline())
            toMove = next;
          else
            next->Mark(scREBREAK);
        }
      } else if (next && !PARALastLine(current)) {
        next->Unmark(scREBREAK);
        finished = true;
      }
      // Keep with next: the previous paragraph follows this one into its column.
      scContUnit* prev = current->GetPrev();
      // Applies when the two paragraphs start in different columns. A previous paragraph already
      // at the top of its column is left there, as moving it would gain nothing, and steppedBack
      // keeps the same one from being moved back repeatedly.
      if (prev && prev != steppedBack && prev->Marked(scKEEPNEXT) && prev->GetFirstline() && current->GetFirstline() &&
          prev->GetFirstline()->fColumn != current->GetFirstline()->fColumn &&
          prev->GetFirstline()->fColumn->fFirstline != prev->GetFirstline()) {
        steppedBack = prev;
        scColumn* prevColumn = prev->GetFirstline()->fColumn;
        prev->Mark(scREBREAK);
        current->Mark(scREBREAK);
        scTextline* before = prev->GetFirstline()->GetPrev();
        if (ref.fCol.fActive) COLEndReformat(ref.fCol, false);
        if (!COLStartReformat(ref.fCol, prevColumn, prev)) break;
        // Frees the previous paragraph's lines along with everything below them in its column.
        // Both paragraphs are then laid out afresh, from the top of the next column.
        FreeLinesAfter(prevColumn, before, ref.fCol.fDamageRect);
        prev->SetFirstline(nullptr);
        current->SetFirstline(nullptr);
        COLEndReformat(ref.fCol, false);
        scColumn* target = prevColumn->GetNext();
        if (!COLStartReformat(ref.fCol, target, prev)) break;
        columnTop = true;
        current = prev;
        finished = false;
        continue;
      }
      current->Hook(0);
      if (!next) break;
      current = next;
      // Each finished paragraph earns more time from the host; a negative answer counts as zero.
      budget += static_cast<uint32_t>(std::max(HostTicksAllowed(1), 0));
    }
    if (ref.fCol.fActive) COLEndReformat(ref.fCol, !timedOut);
    // Once the last paragraph is done with no marks left, columns after its last line hold no text
    // and are emptied.
    if (current && !current->GetNext() && !current->Marked(scREWIDTH | scREBREAK)) {
      if (scTextline* last = PARALastLine(current))
        for (scColumn* c = last->fColumn->GetNext(); c; c = c->GetNext()) {
          // With the places of lines taken from it by earlier columns.
          scRect rect = c->fPendingDamage;
          c->fPendingDamage = scRect();
          c->FreeLines(rect);
          c->Unmark(scREWIDTH);
          if (damage) COLRecordDamage(damage, c, rect, false);
        }
    }
    // Marks set on the columns while their paragraphs were laid out are done
    // with; a pass that ran out of time leaves the chain marked.
    for (scColumn* c = first; c; c = c->GetNext()) c->Unmark(scREWIDTH);
    if (timedOut) first->Mark(scREWIDTH);
    for (scColumn* c = first; c; c = c->GetNext())
      scAssert(!c->Marked(scLAYACTIVE), "!col->Marked( scLAYACTIVE )", "CT\\SCSTREAM", 79);
    return 1;
  } catch (...) {
    // An exception can leave a column open. Closing it clears scLAYACTIVE and gActiveColumn, which
    // the next pass relies on, before the error is raised to the caller.
    if (ref.fCol.fActive) {
      try {
        COLEndReformat(ref.fCol, true);
      } catch (...) {
        // The reformat already failed; its status below is the one the caller gets.
      }
    }
    SCRaise(scERRreformat);
  }
}
