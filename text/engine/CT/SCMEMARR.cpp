/*
 * Implements growable arrays whose element logic is written once, over a lock, a storage pointer
 * and a resize that the two derived kinds supply. Elements are moved as raw bytes, and no
 * constructor or destructor is run for them. Insertion sets the capacity first and takes the lock
 * afterwards, because a handle cannot be resized while locked and a plain block may move. Removal
 * goes the other way round: it closes the gap under a lock and drops the lock before it shrinks.
 */
#include "CT/SCMEMARR.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "CT/SCTYPES.h"

namespace {
const char kPath[] = "CT\\SCMEMARR";
constexpr uint8_t kBlock = 4;

// The sum is formed in 64 bits, so a large index plus a large n cannot wrap round to a small
// value. With n = 0 an index equal to the count passes, which is what lets InsertElements append.
void CheckRange(int32_t index, int32_t n, int32_t count, int line) {
  scAssert(index >= 0 && n >= 0 && static_cast<int64_t>(index) + n <= count, "index + elements <= fNumItems",
           kPath, line);
}
}  // namespace

const scClassInfo scAbstractArray::sClassInfo("scAbstractArray", sizeof(scAbstractArray), nullptr,
                                              &scObject::sClassInfo, 0);
const scClassInfo scMemArray::sClassInfo(
    "scMemArray", sizeof(scMemArray), [](void* m) -> scObject* { return new (m) scMemArray(1, false); },
    &scAbstractArray::sClassInfo, 0);
const scClassInfo scHandleArray::sClassInfo(
    "scHandleArray", sizeof(scHandleArray),
    [](void* m) -> scObject* { return new (m) scHandleArray(1, false); }, &scAbstractArray::sClassInfo, 0);

scAbstractArray::scAbstractArray(uint16_t elementSize, bool zeroFill)
    : fNumItems(0), fCapacity(0), fElemSize(elementSize), fBlockSize(kBlock), fZeroFill(zeroFill),
      fNoShrink(false) {}

// The count is copied although no storage exists yet, so each derived copy constructor sets it
// back to 0, makes an empty block and then assigns.
scAbstractArray::scAbstractArray(const scAbstractArray& other)
    : scObject(), fNumItems(other.fNumItems), fCapacity(0), fElemSize(other.fElemSize),
      fBlockSize(other.fBlockSize), fZeroFill(other.fZeroFill), fNoShrink(other.fNoShrink) {}

// Takes the other's element size and exact capacity; the target keeps its own zero-fill and
// no-shrink flags. The element size must be set first, since ResizeStorage multiplies by it.
scAbstractArray& scAbstractArray::operator=(const scAbstractArray& other) {
  if (this == &other) return *this;
  fElemSize = other.fElemSize;
  fBlockSize = other.fBlockSize;
  ResizeStorage(other.fCapacity);
  fCapacity = other.fCapacity;
  fNumItems = other.fNumItems;
  if (fNumItems > 0) {
    scArrayLock to(*this);
    scArrayLock from(other);
    std::memcpy(to.Data(), from.Data(), static_cast<size_t>(fNumItems) * fElemSize);
  }
  ZeroFill(fNumItems);
  return *this;
}

int scAbstractArray::Equal(const scAbstractArray& other) const {
  if (fElemSize != other.fElemSize || fNumItems != other.fNumItems) return 0;
  if (fNumItems == 0) return 1;
  scArrayLock a(*this);
  scArrayLock b(other);
  return std::memcmp(a.Data(), b.Data(), static_cast<size_t>(fNumItems) * fElemSize) == 0;
}

void scAbstractArray::RemoveAll() {
  fNumItems = 0;
  ShrinkToFit();
}

// Copying to a buffer first lets an array be inserted into itself, as InsertElements may move the
// storage its source would point into. Both arrays must have the same element size.
void scAbstractArray::InsertArray(int32_t index, const scAbstractArray& other) {
  if (other.fNumItems == 0) return;
  std::vector<char> copy(static_cast<size_t>(other.fNumItems) * other.fElemSize);
  other.GetElements(0, copy.data(), other.fNumItems);
  InsertElements(index, copy.data(), other.fNumItems);
}

// Puts the elements [first, end) in front of what the other array already holds; it does not
// replace them.
void scAbstractArray::CopyOut(scAbstractArray& other, int32_t first, int32_t end) const {
  CheckRange(first, end - first, fNumItems, 173);
  if (end == first) return;
  std::vector<char> copy(static_cast<size_t>(end - first) * fElemSize);
  GetElements(first, copy.data(), end - first);
  other.InsertElements(0, copy.data(), end - first);
}

void scAbstractArray::MoveOut(scAbstractArray& other, int32_t first, int32_t end) {
  CopyOut(other, first, end);
  RemoveElements(first, end - first);
}

// With blocks of 4, n = 3 gives 4 and n = 4 gives 8, so at least one slot beyond n stays spare.
void scAbstractArray::SetCapacityRounded(int32_t n) { SetCapacity(fBlockSize * (n / fBlockSize + 1)); }

void scAbstractArray::GrowByBlock() { GrowBy(fBlockSize); }

void scAbstractArray::SetCapacity(int32_t n) {
  if (n == fCapacity || (n < fCapacity && fNoShrink)) return;
  if (!HasStorage()) SCRaise(scERRmem);
  // fCapacity changes only after the resize has succeeded, so a failed allocation leaves it
  // matching the old block.
  ResizeStorage(n);
  int32_t old = fCapacity;
  fCapacity = n;
  if (n > old) ZeroFill(old);
}

// Adds to the capacity without rounding. The next insertion or removal rounds again and gives the
// extra back unless no-shrink is set: 2 elements in 4 slots grow to 8, and inserting a third
// returns to 4.
void scAbstractArray::GrowBy(int32_t n) {
  if (!HasStorage()) SCRaise(scERRmem);
  ResizeStorage(fCapacity + n);
  int32_t old = fCapacity;
  fCapacity += n;
  ZeroFill(old);
}

void scAbstractArray::ShrinkToFit() { SetCapacityRounded(fNumItems); }

void scAbstractArray::AppendElements(const void* source, int32_t n) { InsertElements(fNumItems, source, n); }

void scAbstractArray::InsertElements(int32_t index, const void* source, int32_t n) {
  CheckRange(index, 0, fNumItems, 96);
  if (n <= 0) return;
  // Stops before the rounded capacity, at most one block above the new count, could overflow an
  // int32_t.
  if (static_cast<int64_t>(fNumItems) + n >= INT32_MAX - fBlockSize) SCRaise(scERRmem);
  SetCapacityRounded(fNumItems + n);
  scArrayLock lock(*this);
  std::memmove(At(lock.Data(), index + n), At(lock.Data(), index), static_cast<size_t>(fNumItems - index) * fElemSize);
  std::memcpy(At(lock.Data(), index), source, static_cast<size_t>(n) * fElemSize);
  fNumItems += n;
}

void scAbstractArray::SetElements(int32_t index, const void* source, int32_t n) {
  CheckRange(index, n, fNumItems, 150);
  if (n == 0) return;
  scArrayLock lock(*this);
  std::memcpy(At(lock.Data(), index), source, static_cast<size_t>(n) * fElemSize);
}

void scAbstractArray::GetElements(int32_t index, void* destination, int32_t n) const {
  CheckRange(index, n, fNumItems, 173);
  if (n == 0) return;
  scArrayLock lock(*this);
  std::memcpy(destination, At(lock.Data(), index), static_cast<size_t>(n) * fElemSize);
}

void scAbstractArray::RemoveElements(int32_t index, int32_t n) {
  CheckRange(index, n, fNumItems, 116);
  if (n == 0) return;
  {
    // The lock ends with this block, since ShrinkToFit resizes and a handle refuses that while
    // locked.
    scArrayLock lock(*this);
    std::memmove(At(lock.Data(), index), At(lock.Data(), index + n),
                 static_cast<size_t>(fNumItems - index - n) * fElemSize);
  }
  fNumItems -= n;
  ZeroFill(fNumItems);
  ShrinkToFit();
}

void scAbstractArray::Pop(void* destination, int32_t n) {
  GetElements(fNumItems - 1, destination, n);
  RemoveElements(fNumItems - 1, n);
}

void scAbstractArray::Peek(void* destination, int32_t n) const { GetElements(fNumItems - 1, destination, n); }

// The function runs under the lock and must not add or remove elements, since that would resize
// the storage being walked.
void scAbstractArray::ForEach(ElementFunc function, intptr_t value1, intptr_t value2) {
  if (fNumItems == 0) return;
  scArrayLock lock(*this);
  for (int32_t i = 0; i < fNumItems; ++i) function(At(lock.Data(), i), value1, value2);
}

int32_t scAbstractArray::FirstThat(ElementFunc function, intptr_t value1, intptr_t value2) const {
  return NthThat(function, 1, value1, value2);
}

// n counts from 1 and goes down only on a match, so n = 2 returns the index of the second match,
// or -1 when there are fewer.
int32_t scAbstractArray::NthThat(ElementFunc function, int32_t n, intptr_t value1, intptr_t value2) const {
  if (fNumItems == 0) return -1;
  scArrayLock lock(*this);
  for (int32_t i = 0; i < fNumItems; ++i)
    if (function(At(lock.Data(), i), value1, value2) && --n == 0) return i;
  return -1;
}

void scAbstractArray::Sort(CompareFunc compare) {
  if (!HasStorage()) SCRaise(scERRmem);
  if (fNumItems < 2) return;
  scArrayLock lock(*this);
  std::qsort(lock.Data(), static_cast<size_t>(fNumItems), fElemSize, compare);
}

// Clears the slots from the given index up to the capacity, so fCapacity must already hold its new
// value.
void scAbstractArray::ZeroFill(int32_t from) {
  if (!fZeroFill || from >= fCapacity || !HasStorage()) return;
  scArrayLock lock(*this);
  std::memset(At(lock.Data(), from), 0, static_cast<size_t>(fCapacity - from) * fElemSize);
}

scMemArray::scMemArray(uint16_t elementSize, bool zeroFill)
    : scAbstractArray(elementSize, zeroFill), fBlock(nullptr) {
  fBlock = SCMemAlloc(static_cast<size_t>(fBlockSize) * fElemSize);
  fCapacity = fBlockSize;
  ZeroFill(0);
}

scMemArray::scMemArray(const scMemArray& other) : scAbstractArray(other), fBlock(nullptr) {
  fNumItems = 0;
  fBlock = SCMemAlloc(0);
  scAbstractArray::operator=(other);
}

scMemArray& scMemArray::operator=(const scMemArray& other) {
  scAbstractArray::operator=(other);
  return *this;
}

scMemArray::~scMemArray() { SCMemFree(fBlock); }

void* scMemArray::Lock() const {
  if (!fBlock) SCRaise(scERRmem);
  return fBlock;
}

void scMemArray::ResizeStorage(int32_t elements) {
  SCMemRealloc(&fBlock, static_cast<size_t>(elements) * fElemSize);
}

scHandleArray::scHandleArray(uint16_t elementSize, bool zeroFill)
    : scAbstractArray(elementSize, zeroFill), fHandle(nullptr) {
  fHandle = SCHandleNew(static_cast<size_t>(fBlockSize) * fElemSize);
  fCapacity = fBlockSize;
  ZeroFill(0);
}

scHandleArray::scHandleArray(const scHandleArray& other) : scAbstractArray(other), fHandle(nullptr) {
  fNumItems = 0;
  fHandle = SCHandleNew(0);
  scAbstractArray::operator=(other);
}

scHandleArray& scHandleArray::operator=(const scHandleArray& other) {
  scAbstractArray::operator=(other);
  return *this;
}

scHandleArray::~scHandleArray() {
  // A destructor must not throw: a handle still locked here is a broken
  // rule, reported without leaving the destructor.
  if (fHandle && fHandle->Count() != 0) {
    SCAssertLater("!mh->Count()", "CT\\SCNSHMEM", 250);
    return;
  }
  SCHandleDispose(fHandle);
}

void* scHandleArray::Lock() const {
  if (!fHandle) SCRaise(scERRmem);
  return SCHandleLock(fHandle);
}

void scHandleArray::Unlock() const {
  if (fHandle) SCHandleUnlock(fHandle);
}

// The handle may come back at another address; pointers from an earlier Lock are then void.
void scHandleArray::ResizeStorage(int32_t elements) {
  fHandle = SCHandleResize(fHandle, static_cast<size_t>(elements) * fElemSize);
}
