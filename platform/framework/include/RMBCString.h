// The framework's string of 8-bit text in Windows-1252. Every name, path and message of
// the system is one; conversion to UTF-8 happens only at the Linux edges (ToUtf8).
#pragma once

#include <cstdint>
#include <string>

#include "RCharacter.h"

class RArchive;
class RMBCString;

class RMBCStringIterator {
 public:
  RMBCStringIterator(const RMBCString* string, uint32_t index) : fString(string), fIndex(index) {}
  RCharacter operator*() const;
  RMBCStringIterator& operator++() { ++fIndex; return *this; }
  RMBCStringIterator& operator--() { --fIndex; return *this; }
  bool operator==(const RMBCStringIterator& other) const { return fIndex == other.fIndex; }
  bool operator!=(const RMBCStringIterator& other) const { return fIndex != other.fIndex; }
  uint32_t GetIndex() const { return fIndex; }

 private:
  const RMBCString* fString;
  uint32_t fIndex;
};

class RMBCString {
 public:
  RMBCString() = default;
  RMBCString(const char* text);  // null gives the empty string
  RMBCString(const char* text, uint32_t length);
  RMBCString(const RCharacter& character);
  RMBCString(uint32_t count, const RCharacter& character);
  explicit RMBCString(std::string text) : fText(std::move(text)) {}

  // Text as UTF-8 for file names, fonts, the display and the terminal, and back.
  static RMBCString FromUtf8(const std::string& utf8);  // characters 1252 lacks become '?'
  std::string ToUtf8() const;

  operator const char*() const { return fText.c_str(); }
  const char* GetBuffer() const { return fText.c_str(); }
  const std::string& GetStdString() const { return fText; }

  uint32_t GetStringLength() const { return static_cast<uint32_t>(fText.size()); }  // characters
  uint32_t GetDataLength() const { return static_cast<uint32_t>(fText.size()); }    // bytes
  bool IsEmpty() const { return fText.empty(); }
  void Empty() { fText.clear(); }

  RMBCStringIterator Start() const { return RMBCStringIterator(this, 0); }
  RMBCStringIterator End() const { return RMBCStringIterator(this, GetStringLength()); }
  // The character at `index`; an index past the end gives character 0.
  RCharacter operator[](uint32_t index) const;

  RMBCString& operator=(const char* text);
  RMBCString& operator+=(const RMBCString& other) { fText += other.fText; return *this; }
  RMBCString& operator+=(const char* text);
  RMBCString& operator+=(const RCharacter& character);
  friend RMBCString operator+(RMBCString left, const RMBCString& right) { return left += right; }
  friend RMBCString operator+(RMBCString left, const char* right) { return left += right; }
  friend RMBCString operator+(const char* left, const RMBCString& right) { return RMBCString(left) += right; }

  // Byte order comparison: below 0, 0 or above 0.
  int Compare(const RMBCString& other) const;
  // The same with the letter case of Windows-1252 folded.
  int CompareNoCase(const RMBCString& other) const;
  friend bool operator==(const RMBCString& a, const RMBCString& b) { return a.fText == b.fText; }
  friend bool operator==(const RMBCString& a, const char* b) { return a.fText == (b ? b : ""); }
  friend bool operator!=(const RMBCString& a, const RMBCString& b) { return !(a == b); }
  friend bool operator!=(const RMBCString& a, const char* b) { return !(a == b); }
  friend bool operator<(const RMBCString& a, const RMBCString& b) { return a.fText < b.fText; }
  friend bool operator>(const RMBCString& a, const RMBCString& b) { return b.fText < a.fText; }

  void ToLower();
  void ToUpper();
  void Reverse();

  // Index of the first match at or after `start`; -1 when there is none.
  int32_t Find(const RMBCString& pattern, uint32_t start = 0) const;
  int32_t Find(const RCharacter& character, uint32_t start = 0) const;
  // Parts of the string; counts beyond the end are cut to what is there.
  RMBCString Left(uint32_t count) const;
  RMBCString Right(uint32_t count) const;
  RMBCString Mid(uint32_t start, uint32_t count = UINT32_MAX) const;
  // Replaces every occurrence of `pattern` (not empty) by `replacement`; the number replaced.
  uint32_t Replace(const RMBCString& pattern, const RMBCString& replacement);
  // printf-style formatting into the string.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

 private:
  std::string fText;
};

// Stored form: the byte count as a little-endian uint32, then the bytes, no terminator.
RArchive& operator<<(RArchive& archive, const RMBCString& string);
RArchive& operator>>(RArchive& archive, RMBCString& string);
