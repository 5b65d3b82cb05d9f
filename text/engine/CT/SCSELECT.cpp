/*
 * Keeps the two ends of a selection in step with their paragraphs and with the lines those are
 * laid out on. Paragraph, offset and end-of-line flag form an end's position; column, line,
 * numbers and x are a cache that Locate rebuilds from it through SELLineOf. Adjust changes the
 * position first, lets Normalize bring a stray offset into a neighbouring paragraph, then
 * refreshes the cache. The line functions walk across columns, and the end-of-line flag settles
 * which of two lines holds an offset they share at a soft break.
 */
#include "CT/SCSELECT.h"

#include <algorithm>

#include "CT/SCCOLUMN.h"
#include "CT/SCPARAGR.h"
#include "CT/SCSTCACH.h"
#include "CT/SCSTREAM.h"
#include "CT/SCTEXTLI.h"

namespace {
const char kPath[] = "CT\\SCSELEC2";

bool SoftBreakAfter(const scTextline* line) { return SELEndOfLineFlag(line) != 0; }

// Moves an end one line up or down at its desired x; false when there is no
// line to go to.
bool MoveToLine(scTextMarker& end, bool down) {
  // Without a line there is no x to aim at, so the end goes to its paragraph's end or start and
  // the move counts as done.
  if (!end.LaidOut()) {
    end.fOffset = down ? end.fPara->GetContentSize() : 0;
    end.fEndOfLine = 0;
    return true;
  }
  scTextline* target = down ? SELNextLine(end.fTextline) : SELPrevLine(end.fTextline);
  if (!target) return false;
  double distance = 0;
  int32_t offset = target->OffsetAt(scPoint{end.fSelMaxX, target->Baseline()}, distance);
  // At a soft break the offset also starts the following line; the flag keeps the end on the
  // target line when Locate looks it up again.
  end.Place(target->fPara, offset, offset == target->fEndOffset ? SELEndOfLineFlag(target) : 0);
  return true;
}
}  // namespace

void scTextMarker::Reset() {
  *this = scTextMarker();
  fColCount = fParaCount = fLineCount = fOffset = -1;
  fHLoc = fSelMaxX = -2147483647;
}

// Compares the stored paragraph numbers, so both ends need a Place or Locate since paragraphs were
// last renumbered. Equal positions give false, and the end-of-line flag plays no part.
bool scTextMarker::Before(const scTextMarker& other) const {
  return fParaCount < other.fParaCount || (fParaCount == other.fParaCount && fOffset < other.fOffset);
}

// Sets the position alone: column, line and x still describe the old place until Locate runs.
void scTextMarker::Place(scContUnit* para, int32_t offset, uint32_t endOfLine) {
  fPara = para;
  fParaCount = para ? para->GetCount() : -1;
  fOffset = offset;
  fEndOfLine = endOfLine;
}

bool scTextMarker::Normalize() {
  bool ok = true;
  if (fOffset > fPara->GetContentSize()) {
    // The excess is not carried over: 3 past the end still lands on offset 0 of the next
    // paragraph.
    if (scContUnit* next = fPara->GetNext()) {
      fPara = next;
      fOffset = 0;
    } else {
      fOffset = fPara->GetContentSize();
      ok = false;
    }
    fEndOfLine = 0;
  } else if (fOffset < 0) {
    if (scContUnit* prev = fPara->GetPrev()) {
      fPara = prev;
      fOffset = prev->GetContentSize();
    } else {
      fOffset = 0;
      ok = false;
    }
    fEndOfLine = 0;
  }
  return ok;
}

void scTextMarker::Locate(bool setDesired) {
  if (!fPara) {
    Reset();
    return;
  }
  fOffset = std::clamp(fOffset, 0, fPara->GetContentSize());
  fParaCount = fPara->GetCount();
  scTextline* line = SELLineOf(fPara, fOffset, fEndOfLine);
  // The flag has meaning only at the end of a line whose paragraph runs on, so one left over from
  // an earlier position or layout is dropped here.
  if (fEndOfLine && !(line && fOffset == line->fEndOffset && SoftBreakAfter(line))) fEndOfLine = 0;
  // Paragraph and offset survive the loss of layout, so a later Refresh can find the line once
  // there is one. Revalidate passes over such an end because its line is null.
  if (!line) {
    fCol = nullptr;
    fTextline = nullptr;
    fColCount = fLineCount = -1;
    fHLoc = scLongMin;
    if (setDesired) fSelMaxX = scLongMin;
    return;
  }
  fTextline = line;
  fCol = line->fColumn;
  fColCount = fCol->fColCount;
  fLineCount = SELLineNumber(line);
  fHLoc = line->LocateOffset(fOffset, fOffset >= line->fEndOffset);
  if (setDesired) fSelMaxX = fHLoc;
}

// Cached layout, desired x and owner are left out, but two carets at one offset on either side of
// a soft break differ by their flag.
bool scSelection::operator==(const scSelection& other) const {
  auto same = [](const scTextMarker& a, const scTextMarker& b) {
    return a.fPara == b.fPara && a.fParaCount == b.fParaCount && a.fOffset == b.fOffset && a.fEndOfLine == b.fEndOfLine;
  };
  return same(fMark, other.fMark) && same(fPoint, other.fPoint);
}

void scSelection::Order() {
  if (fPoint.Before(fMark)) std::swap(fMark, fPoint);
}

scSelection scSelection::Ordered() const {
  scSelection copy = *this;
  copy.Order();
  return copy;
}

void scSelection::SelectRange(scContUnit* para, int32_t start, int32_t end) {
  scAssert(start >= 0 && start <= para->GetContentSize(), "start >= 0 && start <= p->GetContentSize()", kPath, 610);
  scAssert(end >= start && end <= para->GetContentSize(), "end >= start && end <= p->GetContentSize()", kPath, 611);
  fMark = scTextMarker();
  fMark.Place(para, start);
  fMark.fColCount = fMark.fLineCount = -1;
  fMark.fHLoc = fMark.fSelMaxX = scLongMin;
  // Both ends start without layout; Refresh has to follow before column, line or x can be used.
  fPoint = fMark;
  fPoint.fOffset = end;
}

scContUnit* scSelection::Stream() const {
  if (fMark.fPara) return fMark.fPara->FirstPara();
  if (fPoint.fPara) return fPoint.fPara->FirstPara();
  return fOwner ? fOwner->fStream : nullptr;
}

int32_t scSelection::Distance() const {
  if (fMark.fPara != fPoint.fPara) return scLongMax;
  return std::abs(fPoint.fOffset - fMark.fOffset);
}

void scSelection::Refresh(bool setDesired) {
  fMark.Locate(setDesired);
  fPoint.Locate(setDesired);
}

void scSelection::Revalidate() {
  // The old line pointer is only tested for null, never followed, since the line may be gone.
  // Passing false keeps the desired x.
  for (scTextMarker* end : {&fMark, &fPoint})
    if (end->fPara && end->fTextline) end->Locate(false);
}

bool scSelection::Adjust(int32_t delta, bool caretKey) {
  bool ok = true;
  bool lineMove = false;
  for (scTextMarker* end : {&fMark, &fPoint}) {
    if (!end->fPara) continue;
    bool endOk = true;
    if (caretKey && (delta == scLongMax || delta == scLongMin)) {
      lineMove = true;
      endOk = MoveToLine(*end, delta == scLongMax);
    } else if (caretKey && delta == 1) {
      if (end->fEndOfLine) {
        end->fEndOfLine = 0;
      } else {
        ++end->fOffset;
        const scTextline* line = end->fTextline;
        if (line && line->fPara == end->fPara && end->fOffset == line->fEndOffset && SoftBreakAfter(line))
          end->fEndOfLine = 1;
      }
    } else if (caretKey && delta == -1) {
      const scTextline* line = end->fTextline;
      const scTextline* prev = line ? SELPrevLine(line) : nullptr;
      if (!end->fEndOfLine && line && line->fPara == end->fPara && end->fOffset == line->fStartOffset && prev &&
          prev->fPara == end->fPara && SoftBreakAfter(prev)) {
        end->fEndOfLine = 1;
      } else {
        end->fEndOfLine = 0;
        --end->fOffset;
      }
    } else if (delta != 2147483646) {
      end->fOffset += delta;
    }
    if (!end->Normalize()) endOk = false;
    // The mark's failure is dropped; only the point decides the result.
    if (end == &fPoint) ok = endOk;
  }
  // A line move keeps the desired x, so passing through a short line does not pull the caret
  // towards its end for the lines after it.
  Refresh(!lineMove);
  return ok;
}

bool scSelection::EffectiveHighlight(scSelection& out) const {
  out = *this;
  out.Revalidate();
  if (!out.fMark.LaidOut()) return false;
  if (out.fPoint.LaidOut()) return true;
  // A point without layout is taken to the end of the last line in the mark's column chain, so the
  // highlight covers what is visible.
  scTextline* last = nullptr;
  for (scColumn* c = out.fMark.fCol->FirstInChain(); c; c = c->GetNext())
    if (c->fFirstline) last = c->GetLastline();
  out.fPoint.Place(last->fPara, last->fEndOffset, SELEndOfLineFlag(last));
  out.fPoint.Locate(true);
  return true;
}

void scSelection::SetFromLocations(const scTextLocation* mark, const scTextLocation* point, scContUnit* stream,
                                   int32_t flag) {
  auto set = [&](scTextMarker& end, const scTextLocation* location, int32_t unplaced) {
    // A null location strips the layout but leaves paragraph and offset as they were.
    if (!location) {
      end.fCol = nullptr;
      end.fTextline = nullptr;
      end.fEndOfLine = 0;
      end.fColCount = end.fLineCount = end.fHLoc = end.fSelMaxX = unplaced;
      return;
    }
    scContUnit* from = stream ? stream : location->stream;
    if (!from) SCRaise(scERRinvalid);
    scContUnit* para = STRParaByNumber(from->FirstPara(), location->paraNumber);
    int32_t offset = location->offset;
    // A paragraph number that is not found falls back to the start of the last paragraph.
    if (!para) {
      para = from->LastPara();
      offset = 0;
    }
    end.Place(para, std::clamp(offset, 0, para->GetContentSize()), location->endOfLine);
    end.Locate(true);
    // Has to come after Locate(true), which sets the desired x to the actual x.
    if (end.fTextline && flag == 0) end.fSelMaxX = location->desiredX;
  };
  set(fMark, mark, scLongMin);
  set(fPoint, point, scLongMax);
}

void scSelection::SelectPara(scContUnit* stream, int32_t number) {
  scContUnit* para = stream ? STRParaByNumber(stream->FirstPara(), number) : nullptr;
  if (!para) return;
  SelectRange(para, 0, para->GetContentSize());
  Refresh(true);
}

RefCountPtr<stSpec> scSelection::SpecAtStart() const {
  // Works on an ordered copy, so a selection extended backwards still answers for its earlier end.
  scSelection s = Ordered();
  if (!s.fMark.fPara) return RefCountPtr<stSpec>();
  return s.fMark.fPara->CharacterQuery(s.fMark.fOffset).spec;
}

void SCFillLocation(const scTextMarker& end, scTextLocation& location) {
  location = scTextLocation();
  if (!end.fPara) return;
  scContUnit* para = end.fPara;
  location.stream = para->FirstPara();
  if (end.fCol) {
    location.hostContext = end.fCol->fHostContext;
  } else if (scColumn* first = COLOfStream(location.stream)) {
    location.hostContext = first->LastInChain()->fHostContext;
  }
  location.paraNumber = para->GetCount();
  location.offset = end.fOffset;
  location.endOfLine = end.fEndOfLine;
  scCharQuery query = para->CharacterQuery(end.fOffset);
  location.charCode = query.code;
  location.charValue = query.value;
  location.charKind = query.kind;
  location.charWidth = query.width;
  location.charSpec = query.spec;
  location.paraSpec = para->GetSpec();
  location.nextSpaceWidth = query.nextSpaceWidth;
  // The character spec's descent and its height above the baseline.
  if (query.spec) {
    const scCachedStyle& style = scCachedStyle::GetCachedStyle(query.spec);
    location.fontValue1 = style.BottomOffset();
    location.fontValue2 = -style.TopOffset();
  }
  if (end.LaidOut()) {
    location.x = end.fHLoc;
    location.desiredX = end.fSelMaxX;
    location.lineBaseline = end.fTextline->Baseline();
    location.lineValue1 = end.fTextline->fTop;
    location.lineValue2 = end.fTextline->fBottom;
  } else {
    location.x = location.desiredX = scLongMin;
    location.lineBaseline = location.lineValue1 = location.lineValue2 = scLongMin;
  }
}

scTextline* SELPrevLine(const scTextline* line) {
  if (scTextline* prev = line->GetPrev()) return prev;
  for (scColumn* c = line->fColumn->GetPrev(); c; c = c->GetPrev())
    if (c->fFirstline) return c->GetLastline();
  return nullptr;
}

scTextline* SELNextLine(const scTextline* line) {
  if (scTextline* next = line->GetNext()) return next;
  for (scColumn* c = line->fColumn->GetNext(); c; c = c->GetNext())
    if (c->fFirstline) return c->fFirstline;
  return nullptr;
}

uint32_t SELEndOfLineFlag(const scTextline* line) {
  const scTextline* next = SELNextLine(line);
  // Yields 1 only if the next line continues the same paragraph at exactly this end offset.
  return next && next->fPara == line->fPara && next->fStartOffset == line->fEndOffset ? 1u : 0u;
}

scTextline* SELLineOf(const scContUnit* para, int32_t offset, uint32_t endOfLine) {
  scTextline* last = nullptr;
  for (scTextline* line = para->GetFirstline(); line && line->fPara == para; line = SELNextLine(line)) {
    last = line;
    if (offset < line->fStartOffset) return line;
    if (offset < line->fEndOffset) return line;
    if (offset == line->fEndOffset && (endOfLine || !SoftBreakAfter(line))) return line;
  }
  return last;
}

int32_t SELLineNumber(const scTextline* line) {
  int32_t number = 0;
  for (const scTextline* l = line->GetPrev(); l; l = l->GetPrev()) ++number;
  return number;
}

// Apply once per key: results are themselves inputs, so 6 becomes 2, and a second pass would make
// it 1.
uint16_t SELKeyToChar(uint16_t code) {
  switch (code) {
    case 2: case 28: return 1;
    case 4: return 7;
    case 5: return 29;
    case 6: case 29: return 2;
    case 7: return 27;
    case 8: return 6;
    case 10: case 13: return 5;
    case 14: case 31: return 4;
    case 16: case 30: return 3;
    case 17: return 31;
    case 20: return 28;
    case 23: return 30;
    default: return code;
  }
}

// One code in, one code out, so text length and offsets are kept. Codes 1 to 7, 12 to 17 and 27
// pass unchanged.
uint16_t SELCharToDisplay(uint16_t code) {
  if (code == 0 || (code >= 8 && code <= 11) || (code >= 18 && code <= 25) || (code >= 28 && code <= 31) ||
      code == 160)
    return 32;
  if (code == 26) return 45;
  return code;
}
