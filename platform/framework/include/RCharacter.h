// One character of an RMBCString. The system's 8-bit text is Windows-1252, a
// single-byte code page, so every character is one byte; the 16-bit value leaves room
// for the double-byte code pages the string type was made for.
#pragma once

#include <cstdint>

class RCharacter {
 public:
  RCharacter() = default;
  RCharacter(char c) : fCode(static_cast<uint8_t>(c)) {}
  explicit RCharacter(uint16_t code) : fCode(code) {}

  operator uint16_t() const { return fCode; }
  // The byte of a single-byte character.
  char GetByte() const { return static_cast<char>(fCode & 0xFF); }

  bool IsAlpha() const;
  bool IsDigit() const { return fCode >= '0' && fCode <= '9'; }
  bool IsSpace() const;
  bool IsUpper() const;
  bool IsLower() const;
  bool IsPunctuation() const;
  // Letter case in Windows-1252: ASCII, the Latin-1 letters and Š Œ Ž Ÿ with their partners.
  RCharacter ToLower() const;
  RCharacter ToUpper() const;

  bool operator==(const RCharacter& other) const { return fCode == other.fCode; }
  bool operator!=(const RCharacter& other) const { return fCode != other.fCode; }
  bool operator<(const RCharacter& other) const { return fCode < other.fCode; }

 private:
  uint16_t fCode = 0;
};
