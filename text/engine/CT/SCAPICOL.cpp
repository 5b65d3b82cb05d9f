// Entry functions of columns and regions.
#include "CT/SCAPI.h"
#include "CT/SCCOLUMN.h"
#include "CT/SCENTRY.h"
#include "CT/SCHOST.h"
#include "CT/SCREFDAT.h"
#include "CT/SCSELECT.h"
#include "CT/SCSTREAM.h"
#include "CT/SCTEXTLI.h"

using scengine::Guard;
using scengine::GuardValue;

namespace {
// The largest int32_t, given as the tick limit when an update should run to its end.
constexpr uint32_t kUnlimited = 2147483647;

// Gate for column pointers from outside. OnList looks the pointer up before any member is used, so
// a column that has left the list raises an error instead of being dereferenced. Returning the
// pointer lets callers check and use it in one expression.
scColumn* Checked(scColumn* column) {
  if (!column || !scColumn::OnList(column)) SCRaise(scERRwrongKind);
  return column;
}

// Turns a region pointer into a reference, raising scERRinvalid for null before anything is
// dereferenced.
const scRgn& Need(const scRgn* region) {
  if (!region) SCRaise(scERRinvalid);
  return *region;
}

// Common path of the four flex setters: changes one flex bit of the shape, then reformats, because
// a flexible side changes the width or depth that lines may use.
void SetFlex(scColumn* column, int32_t bit, bool on, scRedispList* damage) {
  Checked(column);
  // Read before the shape is reset, since the other flex bit has to be recovered from it.
  int32_t kind = column->ShapeKind();
  if (on) {
    column->SetShapeKind(bit);
  } else {
    column->SetShapeKind(eRectShape);
    // Puts back the other direction only: clearing vertical flex on a column that flexes both ways
    // leaves the horizontal bit, while a column with no other flex stays a plain rectangle.
    if (kind & eBothFlex & ~bit) column->SetShapeKind(kind & eBothFlex & ~bit);
  }
  // The mark has to precede the trigger, which is what acts on it.
  column->Mark(scREWIDTH);
  COLReformatTrigger(column, damage);
}

// The cached layout of the chain's selection follows the new lines.
void RefreshSelection(scColumn* column) {
  scColumn* first = column->FirstInChain();
  // The selection hangs on the first column of the chain, whichever column was updated, and
  // without a stream there is nothing for it to follow.
  if (first->fSelection && first->fStream) first->fSelection->Refresh(false);
}

// An end in a paragraph about to go moves to the end of the one before it,
// or is reset when there is none.
void MoveEndOff(scTextMarker& end, scContUnit* going) {
  // Ends in other paragraphs stay where they are.
  if (end.fPara != going) return;
  if (scContUnit* prev = going->GetPrev()) {
    // The content size is the offset after the last character: if the paragraph before holds
    // "abc", the end lands at 3.
    end.Place(prev, prev->GetContentSize());
    // The column and line remembered for the old place no longer apply, so they are cleared to be
    // found again.
    end.fCol = nullptr;
    end.fTextline = nullptr;
  } else {
    end.Reset();
  }
}

// Empty paragraphs at the end of the chain's stream go before new text is
// appended; the selection stays on paragraphs that remain.
void DropEmptyTail(scColumn* first) {
  // Works backwards from the last paragraph. With sizes 5, 0, 0 it removes two paragraphs and
  // stops at the 5; with 0, 0 it removes both and leaves the chain without a stream.
  while (first->fStream) {
    scContUnit* last = first->fStream->LastPara();
    if (last->GetContentSize() != 0) break;
    // Both ends move while the paragraph is still linked, because MoveEndOff needs its GetPrev.
    if (first->fSelection) {
      MoveEndOff(first->fSelection->fMark, last);
      MoveEndOff(first->fSelection->fPoint, last);
    }
    if (last == first->fStream) {
      // This is the stream's only remaining paragraph, and every column of the chain points at it,
      // so all those pointers are cleared before the delete.
      for (scColumn* c = first; c; c = c->GetNext()) c->fStream = nullptr;
      PARAReleaseLines(last, true);
      delete last;
      break;
    }
    // Unlinked first, so that the next LastPara finds the paragraph before it.
    last->Unlink();
    delete last;
  }
}
}  // namespace

status SCColumnNew(void* hostContext, scColumn*& column, int32_t width, int32_t height) {
  column = nullptr;
  return Guard([&] { column = new scColumn(hostContext, width, height); });
}

status SCColumnDelete(scColumn* column, scRedispList* damage) {
  // Checked runs first, so a pointer that is not a live column raises an error before COLDelete
  // touches it.
  return Guard([&] { COLDelete(Checked(column), damage); });
}

status SCColumnRebreak(scColumn* column, scRedispList* damage) {
  return Guard([&] {
    // Marked whether or not the host allows recomposing, so the request is not lost when the
    // trigger is skipped.
    Checked(column)->Mark(scREWIDTH);
    if (HostCanRecompose(column->fHostContext)) COLReformatTrigger(column, damage);
  });
}

status SCColumnRecompose(scColumn* column, scRedispList* damage) {
  return Guard([&] {
    scColumn* first = Checked(column)->FirstInChain();
    // The chain's own setting is remembered, since the mark below is only borrowed for this call.
    bool was = first->Marked(scRECOMPOSE);
    first->Mark(scRECOMPOSE);
    column->Mark(scREWIDTH);
    if (HostCanRecompose(column->fHostContext)) COLReformatTrigger(column, damage);
    // A chain that had recomposing on keeps it; one that had it off gets it off again.
    if (!was) first->Unmark(scRECOMPOSE);
    // Removed even when the host refused, so unlike SCColumnRebreak this leaves no request behind.
    column->Unmark(scREWIDTH);
  });
}

status SCColumnEnableRecompose(scColumn* column, int32_t flag) {
  return Guard([&] {
    // Tested ahead of Checked, which would raise an error for null.
    if (!column) return;
    scColumn* first = Checked(column)->FirstInChain();
    if (flag)
      first->Mark(scRECOMPOSE);
    else
      first->Unmark(scRECOMPOSE);
  });
}

status SCColumnGetRecompose(scColumn* column, int32_t& flag) {
  flag = 0;
  return Guard([&] { flag = Checked(column)->FirstInChain()->Marked(scRECOMPOSE) ? 1 : 0; });
}

status SCColumnUpdate(scColumn* column, scRedispList* damage) {
  return Guard([&] {
    COLUpdate(Checked(column), damage, kUnlimited);
    // The update may have replaced lines that the selection's cached layout refers to.
    RefreshSelection(column);
  });
}

status SCColumnUpdateTimed(scColumn* column, uint32_t ticks, scRedispList* damage) {
  return Guard([&] {
    COLUpdate(Checked(column), damage, ticks);
    RefreshSelection(column);
  });
}

status SCColumnAppendStream(scColumn* column, scContUnit* stream, scRedispList* damage) {
  return Guard([&] {
    if (!stream) SCRaise(scERRinvalid);
    COLAppendStream(Checked(column), stream, damage);
  });
}

status SCColumnRemoveStream(scContUnit* stream, scRedispList*) {
  return Guard([&] {
    // The search starts from the stream, and the loops below rely on getting the first column of
    // the chain.
    scColumn* first = COLOfStream(stream);
    if (!first) SCRaise(scERRrelation);
    // Both ends are reset because the selection stays with the column while the paragraphs go back
    // to the caller.
    if (first->fSelection) {
      first->fSelection->fMark.Reset();
      first->fSelection->fPoint.Reset();
    }
    // Paragraphs forget their first lines before the columns free them, so no paragraph is left
    // pointing at a deleted line.
    for (scContUnit* p = stream->FirstPara(); p; p = p->GetNext()) p->SetFirstline(nullptr);
    for (scColumn* c = first; c; c = c->GetNext()) {
      // Only needed to satisfy FreeLines; the area is not passed on.
      scRect damage;
      c->FreeLines(damage);
      c->fStream = nullptr;
    }
  });
}

status SCColumnSetSize(scColumn* column, int32_t width, int32_t height, scRedispList* damage) {
  return Guard([&] { COLSetSize(Checked(column), width, height, damage); });
}

status SCColumnIsEmpty(scColumn* column) {
  return GuardValue([&] {
    Checked(column);
    // The null test comes first, so STRCharCount runs only on a real stream. Note the sense: 1 is
    // empty here, whereas SCRegionIsEmpty returns 0 for empty.
    return !column->fStream || STRCharCount(column->fStream) == 0 ? 1 : 0;
  });
}

status SCColumnHasMoreText(scColumn* column, int32_t& flag) {
  flag = 0;
  return Guard([&] { flag = Checked(column)->HasMoreText(); });
}

status SCColumnGetLineInfo(scColumn* column, int16_t& lines, int32_t& moreText) {
  lines = 0;
  moreText = 0;
  return Guard([&] {
    lines = static_cast<int16_t>(Checked(column)->LineCount());
    moreText = column->HasMoreText();
  });
}

status SCColumnSetVertFlex(scColumn* column, scRedispList* damage) {
  return Guard([&] { SetFlex(column, eVertFlex, true, damage); });
}
status SCColumnClearVertFlex(scColumn* column, scRedispList* damage) {
  return Guard([&] { SetFlex(column, eVertFlex, false, damage); });
}
status SCColumnSetHorzFlex(scColumn* column, scRedispList* damage) {
  return Guard([&] { SetFlex(column, eHorzFlex, true, damage); });
}
status SCColumnClearHorzFlex(scColumn* column, scRedispList* damage) {
  return Guard([&] { SetFlex(column, eHorzFlex, false, damage); });
}

status SCColumnIsVertFlex(scColumn* column, int32_t& flag) {
  flag = 0;
  // Masks out one bit and stores it unchanged, so a set flag has that bit's value.
  return Guard([&] { flag = Checked(column)->ShapeKind() & eVertFlex; });
}

status SCColumnIsHorzFlex(scColumn* column, int32_t& flag) {
  flag = 0;
  return Guard([&] { flag = Checked(column)->ShapeKind() & eHorzFlex; });
}

status SCColumnGetFlowDir(scColumn* column, scFlowDir& flow) {
  return Guard([&] { flow = Checked(column)->fFlow; });
}

status SCColumnSetFlowDir(scColumn* column, const scFlowDir& flow) {
  return Guard([&] { COLSetFlowDir(Checked(column), flow); });
}

status SCColumnApplyRegion(scColumn* column, const scRgn* region, scRedispList* damage) {
  return Guard([&] { COLApplyRegion(Checked(column), region, damage); });
}

status SCColumnClearShape(scColumn* column, scRedispList* damage) {
  return Guard([&] { COLClearShape(Checked(column), damage); });
}

status SCColumnClearRegion(scColumn* column, scRedispList* damage) { return SCColumnClearShape(column, damage); }

status SCColumnGetRegion(scColumn* column, scRgn*& region) {
  region = nullptr;
  return Guard([&] {
    // Tested before fRgn is used, since a column without a region has nothing to copy.
    if (!Checked(column)->HasRegion()) SCRaise(scERRrelation);
    // The copy is built with the sliver height of the original, so both divide the area alike.
    region = new scRgn(column->fRgn->SliverHeight());
    region->Copy(*column->fRgn);
  });
}

status SCColumnSetVertJust(scColumn* column, int32_t code) {
  return Guard([&] {
    // Only the low six bits are compared. With a current value of 1, code 0x41 gives 0x41 & 0x3F =
    // 1 and sets no mark, while code 2 marks the column for rebreaking.
    if (Checked(column)->VertJust() != (code & 0x3F)) column->Mark(scREBREAK);
    // The whole code is passed on, including the bits above the low six that the comparison
    // ignored.
    column->SetVertJustCode(code);
  });
}

status SCColumnGetTextExtents(scColumn* column, scRect& extents) {
  return Guard([&] { extents = Checked(column)->ComputeTextExtents(); });
}

status SCColumnGetTextBounds(scColumn* column, scRect& bounds) {
  return Guard([&] { bounds = Checked(column)->TextBounds(); });
}

status SCColumnGetSize(scColumn* column, scPoint& size) {
  return Guard([&] { size = Checked(column)->GetSize(); });
}

status SCColumnGetStream(scColumn* column, scContUnit*& stream) {
  stream = nullptr;
  return Guard([&] { stream = Checked(column)->fStream; });
}

status SCColumnGetMemSize(scColumn* column, int32_t& size) {
  size = 0;
  return Guard([&] { size = Checked(column)->MemSize(); });
}

status SCColumnLink(scColumn* column, scColumn* next, scRedispList* damage) {
  // Both columns must be on the list; a null next raises scERRwrongKind.
  return Guard([&] { COLLink(Checked(column), Checked(next), damage); });
}

status SCColumnUnlink(scColumn* column, scRedispList* damage) {
  return Guard([&] { COLUnlink(Checked(column), damage); });
}

status SCColumnBreakChain(scColumn* column, scColumn* next) {
  return Guard([&] { COLBreakChain(Checked(column), next); });
}

status SCColumnDraw(scColumn* column, const scRect& clip, HostDrawContextRef* context) {
  return Guard([&] { COLDraw(Checked(column), clip, context); });
}

status SCColumnReadText(scColumn* column, const RefCountPtr<stSpec>& spec, void* context, scReadFunc read,
                        scRedispList* damage) {
  return Guard([&] {
    scColumn* first = Checked(column)->FirstInChain();
    // Without this the new text would follow blank paragraphs, such as the single empty one of a
    // column that has no text yet.
    DropEmptyTail(first);
    scContUnit* stream = STRTextIn(spec, context, read, 0);
    // Appended at the head of the chain, so the text joins the chain's one stream whichever column
    // was named.
    COLAppendStream(first, stream, damage);
  });
}

status SCColumnImport(scColumn* column, stTextImportExport* source, scRedispList* damage) {
  return Guard([&] {
    if (!source) SCRaise(scERRinvalid);
    scColumn* first = Checked(column)->FirstInChain();
    // Taken before the tail is dropped, as the last paragraph may be deleted there; the counted
    // reference keeps its spec alive. A chain without a stream gives an empty reference.
    RefCountPtr<stSpec> fallback = first->fStream ? first->fStream->LastPara()->GetSpec() : RefCountPtr<stSpec>();
    DropEmptyTail(first);
    scContUnit* stream = SELStreamFromImport(*source, fallback);
    // The import may yield no stream, and that counts as success with nothing appended.
    if (!stream) return;
    COLAppendStream(first, stream, damage);
  });
}

status SCRegionNew(scRgn*& region, int32_t sliverHeight) {
  region = nullptr;
  return Guard([&] { region = new scRgn(sliverHeight); });
}

status SCRegionDelete(scRgn* region) {
  return Guard([&] { delete region; });
}

status SCRegionEmpty(scRgn* region) {
  return Guard([&] {
    if (!region) SCRaise(scERRinvalid);
    region->Clear();
  });
}

status SCRegionSetRect(scRgn* region, const scRect& rect) {
  return Guard([&] {
    if (!region) SCRaise(scERRinvalid);
    region->SetRect(rect);
  });
}

status SCRegionSetPolygon(scRgn* region, const scVertex* vertices, int32_t maxCount) {
  return Guard([&] {
    if (!region) SCRaise(scERRinvalid);
    region->SetPolygon(vertices, maxCount);
  });
}

status SCRegionCopy(scRgn* destination, const scRgn* source) {
  return Guard([&] {
    if (!destination) SCRaise(scERRinvalid);
    destination->Copy(Need(source));
  });
}

status SCRegionSect(const scRgn* a, const scRgn* b, scRgn* result) {
  // Need returns a const reference, so the cast gives back the write access that the caller's
  // non-const result pointer already had.
  return Guard([&] { scRgn::Combine(Need(a), Need(b), const_cast<scRgn&>(Need(result)), scRgn::kSect); });
}
status SCRegionUnion(const scRgn* a, const scRgn* b, scRgn* result) {
  return Guard([&] { scRgn::Combine(Need(a), Need(b), const_cast<scRgn&>(Need(result)), scRgn::kUnion); });
}
status SCRegionDiff(const scRgn* a, const scRgn* b, scRgn* result) {
  return Guard([&] { scRgn::Combine(Need(a), Need(b), const_cast<scRgn&>(Need(result)), scRgn::kDiff); });
}
status SCRegionXor(const scRgn* a, const scRgn* b, scRgn* result) {
  return Guard([&] { scRgn::Combine(Need(a), Need(b), const_cast<scRgn&>(Need(result)), scRgn::kXor); });
}

status SCRegionOffset(scRgn* region, int32_t dx, int32_t dy) {
  return Guard([&] { const_cast<scRgn&>(Need(region)).Translate(dx, dy); });
}

status SCRegionInset(scRgn* region, int32_t dx, int32_t dy) {
  return Guard([&] { const_cast<scRgn&>(Need(region)).Inset(dx, dy); });
}

status SCRegionGetSliverHeight(const scRgn* region, int32_t& height) {
  height = 0;
  return Guard([&] { height = Need(region).SliverHeight(); });
}

status SCRegionIsEmpty(const scRgn* region) {
  // The 0 for yes follows the other region tests: 0 means empty, equal or inside, and 1 means not.
  return GuardValue([&] { return Need(region).IsEmpty() ? 0 : 1; });
}

status SCRegionEqual(const scRgn* a, const scRgn* b) {
  return GuardValue([&] { return Need(a).Equal(Need(b)) ? 0 : 1; });
}

status SCRegionPtIn(const scRgn* region, const scPoint& point) {
  return GuardValue([&] { return Need(region).PtIn(point) ? 0 : 1; });
}

status SCRegionRectIn(const scRgn* region, const scRect& rect) {
  // A null region raises scERRinvalid through Need, so it is not reported as 1, outside.
  return GuardValue([&] { return Need(region).RectIn(rect) ? 0 : 1; });
}
