/*
 * Converts text between Windows-1252, UTF-8 and UTF-16, both through the Windows calls and through
 * the helpers in namespace win. A decoder takes one code point from the input and moves the
 * position on, then an appender or the 1252 table writes that code point in the target form. The
 * Windows calls check their arguments, build the full result in a string and hand it to Deliver,
 * which applies the buffer size rules; they report failure as 0 plus a last-error code. The win
 * helpers have no failure answer: they put a replacement where a character cannot be read or
 * mapped.
 */
#include "win/codepage.h"

#include <cstring>

namespace {

// Windows-1252 0x80..0x9F. The five bytes 1252 leaves undefined map to the C1 controls
// of the same value, as Windows maps them, so every byte survives a round trip.
constexpr char16_t kHighControlRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

constexpr char32_t kReplacementCharacter = 0xFFFD;

// CP_ACP and CP_THREAD_ACP both mean 1252 here, in step with the number GetACP reports.
bool IsAnsiCodePage(UINT codePage) {
  return codePage == CP_ACP || codePage == CP_THREAD_ACP || codePage == ZYL_CP_WINDOWS_1252;
}

// Appends one code point as UTF-16.
void AppendUtf16(std::u16string& out, char32_t codePoint) {
  // Above U+FFFF a surrogate pair is needed. U+1F600 less 0x10000 is 0xF600: the upper ten bits,
  // 0x3D, give D83D and the lower ten, 0x200, give DE00.
  if (codePoint >= 0x10000) {
    codePoint -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(codePoint));
  }
}

// Picks the shortest form by range, six bits to each trailing byte: U+20AC becomes E2 82 AC. The
// code point is not checked, so callers must pass neither a surrogate nor a value above U+10FFFF;
// the decoders and the 1252 table yield neither.
void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

// Decodes one UTF-8 sequence at text[position], advancing position. Overlong forms,
// surrogates, values above U+10FFFF and truncated sequences are malformed: the answer is
// false and position moves past the bytes that could have begun a valid sequence.
bool DecodeUtf8(std::string_view text, size_t& position, char32_t& codePoint) {
  // The caller must ensure position < text.size(). The lead byte is consumed even when the answer
  // is false, so loops over malformed text still advance.
  const unsigned char lead = static_cast<unsigned char>(text[position++]);
  if (lead < 0x80) {
    codePoint = lead;
    return true;
  }
  int trailing;
  char32_t value;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the first trailing byte
  // C0 and C1 could only begin overlong forms, so they fall through to the malformed case with
  // stray trailing bytes and F5..FF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    trailing = 1;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trailing = 2;
    value = lead & 0x0F;
    // After E0, a byte below A0 would encode a value under 0x800, which is overlong; after ED, a
    // byte above 9F would encode a surrogate.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trailing = 3;
    value = lead & 0x07;
    // After F0, a byte below 90 would encode a value under 0x10000; after F4, a byte above 8F
    // would exceed U+10FFFF.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return false;
  }
  for (int i = 0; i < trailing; ++i) {
    if (position >= text.size()) return false;
    const unsigned char byte = static_cast<unsigned char>(text[position]);
    // The offending byte is not consumed, because it may start a character of its own: E2 82 41
    // answers false once and then decodes as 'A'.
    if (byte < low || byte > high) return false;
    // Only the first trailing byte has a narrowed range; later ones may be anything from 80 to BF.
    low = 0x80;
    high = 0xBF;
    value = (value << 6) | (byte & 0x3F);
    ++position;
  }
  codePoint = value;
  return true;
}

// Decodes one UTF-16 code point; a lone surrogate answers false.
bool DecodeUtf16(std::u16string_view text, size_t& position, char32_t& codePoint) {
  const char16_t unit = text[position++];
  if (unit < 0xD800 || unit > 0xDFFF) {
    codePoint = unit;
    return true;
  }
  // A high surrogate counts only with a low one directly after it. D83D DE00 gives 0x10000 + (0x3D
  // << 10) + 0x200, which is U+1F600.
  if (unit <= 0xDBFF && position < text.size() && text[position] >= 0xDC00 && text[position] <= 0xDFFF) {
    codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[position] - 0xDC00);
    ++position;
    return true;
  }
  // Only the lone unit has been consumed, so the unit after it is decoded on its own.
  return false;
}

// What the converters do when a decoder answers false: Replace writes U+FFFD and goes on, Fail
// stops at once.
enum class Malformed { Replace, Fail };

// UTF-8 to UTF-16; false when malformed input must fail.
bool Utf8ToUtf16(std::string_view text, std::u16string& out, Malformed malformed) {
  size_t position = 0;
  while (position < text.size()) {
    char32_t codePoint;
    if (!DecodeUtf8(text, position, codePoint)) {
      // out keeps what was converted before the bad sequence, so a caller must discard it on
      // false.
      if (malformed == Malformed::Fail) return false;
      codePoint = kReplacementCharacter;
    }
    AppendUtf16(out, codePoint);
  }
  return true;
}

bool Utf16ToUtf8(std::u16string_view text, std::string& out, Malformed malformed) {
  size_t position = 0;
  while (position < text.size()) {
    char32_t codePoint;
    if (!DecodeUtf16(text, position, codePoint)) {
      if (malformed == Malformed::Fail) return false;
      codePoint = kReplacementCharacter;
    }
    AppendUtf8(out, codePoint);
  }
  return true;
}

// Copies a converted result into the caller's buffer by the Windows rules.
template <class Char>
int Deliver(const std::basic_string<Char>& result, Char* destination, int destinationLength) {
  // Counted in units of Char, so bytes or UTF-16 units, not characters. No terminator is added:
  // one is present only if the input included it.
  const int needed = static_cast<int>(result.size());
  // Length 0 asks for the size; destination is not touched and may be null.
  if (destinationLength == 0) return needed;
  // The part that fits is still copied before the error is reported: 6 units for a buffer of 3
  // store the first 3 and return 0.
  if (needed > destinationLength) {
    std::memcpy(destination, result.data(), static_cast<size_t>(destinationLength) * sizeof(Char));
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(destination, result.data(), result.size() * sizeof(Char));
  return needed;
}

// Counts UTF-16 units up to the terminator, so a surrogate pair counts as two; text must not be
// null.
size_t StringLength(LPCWCH text) {
  size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

}  // namespace

UINT GetACP() { return ZYL_CP_WINDOWS_1252; }

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCCH multiByte, int multiByteLength, LPWSTR wide,
                        int wideLength) {
  // -1 is the one negative length accepted, and a length of 0 is an error rather than an empty
  // conversion.
  if (multiByte == nullptr || multiByteLength == 0 || multiByteLength < -1 || wideLength < 0 ||
      (wideLength > 0 && wide == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // With -1 the terminator joins the input and is converted and counted like any character, so a
  // 5-byte string yields 6. With an explicit length, zeros inside the text are ordinary
  // characters.
  const size_t length = multiByteLength == -1 ? std::strlen(multiByte) + 1 : static_cast<size_t>(multiByteLength);
  const std::string_view input(multiByte, length);
  std::u16string result;
  if (IsAnsiCodePage(codePage)) {
    constexpr DWORD kAllowed = MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS;
    // Precomposed and composite contradict each other, so asking for both is refused. The accepted
    // flags do not alter the result: the table gives each byte exactly one unit, which leaves
    // MB_ERR_INVALID_CHARS nothing to reject.
    if ((flags & ~kAllowed) != 0 || (flags & (MB_PRECOMPOSED | MB_COMPOSITE)) == (MB_PRECOMPOSED | MB_COMPOSITE)) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
    result = win::Utf16FromAnsi(input);
  } else if (codePage == CP_UTF8) {
    // UTF-8 accepts no flag but MB_ERR_INVALID_CHARS, so even MB_PRECOMPOSED is an error here.
    if ((flags & ~static_cast<DWORD>(MB_ERR_INVALID_CHARS)) != 0) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
    if (!Utf8ToUtf16(input, result, (flags & MB_ERR_INVALID_CHARS) ? Malformed::Fail : Malformed::Replace)) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Deliver(result, wide, wideLength);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWCH wide, int wideLength, LPSTR multiByte,
                        int multiByteLength, LPCCH defaultChar, LPBOOL usedDefaultChar) {
  if (wide == nullptr || wideLength == 0 || wideLength < -1 || multiByteLength < 0 ||
      (multiByteLength > 0 && multiByte == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const size_t length = wideLength == -1 ? StringLength(wide) + 1 : static_cast<size_t>(wideLength);
  const std::u16string_view input(wide, length);
  std::string result;
  if (IsAnsiCodePage(codePage)) {
    constexpr DWORD kAllowed = WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR | WC_NO_BEST_FIT_CHARS;
    if ((flags & ~kAllowed) != 0) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
    // Only the first byte of defaultChar is used.
    const char substitute = defaultChar != nullptr ? defaultChar[0] : '?';
    bool usedDefault = false;
    size_t position = 0;
    while (position < input.size()) {
      char32_t codePoint;
      // Representability is asked first because AnsiFromUnicode answers '?' for an unmapped
      // character, which looks the same as a real question mark. The && also keeps codePoint from
      // being read when decoding fails and leaves it unset.
      if (DecodeUtf16(input, position, codePoint) && win::IsAnsiRepresentable(codePoint)) {
        result.push_back(win::AnsiFromUnicode(codePoint));
      } else {
        result.push_back(substitute);
        usedDefault = true;
      }
    }
    // Set before Deliver runs, so the caller gets the answer for a size query or a short buffer
    // too.
    if (usedDefaultChar != nullptr) *usedDefaultChar = usedDefault ? TRUE : FALSE;
  } else if (codePage == CP_UTF8) {
    // Both default-character arguments must be null for UTF-8; this is tested before the flags, so
    // it decides the error when both are wrong.
    if (defaultChar != nullptr || usedDefaultChar != nullptr) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    if ((flags & ~static_cast<DWORD>(WC_ERR_INVALID_CHARS)) != 0) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
    if (!Utf16ToUtf8(input, result, (flags & WC_ERR_INVALID_CHARS) ? Malformed::Fail : Malformed::Replace)) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Deliver(result, multiByte, multiByteLength);
}

namespace win {

// Outside 80..9F a 1252 byte equals its code point: E8 is U+00E8, while 80 goes through the table
// to U+20AC.
char16_t UnicodeFromAnsi(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHighControlRange[byte - 0x80] : static_cast<char16_t>(byte);
}

// U+0080 is not representable, since byte 80 is the euro sign, but U+0081 is found in the table.
// Must accept exactly the characters AnsiFromUnicode can map.
bool IsAnsiRepresentable(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return true;
  for (char16_t mapped : kHighControlRange) {
    if (mapped == codePoint) return true;
  }
  return false;
}

// The index in the table gives the byte back: U+2019 stands at index 18, so it becomes 0x80 + 18 =
// 0x92.
char AnsiFromUnicode(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<char>(codePoint);
  for (int i = 0; i < 32; ++i) {
    if (kHighControlRange[i] == codePoint) return static_cast<char>(0x80 + i);
  }
  return '?';
}

std::u16string Utf16FromAnsi(std::string_view ansi) {
  std::u16string out;
  out.reserve(ansi.size());
  for (char c : ansi) out.push_back(UnicodeFromAnsi(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8FromAnsi(std::string_view ansi) {
  std::string out;
  // A lower bound only: bytes from 80 up grow to two or three bytes of UTF-8.
  out.reserve(ansi.size());
  for (char c : ansi) AppendUtf8(out, UnicodeFromAnsi(static_cast<unsigned char>(c)));
  return out;
}

// Writes one byte per decoded code point, so a surrogate pair outside 1252 becomes a single '?',
// as does a lone surrogate. The caller is not told that a character was replaced.
std::string AnsiFromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  size_t position = 0;
  while (position < utf16.size()) {
    char32_t codePoint;
    out.push_back(DecodeUtf16(utf16, position, codePoint) ? AnsiFromUnicode(codePoint) : '?');
  }
  return out;
}

// A malformed sequence costs one '?' for each false answer of DecodeUtf8, so a truncated E2 82 at
// the end gives one, not two.
std::string AnsiFromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t position = 0;
  while (position < utf8.size()) {
    char32_t codePoint;
    out.push_back(DecodeUtf8(utf8, position, codePoint) ? AnsiFromUnicode(codePoint) : '?');
  }
  return out;
}

std::u16string Utf16FromUtf8(std::string_view utf8) {
  std::u16string out;
  // The answer can be ignored, because with Replace the conversion does not return false.
  Utf8ToUtf16(utf8, out, Malformed::Replace);
  return out;
}

std::string Utf8FromUtf16(std::u16string_view utf16) {
  std::string out;
  Utf16ToUtf8(utf16, out, Malformed::Replace);
  return out;
}

}  // namespace win
