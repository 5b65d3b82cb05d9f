/*
 * Columns are the areas text is laid out in, joined by previous and next links into chains that
 * show one stream of paragraphs. Every column of a chain points at that stream, while the
 * selection and the paragraphs' file records belong to the first column. Editing functions change
 * links, size, shape or paragraphs, set marks such as scREWIDTH, then call COLReformatTrigger.
 * That either leaves the marks for a later pass or, when the first column has scRECOMPOSE, picks a
 * starting paragraph and hands over to STRReformat. A separate global list holds the columns of
 * all chains.
 */
#include "CT/SCCOLUMN.h"

#include <algorithm>

#include "CT/SCHOST.h"
#include "CT/SCPARAGR.h"
#include "CT/SCREFDAT.h"
#include "CT/SCSET.h"
#include "CT/SCSTREAM.h"
#include "CT/SCTEXTLI.h"

namespace {
const char kPath[] = "CT\\SCCOLUMN";
// Head of a list threaded through fNextCol. Constructors put the new column at the front and the
// destructor takes it out. It is independent of the chain links, so neighbours here may belong to
// different chains.
scColumn* gColumnList = nullptr;

scColumn* IdAsColumnLink(uint32_t id) { return reinterpret_cast<scColumn*>(static_cast<uintptr_t>(id)); }

// The first paragraph of the chain's stream whose lines are gone or marked
// for breaking: where a reformat of a column marked scREWIDTH starts.
scContUnit* FirstInvalidPara(scColumn* first) {
  if (!first->fStream) return nullptr;
  for (scContUnit* p = first->fStream->FirstPara(); p; p = p->GetNext())
    if (!p->GetFirstline() || p->Marked(scREBREAK | scREWIDTH)) return p;
  return nullptr;
}
}  // namespace

const scClassInfo scColumn::sClassInfo("scColumn", sizeof(scColumn),
                                       [](void* m) -> scObject* { return new (m) scColumn; }, &scTBObj::sClassInfo, 0);

// Used by the class info to build an empty column that Read then fills. The host context falls
// back to the column itself, so it is not null.
scColumn::scColumn() {
  fNextCol = gColumnList;
  gColumnList = this;
  fHostContext = this;
}

scColumn::scColumn(void* hostContext, int32_t width, int32_t height) {
  // Raised before the column joins the global list: the destructor does not run for a failed
  // constructor, so a later raise would leave a dangling entry.
  if (width < 0 || height < 0) SCRaise(scERRinvalid);
  fHostContext = hostContext ? hostContext : this;
  fWidth = width;
  fHeight = height;
  fFlow = scFlowFromCode(1);
  fNextCol = gColumnList;
  gColumnList = this;
}

scColumn::~scColumn() {
  scRect damage;
  FreeLines(damage);
  // Walks the addresses of the links rather than the columns, so removing the head needs no
  // special case. The chain links are not touched here; COLDelete and COLFiniList detach the
  // column before deleting it.
  for (scColumn** p = &gColumnList; *p; p = &(*p)->fNextCol)
    if (*p == this) {
      *p = fNextCol;
      break;
    }
  delete fRgn;
  delete fSelection;
}

scColumn* scColumn::ListHead() { return gColumnList; }

// Compares addresses only and does not follow the pointer passed in, so it can be asked about an
// object that may already be gone.
bool scColumn::OnList(const scTBObj* object) {
  for (scColumn* c = gColumnList; c; c = c->fNextCol)
    if (c == object) return true;
  return false;
}

void scColumn::Renumber() {
  int32_t n = 0;
  for (scColumn* c = FirstInChain(); c; c = c->GetNext()) c->fColCount = n++;
}

// Flex kinds accumulate: asking for one keeps the flex bits already set, so a column that flexes
// one way can gain the other. To drop a flex direction, set another kind such as eRectShape first.
// Leaving eRgnShape deletes the region, so fRgn exists only while the kind calls for it.
void scColumn::SetShapeKind(int32_t kind) {
  int32_t current = ShapeKind();
  int32_t next;
  if (kind == eRectShape) {
    next = 0;
  } else if (kind == eVertFlex || kind == eHorzFlex || kind == eBothFlex) {
    next = (current & eBothFlex) | kind;
  } else {
    next = kind;
  }
  if (next != eRgnShape && fRgn) {
    delete fRgn;
    fRgn = nullptr;
    fShapeCount = 0;
  }
  fMarks = (fMarks & ~scSHAPEMASK) | (static_cast<uint32_t>(next) << 17);
}

// The code takes six bits of fMarks, from bit 23 up, and leaves the other marks alone. Higher bits
// are cut off: 63 is kept, 64 is stored as 0.
void scColumn::SetVertJustCode(int32_t code) {
  fMarks = (fMarks & ~scVERTJUSTMASK) | ((static_cast<uint32_t>(code) & 0x3F) << 23);
}

// The loop rereads fFirstline each time and relies on Remove to unlink the line from the column. A
// line must therefore be removed before it is deleted.
void scColumn::FreeLines(scRect& damage) {
  while (fFirstline) {
    scTextline* line = fFirstline;
    line->Remove(damage);
    delete line;
  }
}

scTextline* scColumn::GetLastline() const {
  scTextline* line = fFirstline;
  while (line && line->GetNext()) line = line->GetNext();
  return line;
}

int32_t scColumn::LineCount() const {
  int32_t n = 0;
  for (scTextline* l = fFirstline; l; l = l->GetNext()) ++n;
  return n;
}

scRect scColumn::ComputeTextExtents() {
  scRect extents;
  for (scTextline* l = fFirstline; l; l = l->GetNext()) {
    scRect r = l->QueryExtents();
    // A line of no width is widened by one unit before the union, so left = right = 40 counts as
    // 40 to 41. The widening affects only the local copy, not the line.
    if (r.Valid() && r.right == r.left) r.right = r.left + 1;
    extents.Union(r);
  }
  fTextExtents = extents;
  return extents;
}

// A fixed direction uses the column's size and a flexible one starts at 0 and grows with the
// lines. With eVertFlex, fWidth 300 and a last line at y 180 with fVJOffset 12, the result is 0,
// 0, 300, 192.
scRect scColumn::TextBounds() const {
  const int32_t kind = ShapeKind();
  if (kind == eRectShape || kind == eRgnShape) return scRect(0, 0, fWidth, fHeight);
  scRect bounds(0, 0, kind == eVertFlex ? fWidth : 0, kind == eHorzFlex ? fHeight : 0);
  if (kind & eHorzFlex)
    for (scTextline* l = fFirstline; l; l = l->GetNext()) bounds.right = std::max(bounds.right, l->fOrigin.x + l->fMeasure);
  if (kind & eVertFlex)
    if (scTextline* last = GetLastline()) bounds.bottom = std::max(bounds.bottom, last->fOrigin.y + last->fVJOffset);
  return bounds;
}

scPoint scColumn::GetSize() const {
  if (ShapeKind() == eRgnShape && fRgn) return scPoint{fRgn->Bounds().right, fRgn->Bounds().bottom};
  if (ShapeKind() & eVertFlex) return scPoint{fWidth, scLongMax};
  return scPoint{fWidth, fHeight};
}

// Depth is measured in the direction lines follow each other: the height for horizontal text, the
// width for vertical text. It is scLongMax when the column can flex in that direction. A region
// gives its own bottom instead.
int32_t scColumn::GetDepth() const {
  const int32_t kind = ShapeKind();
  const bool horizontal = fFlow.IsHorizontal();
  if (kind == eRgnShape && fRgn) return fRgn->Bottom();
  if (kind == eBothFlex) return scLongMax;
  if (kind == eVertFlex && horizontal) return scLongMax;
  if (kind == eHorzFlex && !horizontal) return scLongMax;
  return horizontal ? fHeight : fWidth;
}

// A column with lines answers from its last line. An empty one reports 1 if a later column has
// lines, otherwise it asks the nearest earlier column that has some. If the chain has a stream but
// no lines at all, the whole text is still to be placed and the answer is 1.
int32_t scColumn::HasMoreText() const {
  if (scTextline* last = GetLastline()) return last->MoreText() ? 1 : 0;
  if (!fStream) return 0;
  for (scColumn* c = GetNext(); c; c = c->GetNext())
    if (c->fFirstline) return 1;
  for (scColumn* c = GetPrev(); c; c = c->GetPrev())
    if (scTextline* last = c->GetLastline()) return last->MoreText() ? 1 : 0;
  return 1;
}

int32_t scColumn::MemSize() const {
  int32_t size = 84;
  // Paragraphs are counted for the first column only, so adding up the sizes of a chain does not
  // count the shared stream once per column.
  if (!GetPrev() && fStream)
    for (scContUnit* p = fStream->FirstPara(); p; p = p->GetNext()) size += p->MemSize();
  if (HasRegion()) size += 60 + 12 * fRgn->NumSlivers();
  return size + 20;
}

// The chain shares one selection, created on first request and owned by its first column. COLLink
// and COLUnlink must move it and reset fOwner when another column becomes first.
scSelection* scColumn::GetSelection() {
  scColumn* first = FirstInChain();
  if (!first->fSelection) first->fSelection = new scSelection(first);
  return first->fSelection;
}

void scColumn::ZeroEnum() {
  scTBObj::ZeroEnum();
  if (!GetPrev() && fStream)
    for (scContUnit* p = fStream->FirstPara(); p; p = p->GetNext()) p->ZeroEnum();
}

// Read takes the parts back in this same order: base object, fixed record, sliver count, region if
// the count is not 0, then the paragraphs after a first column. The stream is stored by its enum
// id, with 0 for none, so ids must be assigned before writing.
void scColumn::Write(void* context, scWriteFunc write) {
  scTBObj::Write(context, write);
  uint8_t record[FILE_SIZE_COLUMN];
  uint8_t* p = record;
  p = SCBufferPutLong(p, fStream ? fStream->GetEnumId() : 0);
  p = SCBufferPutLong(p, 0);
  p = SCBufferPutShort(p, static_cast<uint16_t>(fFlow.lineDir));
  p = SCBufferPutShort(p, static_cast<uint16_t>(fFlow.charDir));
  p = SCBufferPutLong(p, static_cast<uint32_t>(fWidth));
  p = SCBufferPutLong(p, static_cast<uint32_t>(fHeight));
  p = SCBufferPutLong(p, static_cast<uint32_t>(HostObjectToFileId(context, fHostContext, 1)));
  p = SCBufferPutLong(p, static_cast<uint32_t>(fColCount));
  scAssert(p - record == FILE_SIZE_COLUMN, "(size_t)(pbuf-abuf) == FILE_SIZE_COLUMN", kPath, 2630);
  SCWriteBytes(context, write, record, FILE_SIZE_COLUMN);
  SCWriteLong(context, write, HasRegion() ? static_cast<uint32_t>(fRgn->NumSlivers()) : 0);
  if (HasRegion()) fRgn->Write(context, write);
  if (!GetPrev() && fStream)
    for (scContUnit* para = fStream->FirstPara(); para; para = para->GetNext()) para->WriteObject(context, write);
}

void scColumn::Read(scSet* table, void* context, scReadFunc read) {
  scTBObj::Read(table, context, read);
  uint8_t record[FILE_SIZE_COLUMN];
  SCReadBytes(context, read, record, FILE_SIZE_COLUMN);
  const uint8_t* p = record;
  uint32_t streamId = 0, zero = 0, width = 0, height = 0, hostId = 0, chainIndex = 0;
  uint16_t lineDir = 0, charDir = 0;
  p = SCBufferGetLong(p, streamId);
  p = SCBufferGetLong(p, zero);
  p = SCBufferGetShort(p, lineDir);
  p = SCBufferGetShort(p, charDir);
  p = SCBufferGetLong(p, width);
  p = SCBufferGetLong(p, height);
  p = SCBufferGetLong(p, hostId);
  p = SCBufferGetLong(p, chainIndex);
  scAssert(zero == 0, "uval == 0", kPath, 2700);
  scAssert(p - record == FILE_SIZE_COLUMN, "(size_t)(pbuf-abuf) == FILE_SIZE_COLUMN", kPath, 2702);
  // The comparison is unsigned, so a negative size is refused as well: -1 is read as 4294967295.
  if (width > uint32_t(kMaxStoredCoordinate) || height > uint32_t(kMaxStoredCoordinate)) SCRaise(scERRfile);
  // Until RestorePointers runs, fStream holds the file id and not an address, so it must not be
  // followed.
  fStream = reinterpret_cast<scContUnit*>(IdAsColumnLink(streamId));
  fFlow = scFlowDir{lineDir, charDir};
  fWidth = static_cast<int32_t>(width);
  fHeight = static_cast<int32_t>(height);
  fColCount = static_cast<int32_t>(chainIndex);
  fHostContext = HostFileIdToObject(context, static_cast<int32_t>(hostId), 1);
  if (!fHostContext) fHostContext = this;
  uint32_t count = SCReadLong(context, read);
  // The region kind is kept from the mark word only with a region behind it.
  fMarks &= ~scSHAPEMASK | (static_cast<uint32_t>(eBothFlex) << 17);
  if (count != 0) {
    fRgn = scRgn::Read(context, read);
    // The count stored ahead of the region must agree with the slivers actually read, or the file
    // is rejected.
    if (static_cast<uint32_t>(fRgn->NumSlivers()) != count) SCRaise(scERRfile);
    fMarks = (fMarks & ~scSHAPEMASK) | (static_cast<uint32_t>(eRgnShape) << 17);
    fShapeCount = static_cast<uint16_t>(fRgn->NumSlivers());
  }
  fMarks |= scREWIDTH;
  // A first column's paragraphs follow it; the stream id must name the first.
  if (fPrev == nullptr && streamId != 0) {
    scContUnit* first = nullptr;
    scContUnit* para = nullptr;
    do {
      scTBObj* object = scTBObj::StartRead(table, context, read);
      if (!object) SCRaise(scERRfile);
      if (!object->IsKindOf("scContUnit")) SCRaise(scERRfile);
      para = static_cast<scContUnit*>(object);
      if (!first) first = para;
    } while (para->Next() != nullptr);
    if (first->GetEnumId() != streamId) SCRaise(scERRfile);
  }
}

void scColumn::RestorePointers(scSet* table) {
  // A second run would take the restored pointer for a file id.
  if (Marked(scPTRRESTORED)) return;
  uint32_t streamId = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(fStream));
  scTBObj::RestorePointers(table);
  // Ids index the table, so with 10 items 9 is the highest accepted and 10 raises. The type is
  // checked before the cast because the id comes from the file.
  if (streamId >= static_cast<uint32_t>(table->GetNumItems())) SCRaise(scERRfile);
  scObject* stream = streamId ? table->GetAt(static_cast<int32_t>(streamId)) : nullptr;
  if (streamId && (!stream || !static_cast<scTBObj*>(stream)->IsKindOf("scContUnit"))) SCRaise(scERRfile);
  fStream = static_cast<scContUnit*>(stream);
}

// The first paragraph's first line leads straight to its column. Without lines the global list is
// searched for a column holding the stream. Null means that no column shows it.
scColumn* COLOfStream(scContUnit* stream) {
  if (!stream) return nullptr;
  scContUnit* first = stream->FirstPara();
  if (scTextline* line = first->GetFirstline()) return line->fColumn->FirstInChain();
  for (scColumn* c = scColumn::ListHead(); c; c = c->ListNext())
    if (c->fStream == first) return c->FirstInChain();
  return nullptr;
}

// Without scRECOMPOSE on the first column the request is only recorded as scREWIDTH. Otherwise the
// reformat begins at the first line's paragraph of the earliest marked column. If that column is
// empty it begins at the first invalid paragraph, and if there is none, at the start of the
// stream.
void COLReformatTrigger(scColumn* column, scRedispList* damage, uint32_t ticks) {
  scColumn* first = column->FirstInChain();
  if (!first->Marked(scRECOMPOSE)) {
    column->Mark(scREWIDTH);
    return;
  }
  if (!first->fStream) return;
  scContUnit* start = nullptr;
  for (scColumn* c = first; c; c = c->GetNext())
    if (c->Marked(scREWIDTH)) {
      // The column's lines are all placed again.
      for (scTextline* l = c->fFirstline; l; l = l->GetNext()) l->fPara->Mark(scREBREAK);
      if (!start) start = c->fFirstline ? c->fFirstline->fPara : FirstInvalidPara(first);
    }
  if (!start) start = FirstInvalidPara(first);
  if (!start) start = first->fStream->FirstPara();
  scAssert(start != nullptr, "firstPara != 0", kPath, 420);
  start->Mark(scREBREAK);
  // A pass that runs out of time marks the first column again.
  for (scColumn* c = first; c; c = c->GetNext()) c->Unmark(scREWIDTH);
  STRReformat(first, start, ticks, damage);
}

// Turns on scRECOMPOSE for the chain and works off its marks. One reformat covers the whole chain,
// so only the first scREWIDTH column starts it, even if a pass that ran out of time has set the
// mark again. Columns marked only scREBREAK are laid out singly.
void COLUpdate(scColumn* column, scRedispList* damage, uint32_t ticks) {
  scColumn* first = column->FirstInChain();
  first->Mark(scRECOMPOSE);
  bool reformatted = false;
  for (scColumn* c = first; c; c = c->GetNext()) {
    if (c->Marked(scREWIDTH) && HostCanRecompose(c->fHostContext)) {
      if (!reformatted) COLReformatTrigger(c, damage, ticks);
      reformatted = true;
    } else if (c->Marked(scREBREAK)) {
      COLRelayout(c, damage);
      c->Unmark(scREBREAK);
    }
  }
}

void COLLink(scColumn* column, scColumn* next, scRedispList* damage) {
  // The inserted column must head its own chain, and that chain must not be this one, or the links
  // would form a loop.
  if (next->GetPrev() || column->InChain(next)) SCRaise(scERRrelation);
  scColumn* first = column->FirstInChain();
  scColumn* nextFirst = next;
  // Only one selection can survive the join. The one of the receiving chain wins; if it has none,
  // the other is taken over with its owner changed.
  if (first->fSelection && nextFirst->fSelection) {
    delete nextFirst->fSelection;
    nextFirst->fSelection = nullptr;
  } else if (nextFirst->fSelection) {
    first->fSelection = nextFirst->fSelection;
    first->fSelection->fOwner = first;
    nextFirst->fSelection = nullptr;
  }
  scContUnit* stream = first->fStream;
  scContUnit* other = nextFirst->fStream;
  scColumn* oldNext = column->GetNext();
  scColumn* tail = next->LastInChain();
  // The whole second chain goes in right after column. Linking C, D after A in A, B gives A, C, D,
  // B, renumbered 0 to 3.
  column->SetNext(next);
  next->SetPrev(column);
  tail->SetNext(oldNext);
  if (oldNext) oldNext->SetPrev(tail);
  if (stream && other) {
    scRect damageRect;
    // Lines of the inserted columns are freed before the streams are joined, and their paragraphs
    // then drop the pointers to those lines. The appended text is broken afresh behind the
    // existing text.
    for (scColumn* c = next; c && c != oldNext; c = c->GetNext()) c->FreeLines(damageRect);
    for (scContUnit* p = other; p; p = p->GetNext()) {
      p->SetFirstline(nullptr);
      p->Mark(scREBREAK);
    }
    stream->Append(other);
  }
  scContUnit* shown = stream ? stream : other;
  for (scColumn* c = first; c; c = c->GetNext()) {
    c->fStream = shown;
    c->fFlow = first->fFlow;
  }
  first->Renumber();
  column->Mark(scREWIDTH);
  COLReformatTrigger(column, damage);
}

// The text stays with the remaining columns and the removed one leaves without a stream. Taking B
// out of A, B, C leaves A, C numbered 0 and 1, with B's paragraphs marked for breaking.
void COLUnlink(scColumn* column, scRedispList* damage) {
  scColumn* prev = column->GetPrev();
  scColumn* next = column->GetNext();
  if (!prev && !next) return;
  scRect damageRect;
  // Paragraphs are reached through the lines, so they must be marked before the lines are freed.
  for (scTextline* l = column->fFirstline; l; l = l->GetNext()) l->fPara->Mark(scREBREAK);
  column->FreeLines(damageRect);
  COLRecordDamage(damage, column, damageRect, false);
  if (!prev && column->fSelection) {
    next->fSelection = column->fSelection;
    next->fSelection->fOwner = next;
    column->fSelection = nullptr;
  }
  if (prev) prev->SetNext(next);
  if (next) next->SetPrev(prev);
  column->SetNext(nullptr);
  column->SetPrev(nullptr);
  column->fStream = nullptr;
  column->fColCount = 0;
  scColumn* rest = prev ? prev->FirstInChain() : next;
  rest->Renumber();
  rest->Mark(scREWIDTH);
  COLReformatTrigger(rest, damage);
}

// Splits the chain in front of next, which must directly follow column. Lines of the whole stream
// are released first, since they may sit in either half. The text stays with the first half, and
// no reformat is started here.
void COLBreakChain(scColumn* column, scColumn* next) {
  if (column->GetNext() != next || !next) SCRaise(scERRrelation);
  if (column->fStream)
    for (scContUnit* p = column->fStream->FirstPara(); p; p = p->GetNext()) PARAReleaseLines(p, true);
  column->SetNext(nullptr);
  next->SetPrev(nullptr);
  for (scColumn* c = next; c; c = c->GetNext()) c->fStream = nullptr;
  next->Renumber();
}

void COLDelete(scColumn* column, scRedispList* damage) {
  const bool first = column->GetPrev() == nullptr;
  // A first column that shares its text with others cannot be deleted; COLUnlink has to take it
  // out first. A column alone in its chain takes its stream with it.
  if (first && column->GetNext() && column->fStream) SCRaise(scERRrelation);
  scContUnit* stream = nullptr;
  if (first && !column->GetNext() && column->fStream) {
    stream = column->fStream;
    column->fStream = nullptr;
  }
  scRect damageRect;
  column->FreeLines(damageRect);
  scColumn* prev = column->GetPrev();
  scColumn* next = column->GetNext();
  if (prev) prev->SetNext(next);
  if (next) next->SetPrev(prev);
  column->SetNext(nullptr);
  column->SetPrev(nullptr);
  if (stream) {
    // The lines are already freed, so the paragraphs must forget them before the stream is
    // deleted.
    for (scContUnit* p = stream; p; p = p->GetNext()) p->SetFirstline(nullptr);
    STRDelete(stream);
    scCachedStyle::Flush(nullptr);
  }
  delete column;
  scColumn* rest = prev ? prev->FirstInChain() : next;
  if (rest) {
    rest->Renumber();
    if (!prev && next && next->fSelection == nullptr) next->fStream = next->fStream;
    rest->Mark(scREWIDTH);
    COLReformatTrigger(rest, damage);
  }
}

// A flexible direction keeps its stored size: an eVertFlex column of 300 by 400 set to 250 by 500
// becomes 250 by 400. Region columns only store the numbers and are not reformatted.
void COLSetSize(scColumn* column, int32_t width, int32_t height, scRedispList* damage) {
  if (width < 0 || height < 0) SCRaise(scERRinvalid);
  const int32_t kind = column->ShapeKind();
  if (kind == 1 || kind == eRgnShape) {
    column->fWidth = width;
    column->fHeight = height;
    return;
  }
  if (kind != eHorzFlex) column->fWidth = width;
  if (kind != eVertFlex) column->fHeight = height;
  column->Mark(scREWIDTH);
  COLReformatTrigger(column, damage);
}

void COLApplyRegion(scColumn* column, const scRgn* region, scRedispList* damage) {
  if (!region) SCRaise(scERRrelation);
  // The new region is completed before the column changes, so a raise in Copy or Combine leaves
  // the old shape intact. If the column already has a region, the result is the intersection of
  // both.
  scRgn* copy = new scRgn(region->SliverHeight());
  try {
    copy->Copy(*region);
    if (column->HasRegion()) scRgn::Combine(*column->fRgn, *region, *copy, scRgn::kSect);
  } catch (...) {
    delete copy;
    throw;
  }
  delete column->fRgn;
  column->fRgn = nullptr;
  column->SetShapeKind(eRgnShape);
  column->fRgn = copy;
  // The count field has 16 bits, so 70000 slivers are recorded as 65535.
  column->fShapeCount = static_cast<uint16_t>(std::min(copy->NumSlivers(), 0xFFFF));
  column->Mark(scREWIDTH);
  COLReformatTrigger(column, damage);
}

void COLClearShape(scColumn* column, scRedispList* damage) {
  int32_t kind = column->ShapeKind();
  if (kind != 1 && kind != eRgnShape) return;
  column->SetShapeKind(eRectShape);
  column->Mark(scREWIDTH);
  COLReformatTrigger(column, damage);
}

void COLAppendStream(scColumn* column, scContUnit* stream, scRedispList* damage) {
  scColumn* first = column->FirstInChain();
  for (scContUnit* p = stream->FirstPara(); p; p = p->GetNext()) p->Mark(scREBREAK);
  // A chain that already has text gets the new paragraphs at its end. Otherwise each column must
  // be given the stream, because they all hold their own pointer to it.
  if (first->fStream)
    first->fStream->Append(stream->FirstPara());
  else
    for (scColumn* c = first; c; c = c->GetNext()) c->fStream = stream->FirstPara();
  first->Mark(scREWIDTH);
  COLReformatTrigger(first, damage);
}

// Direction applies to the whole chain. Only columns that differ are marked, but each of them
// marks all paragraphs, since line breaks made for the other direction no longer hold.
void COLSetFlowDir(scColumn* column, const scFlowDir& flow) {
  scColumn* first = column->FirstInChain();
  for (scColumn* c = first; c; c = c->GetNext())
    if (!(c->fFlow == flow)) {
      c->fFlow = flow;
      c->Mark(scREWIDTH);
      if (c->fStream)
        for (scContUnit* p = c->fStream->FirstPara(); p; p = p->GetNext()) p->Mark(scREWIDTH | scREBREAK);
    }
  SCSetTextFlow(flow);
  COLReformatTrigger(first, nullptr);
}

void COLSpecChanged(const stSpec* spec, uint32_t flags, scRedispList* damage) {
  // Cached styles for the spec are dropped first, so that the reformat below does not work with
  // old values.
  scCachedStyle::Flush(spec);
  for (scColumn* c = scColumn::ListHead(); c; c = c->ListNext()) {
    // Each stream is visited once, through the first column of its chain.
    if (c->GetPrev() || !c->fStream) continue;
    SCSetTextFlow(c->fFlow);
    bool any = false;
    for (scContUnit* p = c->fStream->FirstPara(); p; p = p->GetNext())
      if (p->UsesSpec(spec)) {
        (void)flags;
        p->Mark(scREWIDTH | scREBREAK);
        // With no immediate reformat, the mark goes on the column where the paragraph begins, or
        // on the first column if it has no lines yet.
        if (!c->Marked(scRECOMPOSE)) (p->GetFirstline() ? p->GetFirstline()->fColumn : c)->Mark(scREWIDTH);
        any = true;
      }
    if (any && c->Marked(scRECOMPOSE)) {
      scContUnit* start = nullptr;
      for (scContUnit* p = c->fStream->FirstPara(); p && !start; p = p->GetNext())
        if (p->Marked(scREWIDTH | scREBREAK)) start = p;
      // The tick limit is the largest 32-bit signed value, so in practice the pass is not cut
      // short.
      STRReformat(c, start, 2147483647u, damage);
    }
  }
}

void COLDraw(scColumn* column, const scRect& clip, HostDrawContextRef* context) {
  SCSetTextFlow(column->fFlow);
  for (scTextline* l = column->fFirstline; l; l = l->GetNext()) {
    scRect extents = l->QueryExtents();
    // Sect changes the rectangle it is called on, so the test uses a copy. Lines outside the clip
    // are not drawn, yet their scREPAINT mark is cleared too.
    scRect test = extents;
    if (test.Sect(clip) && !test.IsEmpty()) l->Draw(context);
    l->Unmark(scREPAINT);
  }
}

void COLRecomposeMarked(scRedispList* damage) {
  for (scColumn* c = scColumn::ListHead(); c; c = c->ListNext()) {
    scColumn* first = c->FirstInChain();
    if (!c->Marked(scREWIDTH) || !first->Marked(scRECOMPOSE) || !HostCanRecompose(first->fHostContext)) continue;
    COLReformatTrigger(first, damage);
    // Clears the entire chain so that the list walk does not reformat it again on reaching its
    // other columns.
    for (scColumn* k = first; k; k = k->GetNext()) k->Unmark(scREWIDTH);
  }
}

// Takes the list head until none is left; this ends because the destructor removes each column
// from the list.
void COLFiniList() {
  while (scColumn* c = scColumn::ListHead()) {
    SCDebugPrint(1, "FiniCTXList: 0x%08x\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(c)));
    scContUnit* stream = c->GetPrev() ? nullptr : c->fStream;
    // Every column of the chain lets go of its lines and stream before the stream is deleted, so
    // those reached later in the loop hold no pointer to it.
    for (scColumn* k = c->FirstInChain(); k; k = k->GetNext()) {
      scRect damage;
      k->FreeLines(damage);
      k->fStream = nullptr;
    }
    if (stream) {
      for (scContUnit* p = stream; p; p = p->GetNext()) p->SetFirstline(nullptr);
      STRDelete(stream);
    }
    scColumn* prev = c->GetPrev();
    scColumn* next = c->GetNext();
    if (prev) prev->SetNext(next);
    if (next) next->SetPrev(prev);
    c->SetNext(nullptr);
    c->SetPrev(nullptr);
    delete c;
  }
}
