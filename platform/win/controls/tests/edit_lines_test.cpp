#include "../edit_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using win::controls::BreakIntoLines;
using win::controls::EditLine;

// One pixel a character, so that widths are counts.
size_t FitByCount(const char*, size_t length, int width) { return std::min(length, static_cast<size_t>(width)); }

std::vector<std::string> LineTexts(const std::string& text, int width) {
  std::vector<std::string> out;
  for (const EditLine& line : BreakIntoLines(text, width, FitByCount))
    out.push_back(text.substr(line.start, line.next - line.start));
  return out;
}

struct WrapCase {
  const char* what;
  std::string text;
  int width;
  std::vector<std::string> lines;  // each with what ends it ("\r\n" for hard breaks)
};

// A wrap that breaks inside a word that fits, loses or moves the blanks, drops a
// character at a break, or mishandles hard breaks and accented (single-byte) text.
TEST(EditLines, WrapTable) {
  const std::vector<WrapCase> cases = {
      {"no wrap width", "uno due tre", 0, {"uno due tre"}},
      {"fits", "uno due tre", 11, {"uno due tre"}},
      {"break after a blank", "uno due tre", 5, {"uno ", "due ", "tre"}},
      {"blank at the cut hangs", "uno due tre", 7, {"uno due ", "tre"}},
      {"word longer than the width", "precipitevolissimevolmente", 10, {"precipitev", "olissimevo", "lmente"}},
      {"accents and hard breaks", "citt\xE0 \xE8\r\nbella e pi\xF9", 6, {"citt\xE0 ", "\xE8\r\n", "bella ", "e pi\xF9"}},
      {"leading blanks", "   abcdefgh", 4, {"   ", "abcd", "efgh"}},
      {"run of blanks", "ab      cd", 4, {"ab      ", "cd"}},
      {"empty", "", 5, {""}},
      {"only a break", "\r\n", 5, {"\r\n", ""}},
      {"break at the end", "abc\r\n\r\n", 5, {"abc\r\n", "\r\n", ""}},
  };
  for (const WrapCase& c : cases) EXPECT_EQ(LineTexts(c.text, c.width), c.lines) << c.what;
}

// Offsets on a soft break belong to the next line unless the caret asks for the
// end of the line before; "\r\r\n" marks soft breaks only.
TEST(EditLines, OffsetsAndSoftBreakMarks) {
  std::string text = "uno due\r\ntre";
  auto lines = BreakIntoLines(text, 5, FitByCount);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(win::controls::LineOfOffset(lines, 3), 0u);
  EXPECT_EQ(win::controls::LineOfOffset(lines, 4), 1u);
  EXPECT_EQ(win::controls::LineOfOffset(lines, 4, true), 0u);
  EXPECT_EQ(win::controls::LineOfOffset(lines, 8), 1u);   // inside "\r\n"
  EXPECT_EQ(win::controls::LineOfOffset(lines, 9, true), 2u);  // a hard break is no line end
  EXPECT_EQ(win::controls::LineOfOffset(lines, 12), 2u);
  EXPECT_EQ(win::controls::WithSoftBreaks(text, lines), "uno \r\r\ndue\r\ntre");
}

}  // namespace
