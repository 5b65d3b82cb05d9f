// The text engine holds Unicode characters (UTF-16 units); the system's 8-bit text
// (typed characters, dialog strings, the clipboard's plain text, RTF's bytes) is
// Windows-1252. Text crosses between the two only here and in the engine's own 8-bit
// reads and writes, so that "€" (0x80 in Windows-1252) is U+20AC inside the engine.
#pragma once

#include <string>

#include "RCharacter.h"
#include "RMBCString.h"

char16_t EngineCharacterOf(RCharacter character);
std::u16string EngineTextOf(const RMBCString& text);
// The Windows-1252 byte of an engine character, or '?' when it has none.
unsigned char ToWindows1252(char16_t character);
