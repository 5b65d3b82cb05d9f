// Movement codes of a selection: Move sets both ends, Extend only the point.
#include <algorithm>

#include "CT/SCCOLUMN.h"
#include "CT/SCPARAGR.h"
#include "CT/SCSELECT.h"
#include "CT/SCTEXTLI.h"

namespace {
const char kPath[] = "CT\\SCSELEC2";

struct Pos {
  scContUnit* para;
  int32_t offset;
};

// Codes from 256 up count as letters without a look at scCharClass.
bool IsLetter(uint16_t ch) { return ch >= 256 || (scCharClass(ch) & scLetter) != 0; }

void Caret(scSelection& s, scContUnit* para, int32_t offset, uint32_t endOfLine = 0) {
  s.fMark.Place(para, offset, endOfLine);
  s.fPoint.Place(para, offset, endOfLine);
}

// Only the point gets the end-of-line flag; the mark is placed without one.
void Range(scSelection& s, Pos from, Pos to, uint32_t endOfLine = 0) {
  s.fMark.Place(from.para, from.offset);
  s.fPoint.Place(to.para, to.offset, endOfLine);
}

void SelectLine(scSelection& s, const scTextline* line) {
  Range(s, {line->fPara, line->fStartOffset}, {line->fPara, line->fEndOffset}, SELEndOfLineFlag(line));
}

// The text of a column: its first line's start to its last line's end.
bool SelectColumn(scSelection& s, scColumn* column) {
  if (!column || !column->fFirstline) return false;
  scTextline* first = column->fFirstline;
  scTextline* last = column->GetLastline();
  Range(s, {first->fPara, first->fStartOffset}, {last->fPara, last->fEndOffset}, SELEndOfLineFlag(last));
  return true;
}

// The column an end stands for: its own, else the one of the stream's last
// laid-out paragraph (its first line's for firstLine, else its last line's).
scColumn* ColumnOf(const scTextMarker& end, bool firstLine) {
  if (end.fCol) return end.fCol;
  for (scContUnit* p = end.fPara->LastPara(); p; p = p->GetPrev()) {
    scTextline* line = p->GetFirstline();
    if (!line) continue;
    if (firstLine) return line->fColumn;
    scTextline* last = line;
    // A paragraph can run on into further columns, so its lines are followed to the last one that
    // still belongs to it.
    for (scTextline* l = line; l && l->fPara == p; l = SELNextLine(l)) last = l;
    return last->fColumn;
  }
  return nullptr;
}

// Searches back from pos for a character that matches, crossing into the
// ends of earlier paragraphs; gives the position just after it.
template <class Match>
bool FindBack(Pos& pos, Match match) {
  for (scContUnit* p = pos.para; p; p = p->GetPrev()) {
    // o is a position between characters and the one before it is tested. In "ab cd" from offset
    // 3, a search for letters rejects the space at 2, accepts "b" at 1 and gives offset 2. Without
    // a match pos is unchanged.
    int32_t o = p == pos.para ? pos.offset : p->GetContentSize();
    for (; o > 0; --o)
      if (match(p->CharAt(o - 1))) {
        pos = {p, o};
        return true;
      }
  }
  return false;
}

// Searches forward from pos for a character that matches; gives its position.
template <class Match>
bool FindForward(Pos& pos, Match match) {
  for (scContUnit* p = pos.para; p; p = p->GetNext()) {
    // The character at pos itself is tested first, so a position that already matches is returned
    // as it is.
    int32_t o = p == pos.para ? pos.offset : 0;
    for (; o < p->GetContentSize(); ++o)
      if (match(p->CharAt(o))) {
        pos = {p, o};
        return true;
      }
  }
  return false;
}

// The line segment at the target's vertical position that holds x: the
// boxes as they are, then widened by 80 units a side on up to 20 tries.
scTextline* SegmentAt(scTextline* target, int32_t x) {
  // Lines with the same fOrigin.y are segments of one visual line. The first pass uses the boxes
  // as they are, so a segment that really holds x wins over one that is merely near. After the
  // pass at 1600 units the target itself is returned.
  for (int32_t widen = 0; widen <= 20 * 80; widen += 80) {
    scTextline* first = target;
    while (first->GetPrev() && first->GetPrev()->fOrigin.y == target->fOrigin.y) first = first->GetPrev();
    for (scTextline* l = first;; l = l->GetNext()) {
      if (x >= l->fOrigin.x - widen && x <= l->fOrigin.x + l->fMeasure + widen) return l;
      if (l == target) break;
    }
  }
  return target;
}

// An end moved to the neighbouring line at its desired x; false without one.
bool ToLine(scTextMarker& end, bool down) {
  if (!end.fTextline) return false;
  scTextline* target = down ? SELNextLine(end.fTextline) : SELPrevLine(end.fTextline);
  if (!target) return false;
  target = SegmentAt(target, end.fSelMaxX);
  double distance = 0;
  // The test point lies on the target's own baseline, so only x matters and the distance is not
  // used.
  int32_t offset = target->OffsetAt(scPoint{end.fSelMaxX, target->Baseline()}, distance);
  end.Place(target->fPara, offset, offset == target->fEndOffset ? SELEndOfLineFlag(target) : 0);
  return true;
}

// Codes 10 and 11 step up and down a line. They keep the desired x, so a caret that passes through
// a short line can return to its old horizontal place; the other codes set it afresh.
bool KeepsX(int32_t code) { return code == 10 || code == 11; }

// The caret of a line's start or end, for a laid-out end.
scTextline* LineOrNone(const scTextMarker& end) { return end.fTextline; }
}  // namespace

// Works on an ordered copy and stores it only at the end, so each early return in the switch
// leaves the selection as it was. Many codes come in pairs, the even one going back from the start
// and the odd one going forward from the end.
void scSelection::Move(int32_t code) {
  if (code < 0 || code > 27) {
    SCBeep();
    return;
  }
  scSelection s = Ordered();
  if (!s.fMark.fPara || !s.fPoint.fPara) return;
  s.Revalidate();
  // Copies of both ends, since the cases go on reading them while Caret and Range overwrite s.
  const scTextMarker start = s.fMark;
  const scTextMarker end = s.fPoint;
  scContUnit* sp = start.fPara;
  scContUnit* ep = end.fPara;
  switch (code) {
    case 0:
      if (start.fOffset == 0 && sp->GetPrev())
        Caret(s, sp->GetPrev(), sp->GetPrev()->GetContentSize());
      else
        Caret(s, ep, std::max(end.fOffset - 1, 0));
      break;
    case 1:
      if (end.fOffset >= ep->GetContentSize() && ep->GetNext())
        Caret(s, sp->GetNext() ? sp->GetNext() : ep->GetNext(), 0);
      else
        Caret(s, ep, std::min(end.fOffset + 1, ep->GetContentSize()));
      break;
    // Codes 2 and 3 step like 0 and 1 but stay in the paragraph: at offset 0, code 2 leaves the
    // caret at 0.
    case 2: Caret(s, ep, std::max(end.fOffset - 1, 0)); break;
    case 3: Caret(s, ep, std::min(end.fOffset + 1, ep->GetContentSize())); break;
    // Selects the previous word. In "one two" with the start at 5, WordStart gives 4 and FindBack
    // passes the space and stops at 3, just after "e". That position less 1 lies inside "one", so
    // 0 to 3 is selected. Without the first step the search would find the current word again.
    case 4: {
      Pos pos{sp, start.fOffset};
      if (pos.offset < sp->GetContentSize() && scIsWordChar(sp->CharAt(pos.offset))) pos.offset = sp->WordStart(pos.offset);
      if (!FindBack(pos, [](uint16_t ch) { return scIsWordChar(ch); })) return;
      Range(s, {pos.para, pos.para->WordStart(pos.offset - 1)}, {pos.para, pos.para->WordEnd(pos.offset - 1)});
      break;
    }
    // Selects the next word. In "one two" with the end at 1, WordEnd gives 3, FindForward finds
    // "t" at 4, and 4 to 7 is selected.
    case 5: {
      // At a paragraph's end the word end is the end itself.
      Pos pos{ep, ep->WordEnd(end.fOffset)};
      if (!FindForward(pos, [](uint16_t ch) { return scIsWordChar(ch); })) return;
      Range(s, pos, {pos.para, pos.para->WordEnd(pos.offset)});
      break;
    }
    // Works like code 4, but by tokens, and the search stops only at a letter.
    case 6: {
      Pos pos{sp, start.fOffset};
      if (pos.offset < sp->GetContentSize() && IsLetter(sp->CharAt(pos.offset))) pos.offset = sp->TokenStart(pos.offset);
      if (!FindBack(pos, IsLetter)) return;
      Range(s, {pos.para, pos.para->TokenStart(pos.offset - 1)}, {pos.para, pos.para->TokenEnd(pos.offset - 1)});
      break;
    }
    case 7: {
      Pos pos{ep, end.fOffset};
      if (pos.offset < ep->GetContentSize() && !scIsSpaceChar(ep->CharAt(pos.offset))) pos.offset = ep->TokenEnd(pos.offset);
      // From a caret only the point moves, which selects the rest of the token it stands in. From
      // a range the search goes on to the next token and selects all of it.
      if (s.IsCaret()) {
        s.fPoint.Place(pos.para, pos.offset);
        break;
      }
      if (!FindForward(pos, [](uint16_t ch) { return !scIsSpaceChar(ch); })) return;
      Range(s, pos, {pos.para, pos.para->TokenEnd(pos.offset)});
      break;
    }
    case 8: Caret(s, sp, sp->WordStart(start.fOffset)); break;
    case 9: Caret(s, ep, ep->WordEnd(end.fOffset)); break;
    case 10:
    case 11: {
      // The copied marker carries its desired x into ToLine. Both ends then take the result, so a
      // range collapses to a caret.
      scTextMarker from = code == 10 ? start : end;
      if (!ToLine(from, code == 11)) return;
      s.fMark = from;
      s.fPoint = from;
      break;
    }
    case 12:
    case 13: {
      scTextline* line = LineOrNone(code == 12 ? start : end);
      scTextline* target = line ? (code == 12 ? SELPrevLine(line) : SELNextLine(line)) : nullptr;
      if (!target) return;
      SelectLine(s, target);
      break;
    }
    case 14:
      if (!start.fTextline) return;
      Caret(s, sp, start.fTextline->fStartOffset);
      break;
    case 15:
      if (!end.fTextline) return;
      // The flag keeps the caret at the end of this line where the same offset also starts the
      // next one.
      Caret(s, ep, end.fTextline->fEndOffset, SELEndOfLineFlag(end.fTextline));
      break;
    case 16:
      if (!sp->GetPrev()) return;
      Range(s, {sp->GetPrev(), 0}, {sp->GetPrev(), sp->GetPrev()->GetContentSize()});
      break;
    case 17:
      if (!sp->GetNext()) return;
      Range(s, {sp->GetNext(), 0}, {sp->GetNext(), sp->GetNext()->GetContentSize()});
      break;
    case 18: Caret(s, sp, 0); break;
    case 19: Caret(s, ep, ep->GetContentSize()); break;
    case 20: {
      scContUnit* first = sp->FirstPara();
      Range(s, {first, 0}, {first, first->GetContentSize()});
      break;
    }
    case 21: {
      scContUnit* last = sp->LastPara();
      Range(s, {last, 0}, {last, last->GetContentSize()});
      break;
    }
    case 22: {
      // An end outside any column counts as lying behind the laid-out text, so the last laid-out
      // column is selected itself and not the one before it.
      scColumn* column = start.fCol ? start.fCol->GetPrev() : ColumnOf(start, false);
      if (!SelectColumn(s, column)) return;
      break;
    }
    case 23: {
      scColumn* column = ColumnOf(end, false);
      // SelectColumn refuses a null column and one without lines, so at the last column the
      // selection stays as it is.
      if (!column || !SelectColumn(s, column->GetNext())) return;
      break;
    }
    case 24: {
      scColumn* column = ColumnOf(start, true);
      if (!column || !column->fFirstline) return;
      Caret(s, column->fFirstline->fPara, column->fFirstline->fStartOffset);
      break;
    }
    case 25: {
      scColumn* column = ColumnOf(end, false);
      if (!column || !column->fFirstline) return;
      scTextline* last = column->GetLastline();
      Caret(s, last->fPara, last->fEndOffset, SELEndOfLineFlag(last));
      break;
    }
    case 26: Caret(s, sp->FirstPara(), 0); break;
    case 27: Caret(s, sp->LastPara(), sp->LastPara()->GetContentSize()); break;
  }
  s.Refresh(!KeepsX(code));
  fMark = s.fMark;
  fPoint = s.fPoint;
}

// The ends are not ordered here: the mark stays put and the point may pass to either side of it.
// Codes 22 and 23 select a whole column in Move, which has no meaning for a single end, so they
// only beep.
void scSelection::Extend(int32_t code) {
  if (code < 0 || code > 27 || code == 22 || code == 23) {
    SCBeep();
    return;
  }
  if (!fPoint.fPara) return;
  Revalidate();
  scTextMarker point = fPoint;
  scContUnit* p = point.fPara;
  const int32_t size = p->GetContentSize();
  const int32_t o = point.fOffset;
  switch (code) {
    case 0:
      if (o == 0 && p->GetPrev())
        point.Place(p->GetPrev(), p->GetPrev()->GetContentSize());
      else
        point.Place(p, std::max(o - 1, 0));
      break;
    case 1:
      if (o >= size && p->GetNext())
        point.Place(p->GetNext(), 0);
      else
        point.Place(p, std::min(o + 1, size));
      break;
    case 2: point.Place(p, std::max(o - 1, 0)); break;
    case 3: point.Place(p, std::min(o + 1, size)); break;
    case 4:
    // Goes back to the nearest matching character and puts the point before it, within the
    // paragraph. In "ab  cd" from 4, the spaces at 3 and 2 are passed and "b" is found at 1.
    // Without a match i ends at -1 and the point goes to 0. Inside a word each call moves one
    // character.
    case 6: {
      int32_t i = o - 1;
      for (; i >= 0; --i) {
        uint16_t ch = p->CharAt(i);
        if (code == 4 ? scIsWordChar(ch) : !scIsSpaceChar(ch)) break;
      }
      point.Place(p, std::max(i, 0));
      break;
    }
    case 5:
    // The forward counterpart puts the point after the character found. In "ab  cd" from 2, "c" is
    // found at 4 and the point goes to 5; without a match it goes to the paragraph's end.
    case 7: {
      int32_t i = o;
      for (; i < size; ++i) {
        uint16_t ch = p->CharAt(i);
        if (code == 5 ? scIsWordChar(ch) : !scIsSpaceChar(ch)) break;
      }
      point.Place(p, std::min(i + 1, size));
      break;
    }
    case 8: point.Place(p, p->WordStart(o)); break;
    case 9: point.Place(p, p->WordEnd(o)); break;
    case 10:
    case 11:
      // ToLine changes the local marker only, so fPoint keeps its place when there is no line to
      // go to.
      if (!ToLine(point, code == 11)) return;
      break;
    case 12:
    case 13: {
      scTextline* target = point.fTextline ? (code == 12 ? SELPrevLine(point.fTextline) : SELNextLine(point.fTextline))
                                           : nullptr;
      if (!target) return;
      if (code == 12)
        point.Place(target->fPara, target->fStartOffset);
      else
        point.Place(target->fPara, target->fEndOffset, SELEndOfLineFlag(target));
      break;
    }
    case 14:
      if (!point.fTextline) return;
      point.Place(p, point.fTextline->fStartOffset);
      break;
    case 15:
      if (!point.fTextline) return;
      point.Place(p, point.fTextline->fEndOffset, SELEndOfLineFlag(point.fTextline));
      break;
    case 16:
      if (!p->GetPrev()) return;
      point.Place(p->GetPrev(), 0);
      break;
    case 17:
      if (!p->GetNext()) return;
      point.Place(p->GetNext(), p->GetNext()->GetContentSize());
      break;
    case 18: point.Place(p, 0); break;
    case 19: point.Place(p, size); break;
    // Codes 20 and 26 differ in Move, where one selects the paragraph and the other sets a caret.
    // With only the point to place they are the same, as are 21 and 27.
    case 20:
    case 26: point.Place(p->FirstPara(), 0); break;
    case 21:
    case 27: point.Place(p->LastPara(), p->LastPara()->GetContentSize()); break;
    case 24:
    case 25: {
      // The point must lie in a column. Move falls back on the last laid-out column here, but
      // Extend does not.
      scAssert(point.fCol != nullptr, "fCol != 0", kPath, code == 24 ? 448 : 464);
      scTextline* line = code == 24 ? point.fCol->fFirstline : point.fCol->GetLastline();
      if (!line) return;
      if (code == 24)
        point.Place(line->fPara, line->fStartOffset);
      else
        point.Place(line->fPara, line->fEndOffset, SELEndOfLineFlag(line));
      break;
    }
  }
  fPoint = point;
  // Both ends are located again after the change, and a move up or down keeps the desired x.
  const bool keep = KeepsX(code);
  fMark.Locate(!keep);
  fPoint.Locate(!keep);
}
