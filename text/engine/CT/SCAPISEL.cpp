// Entry functions of selections and of the hit tests of columns.
#include <cfloat>

#include "CT/SCAPI.h"
#include "CT/SCCOLUMN.h"
#include "CT/SCENTRY.h"
#include "CT/SCSELECT.h"
#include "CT/SCSTREAM.h"
#include "CT/SCTEXTLI.h"
#include "RTF/stTextImportExport.h"

using scengine::Guard;

namespace {
// Raises for null as well as for a column that is not on the list, so it must be called inside a
// Guard, as must Need.
scColumn* Checked(scColumn* column) {
  if (!column || !scColumn::OnList(column)) SCRaise(scERRwrongKind);
  return column;
}

scSelection& Need(scSelection* selection) {
  if (!selection) SCRaise(scERRinvalid);
  return *selection;
}

// The whole text of a column: its first line's start to its last line's end.
void SelectColumnText(scSelection& s, scColumn* column) {
  // Needs a column with lines, for both line pointers are used untested. SCColumnSelectAtPoint
  // calls it after a hit test has succeeded.
  scTextline* first = column->fFirstline;
  scTextline* last = column->GetLastline();
  s.fMark.Place(first->fPara, first->fStartOffset);
  s.fPoint.Place(last->fPara, last->fEndOffset, SELEndOfLineFlag(last));
}

void SelectStream(scSelection& s, scContUnit* stream) {
  scContUnit* last = stream->LastPara();
  s.fMark.Place(stream->FirstPara(), 0);
  s.fPoint.Place(last, last->GetContentSize());
}
}  // namespace

// Builds a new chain of paragraphs that the caller owns and must release with STRDelete. A source
// without paragraphs gives null, which is no error.
scContUnit* SELStreamFromImport(stTextImportExport& source, const RefCountPtr<stSpec>& fallback) {
  source.Reset();
  scContUnit* first = nullptr;
  scContUnit* para = nullptr;
  try {
    RefCountPtr<stSpec> paraSpec;
    while (source.NextParagraph(paraSpec) >= 0) {
      // A paragraph without a spec takes that of the paragraph before it, and the first one takes
      // the fallback. If the specs run A, none, B, the second paragraph gets A.
      RefCountPtr<stSpec> spec = paraSpec ? paraSpec : (para ? para->GetSpec() : fallback);
      if (!spec) SCRaise(scERRinvalid);
      para = new scContUnit(spec, para, para ? para->GetCount() + 1 : 0);
      if (!first) first = para;
      source.RewindParagraph();  // a carrier may be read more than once
      char16_t ch = 0;
      RefCountPtr<stSpec> charSpec;
      while (source.NextChar(ch, charSpec) != 0) {
        CharRecord record;
        record.setCharacter(ch);
        para->InsertCharacter(record, charSpec, para->GetContentSize());
      }
    }
  } catch (...) {
    // Every paragraph made so far hangs on the first, so deleting from there releases the partly
    // built chain.
    if (first) STRDelete(first);
    throw;
  }
  return first;
}

// Works on the first column of a chain only. A column without a stream is given one empty
// paragraph, so that the hit test has a line on which to put the insertion point.
status SCColumnInitSelection(scColumn* column, const RefCountPtr<stSpec>& spec, scSelection*& selection) {
  selection = nullptr;
  return Guard([&] {
    if (Checked(column)->GetPrev()) SCRaise(scERRnoPosition);
    scContUnit* created = nullptr;
    if (!column->fStream) {
      created = new scContUnit(spec, nullptr, 0);
      COLAppendStream(column, created, nullptr);
    }
    scTextMarker hit;
    if (!SELHitTest(column, scPoint{0, 0}, hit)) {
      if (created) {
        // The columns must let go of the new stream before it is deleted, else they would keep
        // pointers to freed paragraphs.
        for (scColumn* c = column; c; c = c->GetNext()) c->fStream = nullptr;
        STRDelete(created);
      }
      SCRaise(scERRrelation);
    }
    scSelection& s = *column->GetSelection();
    s.fMark = s.fPoint = hit;
    selection = &s;
  });
}

// The column is found from the stream. The selection handed back is the column's own object, so it
// is overwritten by the next call that selects in that column, and the caller must not delete it.
status SCColumnSetSelection(scContUnit* stream, const scTextLocation* mark, const scTextLocation* point,
                            scSelection*& selection, int32_t flag) {
  selection = nullptr;
  return Guard([&] {
    scColumn* column = COLOfStream(stream);
    if (!column) SCRaise(scERRrelation);
    scSelection& s = *column->GetSelection();
    s.SetFromLocations(mark, point, stream, flag);
    selection = &s;
  });
}

// The mode widens the hit: 1 takes the word, 2 the paragraph, 3 the line, 4 the text of this
// column and 5 the whole stream. Other values leave an insertion point at the hit. Mode 5 needs no
// hit, just a stream.
status SCColumnSelectAtPoint(scColumn* column, const scPoint& point, int32_t mode, scSelection*& selection) {
  selection = nullptr;
  return Guard([&] {
    Checked(column);
    // Work goes on in a copy, so a failed hit test or Refresh leaves the column's selection as it
    // was.
    scSelection s = *column->GetSelection();
    if (mode == 5) {
      if (!column->FirstInChain()->fStream) SCRaise(scERRnothingAtPoint);
      SelectStream(s, column->FirstInChain()->fStream);
      s.Refresh(true);
    } else {
      scTextMarker hit;
      if (!SELHitTest(column, point, hit)) SCRaise(scERRnothingAtPoint);
      s.fMark = s.fPoint = hit;
      scContUnit* para = hit.fPara;
      switch (mode) {
        case 1:
          s.fMark.Place(para, para->WordStart(hit.fOffset));
          s.fPoint.Place(para, para->WordEnd(hit.fOffset));
          break;
        case 2:
          s.fMark.Place(para, 0);
          s.fPoint.Place(para, para->GetContentSize());
          break;
        case 3:
          s.fMark.Place(para, hit.fTextline->fStartOffset);
          // The offset at the end of a line can also be the start of the next one; the flag keeps
          // the point on this line.
          s.fPoint.Place(para, hit.fTextline->fEndOffset, SELEndOfLineFlag(hit.fTextline));
          break;
        case 4: SelectColumnText(s, column); break;
        default: break;
      }
      s.Refresh(true);
      s.fMark.fSelMaxX = point.x;
    }
    scSelection& target = *column->GetSelection();
    // Only the two ends are taken over from the copy; whatever else the selection holds stays as
    // it is in the column.
    target.fMark = s.fMark;
    target.fPoint = s.fPoint;
    selection = &target;
  });
}

// Begins a selection by putting both ends at the hit, where SCColumnExtendSelect can later move
// fPoint away from fMark.
status SCColumnStartSelect(scColumn* column, const scPoint& point, scHiliteFunc callback, HostDrawContextRef* context,
                           scSelection*& selection) {
  selection = nullptr;
  return Guard([&] {
    scTextMarker hit;
    if (!SELHitTest(Checked(column), point, hit)) SCRaise(scERRnoPosition);
    scSelection& s = *column->GetSelection();
    s.fMark = s.fPoint = hit;
    s.IterateRects(callback, context);
    selection = &s;
  });
}

status SCColumnSelectToPoint(scColumn* column, const scTextLocation& location, const scPoint& point,
                             scHiliteFunc callback, HostDrawContextRef* context, scSelection*& selection) {
  selection = nullptr;
  return Guard([&] {
    scTextMarker hit;
    if (!SELHitTest(Checked(column), point, hit)) SCRaise(scERRnoPosition);
    scSelection& s = *column->GetSelection();
    s.SetFromLocations(&location, nullptr, column->FirstInChain()->fStream, 0);
    // Assigned after SetFromLocations, so that the hit stands as the moving end whatever that call
    // left there for the null location.
    s.fPoint = hit;
    s.IterateRects(callback, context);
    selection = &s;
  });
}

status SCColumnExtendSelect(scColumn* column, const scPoint& point, scHiliteFunc callback, HostDrawContextRef* context,
                            scSelection* selection) {
  return Guard([&] {
    scSelection& s = Need(selection);
    Checked(column);
    scContUnit* stream = column->FirstInChain()->fStream;
    // A column without text or lines has nothing to extend; the call succeeds and changes nothing.
    if (!stream || !column->fFirstline) return;
    s.Revalidate();
    // The fixed end must lie in laid-out text of this column's stream, else the range would run
    // between two unrelated chains.
    if (!s.fMark.LaidOut() || s.fMark.fPara->FirstPara() != stream) SCRaise(scERRrelation);
    scTextMarker hit;
    if (!SELHitTest(column, point, hit)) SCRaise(scERRnoPosition);
    // The old range is kept because RedrawChange compares it with the new one. It is copied after
    // the hit test, the last step that can refuse the point.
    const scSelection old = s;
    s.fPoint = hit;
    s.RedrawChange(old, callback, context);
  });
}

// A column without a stream answers DBL_MAX with success, so a caller looking for the nearest
// column can compare distances without a special case.
status SCColumnPointDistance(scColumn* column, const scPoint& point, double& distance) {
  distance = DBL_MAX;
  return Guard([&] {
    if (!Checked(column)->FirstInChain()->fStream) return;
    scTextMarker hit;
    if (!SELHitTest(column, point, hit, &distance)) SCRaise(scERRnoPosition);
  });
}

// Gives the ends in text order, whichever way the selection was made; SCSelectionGetRawLocations
// keeps them as mark and point. Both work on a copy, so the selection itself is not revalidated.
status SCSelectionGetLocations(scSelection* selection, scTextLocation& mark, scTextLocation& point) {
  return Guard([&] {
    scSelection s = Need(selection).Ordered();
    s.Revalidate();
    SCFillLocation(s.fMark, mark);
    SCFillLocation(s.fPoint, point);
  });
}

status SCSelectionGetRawLocations(scSelection* selection, scTextLocation& mark, scTextLocation& point) {
  return Guard([&] {
    scSelection s = Need(selection);
    s.Revalidate();
    SCFillLocation(s.fMark, mark);
    SCFillLocation(s.fPoint, point);
  });
}

// Resets the ends and clears the caller's pointer without deleting the object, which belongs to
// its column. Null succeeds.
status SCSelectionClear(scSelection*& selection) {
  return Guard([&] {
    if (!selection) return;
    selection->fMark.Reset();
    selection->fPoint.Reset();
    selection = nullptr;
  });
}

status SCSelectionMove(scSelection* selection, int32_t code) {
  return Guard([&] { Need(selection).Move(code); });
}

status SCSelectionExtend(scSelection* selection, int32_t code) {
  return Guard([&] { Need(selection).Extend(code); });
}

status SCSelectionSelectPara(scContUnit* stream, int32_t number, scSelection* selection) {
  return Guard([&] { Need(selection).SelectPara(stream, number); });
}

status SCSelectionIterateRects(scSelection* selection, scHiliteFunc callback, HostDrawContextRef* context) {
  return Guard([&] { Need(selection).IterateRects(callback, context); });
}

status SCSelectionGetSpec(scSelection* selection, scContUnit*& stream, RefCountPtr<stSpec>& spec) {
  stream = nullptr;
  spec = RefCountPtr<stSpec>();
  return Guard([&] {
    stream = Need(selection).Stream();
    spec = selection->SpecAtStart();
  });
}

namespace {
// Calls f with a paragraph and the range selected in it. A selection from offset 5 of one
// paragraph to offset 2 of the second after it gives (5, size), (0, size) and (0, 2). When both
// ends lie in one paragraph, f is called once with both offsets.
template <class F>
void EachRange(scSelection* selection, F f) {
  // The walk goes forward only. With the ends the wrong way round it would miss fPoint and run to
  // the end of the stream.
  scSelection s = Need(selection).Ordered();
  if (!s.fMark.fPara || !s.fPoint.fPara) return;
  for (scContUnit* p = s.fMark.fPara; p; p = p->GetNext()) {
    f(p, p == s.fMark.fPara ? s.fMark.fOffset : 0, p == s.fPoint.fPara ? s.fPoint.fOffset : p->GetContentSize());
    if (p == s.fPoint.fPara) break;
  }
}
}  // namespace

status SCSelectionGetSpecs(scSelection* selection, scSpecSet& set) {
  return Guard([&] { EachRange(selection, [&](scContUnit* p, int32_t a, int32_t b) { p->CollectSpecs(a, b, set); }); });
}

status SCSelectionGetCharSpecs(scSelection* selection, scSpecList& list) {
  return Guard([&] {
    // A list that already has a stream keeps it, so the runs of several selections can be gathered
    // in one list.
    if (!list.GetStream()) list.SetStream(Need(selection).Stream());
    EachRange(selection, [&](scContUnit* p, int32_t a, int32_t b) { p->GetCharSpecRuns(a, b, list); });
  });
}

status SCSelectionGetParaSpecs(scSelection* selection, scSpecList& list) {
  return Guard([&] {
    if (!list.GetStream()) list.SetStream(Need(selection).Stream());
    EachRange(selection, [&](scContUnit* p, int32_t, int32_t) {
      scSpecListEntry entry;
      entry.paraNumber = p->GetCount();
      // Offset -1 marks an entry for a whole paragraph. A paragraph touched by the selection
      // counts even if it is only partly selected.
      entry.offset = -1;
      entry.spec = p->GetSpec();
      list.Append(entry);
    });
  });
}

status SCSelectionSetCharSpec(scSelection* selection, const RefCountPtr<stSpec>& spec, scRedispList* damage) {
  return Guard([&] { Need(selection).SetCharSpec(spec, damage); });
}

status SCSelectionChangeCase(scSelection* selection, int32_t mode, int32_t flag, scRedispList* damage) {
  return Guard([&] { Need(selection).ChangeCase(mode, flag, damage); });
}

status SCSelectionTransform(scSelection* selection, scWordFunc function, scRedispList* damage) {
  return Guard([&] { Need(selection).Transform(function, damage); });
}

status SCSelectionInsertKeys(scSelection* selection, int32_t count, scKeyRecord* keys, scRedispList* damage) {
  return Guard([&] { Need(selection).InsertKeys(count, keys, damage); });
}

status SCSelectionInsertField(scSelection* selection, int32_t fieldValue, const RefCountPtr<stSpec>& spec,
                              scRedispList* damage) {
  return Guard([&] { Need(selection).InsertField(fieldValue, spec, damage); });
}

status SCSelectionDelete(scSelection* selection, scRedispList* damage) {
  return Guard([&] { Need(selection).Delete(damage, true); });
}

status SCSelectionCopy(scSelection* selection, scContUnit*& stream) {
  stream = nullptr;
  return Guard([&] { stream = Need(selection).Copy(); });
}

status SCSelectionCut(scSelection* selection, scContUnit*& stream, scRedispList* damage) {
  stream = nullptr;
  return Guard([&] {
    // The copy has to be made before the text goes. If Delete then fails, stream already holds the
    // copy and is the caller's to release despite the error status.
    stream = Need(selection).Copy();
    selection->Delete(damage, true);
  });
}

status SCSelectionPaste(scSelection* selection, scContUnit* stream, const RefCountPtr<stSpec>& spec,
                        scRedispList* damage) {
  return Guard([&] { Need(selection).Paste(stream, spec, damage); });
}

// The imported stream stays ours: it is deleted whether Paste succeeds or throws. A source without
// paragraphs succeeds and changes nothing. Paragraphs without a spec start from that of the
// paragraph at the mark.
status SCSelectionPasteCopy(scSelection* selection, stTextImportExport* source, scRedispList* damage) {
  return Guard([&] {
    scSelection& s = Need(selection);
    if (!source || !s.fMark.fPara) SCRaise(scERRinvalid);
    scContUnit* stream = SELStreamFromImport(*source, s.fMark.fPara->GetSpec());
    if (!stream) return;
    try {
      s.Paste(stream, RefCountPtr<stSpec>(), damage);
    } catch (...) {
      STRDelete(stream);
      throw;
    }
    STRDelete(stream);
  });
}

status SCSelectionExport(scSelection* selection, stTextImportExport* exporter) {
  return Guard([&] {
    if (!exporter) SCRaise(scERRinvalid);
    // Exports from a temporary copy, which is released on both paths.
    scContUnit* copy = Need(selection).Copy();
    try {
      STRExport(copy, *exporter);
    } catch (...) {
      STRDelete(copy);
      throw;
    }
    STRDelete(copy);
  });
}

uint16_t SCKeyToChar(uint16_t code) { return SELKeyToChar(code); }
uint16_t SCCharToDisplay(uint16_t code) { return SELCharToDisplay(code); }
