// 8-bit string calls of the ANSI code page (Windows-1252).
#include <cstring>
#include <string>

#include "win/codepage.h"

namespace {

bool IsUpperLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F ||
         (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

// Includes ƒ, ª, µ, º and ß, which have no capital in this code page: AnsiToUpper returns them
// unchanged.
bool IsLowerLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || c == 0x83 || c == 0x9A || c == 0x9C || c == 0x9E || c == 0xAA || c == 0xB5 ||
         c == 0xBA || (c >= 0xDF && c != 0xF7);
}

// The letters (or two letters, for ligatures and ß) that a 1252 letter sorts as, in
// lower case; empty for anything that is not a letter.
const char* BaseLetters(unsigned char c) {
  // Indexed by c - 0xC0. The two empty entries are the signs × (0xD7) and ÷ (0xF7), which
  // therefore sort as symbols.
  static const char* const kLatin1[64] = {
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // C0..CF
      "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "ss",  // D0..DF
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // E0..EF
      "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "y",   // F0..FF
  };
  static const char* const kAscii[26] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                          "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
  if (c >= 'a' && c <= 'z') return kAscii[c - 'a'];
  if (c >= 'A' && c <= 'Z') return kAscii[c - 'A'];
  if (c >= 0xC0) return kLatin1[c - 0xC0];
  switch (c) {
    case 0x83: return "f";
    case 0x8A: case 0x9A: return "s";
    case 0x8C: case 0x9C: return "oe";
    case 0x8E: case 0x9E: return "z";
    case 0x9F: return "y";
    case 0xAA: return "a";
    case 0xBA: return "o";
    default: return "";
  }
}

// Sort keys in the manner of the system's word sort: first the base letters, digits and
// symbols (symbols < digits < letters), then accents, then case (lower first). Hyphens
// and apostrophes count only when everything else is equal.
struct SortKey {
  // The first three strings grow in step: each primary unit has one accent unit and one case unit
  // at the same index.
  std::u16string primary;
  std::u16string accents;
  std::u16string cases;
  std::string ignored;
};

// Null gives the same key as an empty string.
SortKey MakeSortKey(LPCSTR text, bool ignoreCase) {
  SortKey key;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : ""); *p; ++p) {
    const unsigned char c = *p;
    // 0xAD is the soft hyphen, treated like the visible one.
    if (c == '-' || c == '\'' || c == 0xAD) {
      key.ignored.push_back(static_cast<char>(c));
      continue;
    }
    const char* letters = BaseLetters(c);
    if (*letters != 0) {
      const unsigned char lower = win::AnsiToLower(c);
      const bool plain = lower >= 'a' && lower <= 'z';
      // A ligature adds two units that share its accent mark: æ becomes a and e, each marked 0xE6,
      // so it ties with "ae" at first and then sorts after it.
      for (const char* l = letters; *l; ++l) {
        // The bases 0x100, 0x200 and 0x300 keep the three groups apart: the highest symbol is
        // 0x1FF, '7' is 0x207 and 'b' is 0x301.
        key.primary.push_back(static_cast<char16_t>(0x300 + (*l - 'a')));
        // Accented letters are marked with their lower-case byte, so É and é both give 0xE9 and
        // differ only in case.
        key.accents.push_back(plain ? 0 : lower);
        key.cases.push_back(ignoreCase || !IsUpperLetter(c) ? 0 : 1);
      }
    } else if (c >= '0' && c <= '9') {
      key.primary.push_back(static_cast<char16_t>(0x200 + (c - '0')));
      key.accents.push_back(0);
      key.cases.push_back(0);
    } else {
      key.primary.push_back(static_cast<char16_t>(0x100 + c));
      key.accents.push_back(0);
      key.cases.push_back(0);
    }
  }
  return key;
}

int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

int CompareAnsi(LPCSTR first, LPCSTR second, bool ignoreCase) {
  const SortKey a = MakeSortKey(first, ignoreCase);
  const SortKey b = MakeSortKey(second, ignoreCase);
  // A later level counts only when the earlier ones tie over the whole string. "Zoe" against "zoë"
  // ties here, then the accents 0 and 0xEB give -1, and the capital Z is never looked at.
  if (int c = a.primary.compare(b.primary)) return Sign(c);
  if (int c = a.accents.compare(b.accents)) return Sign(c);
  if (int c = a.cases.compare(b.cases)) return Sign(c);
  // "co-op" against "coop" ties on all three levels, and the leftover hyphen makes it the greater.
  return Sign(a.ignored.compare(b.ignored));
}

template <unsigned char (*Map)(unsigned char)>
LPSTR MapString(LPSTR text) {
  const ULONG_PTR value = reinterpret_cast<ULONG_PTR>(text);
  // A value this small is a character passed in place of a pointer: 0x61 ('a') comes back from the
  // upper-case map as 0x41. Null takes this path too and stays null.
  if (value < 0x10000) {
    return reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(Map(static_cast<unsigned char>(value & 0xFF))));
  }
  // Each byte maps to one byte, so the text is changed in place and keeps its length.
  for (char* p = text; *p; ++p) *p = static_cast<char>(Map(static_cast<unsigned char>(*p)));
  return text;
}

template <unsigned char (*Map)(unsigned char)>
DWORD MapBuffer(LPSTR text, DWORD length) {
  if (text == nullptr) return 0;
  // The length alone ends the loop; zero bytes inside the buffer are passed over unchanged.
  for (DWORD i = 0; i < length; ++i) text[i] = static_cast<char>(Map(static_cast<unsigned char>(text[i])));
  return length;
}

}  // namespace

namespace win {

// ÿ (0xFF) needs its own case, because its capital is 0x9F and subtracting 0x20 would give ß
// (0xDF).
unsigned char AnsiToUpper(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
  }
}

// The range ends at 0xDE because ß (0xDF) is already lower case; adding 0x20 would turn it into ÿ.
unsigned char AnsiToLower(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

}  // namespace win

// Every character of this code page is one byte, which is why CharNextA and CharPrevA can step by
// one.
BOOL IsDBCSLeadByte(BYTE) { return FALSE; }

LPSTR CharNextA(LPCSTR current) {
  if (current == nullptr) return nullptr;
  // Stays on the terminator instead of stepping past it.
  return const_cast<LPSTR>(*current ? current + 1 : current);
}

LPSTR CharPrevA(LPCSTR start, LPCSTR current) {
  if (start == nullptr || current == nullptr) return nullptr;
  // Never goes back beyond the start of the string.
  return const_cast<LPSTR>(current > start ? current - 1 : start);
}

int lstrlenA(LPCSTR string) { return string ? static_cast<int>(std::strlen(string)) : 0; }

int lstrlenW(LPCWSTR string) {
  int length = 0;
  if (string != nullptr) {
    while (string[length] != 0) ++length;
  }
  return length;
}

// A null source copies as an empty string. The destination must have room for the text and its
// terminator.
LPSTR lstrcpyA(LPSTR destination, LPCSTR source) {
  if (destination == nullptr) return nullptr;
  std::strcpy(destination, source ? source : "");
  return destination;
}

LPSTR lstrcpynA(LPSTR destination, LPCSTR source, int maxLength) {
  // With no room even for a terminator, the destination is left untouched.
  if (destination == nullptr || maxLength <= 0) return destination;
  int i = 0;
  if (source != nullptr) {
    // maxLength includes the terminator: with 4, "abcdef" is stored as "abc" and a zero.
    for (; i < maxLength - 1 && source[i] != 0; ++i) destination[i] = source[i];
  }
  destination[i] = 0;
  return destination;
}

LPSTR lstrcatA(LPSTR destination, LPCSTR source) {
  if (destination == nullptr) return nullptr;
  std::strcat(destination, source ? source : "");
  return destination;
}

// "a" against "A" gives -1 here, as lower case sorts first, and 0 in lstrcmpiA.
int lstrcmpA(LPCSTR first, LPCSTR second) { return CompareAnsi(first, second, false); }
int lstrcmpiA(LPCSTR first, LPCSTR second) { return CompareAnsi(first, second, true); }

LPSTR CharUpperA(LPSTR text) { return MapString<win::AnsiToUpper>(text); }
LPSTR CharLowerA(LPSTR text) { return MapString<win::AnsiToLower>(text); }
DWORD CharUpperBuffA(LPSTR text, DWORD length) { return MapBuffer<win::AnsiToUpper>(text, length); }
DWORD CharLowerBuffA(LPSTR text, DWORD length) { return MapBuffer<win::AnsiToLower>(text, length); }

BOOL IsCharUpperA(CHAR ch) { return IsUpperLetter(static_cast<unsigned char>(ch)) ? TRUE : FALSE; }
BOOL IsCharLowerA(CHAR ch) { return IsLowerLetter(static_cast<unsigned char>(ch)) ? TRUE : FALSE; }

BOOL IsCharAlphaA(CHAR ch) {
  // Made unsigned first, since a signed CHAR would turn accented letters into negative values and
  // miss the ranges.
  const unsigned char c = static_cast<unsigned char>(ch);
  return IsUpperLetter(c) || IsLowerLetter(c) ? TRUE : FALSE;
}

// The digit test can use the plain CHAR, because bytes above 0x7F fall outside '0' to '9' whether
// signed or not.
BOOL IsCharAlphaNumericA(CHAR ch) { return IsCharAlphaA(ch) || (ch >= '0' && ch <= '9') ? TRUE : FALSE; }
