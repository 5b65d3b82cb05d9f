// Edits at a selection: typed keys, fields, deletion, copy and paste, and
// the changes of character specs and case over the selected range.
#include <algorithm>

#include "CT/SCCOLUMN.h"
#include "CT/SCLAYOUT.h"
#include "CT/SCSELECT.h"
#include "CT/SCSTREAM.h"
#include "CT/SCTEXTLI.h"

namespace {
const char kPath[] = "CT\\SCSELECT";
constexpr uint32_t kUnlimited = 2147483647u;

// Gives 0 for the four caret keys, -1 for the two deletion keys and 1 for everything else. The
// range test needs scCaretLeft to scCaretDown to be consecutive codes. InsertKeys tests only for
// 0, so deletion keys and text keys both delete a selected range.
int32_t KeyClass(uint16_t code) {
  if (code >= scCaretLeft && code <= scCaretDown) return 0;
  if (code == scBackSpace || code == scForwardDelete) return -1;
  return 1;
}

// The column to reformat from: the one of the paragraph's first line, else the end's.
scColumn* ReformatColumn(const scTextMarker& end) {
  if (scTextline* line = end.fPara ? end.fPara->GetFirstline() : nullptr) return line->fColumn;
  return end.fCol;
}

// The end supplies the column and para the place where the layout starts. The two can differ:
// after typing, para is the earliest changed paragraph while end is the caret.
void Reformat(const scTextMarker& end, scContUnit* para, scRedispList* damage) {
  SCLayout().Reformat(ReformatColumn(end), para, kUnlimited, damage);
}

// Calls f(para, start, end) for each paragraph of an ordered selection.
template <class F>
void ForEachRange(const scSelection& s, F f) {
  for (scContUnit* p = s.fMark.fPara; p; p = p->GetNext()) {
    // With the mark at offset 3 of one paragraph and the point at offset 2 two paragraphs on, f
    // gets 3 to size, 0 to size and 0 to 2. The successor is read after f returns, so f must not
    // free p.
    int32_t start = p == s.fMark.fPara ? s.fMark.fOffset : 0;
    int32_t end = p == s.fPoint.fPara ? s.fPoint.fOffset : p->GetContentSize();
    f(p, start, end);
    if (p == s.fPoint.fPara) break;
  }
}

// Lines are numbered from 0 at the column's first line, and first and last are both included. The
// numbers are narrowed to 16 bits in the entry.
void RecordLineDamage(scRedispList* damage, scColumn* column, int32_t first, int32_t last) {
  if (!damage || !column) return;
  scRect extents;
  int32_t number = 0;
  for (scTextline* l = column->fFirstline; l; l = l->GetNext(), ++number)
    if (number >= first && number <= last) extents.Union(l->QueryExtents());
  int32_t index = damage->AddEntry(column, column->fHostContext);
  scRedispEntry entry = damage->GetEntry(index);
  entry.lineFlag = 1;
  entry.lineDamage.first = static_cast<int16_t>(first);
  entry.lineDamage.last = static_cast<int16_t>(last);
  entry.lineDamage.extents = extents;
  damage->SetEntry(index, entry);
}

// The methods below edit an ordered working copy and come here last, so a raise on the way leaves
// the ends of the target as they were, although the text may already have changed.
void Store(scSelection& target, const scSelection& s) {
  target.fMark = s.fMark;
  target.fPoint = s.fPoint;
}
}  // namespace

void scSelection::InsertKeys(int32_t count, scKeyRecord* keys, scRedispList* damage) {
  if (count <= 0 || !keys) return;
  scSelection s = Ordered();
  if (!s.fMark.fPara) SCRaise(scERRnoPosition);
  s.Revalidate();
  scColumn* firstColumn = s.fMark.fCol;
  int32_t firstLine = s.fMark.fCol ? s.fMark.fLineCount : -1;

  // The first changed paragraph goes by number: a join may free the one noted.
  int32_t firstChanged = -1;
  bool anyChange = false;
  bool deleted = false;
  RefCountPtr<stSpec> spec;

  if (!s.IsCaret()) {
    // Only the first key decides what becomes of a selected range; by the second key the selection
    // is a caret.
    const int32_t firstClass = KeyClass(keys[0].keyCode);
    if (firstClass != 0) {
      // Taken before the deletion, which can remove the run that holds this spec. ApplyKey gets
      // it, so typed text can follow the look of the first character replaced.
      spec = s.fMark.fPara->GetSpecRun().SpecAt(s.fMark.fOffset);
      // The keys' reformat lays the deletion out too: one pass per typed key.
      s.Delete(damage, false);
      deleted = anyChange = true;
      firstChanged = s.fMark.fPara->GetCount();
    } else if (keys[0].keyCode == scCaretRight || keys[0].keyCode == scCaretDown) {
      // Right and down collapse the range to its end, left and up to its start, and nothing is
      // deleted.
      s.fMark = s.fPoint;
    } else {
      s.fPoint = s.fMark;
    }
  }

  for (int32_t i = 0; i < count; ++i) {
    scKeyRecord& key = keys[i];
    if (key.noOp) continue;
    const bool caretKey = KeyClass(key.keyCode) == 0;
    if (caretKey) {
      // A caret key moves over laid-out lines, so the edits still pending are formatted first. For
      // the keys "a", "b", left, "c" that makes two reformats: one before left and one after the
      // loop.
      if (firstChanged >= 0) {
        Reformat(s.fMark, STRParaByNumber(s.Stream(), firstChanged), damage);
        firstChanged = -1;
        s.Refresh(false);
      }
      // The first pass over a caret key stores the location it started from and sets forward. When
      // the same record is run again, the caret goes straight back to that location.
      if (key.forward) {
        s.SetFromLocations(&key.location, &key.location, s.Stream(), 0);
        continue;
      }
      SCFillLocation(s.fMark, key.location);
      key.forward = 1;
    }
    int32_t offset = s.fMark.fOffset;
    scContUnit* before = s.fMark.fPara;
    // Read before ApplyKey, because a join may free the paragraph.
    const int32_t beforeNumber = before->GetCount();
    scApplyKeyResult result = before->ApplyKey(key, offset, deleted, spec);
    s.fMark.fPara = result.para;
    s.fMark.fOffset = offset;
    if (result.changed) {
      anyChange = true;
      // A key can end in an earlier or a later paragraph than it began in. Going from 5 to 4 makes
      // 4 the earliest, and going from 5 to 6 leaves it at 5, so the reformat covers both
      // paragraphs.
      const int32_t earliest = std::min(beforeNumber, result.para->GetCount());
      firstChanged = firstChanged < 0 ? earliest : std::min(firstChanged, earliest);
    }
    s.fPoint = s.fMark;
    if (caretKey) {
      // A caret key that could not move is marked noOp, and the test at the top of the loop skips
      // it when the records are run again.
      if (!s.Adjust(result.caretDelta, true)) key.noOp = 1;
    } else if (result.caretDelta != 0) {
      for (scTextMarker* end : {&s.fMark, &s.fPoint}) {
        end->fOffset += result.caretDelta;
        end->Normalize();
        end->fParaCount = end->fPara->GetCount();
      }
    }
  }

  if (firstChanged >= 0) {
    Reformat(s.fMark, STRParaByNumber(s.Stream(), firstChanged), damage);
    s.Refresh(true);
  }
  if (s.fMark.fCol) {
    int32_t lastLine = s.fMark.fLineCount;
    // A starting line number means nothing in another column, so in that case only the caret's
    // final line is recorded.
    if (firstLine < 0 || s.fMark.fCol != firstColumn) firstLine = lastLine;
    if (firstLine > lastLine) std::swap(firstLine, lastLine);
    if (anyChange) RecordLineDamage(damage, s.fMark.fCol, firstLine, lastLine);
  }
  Store(*this, s);
}

void scSelection::InsertField(int32_t fieldValue, const RefCountPtr<stSpec>& spec, scRedispList* damage) {
  scSelection s = Ordered();
  if (!s.fMark.fPara) SCRaise(scERRnoPosition);
  CharRecord record;
  // Only the low 8 bits of the value are kept, in the top byte of the word: 3 gives 0x03000000
  // combined with scField, and so does 0x103.
  record.word0 = scField | (static_cast<uint32_t>(fieldValue & 0xFF) << 24);
  s.fMark.fPara->InsertCharacter(record, spec, s.fMark.fOffset);
  Reformat(s.fMark, s.fMark.fPara, damage);
  s.fPoint = s.fMark;
  s.Refresh(true);
  Store(*this, s);
  // Code 1 steps one character forward, which takes the caret past the field. It comes after Store
  // because Move works on this selection and not on the copy.
  Move(1);
}

// With reformat false the caller must lay the text out itself, as InsertKeys and Paste do. Across
// paragraphs, the first keeps its head, those between are freed, and what remains of the last is
// joined to the first.
void scSelection::Delete(scRedispList* damage, bool reformat) {
  scSelection s = Ordered();
  if (!s.fMark.fPara || !s.fPoint.fPara) SCRaise(scERRnoPosition);
  scContUnit* markPara = s.fMark.fPara;
  scContUnit* pointPara = s.fPoint.fPara;
  if (markPara == pointPara) {
    if (s.fMark.fOffset != s.fPoint.fOffset) markPara->Clear(s.fMark.fOffset, s.fPoint.fOffset);
  } else {
    markPara->Clear(s.fMark.fOffset, markPara->GetContentSize());
    while (markPara->GetNext() && markPara->GetNext() != pointPara) {
      scContUnit* between = markPara->GetNext();
      // Unlinking makes the following paragraph the next one of markPara, so the loop asks for
      // GetNext again and never reads the freed paragraph.
      between->Unlink();
      delete between;
    }
    // Must be worked out before Clear, which changes the content size. When the selection reaches
    // the end of the last paragraph there is nothing to join, and that paragraph is removed.
    const bool nothingLeft = s.fPoint.fOffset >= pointPara->GetContentSize();
    pointPara->Clear(0, s.fPoint.fOffset);
    if (nothingLeft) {
      pointPara->Unlink();
      delete pointPara;
    } else {
      int32_t at = 0;
      // All paragraphs between are gone by now, so the previous paragraph is markPara.
      pointPara->JoinWithPrevious(at);
    }
    markPara->Renumber();
  }
  // pointPara may have been deleted, so the point must take over the mark before anything uses it
  // again. The paragraph number is read after Renumber for the same reason of order.
  s.fPoint = s.fMark;
  s.fMark.fParaCount = s.fPoint.fParaCount = markPara->GetCount();
  if (reformat) {
    Reformat(s.fMark, markPara, damage);
    s.Refresh(true);
  }
  Store(*this, s);
}

// Builds a new stream with one paragraph for each one touched by the selection, and the caller
// owns it. If a step throws, the paragraphs gathered so far are freed before the exception goes
// on.
scContUnit* scSelection::Copy() const {
  scSelection s = Ordered();
  if (!s.fMark.fPara || !s.fPoint.fPara) SCRaise(scERRnoPosition);
  scContUnit* copy = nullptr;
  try {
    ForEachRange(s, [&](scContUnit* p, int32_t start, int32_t end) {
      scContUnit* part = p->CopyRange(start, end);
      if (copy)
        copy->Append(part);
      else
        copy = part;
    });
  } catch (...) {
    if (copy) STRDelete(copy);
    throw;
  }
  return copy;
}

void scSelection::Paste(const scContUnit* stream, const RefCountPtr<stSpec>& spec, scRedispList* damage) {
  if (!stream) SCRaise(scERRinvalid);
  if (!IsCaret()) Delete(damage, false);
  scSelection s = Ordered();
  scAssert(s.fMark.fPara == s.fPoint.fPara && s.fMark.fOffset == s.fPoint.fOffset, "fMark == fPoint", kPath, 1697);
  // The whole stream is copied from its first paragraph, even if the argument points further in.
  // Specs and widths are then set on the copy, which leaves the source unchanged.
  scContUnit* copy = STRCopy(const_cast<scContUnit*>(stream)->FirstPara());
  try {
    for (scContUnit* p = copy; p; p = p->GetNext()) {
      if (spec) p->ApplyCharSpec(0, p->GetContentSize(), spec, false, true);
      p->ComputeWidths(0, p->GetContentSize());
    }
    int32_t offset = s.fMark.fOffset;
    // A single paragraph is merged into the one at the mark, while several split the target and
    // end in the paragraph PasteStream returns. The mark stays where the paste began and the point
    // goes to its end, so the pasted text is left selected.
    if (copy->GetNext()) {
      scContUnit* tail = s.fMark.fPara->PasteStream(copy, offset);
      s.fPoint.Place(tail, offset);
    } else {
      s.fMark.fPara->AppendContent(copy, offset);
      s.fPoint.Place(s.fMark.fPara, offset);
    }
  } catch (...) {
    STRDelete(copy);
    throw;
  }
  // The copy is freed here on success too, so neither paste call may keep hold of its paragraphs.
  STRDelete(copy);
  s.fMark.fParaCount = s.fMark.fPara->GetCount();
  Reformat(s.fMark, s.fMark.fPara, damage);
  s.Refresh(true);
  Store(*this, s);
}

void scSelection::SetCharSpec(const RefCountPtr<stSpec>& spec, scRedispList* damage) {
  scSelection s = Ordered();
  if (!s.fMark.fPara || !s.fPoint.fPara) SCRaise(scERRnoPosition);
  ForEachRange(s, [&](scContUnit* p, int32_t start, int32_t end) { p->ApplyCharSpec(start, end, spec, true, true); });
  Reformat(s.fMark, s.fMark.fPara, damage);
  s.Refresh(true);
  Store(*this, s);
}

void scSelection::ChangeCase(int32_t mode, int32_t flag, scRedispList* damage) {
  scSelection s = Ordered();
  if (!s.fMark.fPara || !s.fPoint.fPara) SCRaise(scERRnoPosition);
  ForEachRange(s, [&](scContUnit* p, int32_t start, int32_t end) { p->TransformRange(start, end, mode, flag); });
  Reformat(s.fMark, s.fMark.fPara, damage);
  s.Refresh(true);
  Store(*this, s);
}

void scSelection::Transform(scWordFunc function, scRedispList* damage) {
  scSelection s = Ordered();
  s.Revalidate();
  if (!s.fMark.LaidOut() || !s.fPoint.fPara) SCRaise(scERRnoPosition);
  ForEachRange(s, [&](scContUnit* p, int32_t start, int32_t end) {
    p->TransformWords(function, start, end);
    // The point takes the value TransformWords leaves in end, so the selection still ends with the
    // transformed text if the words changed length.
    if (p == s.fPoint.fPara) s.fPoint.fOffset = end;
  });
  Reformat(s.fMark, s.fMark.fPara, damage);
  s.Refresh(true);
  Store(*this, s);
}
