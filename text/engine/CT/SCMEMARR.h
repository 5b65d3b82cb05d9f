// Growable arrays of fixed-size elements: scMemArray keeps them in a plain
// block, scHandleArray in a handle. The capacity is always the next multiple
// of the block size strictly above the count after a change, unless the
// no-shrink flag keeps it larger.
#pragma once

#include <cstdint>

#include "CT/SCNSHMEM.h"
#include "CT/SCOBJECT.h"
#include "CT/SCTYPES.h"

// Base of both kinds of array. Slots below fNumItems hold elements and those from there to
// fCapacity are spare; a pointer to an element is good only until the next change of capacity.
class scAbstractArray : public scObject {
  scDECLARE_CLASS()

 public:
  scAbstractArray(uint16_t elementSize, bool zeroFill);
  scAbstractArray(const scAbstractArray& other);
  scAbstractArray& operator=(const scAbstractArray& other);

  virtual int Equal(const scAbstractArray& other) const;
  virtual void RemoveAll();
  virtual void InsertArray(int32_t index, const scAbstractArray& other);
  virtual void CopyOut(scAbstractArray& other, int32_t first, int32_t end) const;
  virtual void MoveOut(scAbstractArray& other, int32_t first, int32_t end);
  virtual void SetCapacityRounded(int32_t n);
  virtual void GrowByBlock();
  virtual void SetCapacity(int32_t n);
  virtual void GrowBy(int32_t n);
  virtual void ShrinkToFit();
  // Locks may nest, and each needs its own Unlock. Handle storage cannot be resized while one is
  // open.
  virtual void* Lock() const = 0;
  virtual void Unlock() const = 0;

  void AppendElements(const void* source, int32_t n);
  void InsertElements(int32_t index, const void* source, int32_t n);
  void SetElements(int32_t index, const void* source, int32_t n);
  void GetElements(int32_t index, void* destination, int32_t n) const;
  void RemoveElements(int32_t index, int32_t n);
  void Pop(void* destination, int32_t n = 1);
  void Peek(void* destination, int32_t n = 1) const;
  // A result other than 0 counts as a match in FirstThat and NthThat; ForEach ignores it.
  typedef int (*ElementFunc)(void* element, intptr_t value1, intptr_t value2);
  void ForEach(ElementFunc function, intptr_t value1 = 0, intptr_t value2 = 0);
  int32_t FirstThat(ElementFunc function, intptr_t value1 = 0, intptr_t value2 = 0) const;
  int32_t NthThat(ElementFunc function, int32_t n, intptr_t value1 = 0, intptr_t value2 = 0) const;
  typedef int (*CompareFunc)(const void* a, const void* b);
  // compare gets pointers to two elements and follows the rules of qsort; elements that compare
  // equal may end up in any order.
  void Sort(CompareFunc compare);
  void ZeroFill(int32_t from);

  int32_t GetNumItems() const { return fNumItems; }
  int32_t GetCapacity() const { return fCapacity; }
  uint16_t GetElementSize() const { return fElemSize; }
  void SetNoShrink(bool noShrink) { fNoShrink = noShrink; }
  bool HasStorage() const { return Storage() != nullptr; }

 protected:
  // Storage primitives of the derived kinds.
  virtual void* Storage() const = 0;
  // Must keep the bytes that fit in the new size and leave fCapacity alone, as the callers set
  // that afterwards.
  virtual void ResizeStorage(int32_t elements) = 0;
  char* At(void* base, int32_t index) const { return static_cast<char*>(base) + static_cast<size_t>(index) * fElemSize; }

  int32_t fNumItems;
  int32_t fCapacity;
  uint16_t fElemSize;
  // Rounding unit of the capacity, in elements; it must not be 0, as SetCapacityRounded divides by
  // it.
  uint8_t fBlockSize;
  bool fZeroFill;
  bool fNoShrink;
};

// Lock and unlock an engine array around a scope.
class scArrayLock {
 public:
  // If Lock throws, the object is never built and its destructor does not run, so no lock is
  // released that was not taken.
  explicit scArrayLock(const scAbstractArray& array) : array_(array), data_(static_cast<char*>(array.Lock())) {}
  ~scArrayLock() {
    try {
      array_.Unlock();
    } catch (...) {
      // A destructor never throws: the broken lock count is logged as an assertion later.
      SCAssertLater("count_ > 0", "CT\\SCNSHMEM", 53);
    }
  }
  char* Data() const { return data_; }

 private:
  const scAbstractArray& array_;
  char* data_;
};

// Elements in a plain block from SCMemAlloc. Lock only hands out the address and counts nothing,
// so callers must themselves avoid a resize while they use the pointer.
class scMemArray : public scAbstractArray {
  scDECLARE_CLASS()

 public:
  scMemArray(uint16_t elementSize, bool zeroFill);
  scMemArray(const scMemArray& other);
  scMemArray& operator=(const scMemArray& other);
  ~scMemArray() override;
  void* Lock() const override;
  void Unlock() const override {}

 protected:
  void* Storage() const override { return fBlock; }
  void ResizeStorage(int32_t elements) override;

 private:
  void* fBlock;
};

// Elements in a handle that counts its locks, so a resize during a lock is caught by the assertion
// in SCHandleResize.
class scHandleArray : public scAbstractArray {
  scDECLARE_CLASS()

 public:
  scHandleArray(uint16_t elementSize, bool zeroFill);
  scHandleArray(const scHandleArray& other);
  scHandleArray& operator=(const scHandleArray& other);
  ~scHandleArray() override;
  void* Lock() const override;
  void Unlock() const override;

 protected:
  void* Storage() const override { return fHandle; }
  void ResizeStorage(int32_t elements) override;

 private:
  // Replaced by the result of each resize, as the header itself moves with the data.
  scMemHandle fHandle;
};
