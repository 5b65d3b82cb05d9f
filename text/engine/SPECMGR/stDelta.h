// Attribute ids and one attribute change of a spec.
#pragma once

#include <cstdint>

#include "SPECMGR/RefCount.h"

// Four ASCII letters, the first in the most significant byte; compared as
// signed 32-bit numbers.
constexpr int32_t stId(const char (&s)[5]) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(s[0])) << 24 |
                              static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 16 |
                              static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 8 |
                              static_cast<uint32_t>(static_cast<uint8_t>(s[3])));
}
constexpr int32_t stTabId(int stop, char a, char b) {
  return static_cast<int32_t>(static_cast<uint32_t>('t') << 24 | static_cast<uint32_t>('0' + stop) << 16 |
                              static_cast<uint32_t>(static_cast<uint8_t>(a)) << 8 | static_cast<uint8_t>(b));
}

enum stDeltaOp : int32_t { stOpSet = 0, stOpAdd = 1, stOpSub = 2, stOpMul = 3, stOpDiv = 4 };

enum stDeltaKind { stKindNone, stKindSwitch, stKindEnum, stKindObject, stKindNumber };
stDeltaKind stKindOf(int32_t id);

// True for the ids whose value is a run-time reference (face names,
// rendering fonts, the URL); their value lives in ref, never in a stream.
bool stIsReferenceId(int32_t id);

// Float factors of ops 3 and 4 travel as the bits of a 32-bit float.
int32_t stFloatBits(float factor);
float stBitsFloat(int32_t bits);

class stDelta {
 public:
  stDelta() = default;
  stDelta(int32_t id, int32_t op, int32_t value) : id_(id), op_(op), value_(value) {}
  stDelta(int32_t id, int32_t op, const void* ref) : id_(id), op_(op), ref_(ref) {}

  int32_t id() const { return id_; }
  int32_t op() const { return op_; }
  int32_t value() const { return value_; }
  const void* ref() const { return ref_; }
  const RefCountPtr<RefCount>& object() const { return object_; }
  void setValue(int32_t value) { value_ = value; }
  void setRef(const void* ref) { ref_ = ref; }

  // Equal when id and op match, the id has a kind and the values match; a
  // delta whose id has no kind never equals another.
  bool operator==(const stDelta& other) const;

 private:
  int32_t id_ = stId("unsp");
  int32_t op_ = 0;
  int32_t value_ = 0;
  const void* ref_ = nullptr;
  RefCountPtr<RefCount> object_;
};

struct stDeltaCompare {
  static int Order(const stDelta& a, const stDelta& b) { return a.id() < b.id() ? -1 : a.id() > b.id() ? 1 : 0; }
};
