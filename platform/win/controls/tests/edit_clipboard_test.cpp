/*
 * Checks how edit controls, and a combo box through its edit, exchange text with the clipboard. A
 * test fills the clipboard with PutText, makes a focused edit, sends keys or clipboard messages,
 * and then compares the edit's text and the clipboard's. The parent's procedure collects
 * notification codes in a global list, which is emptied whenever an edit is made, so the counts
 * cover only what happened since.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls_test_support.h"
#include "win/system/memory.h"

namespace controlstest {

namespace {

std::vector<UINT> g_edits;  // EN_ codes the parent received

LRESULT CALLBACK EditParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) g_edits.push_back(HIWORD(wParam));
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void PutText(const std::string& text) {
  // The extra byte holds the terminator that CF_TEXT requires.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
  GlobalUnlock(h);
  // A fatal assertion leaves only this helper; the calling test goes on.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // From here on the system owns the block, so it is not freed here.
  SetClipboardData(CF_TEXT, h);
  CloseClipboard();
}

// Failures come back as marker texts, so they show up in the caller's comparison.
std::string ClipText() {
  if (!OpenClipboard(nullptr)) return "<held>";
  HANDLE h = GetClipboardData(CF_TEXT);
  // Copied while the block is locked, since the handle belongs to the clipboard and may not be
  // used after it is closed.
  std::string text = h ? static_cast<const char*>(GlobalLock(h)) : "<none>";
  if (h) GlobalUnlock(h);
  CloseClipboard();
  return text;
}

std::string TextOf(HWND hwnd) {
  char buffer[256] = {};
  GetWindowTextA(hwnd, buffer, sizeof buffer);
  return buffer;
}

// The chord goes to whichever window has the focus, so MakeEdit must come first; pumping lets the
// edit act before the caller checks.
void Press(std::initializer_list<UINT> modifiers, UINT key) {
  win::headless::Chord(modifiers, key);
  win::headless::PumpMessages();
}

class EditClipboardTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    parent_ = MakeTestWindow("EditClipParent", EditParentProc, Background::None, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             RECT{20, 20, 420, 220});
    SetForegroundWindow(parent_);
    g_edits.clear();
  }
  void TearDown() override {
    DestroyWindow(parent_);
    ControlsTest::TearDown();
  }
  HWND MakeEdit(const char* text, DWORD style) {
    HWND edit = CreateWindowExA(0, "Edit", text, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | style, 5, 5, 300, 60, parent_,
                                reinterpret_cast<HMENU>(9), nullptr, nullptr);
    SetFocus(edit);
    // Drops the codes sent by creation and focusing, so a test counts only its own changes.
    g_edits.clear();
    return edit;
  }
  HWND parent_ = nullptr;
};

}  // namespace

// Catches a key or message that does not reach the clipboard, a style that is not
// honoured (limit, number, case, read-only, password), or a paste not announced.
TEST_F(EditClipboardTest, KeysAndStylesAsATable) {
  struct Case {
    const char* name;
    DWORD style;
    // 0 keeps the control's default limit.
    int limit;
    const char* clipboard;  // before the keys
    std::initializer_list<UINT> modifiers;
    UINT key;
    const char* text;       // the edit's text after (it starts as "Ciao mondo", "mondo" selected)
    const char* clipAfter;  // the clipboard's text after
    // Whether exactly one EN_MAXTEXT is expected; otherwise there must be none.
    bool maxText;
  } cases[] = {
      {"ctrl+c copies", 0, 0, "x", {VK_CONTROL}, 'C', "Ciao mondo", "mondo", false},
      {"ctrl+ins copies", 0, 0, "x", {VK_CONTROL}, VK_INSERT, "Ciao mondo", "mondo", false},
      {"ctrl+x cuts", 0, 0, "x", {VK_CONTROL}, 'X', "Ciao ", "mondo", false},
      {"shift+del cuts", 0, 0, "x", {VK_SHIFT}, VK_DELETE, "Ciao ", "mondo", false},
      {"ctrl+v pastes", 0, 0, "citt\xE0", {VK_CONTROL}, 'V', "Ciao citt\xE0", "citt\xE0", false},
      {"shift+ins pastes", 0, 0, "gente", {VK_SHIFT}, VK_INSERT, "Ciao gente", "gente", false},
      {"limit cuts the paste", 0, 8, "gente", {VK_CONTROL}, 'V', "Ciao gen", "gente", true},
      {"number refuses letters", ES_NUMBER, 0, "12a", {VK_CONTROL}, 'V', "Ciao mondo", "12a", false},
      {"number takes digits", ES_NUMBER, 0, "42", {VK_CONTROL}, 'V', "Ciao 42", "42", false},
      {"upper case", ES_UPPERCASE, 0, "pi\xF9", {VK_CONTROL}, 'V', "Ciao PI\xD9", "pi\xF9", false},
      {"lower case", ES_LOWERCASE, 0, "PI\xD9", {VK_CONTROL}, 'V', "Ciao pi\xF9", "PI\xD9", false},
      {"read-only copies", ES_READONLY, 0, "x", {VK_CONTROL}, 'C', "Ciao mondo", "mondo", false},
      {"read-only refuses cut", ES_READONLY, 0, "x", {VK_CONTROL}, 'X', "Ciao mondo", "x", false},
      {"read-only refuses paste", ES_READONLY, 0, "gente", {VK_CONTROL}, 'V', "Ciao mondo", "gente", false},
      {"password refuses copy", ES_PASSWORD, 0, "x", {VK_CONTROL}, 'C', "Ciao mondo", "x", false},
      {"password refuses cut", ES_PASSWORD, 0, "x", {VK_CONTROL}, 'X', "Ciao mondo", "x", false},
      {"password pastes", ES_PASSWORD, 0, "segreto", {VK_CONTROL}, 'V', "Ciao segreto", "segreto", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Refilled for each row, so that a refused copy or cut shows as the old text still being
    // there.
    PutText(c.clipboard);
    HWND edit = MakeEdit("Ciao mondo", c.style);
    if (c.limit) SendMessageA(edit, EM_LIMITTEXT, c.limit, 0);
    // Selects "mondo". A paste replaces it, so under the limit of 8 the five characters of "Ciao "
    // leave room for three more: "gente" becomes "gen".
    SendMessageA(edit, EM_SETSEL, 5, 10);
    Press(c.modifiers, c.key);
    EXPECT_EQ(TextOf(edit), c.text);
    EXPECT_EQ(ClipText(), c.clipAfter);
    // Replacing the selection must be announced as one change, not as a deletion and an insertion;
    // copies and refused keys must announce none.
    bool changed = std::string(c.text) != "Ciao mondo";
    EXPECT_EQ(std::count(g_edits.begin(), g_edits.end(), EN_CHANGE), changed ? 1 : 0);
    EXPECT_EQ(std::count(g_edits.begin(), g_edits.end(), EN_UPDATE), changed ? 1 : 0);
    EXPECT_EQ(std::count(g_edits.begin(), g_edits.end(), EN_MAXTEXT), c.maxText ? 1 : 0);
    DestroyWindow(edit);
  }
}

// Catches a single-line edit that takes the lines after the first, or a multi-line
// edit that keeps bare line feeds.
TEST_F(EditClipboardTest, LineBreaksOfAPaste) {
  // Mixes a bare line feed with a full line break. The single-line edit stops at the first of
  // them, while the multi-line one turns the bare one into a pair and keeps the other as it is.
  PutText("prima\nseconda\r\nterza");
  HWND single = MakeEdit("", 0);
  SendMessageA(single, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(single), "prima");
  HWND multi = MakeEdit("", ES_MULTILINE | ES_AUTOVSCROLL);
  SendMessageA(multi, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(multi), "prima\r\nseconda\r\nterza");
  EXPECT_EQ(SendMessageA(multi, EM_GETLINECOUNT, 0, 0), 3);
}

// Catches a paste or cut that undo cannot take back, or WM_CLEAR touching the clipboard.
TEST_F(EditClipboardTest, UndoTakesBackPasteAndCut) {
  PutText("bella ");
  HWND edit = MakeEdit("Ciao mondo", 0);
  // An empty selection before "mondo", so the paste inserts without replacing anything.
  SendMessageA(edit, EM_SETSEL, 5, 5);
  SendMessageA(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(edit), "Ciao bella mondo");
  Press({VK_CONTROL}, 'Z');
  EXPECT_EQ(TextOf(edit), "Ciao mondo");
  SendMessageA(edit, EM_SETSEL, 0, 5);
  SendMessageA(edit, WM_CUT, 0, 0);
  EXPECT_EQ(TextOf(edit), "mondo");
  SendMessageA(edit, EM_UNDO, 0, 0);
  EXPECT_EQ(TextOf(edit), "Ciao mondo");
  // Leaves the space out, unlike the cut before it. If WM_CLEAR wrote to the clipboard, it would
  // hold "Ciao" instead of the "Ciao " left by the cut.
  SendMessageA(edit, EM_SETSEL, 0, 4);
  SendMessageA(edit, WM_CLEAR, 0, 0);
  EXPECT_EQ(TextOf(edit), " mondo");
  EXPECT_EQ(ClipText(), "Ciao ");
}

// Catches a combo box that does not hand the clipboard messages to its edit.
TEST_F(EditClipboardTest, ComboBoxPassesClipboardToItsEdit) {
  PutText("Roma");
  HWND combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 5, 80, 200, 120, parent_,
                               reinterpret_cast<HMENU>(10), nullptr, nullptr);
  // Sent to the combo box itself, not to its edit, so the text arrives only if the box passes the
  // message on.
  SendMessageA(combo, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(combo), "Roma");
  // The start is packed in the low word and the end in the high word: 0 to 2 selects "Ro".
  SendMessageA(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, 2));
  SendMessageA(combo, WM_CUT, 0, 0);
  EXPECT_EQ(TextOf(combo), "ma");
  EXPECT_EQ(ClipText(), "Ro");
}

}  // namespace controlstest
