// Interned strings: one stored copy of every distinct string, answered for
// every equal string, with a number per string.
#pragma once

#include <cstdint>

#include "SPECMGR/SPECMGR.h"

class stAtomMgr : public stInputOutput {
 public:
  // The read buffers of the stored form hold 255 bytes, 255 units and 256
  // units; longer strings are refused when interned (the intern answers no
  // string) and rejected with -2 when read.
  static constexpr int32_t kMaxBytes = 255;
  static constexpr int32_t kMaxUnits = 255;
  static constexpr int32_t kMaxCountedUnits = 256;
  static constexpr int32_t kWideBase = 1000000;
  static constexpr int32_t kByteBase = 2000000;

  static stAtomMgr* create();
  virtual ~stAtomMgr() = default;

  // An empty counted string is never stored: it answers the first record,
  // or the empty string when none is stored yet.
  virtual stUnivString Intern(const stUnivString& string) = 0;
  virtual const char16_t* Intern(const char16_t* string) = 0;
  virtual const char* Intern(const char* string) = 0;
  virtual int32_t Number(const stUnivString& string) const = 0;
  virtual int32_t Number(const char16_t* string) const = 0;
  virtual int32_t Number(const char* string) const = 0;
  // Numbers of strings not stored are not checked beyond the table bounds:
  // they answer no string.
  virtual const char* ByteString(int32_t number) const = 0;
  virtual const char16_t* WideString(int32_t number) const = 0;
  virtual stUnivString CountedString(int32_t number) const = 0;
};
