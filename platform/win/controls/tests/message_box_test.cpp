#include <gtest/gtest.h>

#include "controls_test_support.h"

namespace controlstest {

namespace {

using win::headless::Key;

class MessageBoxTest : public ControlsTest {};

// A scripted answer comes back as the result, and the request carries the box's
// caption, text and type.
TEST_F(MessageBoxTest, ScriptedAnswerIsReturned) {
  win::headless::QueueModalAnswer([](const win::detail::ModalRequest&) -> INT_PTR { return IDRETRY; });
  EXPECT_EQ(MessageBoxA(nullptr, "Disco non pronto", "Avvio", MB_RETRYCANCEL | MB_ICONEXCLAMATION), IDRETRY);
  auto seen = win::headless::ModalRequests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, win::detail::ModalKind::MessageBox);
  EXPECT_EQ(seen[0].caption, "Avvio");
  EXPECT_EQ(seen[0].text, "Disco non pronto");
  EXPECT_EQ(seen[0].type, static_cast<UINT>(MB_RETRYCANCEL | MB_ICONEXCLAMATION));
  EXPECT_TRUE(seen[0].window != nullptr);
  EXPECT_FALSE(IsWindow(seen[0].window));  // destroyed once answered
}

// Without a script the headless display declines, so nothing waits for a person.
TEST_F(MessageBoxTest, UnansweredBoxDeclines) {
  EXPECT_EQ(MessageBoxA(nullptr, "Continuare?", "Domanda", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "Fatto.", nullptr, MB_OK), IDOK);
}

// Keys reach the box's buttons: Enter presses the default (MB_DEFBUTTON2 moves it),
// Esc answers Cancel, and a mnemonic presses its button.
TEST_F(MessageBoxTest, KeyboardChoosesButtons) {
  struct Case {
    UINT type;
    UINT key;
    int expected;
  };
  const Case cases[] = {
      {MB_YESNO, VK_RETURN, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO},
      {MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
      {MB_OK, VK_ESCAPE, IDOK},
      {MB_ABORTRETRYIGNORE, 'R', IDRETRY},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, VK_RETURN, IDCANCEL},
  };
  for (const Case& c : cases) {
    DriveNextModal([key = c.key](HWND) { Key(key); });
    EXPECT_EQ(MessageBoxA(nullptr, "Testo", "Titolo", c.type), c.expected) << "type " << c.type;
  }
}

// Esc on a box without Cancel does nothing; the box stays until a real button.
TEST_F(MessageBoxTest, EscapeIgnoredWithoutCancel) {
  DriveNextModal([](HWND) {
    Key(VK_ESCAPE);
    Key(VK_RETURN);
  });
  EXPECT_EQ(MessageBoxA(nullptr, "Salvare?", "Domanda", MB_YESNO | MB_ICONQUESTION), IDYES);
}

// The owner is disabled while the box is open and enabled again afterwards.
TEST_F(MessageBoxTest, OwnerDisabledWhileOpen) {
  HWND owner = MakeOwner();
  bool enabledDuring = true;
  HWND ownerSeen = nullptr;
  DriveNextModal([&](HWND box) {
    enabledDuring = IsWindowEnabled(owner);
    ownerSeen = GetWindow(box, GW_OWNER);
    Key(VK_RETURN);
  });
  EXPECT_EQ(MessageBoxA(owner, "Avviso", "Titolo", MB_OK | MB_ICONINFORMATION), IDOK);
  EXPECT_FALSE(enabledDuring);
  EXPECT_EQ(ownerSeen, owner);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

// The box is a dialog of the classic look: its text and buttons are child windows,
// and its picture can be saved.
TEST_F(MessageBoxTest, BoxIsDrawnAsDialog) {
  std::string path = PictureFolder() + "/message_box.png";
  int buttons = 0;
  std::string text;
  DriveNextModal([&](HWND box) {
    win::headless::PumpMessages();
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char cls[32];
      GetClassNameA(c, cls, sizeof cls);
      if (std::string(cls) == "Button") ++buttons;
    }
    text = ItemText(box, 0xFFFF);
    EXPECT_TRUE(win::headless::SavePng(box, path.c_str(), true));
    // The face colour fills the client area.
    EXPECT_EQ(win::headless::GetPixel(box, 2, 2), 0xC0C0C0u);
    Key(VK_ESCAPE);
  });
  EXPECT_EQ(MessageBoxA(nullptr, "Il file \"prova.txt\" \xE8 cambiato.\nSalvare le modifiche?", "Editor",
                        MB_YESNOCANCEL | MB_ICONWARNING),
            IDCANCEL);
  EXPECT_EQ(buttons, 3);
  EXPECT_EQ(text, "Il file \"prova.txt\" \xE8 cambiato.\nSalvare le modifiche?");
}

}  // namespace

}  // namespace controlstest
