/*
 * Checks the 1252, UTF-8 and UTF-16 conversions, first through the win helpers and then through
 * the two Windows calls. The helper tests cover round trips, the 80..9F range and replacement of
 * what cannot be mapped. The call tests cover returned sizes, flags, the default character and the
 * last-error code, which is read straight after the call that sets it.
 */
#include <gtest/gtest.h>

#include <string>

#include "win/codepage.h"

namespace {

// The two constants are the same sentence and must be changed together.
const std::string kItalian1252 = "perch\xE8 citt\xE0 costa 5 \x80";  // "perché città costa 5 €" in 1252
const std::string kItalianUtf8 = "perch\xC3\xA8 citt\xC3\xA0 costa 5 \xE2\x82\xAC";

// Catches a wrong entry of the 1252 table or a byte lost on the way to UTF-8 and back.
TEST(Codepage, AccentedItalianRoundTrips) {
  EXPECT_EQ(win::Utf8FromAnsi(kItalian1252), kItalianUtf8);
  EXPECT_EQ(win::AnsiFromUtf8(kItalianUtf8), kItalian1252);
  EXPECT_EQ(win::Utf16FromAnsi("\xE8\xE0\x80"), u"\u00E8\u00E0\u20AC");
  EXPECT_EQ(win::AnsiFromUtf16(u"\u00E8\u00E0\u20AC"), "\xE8\xE0\x80");
  // Goes through UTF-16 and back, so it needs both UTF converters to agree.
  EXPECT_EQ(win::Utf8FromUtf16(win::Utf16FromUtf8(kItalianUtf8)), kItalianUtf8);
}

// Catches a high byte that does not come back as itself, through both Unicode forms.
TEST(Codepage, EveryHighByteRoundTrips) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const std::string ansi(1, static_cast<char>(byte));
    EXPECT_EQ(win::AnsiFromUtf8(win::Utf8FromAnsi(ansi)), ansi) << std::hex << byte;
    EXPECT_EQ(win::AnsiFromUtf16(win::Utf16FromAnsi(ansi)), ansi) << std::hex << byte;
  }
}

// Catches the table's special range and the bytes 1252 leaves undefined.
TEST(Codepage, HighControlRangeMapsAsWindowsDoes) {
  // Holds the five undefined bytes 81, 8D, 8F, 90 and 9D, samples of the mapped ones, and A0 and
  // FF, which lie outside the table.
  const struct {
    unsigned char byte;
    char16_t unicode;
  } cases[] = {{0x80, 0x20AC}, {0x81, 0x0081}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F},
               {0x90, 0x0090}, {0x92, 0x2019}, {0x96, 0x2013}, {0x99, 0x2122}, {0x9D, 0x009D}, {0x9F, 0x0178},
               {0xA0, 0x00A0}, {0xFF, 0x00FF}};
  // The cast to int makes a failure print the byte as a number rather than as a character.
  for (const auto& c : cases) EXPECT_EQ(win::UnicodeFromAnsi(c.byte), c.unicode) << std::hex << int(c.byte);
}

// Catches characters outside 1252 that are dropped, best-fitted or turned into several bytes.
TEST(Codepage, CharactersOutside1252BecomeQuestionMarks) {
  // Two bytes for U+0101 and four for U+1F600 each shrink to one '?', while the euro sign between
  // them survives as 80.
  EXPECT_EQ(win::AnsiFromUtf8("\xC4\x81 \xE2\x82\xAC \xF0\x9F\x98\x80"), "? \x80 ?");
  // U+0080 is replaced although it is below 0x100, because byte 80 belongs to the euro sign.
  EXPECT_EQ(win::AnsiFromUtf16(u"\u0101\u0080\U0001F600"), "???");
  // FF can begin nothing and gives one '?'; the truncated E2 82 is a single sequence and also
  // gives one.
  EXPECT_EQ(win::AnsiFromUtf8("a\xFF" "b\xE2\x82"), "a?b?");
  // C0 is refused as a lead and AF is then a stray trailing byte, hence two replacements.
  EXPECT_EQ(win::Utf16FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");
  EXPECT_EQ(win::Utf8FromUtf16(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

// Catches the Windows call's size rules: -1 counts the terminator, 0 asks the size.
TEST(Codepage, MultiByteToWideCharSizesAndErrors) {
  const char* text = "citt\xE0";
  // Five bytes and the terminator make 6; with the explicit length below, the terminator is left
  // out.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0), 6);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, 5, nullptr, 0), 5);
  WCHAR wide[8] = {};
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, wide, 8), 6);
  EXPECT_EQ(std::u16string(wide), u"citt\u00E0");

  WCHAR small[3] = {};
  // Cleared first, so the code read below must come from the call under test.
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, small, 3), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

  // Three bytes become one unit, and no terminator is written because the length of 3 excludes it.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xE2\x82\xAC", 3, wide, 8), 1);
  EXPECT_EQ(wide[0], u'\u20AC');
  // One bad byte fails the whole call, even though the 'a' before it is valid.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFF", 2, wide, 8), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", 1, wide, 8), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, 0, wide, 8), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // 437 is neither a 1252 alias nor UTF-8, so the code page itself is the invalid parameter.
  EXPECT_EQ(MultiByteToWideChar(437, 0, text, -1, wide, 8), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(GetACP(), 1252u);
}

// Catches a missing default-character report and UTF-8 results of the wrong size.
TEST(Codepage, WideCharToMultiByteSizesDefaultsAndErrors) {
  const WCHAR* wide = u"\u20AC\u0101";
  BOOL usedDefault = FALSE;
  char ansi[8] = {};
  // Euro sign, U+0101 and terminator give 3 bytes: 80, the substitute '?' and 0.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, ansi, 8, nullptr, &usedDefault), 3);
  EXPECT_STREQ(ansi, "\x80?");
  EXPECT_TRUE(usedDefault);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, 2, ansi, 8, "*", &usedDefault), 2);
  EXPECT_EQ(ansi[1], '*');
  // Only the euro sign is converted, so the call must write FALSE over the TRUE left by the call
  // before.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, 1, ansi, 8, nullptr, &usedDefault), 1);
  EXPECT_FALSE(usedDefault);

  // Three bytes for U+20AC, two for U+0101 and one for the terminator.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr), 6);
  char small[4] = {};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, -1, small, 4, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // The buffer is large enough; the non-null usedDefault alone makes the call fail for UTF-8.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, -1, ansi, 8, nullptr, &usedDefault), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  const WCHAR lone[] = {0xDC00, 0};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, -1, ansi, 8, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
  // Without the flag the lone surrogate becomes U+FFFD, which takes three bytes; the length of 1
  // leaves the terminator out.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, lone, 1, ansi, 8, nullptr, nullptr), 3);
}

}  // namespace
