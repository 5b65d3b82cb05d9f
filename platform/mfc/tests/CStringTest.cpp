#include "mfc/CString.h"

#include <gtest/gtest.h>

#include <cstring>

#include "mfc/Exceptions.h"
#include "test_text.h"

namespace {

// Catches accents mangled by a case mapping or search that only knows ASCII.
TEST(CStringTest, AccentedTextKeepsItsBytes) {
  CString text = A("Città è più cara: 5 €").c_str();
  EXPECT_EQ(text.GetLength(), 21);  // one byte a character in 1252
  EXPECT_EQ(static_cast<unsigned char>(text[4]), 0xE0);
  EXPECT_EQ(text.Find(A("è").c_str()), 6);
  EXPECT_EQ(text.ReverseFind(A("€")[0]), 20);
  CString upper = text;
  upper.MakeUpper();
  EXPECT_EQ(upper.Bytes(), A("CITTÀ È PIÙ CARA: 5 €"));
  upper.MakeLower();
  EXPECT_EQ(upper.Bytes(), A("città è più cara: 5 €"));
  EXPECT_EQ(CString(A("PERCHÉ").c_str()).CompareNoCase(A("perché").c_str()), 0);
  EXPECT_LT(CString("a").CompareNoCase(A("À").c_str()), 0);  // 'a' < 'à' by byte after folding
}

// Catches UTF-16 conversion that drops characters outside ASCII.
TEST(CStringTest, FromUtf16) {
  const WCHAR wide[] = {u'p', u'i', u'\u00F9', u' ', u'\u20AC', u'\u4E2D', 0};
  CString text(wide);
  EXPECT_EQ(text.Bytes(), A("più €?"));
}

// Catches off-by-one and out-of-range slicing.
TEST(CStringTest, Slicing) {
  const CString s = "abcdef";
  struct Case {
    CString got;
    const char* expected;
  } cases[] = {
      {s.Mid(2), "cdef"},      {s.Mid(2, 2), "cd"},     {s.Mid(-3, 2), "ab"},  {s.Mid(4, 99), "ef"},
      {s.Mid(9), ""},          {s.Left(3), "abc"},      {s.Left(-1), ""},      {s.Left(99), "abcdef"},
      {s.Right(2), "ef"},      {s.Right(99), "abcdef"}, {s.Right(0), ""},      {s.SpanIncluding("cba"), "abc"},
      {s.SpanExcluding("dx"), "abc"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.got, c.expected);
}

// Catches searches that read past the end or miss a match at the edges.
TEST(CStringTest, Searching) {
  const CString s = "a,b,,c";
  EXPECT_EQ(s.Find(','), 1);
  EXPECT_EQ(s.Find(',', 2), 3);
  EXPECT_EQ(s.Find(',', 6), -1);
  EXPECT_EQ(s.Find(',', -1), -1);
  EXPECT_EQ(s.Find(",,"), 3);
  EXPECT_EQ(s.Find("c", 5), 5);
  EXPECT_EQ(s.Find("", 6), 6);
  EXPECT_EQ(s.Find("x"), -1);
  EXPECT_EQ(s.ReverseFind(','), 4);
  EXPECT_EQ(s.FindOneOf("cb"), 2);
  EXPECT_EQ(s.FindOneOf(nullptr), -1);
}

// Catches edits that lose text or count wrongly.
TEST(CStringTest, Editing) {
  CString s = "un po' di piu";
  EXPECT_EQ(s.Replace("po'", "poco"), 1);
  EXPECT_STREQ(s, "un poco di piu");
  EXPECT_EQ(s.Replace(' ', '_'), 3);
  EXPECT_EQ(s.Remove('_'), 3);
  EXPECT_STREQ(s, "unpocodipiu");

  CString t = "aaa";
  EXPECT_EQ(t.Replace("a", "aa"), 3);  // replacements are not scanned again
  EXPECT_STREQ(t, "aaaaaa");
  EXPECT_EQ(t.Replace("", "x"), 0);
  EXPECT_EQ(t.Replace("aa", nullptr), 3);
  EXPECT_TRUE(t.IsEmpty());

  CString u = "ace";
  EXPECT_EQ(u.Insert(1, 'b'), 4);
  EXPECT_EQ(u.Insert(99, "fg"), 6);
  EXPECT_EQ(u.Insert(-5, '<'), 7);
  EXPECT_STREQ(u, "<abcefg");
  EXPECT_EQ(u.Delete(0), 6);
  EXPECT_EQ(u.Delete(3, 99), 3);
  EXPECT_EQ(u.Delete(99, 1), 3);
  EXPECT_STREQ(u, "abc");
  u.MakeReverse();
  EXPECT_STREQ(u, "cba");
}

// Catches trimming that stops early or eats inner blanks.
TEST(CStringTest, Trimming) {
  CString s = " \t\r\n testo  finale \v\f";
  CString left = s;
  left.TrimLeft();
  EXPECT_STREQ(left, "testo  finale \v\f");
  s.Trim();
  EXPECT_STREQ(s, "testo  finale");
  CString zeros = "00120";
  zeros.TrimLeft('0');
  EXPECT_STREQ(zeros, "120");
  CString marks = "--*ok*--";
  marks.TrimRight("-*");
  EXPECT_STREQ(marks, "--*ok");
  CString blank = "   ";
  blank.TrimRight();
  EXPECT_TRUE(blank.IsEmpty());
}

// Catches printf forms read with the wrong width or rendered unlike Windows.
TEST(CStringTest, Format) {
  struct Case {
    CString got;
    const char* expected;
  };
  auto f = [](const char* format, auto... args) {
    CString s;
    s.Format(format, args...);
    return s;
  };
  const WCHAR wide[] = {u'p', u'i', u'\u00F9', 0};
  const Case cases[] = {
      {f("%d/%i/%u", -5, 42, 7u), "-5/42/7"},
      {f("%05d|%-4d|%+d", 42, 7, 3), "00042|7   |+3"},
      {f("%x %X %#x %o", 255u, 255u, 255u, 8u), "ff FF 0xff 10"},
      {f("%ld %lu %lx", static_cast<int32_t>(-1), static_cast<uint32_t>(4000000000u), 0xABCDu), "-1 4000000000 abcd"},
      {f("%I64d %lld", static_cast<int64_t>(-9000000000LL), 123LL), "-9000000000 123"},
      {f("%hd", 70000), "4464"},
      {f("%s|%10s|%-6s|%.2s", "a", "destra", "sx", "tronco"), "a|    destra|sx    |tr"},
      {f("%s", static_cast<const char*>(nullptr)), "(null)"},
      {f("%c%c", 'o', 'k'), "ok"},
      {f("%.2f %5.1f %e %g", 3.14159, 2.75, 1500.0, 0.5), "3.14   2.8 1.500000e+03 0.5"},
      {f("%*d|%.*f", 4, 9, 1, 2.0), "   9|2.0"},
      {f("100%% %q"), "100% %q"},
      {f("%S|%ls", wide, wide), ""},
  };
  for (size_t i = 0; i + 1 < std::size(cases); ++i) EXPECT_STREQ(cases[i].got, cases[i].expected) << i;
  EXPECT_EQ(cases[std::size(cases) - 1].got.Bytes(), A("più|più"));

  CString money;
  money.Format(A("%s: %d €").c_str(), A("Città").c_str(), 5);
  EXPECT_EQ(money.Bytes(), A("Città: 5 €"));
  money.AppendFormat(" (%d)", 2);
  EXPECT_EQ(money.Bytes(), A("Città: 5 € (2)"));

  CString pointer;
  pointer.Format("%p", reinterpret_cast<void*>(0xBEEF));
  EXPECT_STREQ(pointer, "000000000000BEEF");

  CString longText;
  longText.Format("%s!", std::string(5000, 'x').c_str());
  EXPECT_EQ(longText.GetLength(), 5001);
}

// Catches strings from the resource module lost or cut.
TEST(CStringTest, LoadStringAndFormatId) {
  CString s;
  ASSERT_TRUE(s.LoadString(101));
  EXPECT_EQ(s.Bytes(), A("Città è più cara: 5 €"));
  EXPECT_FALSE(s.LoadString(999));
  EXPECT_EQ(s.Bytes(), A("Città è più cara: 5 €"));  // unchanged

  CString fromId(MAKEINTRESOURCE(103));
  EXPECT_STREQ(fromId, "Attenzione");
  CString formatted;
  formatted.Format(102u, 3, "dieci");
  EXPECT_STREQ(formatted, "3 pagine su dieci");
}

// Catches a buffer that loses the text or takes the wrong length back.
TEST(CStringTest, Buffers) {
  CString s = "abc";
  char* buffer = s.GetBuffer(10);
  EXPECT_STREQ(buffer, "abc");
  std::strcpy(buffer, "abcdefgh");
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "abcdefgh");
  buffer = s.GetBuffer(0);
  buffer[2] = '\0';
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "ab");
  buffer = s.GetBufferSetLength(4);
  std::memcpy(buffer, "wxyz", 4);
  s.ReleaseBuffer(3);
  EXPECT_STREQ(s, "wxy");
}

// Catches comparison and concatenation overloads that pick the wrong order.
TEST(CStringTest, OperatorsAndComparison) {
  CString a = "alfa";
  CString b = "beta";
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(a < "beta");
  EXPECT_TRUE("alfa" < b);
  EXPECT_TRUE(b >= a);
  EXPECT_TRUE(a == "alfa");
  EXPECT_TRUE("alfa" == a);
  EXPECT_TRUE(a != b);
  EXPECT_STREQ(a + "-" + b + '!', "alfa-beta!");
  EXPECT_STREQ('<' + a, "<alfa");
  EXPECT_EQ(a.Compare("alfa"), 0);
  EXPECT_LT(a.Compare(A("àlfa").c_str()), 0);
  EXPECT_GT(CString(A("è").c_str()).Compare("z"), 0);      // byte order: 0xE8 > 'z'
  EXPECT_LT(CString(A("è").c_str()).Collate("f"), 0);      // dictionary order: è before f
  EXPECT_EQ(CString("ABC").CollateNoCase("abc"), 0);
  CString c('x', 3);
  EXPECT_STREQ(c, "xxx");
  c += 'y';
  c += CString("z");
  EXPECT_STREQ(c, "xxxyz");
  c.SetAt(0, 'X');
  EXPECT_EQ(c.GetAt(0), 'X');
  EXPECT_STREQ(CString(static_cast<const char*>(nullptr)), "");
  EXPECT_STREQ(CString("abcdef", 3), "abc");
}

// Catches an index that reads outside the string.
TEST(CStringTest, BadIndexThrows) {
  CString s = "ab";
  for (int index : {-1, 2, 100}) {
    try {
      (void)s.GetAt(index);
      ADD_FAILURE() << index;
    } catch (CException* e) {
      EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
      e->Delete();
    }
  }
}

}  // namespace
