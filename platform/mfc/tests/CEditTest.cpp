#include "mfc/CEdit.h"

#include <gtest/gtest.h>

#include <cstring>

#include "mfc/Geometry.h"

namespace {

// Catches GetLine writing past a small buffer, leaving it unterminated when there
// is room, or reading the wrong line.
TEST(CEditTest, GetLineStaysInsideTheBuffer) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
  CEdit edit;
  ASSERT_TRUE(edit.Create(ES_MULTILINE | ES_AUTOVSCROLL, CRect(0, 0, 180, 80), &host, 5));
  edit.SetWindowText("prima\r\nseconda riga");
  ASSERT_EQ(edit.GetLineCount(), 2);

  struct Case {
    int line;
    int room;
    int copied;
    const char* text;
  };
  const Case cases[] = {
      {0, 16, 5, "prima"},
      {1, 16, 12, "seconda riga"},
      {1, 3, 3, "sec"},
      {1, 1, 1, "s"},
      {7, 16, 0, ""},
  };
  for (const Case& c : cases) {
    char buffer[20];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(edit.GetLine(c.line, buffer, c.room), c.copied) << c.line << " " << c.room;
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(c.copied)), c.text);
    if (c.copied < c.room) {
      EXPECT_EQ(buffer[c.copied], '\0');
    }
    EXPECT_EQ(buffer[c.room], '#') << "written past the buffer";
  }
  EXPECT_EQ(edit.LineIndex(1), 7);
  EXPECT_EQ(edit.LineFromChar(8), 1);
}

// Catches a packed selection whose -1 end is not passed on as "to the end".
TEST(CEditTest, PackedSelectionSelectsAll) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
  CEdit edit;
  ASSERT_TRUE(edit.Create(0, CRect(0, 0, 180, 20), &host, 6));
  edit.SetWindowText("abcdef");
  edit.SetSel(MAKELONG(0, 0xFFFF));
  int start = -1;
  int end = -1;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 6);
  edit.SetSel(2, 4);
  edit.ReplaceSel("XY");
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, "abXYef");
}

}  // namespace
