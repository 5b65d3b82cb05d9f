// The linked text-block object that columns, paragraphs and text lines derive
// from: an enumeration id for streaming, the mark word and chain links.
#pragma once

#include <cstdint>

#include "CT/SCFILEIO.h"
#include "CT/SCOBJECT.h"
#include "CT/SCTYPES.h"

class scSet;

// The object record that every scTBObj writes: mark word, next id, previous
// id, each u32 little-endian.
constexpr int32_t FILE_SIZE_OBJECT = 12;

class scTBObj : public scObject {
  scDECLARE_CLASS()

 public:
  scTBObj() = default;

  virtual void ZeroEnum() { fEnumCount = 0; }
  virtual uint32_t GetEnumId() const { return fEnumCount; }
  virtual void Enumerate(int32_t& counter) { fEnumCount = static_cast<uint32_t>(++counter); }
  // Stream record of the object (the links hold ids until RestorePointers).
  virtual void Read(scSet* table, void* context, scReadFunc read);
  virtual void RestorePointers(scSet* table);
  virtual void Write(void* context, scWriteFunc write);
  virtual void Mark(uint32_t bits) { fMarks |= bits & scMARKMASK; }
  virtual void Hook(intptr_t) {}

  void Unmark(uint32_t bits) { fMarks &= ~bits; }
  bool Marked(uint32_t bits) const { return (fMarks & bits) != 0; }
  uint32_t GetMarks() const { return fMarks; }

  scTBObj* Next() const { return fNext; }
  scTBObj* Prev() const { return fPrev; }
  void SetNext(scTBObj* next) { fNext = next; }
  void SetPrev(scTBObj* prev) { fPrev = prev; }

  void LinkBefore(scTBObj* other);
  scTBObj* First();
  scTBObj* Last();
  bool InChain(const scTBObj* object);

  // Writes the class-name record, the id and the object's Write.
  void WriteObject(void* context, scWriteFunc write);
  // Reads one stored object into the table; none at the terminator record.
  static scTBObj* StartRead(scSet* table, void* context, scReadFunc read);

 protected:
  uint32_t fEnumCount = 0;
  uint32_t fMarks = 0;
  scTBObj* fNext = nullptr;
  scTBObj* fPrev = nullptr;
};
