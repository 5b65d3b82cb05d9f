#include <gtest/gtest.h>

#include <vector>

#include "controls_test_ids.h"
#include "controls_test_support.h"

namespace controlstest {

namespace {

struct FrameLog {
  std::vector<WPARAM> commands;
  std::vector<HMENU> initPopups;
  int menuSelects = 0;
};
FrameLog* g_frame = nullptr;

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (g_frame) {
    if (msg == WM_COMMAND) g_frame->commands.push_back(wParam);
    if (msg == WM_INITMENUPOPUP) g_frame->initPopups.push_back(reinterpret_cast<HMENU>(wParam));
    if (msg == WM_MENUSELECT) ++g_frame->menuSelects;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class MenuTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    g_frame = &log_;
    frame_ = MakeTestWindow("MenuTestFrame", FrameProc, Background::None, "Cornice", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            RECT{10, 10, 410, 310});
    SetForegroundWindow(frame_);
    SetFocus(frame_);
    menu_ = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_TEST_MENU));
  }
  void TearDown() override {
    DestroyWindow(frame_);
    if (IsMenu(menu_)) DestroyMenu(menu_);
    g_frame = nullptr;
    ControlsTest::TearDown();
  }
  // Posted input through the accelerator table, as a frame's message loop does.
  void PumpWith(HACCEL table) {
    MSG msg;
    for (int guard = 0; guard < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
      if (TranslateAcceleratorA(frame_, table, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  FrameLog log_;
  HWND frame_ = nullptr;
  HMENU menu_ = nullptr;
};

// A loaded menu keeps its structure, texts, check and gray states; the state calls
// return the previous state and -1 for a missing item.
TEST_F(MenuTest, LoadedMenuStates) {
  ASSERT_TRUE(menu_);
  ASSERT_EQ(GetMenuItemCount(menu_), 2);
  HMENU file = GetSubMenu(menu_, 0);
  ASSERT_TRUE(file);
  EXPECT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(GetMenuItemID(file, 0), static_cast<UINT>(ID_FILE_OPEN));
  EXPECT_EQ(GetMenuItemID(file, 2), 0u);  // separator
  EXPECT_EQ(GetMenuItemID(menu_, 0), static_cast<UINT>(-1));  // pop-up
  EXPECT_EQ(GetMenuState(menu_, 0, MF_BYPOSITION), static_cast<UINT>(MF_POPUP | (4 << 8)));
  EXPECT_TRUE(GetMenuState(menu_, ID_FILE_SAVE, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(menu_, ID_VIEW_GRID, MF_BYCOMMAND) & MF_CHECKED);
  char text[64];
  EXPECT_EQ(GetMenuStringA(menu_, ID_FILE_OPEN, text, sizeof text, MF_BYCOMMAND), 15);
  EXPECT_STREQ(text, "&Apri...\tCtrl+O");

  EXPECT_EQ(CheckMenuItem(menu_, ID_VIEW_GRID, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
  EXPECT_EQ(CheckMenuItem(menu_, ID_VIEW_GRID, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  EXPECT_TRUE(EnableMenuItem(menu_, ID_FILE_SAVE, MF_BYCOMMAND | MF_ENABLED) & MF_GRAYED);
  EXPECT_EQ(GetMenuState(menu_, ID_FILE_SAVE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0u);
  EXPECT_EQ(CheckMenuItem(menu_, 12345, MF_BYCOMMAND), static_cast<DWORD>(-1));
  EXPECT_EQ(EnableMenuItem(menu_, 12345, MF_BYCOMMAND), -1);
  EXPECT_EQ(GetMenuState(menu_, 9, MF_BYPOSITION), static_cast<UINT>(-1));

  // Editing: insert before a command, modify, remove and delete.
  EXPECT_TRUE(InsertMenuA(menu_, ID_FILE_EXIT, MF_BYCOMMAND | MF_STRING, 40099, "&Stampa"));
  EXPECT_EQ(GetMenuItemID(file, 3), 40099u);
  EXPECT_TRUE(ModifyMenuA(menu_, 40099, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 40098, "Stampa &anteprima"));
  EXPECT_TRUE(GetMenuState(menu_, 40098, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(DeleteMenu(menu_, 40098, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(file), 4);
  HMENU view = GetSubMenu(menu_, 1);
  EXPECT_TRUE(RemoveMenu(menu_, 1, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(view));  // RemoveMenu leaves the pop-up to the caller
  EXPECT_TRUE(AppendMenuA(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "&Visualizza"));
  EXPECT_TRUE(DeleteMenu(menu_, 1, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(view));  // DeleteMenu destroys it
}

// A pop-up menu's choice: scripted through the modal seam, or by keys in its loop;
// the owner hears WM_INITMENUPOPUP and WM_MENUSELECT and gets WM_COMMAND.
TEST_F(MenuTest, PopupChoice) {
  HMENU file = GetSubMenu(menu_, 0);
  win::headless::QueueModalAnswer([](const win::detail::ModalRequest&) -> INT_PTR { return ID_FILE_EXIT; });
  EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 50, 50, 0, frame_, nullptr), ID_FILE_EXIT);
  EXPECT_EQ(log_.initPopups, (std::vector<HMENU>{file}));
  // A grayed command cannot be chosen, not even by script.
  win::headless::QueueModalAnswer([](const win::detail::ModalRequest&) -> INT_PTR { return ID_FILE_SAVE; });
  EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 50, 50, 0, frame_, nullptr), 0);

  DriveNextModal([](HWND) {
    win::headless::Key(VK_DOWN);  // Apri
    win::headless::Key(VK_DOWN);  // Salva (grayed)
    win::headless::Key(VK_DOWN);  // Esci: the separator is skipped
    win::headless::Key(VK_RETURN);
  });
  log_.menuSelects = 0;
  EXPECT_TRUE(TrackPopupMenu(file, 0, 50, 50, 0, frame_, nullptr));
  win::headless::PumpMessages();
  EXPECT_EQ(log_.commands, (std::vector<WPARAM>{MAKEWPARAM(ID_FILE_EXIT, 0)}));
  EXPECT_GE(log_.menuSelects, 4);  // three highlights and the closing one

  DriveNextModal([](HWND) { win::headless::Key(VK_ESCAPE); });
  EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 50, 50, 0, frame_, nullptr), 0);
}

// A pop-up item opens its menu beside it; Left closes it back to the parent, and a
// choice inside it ends the whole menu.
TEST_F(MenuTest, CascadingPopup) {
  HMENU recent = CreatePopupMenu();
  AppendMenuA(recent, MF_STRING, 500, "&uno.txt");
  AppendMenuA(recent, MF_STRING, 501, "&due.txt");
  HMENU popup = CreatePopupMenu();
  AppendMenuA(popup, MF_STRING, ID_FILE_OPEN, "&Apri");
  AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "&Recenti");
  DriveNextModal([](HWND) {
    for (UINT key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_LEFT, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN})
      win::headless::Key(key);
  });
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 40, 40, 0, frame_, nullptr), 501);
  EXPECT_EQ(log_.initPopups, (std::vector<HMENU>{popup, recent, recent}));
  DestroyMenu(popup);
  EXPECT_FALSE(IsMenu(recent));
}

// A menu bar takes a line above the client area of its window.
TEST_F(MenuTest, MenuBar) {
  RECT before;
  GetClientRect(frame_, &before);
  EXPECT_TRUE(SetMenu(frame_, menu_));
  EXPECT_EQ(GetMenu(frame_), menu_);
  RECT after;
  GetClientRect(frame_, &after);
  EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYMENU));
  EXPECT_TRUE(DrawMenuBar(frame_));
  SetMenu(frame_, nullptr);
  EXPECT_EQ(GetMenu(frame_), nullptr);
}

// Accelerators turn their keys into WM_COMMAND (high word 1), with exact modifiers;
// the command of a grayed menu item is swallowed.
TEST_F(MenuTest, Accelerators) {
  HACCEL table = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(IDR_TEST_ACCEL));
  ASSERT_TRUE(table);
  EXPECT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 4);
  SetMenu(frame_, menu_);
  win::headless::Chord({VK_CONTROL}, 'O');
  PumpWith(table);
  win::headless::Key('O');  // no Ctrl: no command
  PumpWith(table);
  win::headless::Chord({VK_CONTROL}, 'S');  // grayed in the menu
  PumpWith(table);
  win::headless::Chord({VK_SHIFT, VK_CONTROL}, 'G');
  PumpWith(table);
  win::headless::Chord({VK_CONTROL}, 'G');  // Shift missing
  PumpWith(table);
  EXPECT_EQ(log_.commands, (std::vector<WPARAM>{MAKEWPARAM(ID_FILE_OPEN, 1), MAKEWPARAM(ID_VIEW_GRID, 1)}));
  SetMenu(frame_, nullptr);
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(9999)), nullptr);
}

}  // namespace

}  // namespace controlstest
