/*
 * Checks how a string that holds one Windows-1252 byte per character behaves in UTF-8 conversion,
 * case changes, searching, cutting and its stored form. The cases share just the sample constant,
 * whose accented letters and euro sign lie above 0x7F, where signed bytes and wrong tables show
 * up.
 */
#include "RMBCString.h"

#include <gtest/gtest.h>

#include "FrameworkErrors.h"
#include "RBufferStream.h"
#include "RStorage.h"

namespace {

// "è", "à" and "€" in Windows-1252.
const char kItalian[] = "perch\xE8 citt\xE0 10\x80";

TEST(RMBCStringTest, Utf8AtTheEdgesRoundTrips) {
  const RMBCString text(kItalian);
  EXPECT_EQ(text.GetStringLength(), 16u);
  EXPECT_EQ(text.ToUtf8(), "perchè città 10€");
  EXPECT_EQ(RMBCString::FromUtf8("perchè città 10€"), text);
  // A character without a Windows-1252 counterpart becomes one question mark, so two three-byte
  // characters give two marks, not six.
  EXPECT_EQ(RMBCString::FromUtf8("日本"), "??");
  EXPECT_EQ(RMBCString::FromUtf8("\xC3"), "?");  // cut sequence
}

TEST(RMBCStringTest, CaseOperationsCoverWindows1252Letters) {
  RMBCString text("\xC8\xE0 \x8A\x9C \x9F\xFF \xD7\xF7 Az");
  text.ToLower();
  // 0xD7 and 0xF7 are 0x20 apart like a letter pair, but are the multiplication and division signs
  // and must stay.
  EXPECT_EQ(text, "\xE8\xE0 \x9A\x9C \xFF\xFF \xD7\xF7 az");
  text.ToUpper();
  EXPECT_EQ(text, "\xC8\xC0 \x8A\x8C \x9F\x9F \xD7\xF7 AZ");
  EXPECT_EQ(RMBCString("Citt\xC0").CompareNoCase("citt\xE0"), 0);
  EXPECT_LT(RMBCString("abc").Compare("abd"), 0);
  EXPECT_GT(RMBCString("b").Compare("abc"), 0);
}

TEST(RMBCStringTest, SearchingAndCutting) {
  RMBCString text("uno due uno");
  // The search starts at offset 1, so the match at 0 is passed over and the one at 8 found.
  EXPECT_EQ(text.Find("uno", 1), 8);
  EXPECT_EQ(text.Find("tre"), -1);
  EXPECT_EQ(text.Find(RCharacter('d')), 4);
  EXPECT_EQ(text.Find("uno", 99), -1);
  EXPECT_EQ(text.Left(3), "uno");
  EXPECT_EQ(text.Right(99), text);
  EXPECT_EQ(text.Mid(4, 3), "due");
  EXPECT_EQ(text.Mid(50), "");
  EXPECT_EQ(text.Replace("uno", "1"), 2u);
  EXPECT_EQ(text, "1 due 1");
  text.Reverse();
  EXPECT_EQ(text, "1 eud 1");
  RMBCString formatted;
  formatted.Format("%s %d", "Cartelli", 2);
  EXPECT_EQ(formatted, "Cartelli 2");
  RMBCString walked;
  for (RMBCStringIterator it = formatted.Start(); it != formatted.End(); ++it) walked += *it;
  EXPECT_EQ(walked, formatted);
  // A sign-extended byte would give 0xFFE8 here.
  EXPECT_EQ(static_cast<uint16_t>(RMBCString(kItalian)[5]), 0xE8);
}

TEST(RMBCStringTest, ArchiveFormIsLengthThenBytes) {
  RBufferStream stream;
  RStorage storage(&stream);
  storage << RMBCString(kItalian) << RMBCString();
  ASSERT_EQ(stream.GetSize(), 4u + 16u + 4u);
  EXPECT_EQ(stream.GetBuffer()[0], 16);
  stream.SeekAbsolute(0);
  RMBCString a, b("x");
  storage >> a >> b;
  EXPECT_EQ(a, kItalian);
  EXPECT_TRUE(b.IsEmpty());

  // A length that runs past the data is the end of the data, not a huge allocation.
  const uint8_t damaged[] = {0xFF, 0xFF, 0xFF, 0xFF, 'a'};
  RBufferStream short_stream(damaged, sizeof damaged);
  RStorage short_storage(&short_stream);
  EXPECT_THROW(short_storage >> a, YException);
}

}  // namespace
