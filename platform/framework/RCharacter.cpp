#include "RCharacter.h"

#include "win/codepage.h"

// Letter classes and case come from the ANSI code page's own tables (Windows-1252);
// a code above one byte is no letter and has no case.
bool RCharacter::IsUpper() const { return fCode <= 0xFF && IsCharUpperA(GetByte()); }
bool RCharacter::IsLower() const { return fCode <= 0xFF && IsCharLowerA(GetByte()); }
bool RCharacter::IsAlpha() const { return fCode <= 0xFF && IsCharAlphaA(GetByte()); }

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
  if (fCode > 0xFF) return *this;
  return RCharacter(static_cast<uint16_t>(win::AnsiToLower(static_cast<unsigned char>(fCode))));
}

RCharacter RCharacter::ToUpper() const {
  if (fCode > 0xFF) return *this;
  return RCharacter(static_cast<uint16_t>(win::AnsiToUpper(static_cast<unsigned char>(fCode))));
}
