/*
 * Checks wsprintfA through a helper that formats into a local buffer and confirms that the
 * returned count equals the length of the text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "win/codepage.h"

namespace {

template <class... Arguments>
std::string Format(const char* format, Arguments... arguments) {
  // Matches the most the call can write, terminator included.
  char buffer[1024];
  const int written = wsprintfA(buffer, format, arguments...);
  EXPECT_EQ(written, static_cast<int>(std::strlen(buffer)));
  return buffer;
}

// Catches conversions, flags and the 32-bit meaning of the l prefix going wrong.
TEST(Wsprintf, FormatsTheConversionsOfTheWindowsCall) {
  EXPECT_EQ(Format("%d|%5d|%-5d|%05d", -12, 34, 56, -7), "-12|   34|56   |-0007");
  // LONG(-1) printed with %lu must give 4294967295, the 32-bit reading, even where long has 64
  // bits.
  EXPECT_EQ(Format("%u %lu %x %X %#x %08lX", 4000000000u, LONG(-1), 255, 255, 255, DWORD(0xBEEF)),
            "4000000000 4294967295 ff FF 0xff 0000BEEF");
  EXPECT_EQ(Format("%s=%.3s %c%%", "citt\xE0", "abcdef", 'z'), "citt\xE0=abc z%");
  EXPECT_EQ(Format("%ls|%S|%s", u"\u20AC5", u"\u00E8", static_cast<const char*>(nullptr)), "\x80" "5|\xE8|(null)");
  // The h prefix keeps 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(Format("%I64d %hd %lc", static_cast<int64_t>(-5000000000LL), 70000, int(u'\u00E0')),
            "-5000000000 4464 \xE0");
}

// Catches output beyond the call's 1024-byte limit.
TEST(Wsprintf, OutputStopsAt1024Bytes) {
  const std::string longText(2000, 'a');
  std::string buffer(1100, 'x');
  EXPECT_EQ(wsprintfA(buffer.data(), "%s", longText.c_str()), 1023);
  EXPECT_EQ(buffer[1023], '\0');
  // The first byte past the limit must be untouched.
  EXPECT_EQ(buffer[1024], 'x');
}

}  // namespace
