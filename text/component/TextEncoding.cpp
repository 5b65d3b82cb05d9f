/*
 * Converts text one character to one UTF-16 unit, going through the code page only for codes below
 * 0x100.
 */
#include "TextEncoding.h"

#include "win/codepage.h"

char16_t EngineCharacterOf(RCharacter character) {
  const uint16_t code = character;
  // Codes from 0x100 up pass unchanged, so 0x20AC stays U+20AC.
  return code < 0x100 ? win::UnicodeFromAnsi(static_cast<unsigned char>(code)) : static_cast<char16_t>(code);
}

std::u16string EngineTextOf(const RMBCString& text) {
  std::u16string engine;
  engine.reserve(text.GetStringLength());
  for (uint32_t i = 0; i < text.GetStringLength(); ++i) engine.push_back(EngineCharacterOf(text[i]));
  return engine;
}

unsigned char ToWindows1252(char16_t character) { return static_cast<unsigned char>(win::AnsiFromUnicode(character)); }
