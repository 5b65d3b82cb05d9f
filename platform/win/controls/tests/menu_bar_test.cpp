#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls_test_support.h"

namespace controlstest {

namespace {

constexpr UINT kOpen = 1, kSave = 2, kExit = 3, kCut = 4, kHelp = 30;
constexpr UINT kGrid = 10, kRuler = 11, kTools = 20, kStatus = 21;

struct BarLog {
  std::vector<WPARAM> commands;
  std::vector<WPARAM> sysCommands;
  std::vector<HMENU> initMenus;
  std::vector<HMENU> initPopups;
  int enterLoops = 0, exitLoops = 0, closes = 0;
};
BarLog* g_log = nullptr;

LRESULT CALLBACK BarFrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (g_log) {
    switch (msg) {
      case WM_COMMAND: g_log->commands.push_back(LOWORD(wParam)); break;
      case WM_SYSCOMMAND: g_log->sysCommands.push_back(wParam & 0xFFF0); break;
      case WM_INITMENU: g_log->initMenus.push_back(reinterpret_cast<HMENU>(wParam)); break;
      case WM_INITMENUPOPUP: g_log->initPopups.push_back(reinterpret_cast<HMENU>(wParam)); break;
      case WM_ENTERMENULOOP: ++g_log->enterLoops; break;
      case WM_EXITMENULOOP: ++g_log->exitLoops; break;
      case WM_CLOSE: ++g_log->closes; return 0;  // kept open for the next checks
      default: break;
    }
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Runs `steps` one by one from a thread timer, so that each comes while the menu
// loop that the previous one started is running; then closes a loop still open,
// so that a fault cannot leave the test waiting.
std::vector<std::function<void()>> g_steps;
size_t g_step = 0;
void RunStepsByTimer(std::vector<std::function<void()>> steps) {
  for (int i = 0; i < 3; ++i)
    steps.push_back([] {
      if (GetCapture()) win::headless::Key(VK_ESCAPE);
    });
  g_steps = std::move(steps);
  g_step = 0;
  SetTimer(nullptr, 0, 40, [](HWND, UINT, UINT_PTR id, DWORD) {
    if (g_step >= g_steps.size()) {
      KillTimer(nullptr, id);
      return;
    }
    g_steps[g_step++]();
  });
}

class MenuBarTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    g_log = &log_;
    frame_ = MakeTestWindow("MenuBarTestFrame", BarFrameProc, Background::Window, "Progetto",
                            WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{30, 30, 450, 290});
    bar_ = CreateMenu();
    file_ = CreatePopupMenu();
    AppendMenuA(file_, MF_STRING, kOpen, "&Apri...\tCtrl+O");
    AppendMenuA(file_, MF_STRING | MF_GRAYED, kSave, "&Salva");
    AppendMenuA(file_, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(file_, MF_STRING, kExit, "&Esci");
    edit_ = CreatePopupMenu();
    AppendMenuA(edit_, MF_STRING, kCut, "&Taglia");
    view_ = CreatePopupMenu();
    bars_ = CreatePopupMenu();
    AppendMenuA(bars_, MF_STRING, kTools, "&Strumenti");
    AppendMenuA(bars_, MF_STRING, kStatus, "S&tato");
    AppendMenuA(view_, MF_STRING | MF_CHECKED, kGrid, "&Griglia");
    AppendMenuA(view_, MF_POPUP, reinterpret_cast<UINT_PTR>(bars_), "&Barre");
    AppendMenuA(view_, MF_STRING, kRuler, "&Righello in citt\xE0");
    AppendMenuA(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(file_), "&File");
    AppendMenuA(bar_, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(edit_), "&Modifica");
    AppendMenuA(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(view_), "&Visualizza");
    AppendMenuA(bar_, MF_STRING, kHelp, "A&iuto");
    SetMenu(frame_, bar_);
    SetForegroundWindow(frame_);
    SetFocus(frame_);
    win::headless::PumpMessages();
  }
  void TearDown() override {
    KillTimers();
    DestroyWindow(frame_);
    g_log = nullptr;
    ControlsTest::TearDown();
  }
  static void KillTimers() { g_steps.clear(); }
  // A bar item's point in the frame's client coordinates (above the client area).
  POINT BarPoint(int index) {
    RECT rc;
    GetMenuItemRect(frame_, bar_, static_cast<UINT>(index), &rc);
    POINT p{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ScreenToClient(frame_, &p);
    return p;
  }
  BarLog log_;
  HWND frame_ = nullptr;
  HMENU bar_ = nullptr, file_ = nullptr, edit_ = nullptr, view_ = nullptr, bars_ = nullptr;
};

struct Press {
  UINT vk;
  bool alt = false;
};

void Send(const Press& p) {
  if (p.alt) win::headless::Chord({VK_MENU}, p.vk);
  else win::headless::Key(p.vk);
}

struct KeyPath {
  const char* what;
  std::vector<Press> keys;  // the first starts the menu, the rest go to its loop
  std::vector<WPARAM> commands;
};

// A menu key path that lands on the wrong item, skips too few or too many items,
// chooses a grayed one, or leaves the loop at the wrong level.
TEST_F(MenuBarTest, KeyPaths) {
  const std::vector<KeyPath> paths = {
      {"F10 Down Enter", {{VK_F10}, {VK_DOWN}, {VK_RETURN}}, {kOpen}},
      {"over the grayed item to Esci", {{VK_F10}, {VK_RETURN}, {VK_DOWN}, {VK_DOWN}, {VK_RETURN}}, {kExit}},
      {"Enter on a grayed item", {{VK_F10}, {VK_DOWN}, {VK_DOWN}, {VK_RETURN}}, {}},
      {"Right skips the grayed bar item", {{VK_F10}, {VK_RIGHT}, {VK_DOWN}, {VK_RETURN}}, {kGrid}},
      {"F10 Esc", {{VK_F10}, {VK_ESCAPE}}, {}},
      {"Esc closes one level", {{VK_F10}, {VK_DOWN}, {VK_ESCAPE}, {VK_RIGHT}, {VK_DOWN}, {VK_RETURN}}, {kGrid}},
      {"Alt+V into the cascade", {{'V', true}, {VK_DOWN}, {VK_RIGHT}, {VK_DOWN}, {VK_RETURN}}, {kStatus}},
      {"Left leaves the cascade", {{'V', true}, {VK_DOWN}, {VK_RIGHT}, {VK_LEFT}, {VK_UP}, {VK_RETURN}}, {kGrid}},
      {"Left wraps to a bar command", {{'F', true}, {VK_LEFT}, {VK_RETURN}}, {kHelp}},
      {"Alt+grayed mnemonic", {{'M', true}}, {}},
      {"Alt alone", {{VK_MENU}, {VK_DOWN}, {VK_RETURN}}, {kOpen}},
      {"Right from a command item", {{VK_F10}, {VK_DOWN}, {VK_RIGHT}, {VK_RETURN}}, {kGrid}},
      {"Alt closes the menu", {{'F', true}, {VK_MENU}}, {}},
      {"Alt+mnemonic of a bar command", {{'I', true}}, {kHelp}},
      {"mnemonic in the pop-up", {{VK_F10}, {VK_DOWN}, {'E'}}, {kExit}},
  };
  for (const KeyPath& path : paths) {
    log_ = BarLog{};
    std::vector<Press> rest(path.keys.begin() + 1, path.keys.end());
    DriveNextModal([rest](HWND) {
      for (const Press& p : rest) Send(p);
      // Closes whatever a fault left open (a cascade, a pop-up, the bar); after a
      // loop that ended these reach the frame, which ignores them.
      for (int level = 0; level < 3; ++level) win::headless::Key(VK_ESCAPE);
    });
    Send(path.keys.front());
    win::headless::PumpMessages();
    win::headless::ClearModalAnswers();
    EXPECT_EQ(log_.commands, path.commands) << path.what;
    EXPECT_EQ(log_.enterLoops, log_.exitLoops) << path.what;
  }
}

// The owner hears the loop's messages: one WM_INITMENU for the bar, a
// WM_INITMENUPOPUP for each pop-up as it opens, the loop's start and end.
TEST_F(MenuBarTest, LoopMessages) {
  DriveNextModal([](HWND) {
    for (UINT vk : {VK_DOWN, VK_RIGHT, VK_RETURN}) win::headless::Key(vk);
  });
  win::headless::Chord({VK_MENU}, 'V');
  win::headless::PumpMessages();
  EXPECT_EQ(log_.initMenus, (std::vector<HMENU>{bar_}));
  EXPECT_EQ(log_.initPopups, (std::vector<HMENU>{view_, bars_}));
  EXPECT_EQ(log_.enterLoops, 1);
  EXPECT_EQ(log_.exitLoops, 1);
  EXPECT_EQ(log_.commands, (std::vector<WPARAM>{kTools}));
}

// A click opens a bar item's pop-up, moving along the bar switches pop-ups and a
// click on an item chooses it; a grayed item clicked is not chosen.
TEST_F(MenuBarTest, MouseTracking) {
  std::string picture = PictureFolder();
  DriveNextModal([this, picture](HWND) {
    RunStepsByTimer({
        [this] { win::headless::MouseMove(frame_, BarPoint(2).x, BarPoint(2).y); },
        [this, picture] {
          HWND popup = GetCapture();
          win::headless::MouseMove(popup, 30, 10);
          win::headless::SavePng(frame_, (picture + "/menu_bar.png").c_str(), true);
          win::headless::SavePng(popup, (picture + "/menu_bar_popup.png").c_str(), true);
        },
        [] {
          HWND popup = GetCapture();
          RECT rc;
          GetClientRect(popup, &rc);
          win::headless::Click(popup, 30, rc.bottom - 10);  // the last item
        },
    });
  });
  POINT file = BarPoint(0);
  win::headless::Click(frame_, file.x, file.y);
  win::headless::PumpMessages();
  EXPECT_EQ(log_.initPopups, (std::vector<HMENU>{file_, view_}));
  EXPECT_EQ(log_.commands, (std::vector<WPARAM>{kRuler}));

  log_ = BarLog{};
  DriveNextModal([](HWND) {
    RunStepsByTimer({
        [] { win::headless::Click(GetCapture(), 30, 30); },  // Salva, grayed
        [] { win::headless::Key(VK_ESCAPE); },
        [] { win::headless::Key(VK_ESCAPE); },
    });
  });
  win::headless::Click(frame_, file.x, file.y);
  win::headless::PumpMessages();
  EXPECT_TRUE(log_.commands.empty());
  EXPECT_EQ(log_.exitLoops, 1);

  // A second click on the open item closes the menu.
  log_ = BarLog{};
  DriveNextModal([this, file](HWND) {
    RunStepsByTimer({[this, file] { win::headless::Click(frame_, file.x, file.y); }});
  });
  win::headless::Click(frame_, file.x, file.y);
  win::headless::PumpMessages();
  EXPECT_EQ(log_.exitLoops, 1);
  EXPECT_EQ(log_.initPopups, (std::vector<HMENU>{file_}));
  EXPECT_EQ(GetCapture(), nullptr);
}

// Catches a cascade that opens only on a click, or stays open when the pointer goes
// to another item of its parent: resting on "Barre" opens it, moving to "Righello"
// closes it, and a click there chooses.
TEST_F(MenuBarTest, ACascadeOpensOnHoverAndClosesForAnotherItem) {
  static HWND parent = nullptr, cascade = nullptr;
  static int waits = 0;
  // Runs again at the next tick until `done` holds (a generous number of ticks at most).
  const auto until = [](std::function<bool()> done) {
    return [done] {
      if (!done() && ++waits < 250) --g_step;
    };
  };
  parent = cascade = nullptr;
  waits = 0;
  DriveNextModal([this, until](HWND) {
    RunStepsByTimer({
        [this] { win::headless::MouseMove(frame_, BarPoint(2).x, BarPoint(2).y); },
        until([this] { return (parent = GetCapture()) != nullptr && parent != frame_; }),
        [] {
          RECT rc;
          GetClientRect(parent, &rc);
          win::headless::MouseMove(parent, 30, rc.bottom / 2);  // Barre
        },
        until([] { return (cascade = GetCapture()) != parent && cascade != nullptr; }),
        [] {
          RECT rc;
          GetClientRect(parent, &rc);
          POINT ruler{30, rc.bottom - 10};
          ClientToScreen(parent, &ruler);
          ScreenToClient(cascade, &ruler);
          win::headless::MouseMove(cascade, ruler.x, ruler.y);
        },
        until([] { return GetCapture() == parent && !IsWindow(cascade); }),
        [] {
          RECT rc;
          GetClientRect(parent, &rc);
          win::headless::Click(parent, 30, rc.bottom - 10);
        },
    });
  });
  POINT file = BarPoint(0);
  win::headless::Click(frame_, file.x, file.y);
  win::headless::PumpMessages();
  EXPECT_EQ(log_.initPopups, (std::vector<HMENU>{file_, view_, bars_}));
  EXPECT_EQ(log_.commands, (std::vector<WPARAM>{kRuler}));
}

// Alt+Space opens the system menu with the window's commands; its choice and
// Alt+F4 come as WM_SYSCOMMAND, and SC_CLOSE becomes WM_CLOSE.
TEST_F(MenuBarTest, SystemMenu) {
  HMENU system = GetSystemMenu(frame_, FALSE);
  ASSERT_TRUE(system);
  EXPECT_EQ(GetSystemMenu(frame_, FALSE), system);
  std::vector<std::string> texts;
  for (int i = 0; i < GetMenuItemCount(system); ++i) {
    char text[64] = {};
    GetMenuStringA(system, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    texts.push_back(text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"&Ripristina", "&Sposta", "&Ridimensiona", "Ri&duci a icona",
                                             "I&ngrandisci", "", "&Chiudi\tAlt+F4"}));

  DriveNextModal([](HWND) {
    win::headless::Key(VK_UP);  // from Ripristina (grayed) round to Chiudi
    win::headless::Key(VK_RETURN);
  });
  win::headless::Chord({VK_MENU}, VK_SPACE);
  win::headless::PumpMessages();
  EXPECT_EQ(log_.sysCommands, (std::vector<WPARAM>{SC_KEYMENU, SC_CLOSE}));
  EXPECT_EQ(log_.closes, 1);
  EXPECT_TRUE(GetMenuState(system, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED);  // not maximised
  EXPECT_FALSE(GetMenuState(system, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED);

  log_ = BarLog{};
  win::headless::Chord({VK_MENU}, VK_F4);
  win::headless::PumpMessages();
  EXPECT_EQ(log_.sysCommands, (std::vector<WPARAM>{SC_CLOSE}));
  EXPECT_EQ(log_.closes, 1);
  EXPECT_EQ(log_.enterLoops, 0);  // Alt with another key is no menu key

  // Reverting drops what was added; a dialog frame has only Sposta and Chiudi.
  AppendMenuA(system, MF_STRING, 0x0100, "Extra");
  EXPECT_EQ(GetSystemMenu(frame_, TRUE), nullptr);
  EXPECT_EQ(GetMenuItemCount(GetSystemMenu(frame_, FALSE)), 7);
  HWND dialog = CreateWindowExA(0, "MenuBarTestFrame", "Dialogo", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 100, 80,
                                nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetMenuItemCount(GetSystemMenu(dialog, FALSE)), 3);
  DestroyWindow(dialog);
}

}  // namespace

}  // namespace controlstest
