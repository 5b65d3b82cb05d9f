/*
 * Checks number formatting, sort keys, text comparison and case mapping under the Italian locale,
 * and then the calls that describe the system, its memory and its names. Much of it concerns
 * sizes: whether a returned length counts the final zero, what a buffer that is too small gives,
 * and which error is reported. Text is 1252, so an accented letter is one byte. The user's default
 * locale is expected to be Italian.
 */
#include <gtest/gtest.h>

#include <string>

#include "win/system.h"

namespace {

// A null format takes the locale's own settings. The returned count includes the final zero, so
// one is taken off; a failure becomes text with the error code, which then shows in the test's
// message.
std::string Format(LCID locale, const char* value, const NUMBERFMTA* format = nullptr) {
  char out[64];
  const int n = GetNumberFormatA(locale, 0, value, format, out, sizeof out);
  return n > 0 ? std::string(out, static_cast<size_t>(n - 1)) : "<fail " + std::to_string(GetLastError()) + ">";
}

// The about box's free-space row: no decimals, the Italian separators.
TEST(Locale, ItalianNumberFormat) {
  char decimal[10], thousand[10];
  ASSERT_GT(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, sizeof decimal), 0);
  ASSERT_GT(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousand, sizeof thousand), 0);
  char grouping[10], negative[4];
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, grouping, sizeof grouping);
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_INEGNUMBER, negative, sizeof negative);
  // "3;0" means groups of three, repeated; the Grouping value 3 below says the same.
  EXPECT_STREQ(grouping, "3;0");
  // In order: no decimals, a leading zero, groups of three, the two separators read above, and the
  // locale's form for negative numbers.
  NUMBERFMTA format{0, 1, 3, decimal, thousand, static_cast<UINT>(std::stoi(negative))};
  EXPECT_EQ(Format(LOCALE_USER_DEFAULT, "2097152", &format), "2.097.152");
  // Without a format the locale supplies two decimals as well.
  EXPECT_EQ(Format(GetUserDefaultLCID(), "2097152"), "2.097.152,00");
  EXPECT_EQ(Format(0x0409, "2097152"), "2,097,152.00");
}

TEST(Locale, NumberFormatEdges) {
  // The format's separators are pointers to writable characters, so they cannot point straight at
  // literals.
  char dot[] = ".", comma[] = ",";
  // The format's fields are decimals, leading zero, grouping, decimal separator, thousand
  // separator and negative form. Halves round away from zero: 1234.565 gives 1.234,57, and
  // -999.995 grows a digit to 1.000,00, in brackets for form 0. The sign is dropped when the
  // rounded value is zero, as for -0.001. Grouping 32 makes a last group of three and then groups
  // of two, and 0 makes none.
  struct Case {
    const char* value;
    NUMBERFMTA format;
    const char* expected;
  } cases[] = {
      {"1234.565", {2, 1, 3, comma, dot, 1}, "1.234,57"},
      {"-999.995", {2, 1, 3, comma, dot, 0}, "(1.000,00)"},
      {"0.5", {1, 0, 3, comma, dot, 1}, ",5"},
      {"0.4", {0, 1, 3, comma, dot, 1}, "0"},
      {"-0.001", {2, 1, 3, comma, dot, 1}, "0,00"},
      {"123456789", {0, 1, 32, comma, dot, 1}, "12.34.56.789"},
      {"1234567", {0, 1, 0, comma, dot, 1}, "1234567"},
      {"-5", {0, 1, 3, comma, dot, 4}, "5 -"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(0x0410, c.value, &c.format), c.expected) << c.value;
}

TEST(Locale, NumberFormatErrors) {
  char out[4];
  EXPECT_EQ(GetNumberFormatA(0x0410, 0, "12a", nullptr, out, sizeof out), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(GetNumberFormatA(0x0410, 0, "2097152", nullptr, out, sizeof out), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // A size of zero asks only for the space needed: "2.097.152,00" has 12 characters, and the final
  // zero makes 13.
  EXPECT_EQ(GetNumberFormatA(0x0410, 0, "2097152", nullptr, nullptr, 0), 13);
  // An unknown locale is refused, not replaced by the default one.
  EXPECT_EQ(GetNumberFormatA(0x0123, 0, "1", nullptr, out, sizeof out), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// The searchers' comparison: sort keys compared up to the first byte 1, the end of the
// primary weights.
int ComparePrimarySortKeys(const char* a, const char* b) {
  const DWORD flags = NORM_IGNORECASE | SORT_STRINGSORT;
  unsigned char keyA[256], keyB[256];
  const int lengthA = LCMapStringA(LOCALE_USER_DEFAULT, flags | LCMAP_SORTKEY, a, -1, reinterpret_cast<LPSTR>(keyA), 256);
  const int lengthB = LCMapStringA(LOCALE_USER_DEFAULT, flags | LCMAP_SORTKEY, b, -1, reinterpret_cast<LPSTR>(keyB), 256);
  // Zero means that a key could not be made; it differs from the results 1, 2 and 3 for less,
  // equal and greater.
  if (lengthA == 0 || lengthB == 0) return 0;
  // The loop needs no limit, because the byte 1 that ends the primary weights stops it in either
  // key. For "casa" and "casale" the first key reaches its 1 while the second still has a weight,
  // which is larger, so the result is 1.
  for (int i = 0;; ++i) {
    if (keyA[i] != keyB[i] || keyA[i] == 1) return keyA[i] < keyB[i] ? 1 : keyA[i] > keyB[i] ? 3 : 2;
  }
}

TEST(Locale, PrimarySortKeysIgnoreCaseAndAccents) {
  EXPECT_EQ(ComparePrimarySortKeys("perch\xE9", "Perche"), 2);
  EXPECT_EQ(ComparePrimarySortKeys("albero", "Zucca"), 1);
  EXPECT_EQ(ComparePrimarySortKeys("Zucca", "albero"), 3);
  EXPECT_EQ(ComparePrimarySortKeys("citt\xE0", "CITTA"), 2);
  EXPECT_EQ(ComparePrimarySortKeys("casa", "casale"), 1);

  // Whole keys still tell accents apart when only case is ignored.
  EXPECT_EQ(CompareStringA(0x0410, NORM_IGNORECASE, "perch\xE9", -1, "PERCH\xC9", -1), CSTR_EQUAL);
  EXPECT_EQ(CompareStringA(0x0410, NORM_IGNORECASE, "perch\xE9", -1, "Perche", -1), CSTR_GREATER_THAN);
  // Ignoring nonspacing marks as well removes the accent, the only difference left after case.
  EXPECT_EQ(CompareStringA(0x0410, NORM_IGNORECASE | NORM_IGNORENONSPACE, "perch\xE9", -1, "Perche", -1), CSTR_EQUAL);

  const int needed = LCMapStringA(0x0410, LCMAP_SORTKEY, "albero", -1, nullptr, 0);
  ASSERT_GT(needed, 6);
  char small[4];
  EXPECT_EQ(LCMapStringA(0x0410, LCMAP_SORTKEY, "albero", -1, small, sizeof small), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // The buffer is still too small, but the unknown flag is what gets reported.
  EXPECT_EQ(LCMapStringA(0x0410, LCMAP_SORTKEY | 0x8, "albero", -1, small, sizeof small), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));

  char upper[16];
  // Seven characters and the final zero. Each letter stays one byte: E0 becomes C0, and 9C becomes
  // 8C.
  EXPECT_EQ(LCMapStringA(0x0410, LCMAP_UPPERCASE, "citt\xE0 \x9C", -1, upper, sizeof upper), 8);
  EXPECT_STREQ(upper, "CITT\xC0 \x8C");
}

TEST(SystemInfo, VersionProcessorMemoryNames) {
  const DWORD version = GetVersion();
  // The low byte holds the major version and the next one the minor, so they are swapped to
  // compare as one number: 4.0 becomes 0x400.
  EXPECT_GE(static_cast<WORD>((LOBYTE(version) << 8) | HIBYTE(LOWORD(version))), 0x400);
  OSVERSIONINFOA info{};
  // The caller must fill in the size first; the call refuses one that fits no known structure,
  // such as 10 below.
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
  EXPECT_GE(info.dwMajorVersion, 4u);
  info.dwOSVersionInfoSize = 10;
  EXPECT_FALSE(GetVersionExA(&info));

  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  EXPECT_EQ(system.dwProcessorType, static_cast<DWORD>(PROCESSOR_INTEL_PENTIUM));
  EXPECT_GE(system.dwNumberOfProcessors, 1u);
  EXPECT_GT(system.wProcessorLevel, 3);

  MEMORYSTATUS memory{};
  GlobalMemoryStatus(&memory);
  // In kilobytes, so the machine must report more than one megabyte.
  EXPECT_GT(memory.dwTotalPhys / 1024, 1024u);
  EXPECT_LE(memory.dwAvailPhys, memory.dwTotalPhys);

  char name[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD size = sizeof name;
  ASSERT_TRUE(GetComputerNameA(name, &size));
  // On success the size leaves out the final zero; when the buffer is too small it becomes the
  // size needed with it, hence size + 1 below.
  EXPECT_EQ(size, std::string(name).size());
  DWORD tiny = 1;
  EXPECT_FALSE(GetComputerNameA(name, &tiny));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BUFFER_OVERFLOW));
  EXPECT_EQ(tiny, size + 1);

  char user[256];
  DWORD userSize = sizeof user;
  ASSERT_TRUE(GetUserNameA(user, &userSize));
  // Unlike the computer's name, the user's name is counted with its final zero.
  EXPECT_EQ(userSize, std::string(user).size() + 1);
}

}  // namespace
