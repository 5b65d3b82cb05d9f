// The text component's dialogs, run modally inside a copy of the plug-in and driven
// through the headless display's modal answers: their controls, their previews and
// the records they give back.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RComponentManager.h"
#include "RConfiguration.h"
#include "RResourceManager.h"
#include "RTextSettings.h"
#include "mfc/CWnd.h"
#include "mfc/ModuleState.h"
#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/window.h"
#include "win/module.h"
#include "zyl_testing/scoped_user_data.h"

namespace {

using Driver = std::function<void(HWND dialog)>;

class TextDialogsTest : public testing::Test {
 protected:
  void SetUp() override {
    {
      RCalimorUserPreferences preferences;
      preferences.SetStringValue(RCalimorUserPreferences::kDefaultFont, "Liberation Serif");
    }
    m_Resources = LoadLibraryA((std::string(ZYL_TEST_APP_DIR) + "/Resource.so").c_str());
    ASSERT_NE(m_Resources, nullptr);
    RResourceManager::GetResourceManager().AddResourceFile(m_Resources);
    AfxSetResourceHandle(m_Resources);
    const std::string folder = m_UserData.path() + "/Components";
    std::filesystem::create_directory(folder);
    const std::string plugin = folder + "/QuorlineDialogProbe.so";
    std::filesystem::copy_file(TEXT_DIALOG_PROBE, plugin);
    m_Globals.m_pComponentManager = &m_Manager;
    RApplication::m_gsApplicationGlobals = &m_Globals;
    ASSERT_EQ(m_Manager.LoadComponentServers(folder.c_str(), RComponentManager::kInitializeServers), 1u);
    m_Module = dlopen(plugin.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(m_Module, nullptr);
    std::filesystem::create_directories(TEXT_TEST_OUTPUT);
  }
  void TearDown() override {
    win::headless::ClearModalAnswers();
    if (m_Module) dlclose(m_Module);
    m_Manager.UnloadComponentServers();
    RApplication::m_gsApplicationGlobals = nullptr;
    AfxSetResourceHandle(nullptr);
    RResourceManager::GetResourceManager().RemoveResourceFile(m_Resources);
  }

  template <typename Entry>
  Entry Find(const char* name) {
    return reinterpret_cast<Entry>(dlsym(m_Module, name));
  }
  // Runs the entry's dialog with `drive` as the answer of its modal loop; the
  // dialog's result.
  template <typename Entry, typename... Args>
  INT_PTR Run(const char* name, const Driver& drive, Args... args) {
    auto entry = Find<Entry>(name);
    EXPECT_NE(entry, nullptr) << name;
    if (!entry) return -1;
    win::headless::QueueModalAnswer([drive](const win::detail::ModalRequest& request) -> INT_PTR {
      win::headless::PumpMessages();
      drive(request.window);
      win::headless::PumpMessages();
      return 0;
    });
    return entry(args...);
  }

  static HWND Item(HWND dialog, int id) { return ::GetDlgItem(dialog, id); }
  static bool Checked(HWND dialog, int id) {
    return ::SendMessageA(Item(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  static void Press(HWND dialog, int id) {
    ::SendMessageA(Item(dialog, id), BM_CLICK, 0, 0);
    win::headless::PumpMessages();
  }
  // A key pressed and its messages handled as the dialog's own loop handles them,
  // through the windows' message filters first.
  static void Key(HWND dialog, UINT key) {
    win::headless::Key(key);
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (CWnd::WalkPreTranslateTree(dialog, &msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    win::headless::PumpMessages();
  }
  static void Save(HWND window, const char* name) {
    win::headless::PumpMessages();
    EXPECT_TRUE(win::headless::SavePng(window, (std::string(TEXT_TEST_OUTPUT) + "/" + name).c_str(), true));
  }
  // Pixels of the control that differ from its top-left corner's colour.
  static int Marked(HWND control) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    if (!win::headless::ReadPixels(control, pixels, width, height) || pixels.empty()) return 0;
    int marked = 0;
    for (uint32_t pixel : pixels) marked += (pixel & 0xFFFFFF) != (pixels[0] & 0xFFFFFF);
    return marked;
  }

  zyl::testing::ScopedUserData m_UserData;
  HMODULE m_Resources = nullptr;
  RComponentManager m_Manager;
  RApplicationGlobals m_Globals;
  void* m_Module = nullptr;
};

using BalloonEntry = INT_PTR (*)(RTextViewSettings*);
constexpr char kBalloonEntry[] = "ProbeRunWordBallonDialog";

// Catches a dialog that opens with a picture checked for a block without a balloon,
// without the white fill, a grid that scrolls wrongly (or changes the choice when it
// scrolls), an up arrow that moves past the top, and a chosen balloon lost on OK.
TEST_F(TextDialogsTest, WordBalloonChosenScrolledOffAndKeptOnOK) {
  RTextViewSettings record;
  int plain = 0, balloon = 0;
  const INT_PTR result = Run<BalloonEntry>(kBalloonEntry, [&](HWND dialog) {
    EXPECT_TRUE(Checked(dialog, 1010));
    for (int id = 1001; id <= 1009; ++id) EXPECT_FALSE(Checked(dialog, id)) << id;
    plain = Marked(Item(dialog, 1011));
    Save(dialog, "fumetti_senza.png");

    Press(dialog, 1005);
    EXPECT_TRUE(Checked(dialog, 1005));
    EXPECT_FALSE(Checked(dialog, 1010));
    balloon = Marked(Item(dialog, 1011));
    Save(dialog, "fumetti_scelto.png");

    // The up arrow on the first row at the top of the grid changes nothing.
    ::SetFocus(Item(dialog, 1002));
    Key(dialog, VK_UP);
    EXPECT_TRUE(Checked(dialog, 1005));

    ::SendMessageA(dialog, WM_VSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(Item(dialog, 1018)));
    win::headless::PumpMessages();
    EXPECT_EQ(::GetScrollPos(Item(dialog, 1018), SB_CTL), 2);
    // Style 38 (the middle of the first page) is off the grid now.
    for (int id = 1001; id <= 1009; ++id) EXPECT_FALSE(Checked(dialog, id)) << id;
    EXPECT_FALSE(Checked(dialog, 1010));
    Save(dialog, "fumetti_in_fondo.png");
    Press(dialog, IDOK);
  }, &record);
  EXPECT_EQ(result, IDOK);
  EXPECT_NE(balloon, plain);
  EXPECT_EQ(record.m_Shape, 38);
  EXPECT_EQ(record.m_States[RTextViewSettings::kShape], 1);
  EXPECT_EQ(record.m_HasBackground, 1);
  EXPECT_TRUE(record.m_BackgroundColor == RColor(RSolidColor(0xFFFFFF)));
  EXPECT_EQ(record.m_ChangeMask, 2047u);
}

// Catches a cancel that writes the working copy back, mirror switches not taken from
// their labels, and a down arrow that does not move the check with the focus.
TEST_F(TextDialogsTest, WordBalloonKeysLabelsAndCancel) {
  RTextViewSettings record;
  record.m_Shape = 48;
  record.m_HasFrameColor = 1;
  record.m_FrameColor = RColor(RSolidColor(0x0000FF));
  record.m_BackgroundColor = RColor(RSolidColor(0x00FF00));
  const RTextViewSettings before = record;
  const INT_PTR result = Run<BalloonEntry>(kBalloonEntry, [&](HWND dialog) {
    // Style 48 is the last one: off the first page of the grid.
    for (int id = 1001; id <= 1009; ++id) EXPECT_FALSE(Checked(dialog, id)) << id;
    ::SendMessageA(dialog, WM_VSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(Item(dialog, 1018)));
    win::headless::PumpMessages();
    EXPECT_TRUE(Checked(dialog, 1009));
    Press(dialog, 1004);
    ::SetFocus(Item(dialog, 1004));
    Key(dialog, VK_DOWN);
    EXPECT_TRUE(Checked(dialog, 1007));
    EXPECT_FALSE(Checked(dialog, 1004));
    EXPECT_EQ(::GetFocus(), Item(dialog, 1007));
    win::headless::Click(Item(dialog, 1023), 2, 2);
    win::headless::PumpMessages();
    EXPECT_TRUE(Checked(dialog, 1021));
    Save(dialog, "fumetti_tasti.png");
    Press(dialog, IDCANCEL);
  }, &record);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_FALSE(record.IsDifferent(before));
  EXPECT_EQ(record.m_FlipHorizontal, 0);
}

}  // namespace
