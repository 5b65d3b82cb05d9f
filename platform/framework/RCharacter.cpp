#include "RCharacter.h"

namespace {

// Windows-1252 letters outside ASCII: 0xC0-0xDE (not 0xD7) and 0xE0-0xFE (not 0xF7)
// pair up 0x20 apart, as Š/š, Œ/œ and Ž/ž 0x10 apart; Ÿ (0x9F) pairs with ÿ (0xFF).
bool IsUpperCode(uint16_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x8A || c == 0x8C ||
         c == 0x8E || c == 0x9F;
}

bool IsLowerCode(uint16_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7) || c == 0x9A || c == 0x9C ||
         c == 0x9E || c == 0x83 || c == 0xAA || c == 0xBA || c == 0xB5;
}

}  // namespace

bool RCharacter::IsUpper() const { return IsUpperCode(fCode); }
bool RCharacter::IsLower() const { return IsLowerCode(fCode); }
bool RCharacter::IsAlpha() const { return IsUpperCode(fCode) || IsLowerCode(fCode); }

bool RCharacter::IsSpace() const {
  return fCode == ' ' || (fCode >= 0x09 && fCode <= 0x0D) || fCode == 0xA0;
}

bool RCharacter::IsPunctuation() const {
  if (fCode > 0xFF) return false;
  if ((fCode >= 0x21 && fCode <= 0x2F) || (fCode >= 0x3A && fCode <= 0x40) || (fCode >= 0x5B && fCode <= 0x60) ||
      (fCode >= 0x7B && fCode <= 0x7E))
    return true;
  return (fCode >= 0x80 && fCode <= 0xBF && !IsAlpha() && fCode != 0xA0) || fCode == 0xD7 || fCode == 0xF7;
}

RCharacter RCharacter::ToLower() const {
  if (fCode >= 'A' && fCode <= 'Z') return RCharacter(static_cast<uint16_t>(fCode + 0x20));
  if (fCode >= 0xC0 && fCode <= 0xDE && fCode != 0xD7) return RCharacter(static_cast<uint16_t>(fCode + 0x20));
  if (fCode == 0x8A || fCode == 0x8C || fCode == 0x8E) return RCharacter(static_cast<uint16_t>(fCode + 0x10));
  if (fCode == 0x9F) return RCharacter(static_cast<uint16_t>(0xFF));
  return *this;
}

RCharacter RCharacter::ToUpper() const {
  if (fCode >= 'a' && fCode <= 'z') return RCharacter(static_cast<uint16_t>(fCode - 0x20));
  if (fCode >= 0xE0 && fCode <= 0xFE && fCode != 0xF7) return RCharacter(static_cast<uint16_t>(fCode - 0x20));
  if (fCode == 0x9A || fCode == 0x9C || fCode == 0x9E) return RCharacter(static_cast<uint16_t>(fCode - 0x10));
  if (fCode == 0xFF) return RCharacter(static_cast<uint16_t>(0x9F));
  return *this;
}
