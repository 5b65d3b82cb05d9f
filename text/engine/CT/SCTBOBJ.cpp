/*
 * Links text-block objects into doubly linked chains and moves them to and from a stream. Writing
 * emits a class name, an id and a fixed record whose links are ids, so the ids must be assigned
 * beforehand. Reading creates the object by class name, files it in the table under its id and
 * leaves ids in the link fields. RestorePointers swaps those ids for pointers, so it has to wait
 * until the objects they name are in the table.
 */
#include "CT/SCTBOBJ.h"

#include <algorithm>
#include <cstring>

#include "CT/SCSET.h"

namespace {
const char kPath[] = "CT\\SCTBOBJ";
const char kNullObject[] = "scNullObject";

// Stored ids travel in the link fields until the pointers are restored.
scTBObj* IdAsLink(uint32_t id) { return reinterpret_cast<scTBObj*>(static_cast<uintptr_t>(id)); }
uint32_t LinkAsId(const scTBObj* link) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(link)); }
}  // namespace

const scClassInfo scTBObj::sClassInfo("scTBObj", sizeof(scTBObj),
                                      [](void* m) -> scObject* { return new (m) scTBObj; },
                                      &scObject::sClassInfo, 0);

// Inserts a single object, not a chain, directly ahead of other. It must come in unlinked, since
// old neighbours would go on pointing at it.
void scTBObj::LinkBefore(scTBObj* other) {
  scAssert(other != nullptr, "this && next", kPath, 103);
  scAssert(Prev() == nullptr && Next() == nullptr, "Prev() == 0 && Next() == 0", kPath, 105);
  fPrev = other->fPrev;
  if (fPrev) fPrev->fNext = this;
  fNext = other;
  other->fPrev = this;
}

scTBObj* scTBObj::First() {
  scTBObj* object = this;
  while (object->fPrev) object = object->fPrev;
  return object;
}

scTBObj* scTBObj::Last() {
  scTBObj* object = this;
  while (object->fNext) object = object->fNext;
  return object;
}

// The walk starts at the head, so the object may lie before or after this one; null gives false.
bool scTBObj::InChain(const scTBObj* object) {
  for (scTBObj* walk = First(); walk; walk = walk->fNext)
    if (walk == object) return true;
  return false;
}

void scTBObj::Write(void* context, scWriteFunc write) {
  uint8_t record[FILE_SIZE_OBJECT];
  uint8_t* p = record;
  p = SCBufferPutLong(p, fMarks);
  // Id 0 stands for no neighbour. Enumerate increments before assigning, so a counter starting at
  // 0 gives the first object id 1.
  p = SCBufferPutLong(p, fNext ? fNext->GetEnumId() : 0);
  p = SCBufferPutLong(p, fPrev ? fPrev->GetEnumId() : 0);
  scAssert(p - record == FILE_SIZE_OBJECT, "(size_t)(pbuf-abuf) == FILE_SIZE_OBJECT", kPath, 275);
  SCWriteBytes(context, write, record, FILE_SIZE_OBJECT);
}

void scTBObj::Read(scSet*, void* context, scReadFunc read) {
  uint8_t record[FILE_SIZE_OBJECT];
  SCReadBytes(context, read, record, FILE_SIZE_OBJECT);
  uint32_t marks = 0, next = 0, prev = 0;
  const uint8_t* p = record;
  p = SCBufferGetLong(p, marks);
  p = SCBufferGetLong(p, next);
  p = SCBufferGetLong(p, prev);
  scAssert(p - record == FILE_SIZE_OBJECT, "(size_t)(pbuf-abuf) == FILE_SIZE_OBJECT", kPath, 216);
  // A stored scPTRRESTORED bit is dropped, or RestorePointers would return early and leave ids
  // posing as pointers.
  fMarks = marks & scMARKMASK & ~scPTRRESTORED;
  fNext = IdAsLink(next);
  fPrev = IdAsLink(prev);
}

void scTBObj::RestorePointers(scSet* table) {
  // A second pass would take real pointers for ids.
  if (Marked(scPTRRESTORED)) return;
  uint32_t next = LinkAsId(fNext), prev = LinkAsId(fPrev);
  // An id the table does not hold is damaged input, not a broken rule.
  if (next >= static_cast<uint32_t>(table->GetNumItems()) || prev >= static_cast<uint32_t>(table->GetNumItems()))
    SCRaise(scERRfile);
  fNext = next ? static_cast<scTBObj*>(table->GetAt(static_cast<int32_t>(next))) : nullptr;
  fPrev = prev ? static_cast<scTBObj*>(table->GetAt(static_cast<int32_t>(prev))) : nullptr;
  if ((next && !fNext) || (prev && !fPrev)) SCRaise(scERRfile);
  Mark(scPTRRESTORED);
}

void scTBObj::WriteObject(void* context, scWriteFunc write) {
  SCWriteClassName(context, write, GetClassInfo()->name);
  SCWriteLong(context, write, GetEnumId());
  Write(context, write);
}

scTBObj* scTBObj::StartRead(scSet* table, void* context, scReadFunc read) {
  // The extra byte ends a name that fills the whole record.
  char name[kClassNameSize + 1];
  SCReadBytes(context, read, name, kClassNameSize);
  name[kClassNameSize] = 0;
  if (name[0] == 0) SCRaise(scERRfile);
  if (std::strcmp(name, kNullObject) == 0) return nullptr;
  const scClassInfo* info = scClassInfo::Find(name);
  if (info == nullptr) SCRaise(scERRfile);
  scObject* created = info->CreateObject();
  scTBObj* object = created && created->IsKindOf("scTBObj") ? static_cast<scTBObj*>(created) : nullptr;
  if (object == nullptr) {
    delete created;
    SCRaise(scERRfile);
  }
  uint32_t id = 0;
  try {
    // With a table of 3 items, slots 0 to 2, the largest id accepted is 3; an empty table accepts
    // 1.
    id = SCReadLong(context, read);
    // Ids index the table and are written 1, 2, 3 ... in reading order: an
    // id more than one past the highest so far would size the table from
    // the data.
    if (id == 0 || id > static_cast<uint32_t>(std::max<int32_t>(table->GetNumItems(), 1))) SCRaise(scERRfile);
    table->SetAt(static_cast<int32_t>(id), object);
  } catch (...) {
    // Until SetAt succeeds nothing else refers to the object, so a failure here has to delete it.
    delete object;
    throw;
  }
  object->fEnumCount = id;
  object->Read(table, context, read);
  return object;
}
