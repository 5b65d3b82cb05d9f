/*
 * Checks a rich edit control through its wrapper: RTF written to memory and read back into a
 * second control, a stream callback that fails, and a text limit. Each test gets its own parent
 * window and edit control from the fixture. The stream callbacks find their state through the
 * EDITSTREAM cookie, so the Buffer filled by WritePiece can be handed straight to ReadPiece, whose
 * position still stands at zero.
 */
#include "mfc/CRichEditCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// A byte buffer read and written in small pieces, as the streams use it.
struct Buffer {
  std::string bytes;
  size_t read = 0;
  // Caps a single ReadPiece call, so the control must call back repeatedly and cope with RTF split
  // at arbitrary bytes. WritePiece ignores it.
  LONG piece = 7;
};

DWORD CALLBACK ReadPiece(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
  auto* in = reinterpret_cast<Buffer*>(cookie);
  // The smallest of room offered, piece and bytes left wins. Twenty bytes go out as 7, 7, 6 and
  // then 0, and that zero count tells the control the stream has ended.
  const size_t count = std::min<size_t>({static_cast<size_t>(size), static_cast<size_t>(in->piece),
                                         in->bytes.size() - in->read});
  std::memcpy(buffer, in->bytes.data() + in->read, count);
  in->read += count;
  *done = static_cast<LONG>(count);
  return 0;
}

DWORD CALLBACK WritePiece(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
  reinterpret_cast<Buffer*>(cookie)->bytes.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(size));
  *done = size;
  return 0;
}

DWORD CALLBACK Fails(DWORD_PTR, LPBYTE, LONG, LONG* done) {
  *done = 0;
  // A nonzero return stops the stream and is the value expected in dwError.
  return 42;
}

class CRichEditCtrlTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(m_edit.Create(WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 300, 200), &m_parent, 2000));
  }
  void TearDown() override { m_parent.DestroyWindow(); }

  // Formats the characters from start up to, but not including, end and leaves them selected. The
  // color counts only when mask holds CFM_COLOR. A failed assertion here leaves Apply, not the
  // calling test.
  void Apply(long start, long end, DWORD mask, DWORD effects, COLORREF color = 0) {
    m_edit.SetSel(start, end);
    CHARFORMAT format{};
    format.dwMask = mask;
    format.dwEffects = effects;
    format.crTextColor = color;
    ASSERT_TRUE(m_edit.SetSelectionCharFormat(format));
  }

  CWnd m_parent;
  CRichEditCtrl m_edit;
};

// Catches a stream wrapper that passes the wrong record, or formats lost between
// StreamOut and StreamIn through the callback.
TEST_F(CRichEditCtrlTest, RtfRoundTripKeepsBoldItalicAndColour) {
  m_edit.ReplaceSel("Ciao mondo");
  Apply(0, 4, CFM_BOLD, CFE_BOLD);
  Apply(5, 10, CFM_ITALIC | CFM_COLOR, CFE_ITALIC, RGB(200, 0, 0));

  Buffer rtf;
  EDITSTREAM out = {reinterpret_cast<DWORD_PTR>(&rtf), 0, WritePiece};
  EXPECT_GT(m_edit.StreamOut(SF_RTF, out), 0);
  EXPECT_EQ(out.dwError, 0u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  ASSERT_EQ(rtf.bytes.rfind("{\\rtf", 0), 0u);

  CRichEditCtrl copy;
  ASSERT_TRUE(copy.Create(ES_MULTILINE, CRect(0, 0, 300, 200), &m_parent, 2001));
  EDITSTREAM in = {reinterpret_cast<DWORD_PTR>(&rtf), 0, ReadPiece};
  copy.StreamIn(SF_RTF, in);
  EXPECT_EQ(in.dwError, 0u);
  EXPECT_EQ(copy.GetTextLength(), 10);

  CString text;
  copy.GetTextRange(0, 10, text);
  EXPECT_EQ(std::string(text), "Ciao mondo");
  CHARFORMAT format{};
  copy.SetSel(0, 4);
  copy.GetSelectionCharFormat(format);
  // The mask bit is set only if the whole selection agrees on bold, which rules out a partly bold
  // "Ciao".
  EXPECT_TRUE(format.dwMask & CFM_BOLD);
  EXPECT_TRUE(format.dwEffects & CFE_BOLD);
  EXPECT_FALSE(format.dwEffects & CFE_ITALIC);
  copy.SetSel(5, 10);
  copy.GetSelectionCharFormat(format);
  EXPECT_TRUE(format.dwEffects & CFE_ITALIC);
  EXPECT_FALSE(format.dwEffects & CFE_BOLD);
  EXPECT_EQ(format.crTextColor, RGB(200, 0, 0));
  long start = 0;
  long end = 0;
  copy.GetSel(start, end);
  // Packs both ends into one number: 5 * 100 + 10 = 510.
  EXPECT_EQ(start * 100 + end, 510);
  EXPECT_EQ(std::string(copy.GetSelText()), "mondo");
  copy.DestroyWindow();
}

// Catches the callback's failure code not kept in dwError.
TEST_F(CRichEditCtrlTest, StreamInKeepsTheCallbackError) {
  EDITSTREAM in = {0, 0, Fails};
  m_edit.StreamIn(SF_RTF, in);
  EXPECT_EQ(in.dwError, 42u);
}

// Catches LimitText not reaching the control: typing past 512 stops at 512 and
// still counts as a change.
TEST_F(CRichEditCtrlTest, LimitTextStopsAt512) {
  m_edit.LimitText(512);
  EXPECT_EQ(m_edit.GetLimitText(), 512);
  // Cleared first, so that the flag seen below can come only from the truncated insertion.
  m_edit.SetModify(FALSE);
  m_edit.ReplaceSel(std::string(600, 'a').c_str());
  EXPECT_EQ(m_edit.GetTextLength(), 512);
  EXPECT_TRUE(m_edit.GetModify());
  // An empty selection at the end means "b" replaces nothing and would have to lengthen the text.
  m_edit.SetSel(512, 512);
  m_edit.ReplaceSel("b");
  EXPECT_EQ(m_edit.GetTextLength(), 512);
}

}  // namespace
