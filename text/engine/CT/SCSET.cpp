/*
 * Keeps object pointers in numbered slots on top of the raw storage of scMemArray, where a null
 * pointer marks an empty slot. Add and Remove find an object by linear search, and Remove empties
 * the slot without closing the gap, so the indexes of the other objects stay valid. SetAt fills a
 * slot chosen by the caller and may leave empty ones before it. Only DeleteAll deletes the
 * objects; copying or removing touches just the pointers.
 */
#include "CT/SCSET.h"

#include "CT/SCTYPES.h"

namespace {
const char kPath[] = "CT\\SCSET";
}

scSet::scSet() : scMemArray(sizeof(scObject*), true) {}

scSet::scSet(const scSet& other) : scMemArray(sizeof(scObject*), true) {
  scAssert(fNumItems == 0, "fNumItems == 0", kPath, 36);
  for (int32_t i = 0; i < other.GetNumItems(); ++i) {
    scObject* object = other.GetAt(i);
    // Empty slots are appended as well, so each object has the same index in the copy.
    AppendElements(&object, 1);
  }
  scAssert(fNumItems == other.GetNumItems(), "fNumItems == set.GetNumItems()", kPath, 40);
}

int32_t scSet::Find(const scObject* object) const {
  for (int32_t i = 0; i < fNumItems; ++i)
    if (GetAt(i) == object) return i;
  return -1;
}

int32_t scSet::Add(scObject* object) {
  int32_t index = Find(object);
  if (index >= 0) return index;
  AppendElements(&object, 1);
  return fNumItems - 1;
}

void scSet::Remove(const scObject* object) {
  int32_t index = Find(object);
  if (index < 0) return;
  scObject* none = nullptr;
  SetElements(index, &none, 1);
  while (fNumItems > 0 && GetAt(fNumItems - 1) == nullptr) --fNumItems;
  ZeroFill(fNumItems);
  ShrinkToFit();
}

void scSet::SetAt(int32_t index, scObject* object) {
  scAssert(index >= 0, "index >= 0", kPath, 90);
  // Capacity grows in whole blocks: with a block size of 8, index 17 gives 8 * (17 / 8 + 1) = 24.
  if (index >= fCapacity) SetCapacity(fBlockSize * (index / fBlockSize + 1));
  if (index >= fNumItems) {
    // The slots between the old end and index must read as empty before they become part of the
    // set.
    ZeroFill(fNumItems);
    fNumItems = index + 1;
  }
  scAssert(GetAt(index) == nullptr, "arr[index] == 0", kPath, 95);
  SetElements(index, &object, 1);
}

scObject* scSet::GetAt(int32_t index) const {
  scAssert(index >= 0 && index < fNumItems, "offset < fNumItems", "CT\\scset", 53);
  scObject* object = nullptr;
  GetElements(index, &object, 1);
  return object;
}

void scSet::DeleteAll() {
  for (int32_t i = 0; i < fNumItems; ++i) {
    scObject* object = GetAt(i);
    scObject* none = nullptr;
    // The slot is emptied before the delete, so the set no longer holds the pointer while the
    // destructor runs.
    SetElements(i, &none, 1);
    delete object;
  }
  RemoveAll();
}
