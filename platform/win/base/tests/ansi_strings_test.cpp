/*
 * Checks the ANSI string calls on 1252 text: case mapping, character classes, dictionary
 * comparison and bounded copying. Bytes above 0x7F are written as hex escapes, so the expected
 * values do not depend on the encoding of the source.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "win/codepage.h"

namespace {

// Catches case mapping that ignores the 1252 letters above 0x7F.
TEST(AnsiStrings, CaseMappingKnowsTheAccentedLetters) {
  char text[] = "perch\xE8 \xC0 \x9A\x9C\x9E\xFF \xDF\xF7\xB5";
  EXPECT_EQ(CharUpperA(text), text);
  // DF, F7 and B5 must stay as they are, since 1252 holds no capital for them; FF maps far away,
  // to 9F.
  EXPECT_STREQ(text, "PERCH\xC8 \xC0 \x8A\x8C\x8E\x9F \xDF\xF7\xB5");
  CharLowerA(text);
  EXPECT_STREQ(text, "perch\xE8 \xE0 \x9A\x9C\x9E\xFF \xDF\xF7\xB5");
  // A pointer value that is really a small number means a single character, and the mapped
  // character comes back in the same way.
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(CharUpperA(reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(0xE8)))), 0xC8u);
  char buffer[] = {'a', '\xE0', 'b'};
  EXPECT_EQ(CharUpperBuffA(buffer, 2), 2u);
  // The 'b' lies past the length of 2 and must stay lower case. The literal is split because b
  // would otherwise be read as a hex digit of \xC0.
  EXPECT_EQ(std::string(buffer, 3), "A\xC0" "b");
}

// Catches letters of 1252 classed as symbols, and symbols as letters.
TEST(AnsiStrings, CharacterClasses) {
  for (char c : std::string("aZ\xE8\xC0\x8A\x9F\xFF\xDF")) EXPECT_TRUE(IsCharAlphaA(c)) << int(c);
  // D7 and F7, the multiplication and division signs, sit in the middle of the accented letters,
  // so a plain range test would fail here.
  for (char c : std::string("1 -\xD7\xF7\x80\xA0")) EXPECT_FALSE(IsCharAlphaA(c)) << int(c);
  EXPECT_TRUE(IsCharAlphaNumericA('7'));
  EXPECT_TRUE(IsCharUpperA('\xC8'));
  EXPECT_FALSE(IsCharUpperA('\xE8'));
  EXPECT_TRUE(IsCharLowerA('\xE8'));
  EXPECT_FALSE(IsDBCSLeadByte(0xE8));
}

// Catches byte order where the dictionary order of the system is expected.
TEST(AnsiStrings, ComparisonFollowsDictionaryOrder) {
  // The list must stay strictly ascending, because each neighbouring pair is compared in both
  // directions. Accent, case and hyphen only break ties: citt\xE0 comes before cittadino, and coop
  // just before co-op.
  const char* ordered[] = {"", "!", "1", "2", "a", "A", "\xE0", "b", "B", "citt\xE0", "cittadino", "coop", "co-op",
                           "e", "\xE8", "f"};
  const int count = sizeof(ordered) / sizeof(ordered[0]);
  for (int i = 0; i + 1 < count; ++i) {
    EXPECT_LT(lstrcmpA(ordered[i], ordered[i + 1]), 0) << ordered[i] << " < " << ordered[i + 1];
    EXPECT_GT(lstrcmpA(ordered[i + 1], ordered[i]), 0);
  }
  EXPECT_EQ(lstrcmpA("Citt\xE0", "Citt\xE0"), 0);
  EXPECT_EQ(lstrcmpiA("CITT\xC0", "citt\xE0"), 0);
  EXPECT_LT(lstrcmpiA("citt\xE0", "CITTADINO"), 0);
  EXPECT_EQ(lstrcmpiA(nullptr, ""), 0);
}

// Catches overruns and missing terminators in the copying calls.
TEST(AnsiStrings, CopyingCallsTerminateAndStayInTheBuffer) {
  char buffer[8];
  std::memset(buffer, 'x', sizeof(buffer));
  // The count of 5 includes the terminator, so four characters are copied and buffer[5] keeps its
  // 'x'.
  lstrcpynA(buffer, "abcdefghij", 5);
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_EQ(buffer[5], 'x');
  lstrcpyA(buffer, "ab");
  lstrcatA(buffer, "cd");
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_EQ(lstrlenA(buffer), 4);
  EXPECT_EQ(lstrlenA(nullptr), 0);
  EXPECT_EQ(lstrlenW(u"citt\u00E0"), 5);
  EXPECT_EQ(CharNextA(buffer), buffer + 1);
  EXPECT_EQ(CharPrevA(buffer, buffer), buffer);
}

}  // namespace
