// Hit tests and the selection highlight: the rectangles of a selection and
// the difference between two selections whose point moved.
#include <algorithm>
#include <cfloat>

#include "CT/SCCOLUMN.h"
#include "CT/SCHOST.h"
#include "CT/SCSELECT.h"
#include "CT/SCTEXTLI.h"

namespace {

// One end of a span on a line: x of scLongMin is the line's start, of
// scLongMax its end.
struct SpanEnd {
  const scTextline* line;
  int32_t x;
};

int32_t LineStartX(const scTextline* line) { return line->LocateOffset(line->fStartOffset); }
int32_t LineEndX(const scTextline* line) { return line->LocateOffset(line->fEndOffset, true); }

int32_t Resolve(const SpanEnd& e) {
  if (e.x == scLongMin) return LineStartX(e.line);
  if (e.x == scLongMax) return LineEndX(e.line);
  return e.x;
}

class Painter {
 public:
  Painter(scHiliteFunc callback, HostDrawContextRef* context) : callback_(callback), context_(context) {}

  // Empty rectangles are dropped unless they stand for a caret, and the two x values may come in
  // either order. The draw context is fetched again only when the column changes; column_ starts
  // null, so the first rectangle fetches it.
  void Rect(const scTextline* line, int32_t x0, int32_t x1, bool caret) {
    if (!caret && x0 == x1) return;
    if (line->fColumn != column_) {
      column_ = line->fColumn;
      if (context_ && SCGetHostCallbacks())
        SCGetHostCallbacks()->GetDrawContext(column_->fHostContext, column_, context_);
    }
    scRect r(std::min(x0, x1), line->HighlightTop(), std::max(x0, x1), line->HighlightBottom());
    callback_(r, context_, caret ? 1 : 0);
  }

  // Lines from a's to b's: a's line from a, b's up to b, those between whole.
  void Span(SpanEnd a, SpanEnd b) {
    // a's line must not come after b's, otherwise b's line is never met and painting runs on to
    // the last line. When both are on one line, a single rectangle goes from a to b.
    for (const scTextline* line = a.line; line; line = SELNextLine(line)) {
      int32_t x0 = line == a.line ? Resolve(a) : LineStartX(line);
      int32_t x1 = line == b.line ? Resolve(SpanEnd{line, b.x}) : LineEndX(line);
      Rect(line, x0, x1, false);
      if (line == b.line) break;
    }
  }

 private:
  scHiliteFunc callback_;
  HostDrawContextRef* context_;
  scColumn* column_ = nullptr;
};

SpanEnd At(const scTextMarker& end) { return {end.fTextline, end.fHLoc}; }
SpanEnd LineStart(const scTextMarker& end) { return {end.fTextline, scLongMin}; }
SpanEnd LineEnd(const scTextMarker& end) { return {end.fTextline, scLongMax}; }

void Whole(Painter& painter, const scSelection& s) {
  if (s.IsCaret()) return;
  painter.Span(At(s.fMark), At(s.fPoint));
}
}  // namespace

// Measures every line of the column and keeps the nearest. The strict comparison lets the earlier
// line win a tie. A column without lines gives false and leaves end and distance untouched.
bool SELHitTest(scColumn* column, const scPoint& point, scTextMarker& end, double* distance) {
  scTextline* best = nullptr;
  int32_t bestOffset = 0;
  double bestDistance = DBL_MAX;
  for (scTextline* line = column->fFirstline; line; line = line->GetNext()) {
    double d = 0;
    int32_t offset = line->OffsetAt(point, d);
    if (d < bestDistance) {
      best = line;
      bestOffset = offset;
      bestDistance = d;
    }
  }
  if (!best) return false;
  // A line's end offset can also be the start of the next line, so the flag is passed to tell the
  // two places apart.
  end.Place(best->fPara, bestOffset, bestOffset == best->fEndOffset ? SELEndOfLineFlag(best) : 0);
  end.Locate(true);
  if (distance) *distance = bestDistance;
  return true;
}

void scSelection::IterateRects(scHiliteFunc callback, HostDrawContextRef* context) const {
  scSelection s;
  if (!callback || !EffectiveHighlight(s)) return;
  // Ordering is done on the local copy, so the selection itself keeps its direction.
  s.Order();
  Painter painter(callback, context);
  if (s.IsCaret()) {
    painter.Rect(s.fMark.fTextline, s.fMark.fHLoc, s.fMark.fHLoc, true);
    return;
  }
  painter.Span(At(s.fMark), At(s.fPoint));
}

// Sends rectangles that turn the old highlight into the new one, on the footing that both
// selections share a mark. Some areas are sent twice, which cancels out when the callback inverts
// what it covers.
void scSelection::RedrawChange(const scSelection& oldSelection, scHiliteFunc callback,
                               HostDrawContextRef* context) const {
  scSelection old, now;
  if (!callback || !oldSelection.EffectiveHighlight(old) || !EffectiveHighlight(now)) return;
  const scTextMarker oldPoint = old.fPoint;
  const scTextMarker newPoint = now.fPoint;
  // The direction and both points are saved before Order, which may swap the ends.
  const bool oldPointLater = !old.fPoint.Before(old.fMark);
  old.Order();
  now.Order();
  if (old == now) return;
  Painter painter(callback, context);
  if (old.fMark.fTextline == old.fPoint.fTextline) {
    Whole(painter, old);
    Whole(painter, now);
    return;
  }
  // The ends are ordered here, so this finds selections that meet on one line at opposite ends.
  // Both are then painted whole.
  if (old.fMark.fTextline == now.fPoint.fTextline || old.fPoint.fTextline == now.fMark.fTextline) {
    Whole(painter, old);
    Whole(painter, now);
    return;
  }
  if (oldPointLater) {
    painter.Span(LineStart(oldPoint), At(oldPoint));
    if (newPoint.Before(oldPoint)) {
      painter.Span(LineStart(newPoint), LineStart(oldPoint));
      painter.Span(LineStart(newPoint), At(newPoint));
    } else {
      painter.Span(LineStart(oldPoint), At(newPoint));
    }
  } else {
    // The mirror case, with the point ahead of the mark: spans run to line ends instead of from
    // line starts. Between LineEnd(oldPoint) and LineEnd(newPoint) the old line itself gives an
    // empty rectangle, which Rect drops.
    painter.Span(At(oldPoint), LineEnd(oldPoint));
    if (oldPoint.Before(newPoint)) {
      painter.Span(LineEnd(oldPoint), LineEnd(newPoint));
      painter.Span(At(newPoint), LineEnd(newPoint));
    } else {
      painter.Span(At(newPoint), LineEnd(oldPoint));
    }
  }
}
