// Rich edit and the clipboard: RTF and plain text out, RTF preferred on the way in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ClipboardFormats.h"
#include "commctrl_test_support.h"
#include "win/detail/headless.h"
#include "win/system/memory.h"

using commctrl_test::Parent;
namespace hl = win::headless;

namespace {

// The space after a control word only ends it, so "\cf0" needs two spaces for one to reach the
// text. The result is "Uno grassetto verde fine".
const char kSample[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red0\\green128\\blue0;}"
    "\\pard\\f0\\fs24 Uno {\\b grassetto} \\cf1 verde\\cf0  fine}";

// Each call takes bytes off the front of the string, so the string itself records the progress.
// Once it is empty the count is 0, which ends the stream.
DWORD CALLBACK ReadString(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
  auto* s = reinterpret_cast<std::string*>(cookie);
  size_t n = std::min(static_cast<size_t>(size), s->size());
  std::memcpy(buffer, s->data(), n);
  s->erase(0, n);
  *done = static_cast<LONG>(n);
  return 0;
}

// The text is taken by value because ReadString eats it. The copy lives until SendMessageA
// returns, when streaming is over.
void LoadRtf(HWND edit, std::string rtf) {
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&rtf), 0, ReadString};
  SendMessageA(edit, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
}

std::string Text(HWND edit) {
  char buffer[512] = {};
  GetWindowTextA(edit, buffer, sizeof buffer);
  return buffer;
}

void Select(HWND edit, LONG start, LONG end) {
  CHARRANGE range{start, end};
  SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

// This moves the control's selection to the one character at `at`, so an earlier selection is
// lost. The size field must be set before the call, as it tells the control which structure it was
// given.
CHARFORMATA FormatAt(HWND edit, LONG at) {
  Select(edit, at, at + 1);
  CHARFORMATA format{};
  format.cbSize = sizeof format;
  SendMessageA(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  return format;
}

// The two markers make a failed open and an absent format show up differently in a failed
// comparison. The bytes are copied up to the first NUL before the handle is unlocked and the
// clipboard closed.
std::string ClipboardBytes(UINT format) {
  if (!OpenClipboard(nullptr)) return "<held>";
  HANDLE h = GetClipboardData(format);
  std::string bytes = h ? static_cast<const char*>(GlobalLock(h)) : "<none>";
  if (h) GlobalUnlock(h);
  CloseClipboard();
  return bytes;
}

void PutPlainText(const char* text) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
  std::memcpy(GlobalLock(h), text, std::strlen(text) + 1);
  GlobalUnlock(h);
  OpenClipboard(nullptr);
  EmptyClipboard();
  // A successful call hands the memory to the system, so it is not freed here. The block has to be
  // movable and include the terminator.
  SetClipboardData(CF_TEXT, h);
  CloseClipboard();
}

}  // namespace

// Catches a copy that offers only plain text, a paste that drops bold and colour, or a
// special paste that does not take the format asked for.
TEST(RichEditClipboard, CopyAndPasteKeepBoldAndColourThroughRtf) {
  Parent parent;
  SetForegroundWindow(parent.hwnd);
  HWND from = parent.Make(RICHEDIT_CLASSA, ES_MULTILINE, 0, 0, 300, 60, 100);
  HWND to = parent.Make(RICHEDIT_CLASSA, ES_MULTILINE, 0, 70, 300, 60, 101);
  LoadRtf(from, kSample);
  ASSERT_EQ(Text(from), "Uno grassetto verde fine");
  SetFocus(from);
  // The end is exclusive: "grassetto" covers 4 to 12, a space is at 13 and "verde" covers 14 to
  // 18.
  Select(from, 4, 19);
  hl::Chord({VK_CONTROL}, 'C');
  hl::PumpMessages();
  UINT rtf = RegisterClipboardFormatA(kRichTextClipboardFormat);
  EXPECT_TRUE(IsClipboardFormatAvailable(rtf));
  EXPECT_EQ(ClipboardBytes(CF_TEXT), "grassetto verde");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(ClipboardBytes(rtf).rfind("{\\rtf1", 0), 0u);
  EXPECT_TRUE(SendMessageA(to, EM_CANPASTE, 0, 0));
  EXPECT_TRUE(SendMessageA(to, EM_CANPASTE, rtf, 0));
  SetFocus(to);
  hl::Chord({VK_SHIFT}, VK_INSERT);
  hl::PumpMessages();
  EXPECT_EQ(Text(to), "grassetto verde");
  EXPECT_TRUE(FormatAt(to, 2).dwEffects & CFE_BOLD);
  // In the pasted text "verde" starts at 10, so 12 lies inside it. The colour value counts only
  // while CFE_AUTOCOLOR is off.
  CHARFORMATA green = FormatAt(to, 12);
  EXPECT_FALSE(green.dwEffects & CFE_BOLD);
  EXPECT_FALSE(green.dwEffects & CFE_AUTOCOLOR);
  EXPECT_EQ(green.crTextColor, RGB(0, 128, 0));
  SendMessageA(to, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(to), "");
  HWND plain = parent.Make(RICHEDIT_CLASSA, 0, 0, 140, 300, 30, 102);
  // The clipboard still offers RTF, so text without bold shows that the requested format was used.
  SendMessageA(plain, EM_PASTESPECIAL, CF_TEXT, 0);
  EXPECT_EQ(Text(plain), "grassetto verde");
  EXPECT_FALSE(FormatAt(plain, 2).dwEffects & CFE_BOLD);
}

// Catches plain text refused when no RTF is offered, a cut that leaves the text, or a
// read-only control that takes a paste.
TEST(RichEditClipboard, PlainTextCutAndReadOnly) {
  Parent parent;
  HWND edit = parent.Make(RICHEDIT_CLASSA, ES_MULTILINE, 0, 0, 300, 60);
  PutPlainText("caff\xE8\r\nlatte");
  EXPECT_FALSE(SendMessageA(edit, EM_CANPASTE, RegisterClipboardFormatA(kRichTextClipboardFormat), 0));
  SendMessageA(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(edit), "caff\xE8\r\nlatte");
  // The five characters are "caff" and the single byte \xE8, so the line break stays behind.
  Select(edit, 0, 5);
  SendMessageA(edit, WM_CUT, 0, 0);
  EXPECT_EQ(Text(edit), "\r\nlatte");
  EXPECT_EQ(ClipboardBytes(CF_TEXT), "caff\xE8");
  SendMessageA(edit, EM_SETREADONLY, TRUE, 0);
  // The cut left text on the clipboard, so a refusal here comes from the read-only state and not
  // from a lack of data.
  EXPECT_FALSE(SendMessageA(edit, EM_CANPASTE, 0, 0));
  SendMessageA(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(edit), "\r\nlatte");
}
