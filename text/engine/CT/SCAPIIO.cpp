// Entry functions of stream persistence: numbering, writing and reading
// stored objects (the framing is described beside scTBObj::StartRead).
#include <cstring>

#include "CT/SCAPI.h"
#include "CT/SCCOLUMN.h"
#include "CT/SCENTRY.h"
#include "CT/SCSET.h"
#include "CT/SCSTREAM.h"

using scengine::Guard;

namespace {
const char kPath[] = "CT\\SCAPI";
const char kNullObject[] = "scNullObject";

// The counter is taken by reference and runs on from paragraph to paragraph, so a caller can
// number a column and its stream in one sequence.
void EnumerateStream(scContUnit* stream, int32_t& counter) {
  for (scContUnit* p = stream->FirstPara(); p; p = p->GetNext()) p->Enumerate(counter);
}

// Numbers the whole chain before the first paragraph is written, so that a record can refer to a
// later paragraph by its number. The null class name at the end is the terminator that the read
// functions look for.
void WriteStream(scContUnit* stream, void* context, scWriteFunc write) {
  int32_t counter = 0;
  EnumerateStream(stream, counter);
  for (scContUnit* p = stream->FirstPara(); p; p = p->GetNext()) p->WriteObject(context, write);
  SCWriteClassName(context, write, kNullObject);
}

// Reads one record more and needs it to be the terminator, for which StartRead gives null. The
// line argument only labels the assertion, so that a failure tells which entry function was
// reading.
void ExpectTerminator(scSet* table, void* context, scReadFunc read, int line) {
  scTBObj* extra = scTBObj::StartRead(table, context, read);
  if (extra != nullptr) SCAssertFailed("scTBObj::StartRead( enumTable, ctxPtr, readFunc ) == 0", kPath, line);
}

// Runs a read; on failure every object already in the table is deleted.
template <class Body>
status ReadGuarded(scSet* table, Body&& body) {
  if (!table) return scERRinvalid;
  status result = Guard(body);
  // The clean-up has a Guard of its own, whose status is dropped: the caller gets the error of the
  // read even if deleting fails as well.
  if (result != scSuccess) Guard([&] { table->DeleteAll(); });
  return result;
}

// Reading stops at the first object whose Next() is null, and the terminator must follow it.
// SCRestorePointers has not run yet, so Next() serves here as a null test and must not be
// followed.
scContUnit* ReadStream(scSet* table, void* context, scReadFunc read, int line) {
  scContUnit* first = nullptr;
  for (;;) {
    scTBObj* object = scTBObj::StartRead(table, context, read);
    // The terminator before the last paragraph: a next id that never came.
    if (!object) SCAssertFailed("scTBObj::StartRead( enumTable, ctxPtr, readFunc ) == 0", kPath, line);
    if (!object->IsKindOf("scContUnit")) SCRaise(scERRfile);
    if (!first) first = static_cast<scContUnit*>(object);
    if (object->Next() == nullptr) break;
  }
  if (!first) SCRaise(scERRfile);
  ExpectTerminator(table, context, read, line);
  return first;
}
}  // namespace

status SCZeroEnumeration() {
  return Guard([] {
    for (scColumn* c = scColumn::ListHead(); c; c = c->ListNext()) c->ZeroEnum();
  });
}

// The counter goes on from the caller's value. Null, and an object that is neither a listed column
// nor a paragraph, give scERRrelation.
status SCTBObjEnumerate(scTBObj* object, int32_t& counter) {
  return Guard([&] {
    if (object && scColumn::OnList(object))
      object->Enumerate(counter);
    else if (object && object->IsKindOf("scContUnit"))
      EnumerateStream(static_cast<scContUnit*>(object), counter);
    else
      SCRaise(scERRrelation);
  });
}

status SCStreamWrite(scContUnit* stream, void* context, scWriteFunc write) {
  return Guard([&] {
    if (!stream) SCRaise(scERRinvalid);
    WriteStream(stream, context, write);
  });
}

status SCTBObjWrite(scTBObj* object, void* context, scWriteFunc write) {
  return Guard([&] {
    if (object && scColumn::OnList(object)) {
      scColumn* column = static_cast<scColumn*>(object);
      column->ZeroEnum();
      int32_t counter = 0;
      column->Enumerate(counter);
      // The stream's numbers follow the column's own. Only the first column of a chain numbers the
      // stream, which the columns of the chain share.
      if (!column->GetPrev() && column->fStream) EnumerateStream(column->fStream, counter);
      // Links to other columns of the chain are not part of this record.
      scTBObj* next = column->Next();
      scTBObj* prev = column->Prev();
      column->SetNext(nullptr);
      column->SetPrev(nullptr);
      // The links must come back on both paths, else a failed write would leave the column cut out
      // of its chain. Rethrowing lets Guard turn the failure into the status.
      try {
        column->WriteObject(context, write);
      } catch (...) {
        column->SetNext(next);
        column->SetPrev(prev);
        throw;
      }
      column->SetNext(next);
      column->SetPrev(prev);
      SCWriteClassName(context, write, kNullObject);
    } else if (object && object->IsKindOf("scContUnit")) {
      WriteStream(static_cast<scContUnit*>(object), context, write);
    } else {
      SCRaise(scERRwrongKind);
    }
  });
}

status SCObjectWrite(scTBObj* object, void* context, scWriteFunc write) {
  return Guard([&] {
    if (!object) SCRaise(scERRinvalid);
    object->WriteObject(context, write);
    SCWriteClassName(context, write, kNullObject);
  });
}

status SCEnumTableNew(scSet*& table, int32_t capacity) {
  table = nullptr;
  return Guard([&] {
    table = new scSet;
    table->SetNoShrink(true);
    if (capacity > 0) table->SetCapacity(capacity);
  });
}

status SCStreamRead(scContUnit*& stream, scSet* table, void* context, scReadFunc read) {
  scContUnit* result = nullptr;
  status s = ReadGuarded(table, [&] { result = ReadStream(table, context, read, 594); });
  if (s == scSuccess) stream = result;
  return s;
}

// Sets stream to null before reading, so it is null after a failure; SCStreamRead leaves the
// caller's value alone instead.
status SCStreamLoad(scContUnit*& stream, scSet* table, void* context, scReadFunc read) {
  stream = nullptr;
  return ReadGuarded(table, [&] { stream = ReadStream(table, context, read, 507); });
}

status SCTBObjRead(scTBObj*& object, scSet* table, void* context, scReadFunc read) {
  scTBObj* result = nullptr;
  status s = ReadGuarded(table, [&] {
    result = scTBObj::StartRead(table, context, read);
    if (!result) SCRaise(scERRfile);
    ExpectTerminator(table, context, read, 484);
  });
  // If the terminator check failed, result points to an object that ReadGuarded has deleted, so it
  // is handed out on success only.
  if (s == scSuccess) object = result;
  return s;
}

status SCObjectRead(scTBObj*& object, scSet* table, void* context, scReadFunc read) {
  scTBObj* result = nullptr;
  status s = ReadGuarded(table, [&] {
    result = scTBObj::StartRead(table, context, read);
    if (!result) SCRaise(scERRfile);
    ExpectTerminator(table, context, read, 2107);
  });
  if (s == scSuccess) object = result;
  return s;
}

status SCRestorePointers(scTBObj*, scSet* table) {
  return Guard([&] {
    if (!table) SCRaise(scERRinvalid);
    const int32_t n = table->GetNumItems();
    // Index 0 is not used for objects. Restoring is a pass of its own because the checks below
    // follow links to objects at higher indexes.
    for (int32_t i = 1; i < n; ++i)
      if (scObject* object = table->GetAt(i)) static_cast<scTBObj*>(object)->RestorePointers(table);
    // Stored links must make chains: each link answered by its partner and
    // no loop, else walking a stream would never end. Every link is checked
    // before any chain is walked.
    for (int32_t i = 1; i < n; ++i) {
      scTBObj* object = static_cast<scTBObj*>(table->GetAt(i));
      if (!object) continue;
      if ((object->Next() && object->Next()->Prev() != object) || (object->Prev() && object->Prev()->Next() != object))
        SCRaise(scERRfile);
      // Two objects linked to each other in a ring pass the partner test. With n = 3 the walk back
      // then counts 1, 2, 3, 4 and is stopped at 4, while a proper chain reaches its head within n
      // steps.
      int32_t steps = 0;
      for (scTBObj* p = object; p->Prev(); p = p->Prev())
        if (++steps > n) SCRaise(scERRfile);
    }
    // Renumbering starts from chain heads alone, so each chain is numbered once.
    for (int32_t i = 1; i < n; ++i) {
      scTBObj* object = static_cast<scTBObj*>(table->GetAt(i));
      if (object && object->IsKindOf("scContUnit") && !object->Prev()) static_cast<scContUnit*>(object)->Renumber();
    }
    for (int32_t i = 1; i < n; ++i)
      if (scObject* object = table->GetAt(i))
        if (scColumn::OnList(static_cast<scTBObj*>(object))) {
          scColumn* column = static_cast<scColumn*>(object);
          if (!column->GetPrev()) {
            column->Renumber();
            // The stream pointer of the first column is the one that counts; it is copied along
            // the chain after renumbering.
            for (scColumn* c = column; c; c = c->GetNext()) c->fStream = column->fStream;
          }
        }
  });
}

// A null table is accepted, and the marked columns are recomposed all the same.
status SCEnumTableDelete(scSet* table, scRedispList* damage) {
  return Guard([&] {
    delete table;
    COLRecomposeMarked(damage);
  });
}

// Deletes the objects but keeps the set itself, which still has to go to SCEnumTableDelete.
status SCEnumTableDeleteObjects(scSet*& table) {
  return Guard([&] {
    if (table) table->DeleteAll();
  });
}
