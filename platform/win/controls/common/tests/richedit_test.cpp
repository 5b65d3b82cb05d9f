// Rich edit: RTF in and out with character formats and colours, plain text,
// the text limit, and drawing into a device context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "commctrl_test_support.h"
#include "win/detail/headless.h"
#include "win/gdi.h"

using commctrl_test::Parent;
namespace hl = win::headless;

namespace {

// Cookie state behind ReadSource: `at` is how many bytes have been handed out and stays at or
// below bytes.size(), so the remaining count cannot wrap below zero.
struct Source {
  std::string bytes;
  size_t at = 0;
  size_t chunk = 7;  // small pieces, so that the reader must join them
};

// Hands out the smallest of the caller's buffer size, the chunk and what is left. With 10 bytes,
// successive calls give 7, 3 and then 0, and the zero count with a zero return is how the stream
// ends.
DWORD CALLBACK ReadSource(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
  auto* s = reinterpret_cast<Source*>(cookie);
  size_t n = std::min({static_cast<size_t>(size), s->chunk, s->bytes.size() - s->at});
  std::copy(s->bytes.begin() + static_cast<long>(s->at), s->bytes.begin() + static_cast<long>(s->at + n), buffer);
  s->at += n;
  *done = static_cast<LONG>(n);
  return 0;
}

// Appends each piece to the string the cookie points at. Reporting the full size as written tells
// the control that nothing was cut short.
DWORD CALLBACK WriteSink(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
  reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<char*>(buffer), static_cast<size_t>(size));
  *done = size;
  return 0;
}

// A nonzero return aborts the stream, and the control hands that value back in
// EDITSTREAM::dwError. StreamErrorsAndPlainData looks for this 42.
DWORD CALLBACK FailingSource(DWORD_PTR, LPBYTE, LONG, LONG* done) {
  *done = 0;
  return 42;
}

// Returns the control's own result for EM_STREAMIN, which TextLimitOf512 compares with the limit.
// The source can live on the stack because SendMessageA returns only after the callbacks have run.
// Without SFF_SELECTION in `format`, the stream replaces the whole text.
LRESULT StreamIn(HWND edit, UINT format, const std::string& bytes) {
  Source source{bytes};
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, ReadSource};
  return SendMessageA(edit, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
}

// Collects what WriteSink receives. The format flags pass straight through, so SFF_SELECTION
// narrows the output to the current selection.
std::string StreamOut(HWND edit, UINT format) {
  std::string out;
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&out), 0, WriteSink};
  SendMessageA(edit, EM_STREAMOUT, format, reinterpret_cast<LPARAM>(&stream));
  return out;
}

// Holds up to 2047 characters; longer text would come back truncated. Paragraph marks read as
// "\r\n" here, though each takes one position in a CHARRANGE.
std::string Text(HWND edit) {
  char buffer[2048] = {};
  GetWindowTextA(edit, buffer, sizeof buffer);
  return buffer;
}

// Moves the control's selection to [start, end) and leaves it there, so a test that needs a
// particular selection must set it again afterwards. In the result, dwMask tells which attributes
// are the same over the whole range; a field whose bit is missing must not be relied on.
CHARFORMATA FormatOf(HWND edit, LONG start, LONG end) {
  CHARRANGE range{start, end};
  SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  CHARFORMATA format{};
  format.cbSize = sizeof format;
  SendMessageA(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  return format;
}

// Character positions that the tests use: "grassetto" is 4 to 13, "corsivo" 16 to 23, "rosso" 24
// to 29, the accented letter 34, the paragraph mark 35 and "seconda" 36 to 43. Changing the text
// means changing those numbers too. One space after a control word is its delimiter, so of the two
// after \cf0 only the second is text.
const char kSample[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;}"
    "\\pard\\qc\\f0\\fs24 Uno {\\b grassetto} e {\\i\\f1 corsivo} \\cf1 rosso\\cf0  caff\\'e8\\par"
    "\\pard seconda}";

}  // namespace

// Catches bold, italic, colour, face or accented characters lost on the way in,
// and a paragraph mark or alignment dropped.
TEST(RichEdit, RtfInKeepsFormats) {
  Parent parent;
  HWND edit = parent.Make(RICHEDIT_CLASSA, ES_MULTILINE, 0, 0, 300, 100);
  EXPECT_GT(StreamIn(edit, SF_RTF, kSample), 0);
  EXPECT_EQ(Text(edit), "Uno grassetto e corsivo rosso caff\xe8\r\nseconda");
  CHARFORMATA bold = FormatOf(edit, 4, 13);
  EXPECT_TRUE(bold.dwMask & CFM_BOLD);
  EXPECT_TRUE(bold.dwEffects & CFE_BOLD);
  EXPECT_FALSE(bold.dwEffects & CFE_ITALIC);
  // \fs counts half points and yHeight twips: 24 half points are 12 points, times 20 gives 240.
  EXPECT_EQ(bold.yHeight, 240);
  CHARFORMATA italic = FormatOf(edit, 16, 23);
  EXPECT_TRUE(italic.dwEffects & CFE_ITALIC);
  EXPECT_STREQ(italic.szFaceName, "Times New Roman");
  CHARFORMATA red = FormatOf(edit, 24, 29);
  EXPECT_TRUE(red.dwMask & CFM_COLOR);
  EXPECT_FALSE(red.dwEffects & CFE_AUTOCOLOR);
  EXPECT_EQ(red.crTextColor, RGB(255, 0, 0));
  CHARFORMATA mixed = FormatOf(edit, 0, 13);
  EXPECT_FALSE(mixed.dwMask & CFM_BOLD);  // partly bold: the mask says it varies
  PARAFORMAT para{};
  para.cbSize = sizeof para;
  CHARRANGE first{0, 0};
  SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&first));
  SendMessageA(edit, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&para));
  EXPECT_EQ(para.wAlignment, PFA_CENTER);
  // Position 40 lies inside "seconda", whose \pard drops the centring of the first paragraph.
  CHARRANGE second{40, 40};
  SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&second));
  SendMessageA(edit, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&para));
  EXPECT_EQ(para.wAlignment, PFA_LEFT);
}

// Catches RTF out that loses formats: what goes out must come back the same.
TEST(RichEdit, RtfOutRoundTrips) {
  Parent parent;
  HWND edit = parent.Make(RICHEDIT_CLASSA, ES_MULTILINE, 0, 0, 300, 100);
  StreamIn(edit, SF_RTF, kSample);
  std::string rtf = StreamOut(edit, SF_RTF);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  // The trailing space keeps \blue in the colour table from satisfying the search for bold.
  EXPECT_NE(rtf.find("\\b "), std::string::npos);
  EXPECT_NE(rtf.find("\\i"), std::string::npos);
  EXPECT_NE(rtf.find("\\red255\\green0\\blue0"), std::string::npos);
  EXPECT_NE(rtf.find("\\'e8"), std::string::npos);
  HWND copy = parent.Make(RICHEDIT_CLASSA, ES_MULTILINE, 0, 0, 300, 100, 101);
  StreamIn(copy, SF_RTF, rtf);
  EXPECT_EQ(Text(copy), Text(edit));
  // One position in each differently formatted stretch: plain, bold, italic, red, plain again, and
  // the second paragraph.
  for (LONG at : {0, 5, 17, 25, 32, 38}) {
    CHARFORMATA a = FormatOf(edit, at, at + 1), b = FormatOf(copy, at, at + 1);
    EXPECT_EQ(a.dwEffects, b.dwEffects) << at;
    // With CFE_AUTOCOLOR set, crTextColor carries no meaning, so it is masked to 0 on that side
    // before comparing.
    EXPECT_EQ(a.crTextColor & (a.dwEffects & CFE_AUTOCOLOR ? 0 : 0xFFFFFF), b.crTextColor & (b.dwEffects & CFE_AUTOCOLOR ? 0 : 0xFFFFFF)) << at;
    EXPECT_EQ(a.yHeight, b.yHeight) << at;
    EXPECT_STREQ(a.szFaceName, b.szFaceName) << at;
  }
  EXPECT_EQ(StreamOut(copy, SF_TEXT), "Uno grassetto e corsivo rosso caff\xe8\r\nseconda");
  // A selection streams out alone.
  CHARRANGE word{4, 13};
  SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&word));
  EXPECT_EQ(StreamOut(edit, SF_TEXT | SFF_SELECTION), "grassetto");
}

// Catches formats set through EM_SETCHARFORMAT that do not reach RTF out.
TEST(RichEdit, CharFormatOnTheSelectionGoesOut) {
  Parent parent;
  HWND edit = parent.Make(RICHEDIT_CLASSA, ES_MULTILINE, 0, 0, 300, 100);
  SetWindowTextA(edit, "abc def");
  CHARRANGE range{4, 7};
  SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  CHARFORMATA format{};
  format.cbSize = sizeof format;
  // dwMask names the attributes to change. CFM_COLOR without CFE_AUTOCOLOR in dwEffects asks for
  // the explicit crTextColor.
  format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_COLOR;
  format.dwEffects = CFE_BOLD | CFE_ITALIC;
  format.crTextColor = RGB(0, 0, 255);
  EXPECT_TRUE(SendMessageA(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
  std::string rtf = StreamOut(edit, SF_RTF);
  EXPECT_NE(rtf.find("\\red0\\green0\\blue255"), std::string::npos);
  // Blue is the only explicit colour, so it must be entry 1 of the colour table, entry 0 being the
  // automatic colour.
  EXPECT_NE(rtf.find("\\b\\i\\cf1 def"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("\\b\\i\\cf1 abc"), std::string::npos);
}

// Catches typing or streaming past EM_LIMITTEXT, and the limit without EN_MAXTEXT.
TEST(RichEdit, TextLimitOf512) {
  Parent parent;
  HWND edit = parent.Make(RICHEDIT_CLASSA, ES_MULTILINE, 0, 0, 300, 100);
  SendMessageA(edit, EM_LIMITTEXT, 512, 0);
  // Only ENM_CHANGE is asked for; EN_MAXTEXT is expected below all the same.
  SendMessageA(edit, EM_SETEVENTMASK, 0, ENM_CHANGE);
  EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 512);
  SetFocus(edit);
  for (int i = 0; i < 520; ++i) SendMessageA(edit, WM_CHAR, 'a' + i % 26, 1);
  EXPECT_EQ(GetWindowTextLengthA(edit), 512);
  int maxText = 0, changes = 0;
  for (WPARAM wp : parent.commands) {
    if (HIWORD(wp) == EN_MAXTEXT) ++maxText;
    if (HIWORD(wp) == EN_CHANGE) ++changes;
  }
  // Of 520 characters typed, 512 fit and send EN_CHANGE; the other 8 are refused with one
  // EN_MAXTEXT each.
  EXPECT_EQ(maxText, 8);
  EXPECT_EQ(changes, 512);
  EXPECT_TRUE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
  // A replacement that shrinks the text is allowed at the limit.
  SendMessageA(edit, EM_SETSEL, 0, 10);
  SendMessageA(edit, WM_CHAR, 'Z', 1);
  // Ten selected characters give way to one: 512 - 10 + 1 = 503.
  EXPECT_EQ(GetWindowTextLengthA(edit), 503);
  std::string many(600, 'x');
  // 600 bytes are offered, and the result counts the 512 taken in, not those offered.
  EXPECT_EQ(StreamIn(edit, SF_TEXT, many), 512);
  EXPECT_EQ(GetWindowTextLengthA(edit), 512);
}

// Catches a failing callback reported as success, and non-RTF data taken as RTF.
TEST(RichEdit, StreamErrorsAndPlainData) {
  Parent parent;
  HWND edit = parent.Make(RICHEDIT_CLASSA, ES_MULTILINE, 0, 0, 300, 100);
  // The cookie can be 0 because FailingSource ignores it.
  EDITSTREAM stream{0, 0, FailingSource};
  SendMessageA(edit, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
  EXPECT_EQ(stream.dwError, 42u);
  StreamIn(edit, SF_RTF, "no rtf {here}");
  // Without the {\rtf prefix the data goes in literally, braces included.
  EXPECT_EQ(Text(edit), "no rtf {here}");
  // The input ends with five groups still open. The text read so far must be kept, with the space
  // after \b swallowed as its delimiter.
  StreamIn(edit, SF_RTF, "{\\rtf1 {{{{unclosed \\b bold");
  EXPECT_EQ(Text(edit), "unclosed bold");
  StreamIn(edit, SF_TEXT, "riga uno\r\nriga due");
  EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 2);
}

// Catches EM_FORMATRANGE that draws nothing or reports a wrong next character,
// and an EM_DISPLAYBAND that does not draw the formatted band. Saves a picture.
TEST(RichEdit, FormatRangeDrawsIntoAContext) {
  Parent parent;
  HWND edit = parent.Make(RICHEDIT_CLASSA, ES_MULTILINE, 0, 0, 300, 100);
  StreamIn(edit, SF_RTF, kSample);
  SendMessageA(edit, EM_SETBKGNDCOLOR, 0, RGB(255, 255, 224));
  HDC screen = GetDC(parent.hwnd);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen's context because a new memory context holds a monochrome bitmap, and one
  // compatible with that would lose the red.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 240, 80);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 240, 80};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  // The bitmap must be white before drawing: a black background would count as dark pixels below
  // and hide missing text.
  FillRect(dc, &all, white);
  int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  FORMATRANGE range{};
  range.hdc = range.hdcTarget = dc;
  // FORMATRANGE measures in twips, 1440 to the inch. At 96 dpi, 240 by 80 pixels become 3600 by
  // 1200.
  range.rc = {0, 0, 240 * 1440 / dpi, 80 * 1440 / dpi};
  range.rcPage = range.rc;
  range.chrg = {0, -1};
  // A null range drops formatting information cached from earlier calls.
  SendMessageA(edit, EM_FORMATRANGE, FALSE, 0);
  // FALSE measures without drawing; the pixels come from EM_DISPLAYBAND below.
  LRESULT next = SendMessageA(edit, EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  // The window text is 44 characters long with "\r\n" as two, so the position after the last
  // character is 43.
  EXPECT_EQ(next, GetWindowTextLengthA(edit) - 1);  // "\r\n" counts as one mark inside
  RECT band{0, 0, 240, 80};
  EXPECT_TRUE(SendMessageA(edit, EM_DISPLAYBAND, 0, reinterpret_cast<LPARAM>(&band)));
  // Red counts pixels of "rosso", dark those of the black text. The white fill and the pale yellow
  // background match neither test.
  int red = 0, dark = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 240; ++x) {
      COLORREF c = GetPixel(dc, x, y);
      if (GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80) ++red;
      if (GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80) ++dark;
    }
  EXPECT_GT(red, 10);
  EXPECT_GT(dark, 50);
  // A band half a line high holds no line: the next character is the first.
  range.rc.bottom = 5 * 1440 / dpi;
  // At 96 dpi the band is 75 twips high, while the text size alone is 240.
  EXPECT_EQ(SendMessageA(edit, EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&range)), 0);
  // The bitmap has to leave the context before it is deleted, since GDI does not delete a bitmap
  // that is still selected.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  DeleteObject(white);
  ReleaseDC(parent.hwnd, screen);
  hl::PumpMessages();
  if (const char* out = std::getenv("ZYL_COMMCTRL_SCREENSHOT")) hl::SavePng(parent.hwnd, out);
}
