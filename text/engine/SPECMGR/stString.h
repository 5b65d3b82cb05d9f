// Counted UTF-16 strings, as names and as buffers cross the engine's
// interfaces: a pointer to 16-bit units and a length in units.
#pragma once

#include <cstdint>

struct stUnivString {
  const char16_t* ptr = nullptr;
  int32_t len = 0;
};

// A name is an interned counted string; two names are equal when both words
// are, and the zero name is no name.
typedef stUnivString stName;
inline bool operator==(const stUnivString& a, const stUnivString& b) { return a.ptr == b.ptr && a.len == b.len; }
inline bool stIsName(const stName& name) { return name.len != 0; }

// A buffer to fill: len is its capacity in units.
struct stUnivBuffer {
  char16_t* ptr = nullptr;
  int32_t len = 0;
};
