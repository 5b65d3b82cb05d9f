// The text component's dialogs, run modally inside a copy of the plug-in and driven
// through the headless display's modal answers: their controls, their previews and
// the records they give back.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "CommandIds.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RComponentManager.h"
#include "RComponentActions.h"
#include "RConfiguration.h"
#include "RDocument.h"
#include "RFontSizeInfo.h"
#include "RPaneView.h"
#include "RResourceManager.h"
#include "RTextDocument.h"
#include "RTextInterfaces.h"
#include "RTextSettingsInterfaces.h"
#include "RTextView.h"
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
    const std::string plugin = folder + "/QuorlineProbe.so";
    std::filesystem::copy_file(TEXT_PROBE, plugin);
    m_Globals.m_pComponentManager = &m_Manager;
    m_Globals.m_FontList = "Liberation Sans|Liberation Serif|DejaVu Sans";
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

  static std::string Text(HWND window) {
    char text[256] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
  }
  // Rows of the control that hold a pixel darker than mid grey.
  static int InkRows(HWND control) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    if (!win::headless::ReadPixels(control, pixels, width, height)) return 0;
    int rows = 0;
    for (int y = 0; y < height; ++y) {
      bool ink = false;
      for (int x = 2; x + 2 < width && !ink; ++x) ink = (pixels[static_cast<size_t>(y * width + x)] & 0xFF) < 0x80;
      rows += ink;
    }
    return rows;
  }
  static std::vector<std::string> MessageBoxes() {
    std::vector<std::string> texts;
    for (const auto& seen : win::headless::ModalRequests())
      if (seen.kind == win::detail::ModalKind::MessageBox) texts.push_back(seen.text);
    return texts;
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
// without the white fill, a sample that takes clicks, a grid that scrolls wrongly (or changes the choice when it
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
    // The sample takes no clicks: it is neither selected nor opened for typing.
    win::headless::Click(Item(dialog, 1011), 60, 40);
    win::headless::DoubleClick(Item(dialog, 1011), 60, 40);
    win::headless::PumpMessages();
    EXPECT_EQ(Marked(Item(dialog, 1011)), balloon);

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

using CharacterEntry = INT_PTR (*)(RCharacterSettings*, const RFontSizeInfo*);
constexpr char kCharacterEntry[] = "ProbeRunCharacterSettingsDlg";

RCharacterSettings Selection() {
  RCharacterSettings record;
  record.m_SampleText = "Citt\xE0";
  record.m_Name = "Liberation Sans";
  record.m_NameState = 1;
  record.m_Size = 240;
  record.m_SizeState = 1;
  record.m_Bold = 2;
  record.m_ColorState = 1;
  return record;
}

// Catches a dialog that shows the record's values wrongly (a mixed bold shown off or
// kept mixed after a click), a typed size not clamped at once, a preview not at half
// the size, a leaving of the box that does not complain and put the last valid size
// back, and values not stored on OK.
TEST_F(TextDialogsTest, CharacterSizeTypedPastTheMaximumIsClampedAndReported) {
  RCharacterSettings record = Selection();
  int small = 0, large = 0;
  const INT_PTR result = Run<CharacterEntry>(kCharacterEntry, [&](HWND dialog) {
    EXPECT_EQ(Text(Item(dialog, 1105)), "Liberation Sans");
    EXPECT_EQ(Text(Item(dialog, 1103)), "12");
    small = InkRows(Item(dialog, 1106));
    Save(dialog, "carattere.png");
    Press(dialog, 1100);

    HWND size = Item(dialog, 1103);
    ::SetFocus(size);
    ::SendMessageA(size, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    win::headless::TypeText("200");
    win::headless::PumpMessages();
    large = InkRows(Item(dialog, 1106));
    Save(dialog, "carattere_72.png");
    EXPECT_TRUE(MessageBoxes().empty());
    ::SetFocus(Item(dialog, 1105));
    win::headless::PumpMessages();
    EXPECT_EQ(MessageBoxes(),
              std::vector<std::string>{"Dimensioni carattere non valide. Inserisci un valore tra 6 e 72."});
    EXPECT_EQ(Text(size), "72");

    // A letter gives the box the current size back.
    win::headless::TypeText("x");
    win::headless::PumpMessages();
    EXPECT_EQ(Text(size), "72");
    Press(dialog, IDOK);
  }, &record, static_cast<const RFontSizeInfo*>(nullptr));
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(record.m_Size, 1440);
  EXPECT_EQ(record.m_SizeState, 1);
  EXPECT_EQ(record.m_Bold, 0);
  EXPECT_EQ(record.m_StyleState, 1);
  EXPECT_EQ(record.m_Name, RMBCString("Liberation Sans"));
  EXPECT_GT(small, 0);
  // At half of 72 points the sample is about six times as tall as at half of 12.
  EXPECT_GT(large, 3 * small);
}

// Catches a mixed size that is not shown empty or that complains on OK, a size list
// without the project's limits, a size chosen from the list that is not taken after
// its pause, and a cancel that complains about an invalid size.
TEST_F(TextDialogsTest, CharacterMixedSizeListChoiceAndCancel) {
  RCharacterSettings record = Selection();
  record.m_SizeState = 2;
  const RFontSizeInfo sizes(8, 9, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 48, 60, 96, 12);
  INT_PTR result = Run<CharacterEntry>(kCharacterEntry, [&](HWND dialog) {
    HWND size = Item(dialog, 1103);
    EXPECT_EQ(Text(size), "");
    EXPECT_EQ(::SendMessageA(size, CB_GETCOUNT, 0, 0), 16);
    const int before = InkRows(Item(dialog, 1106));
    ::SendMessageA(size, CB_SETCURSEL, 14, 0);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1103, CBN_SELCHANGE), reinterpret_cast<LPARAM>(size));
    win::headless::PumpMessagesUntil([&] { return InkRows(Item(dialog, 1106)) > 2 * before; });
    Press(dialog, IDOK);
  }, &record, &sizes);
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(MessageBoxes().empty());
  EXPECT_EQ(record.m_Size, 60 * 20);
  EXPECT_EQ(record.m_SizeState, 1);

  RCharacterSettings mixed = Selection();
  mixed.m_SizeState = 2;
  result = Run<CharacterEntry>(kCharacterEntry, [&](HWND dialog) { Press(dialog, IDOK); }, &mixed, &sizes);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(mixed.m_SizeState, 2);
  EXPECT_TRUE(MessageBoxes().empty());

  RCharacterSettings cancelled = Selection();
  result = Run<CharacterEntry>(kCharacterEntry, [&](HWND dialog) {
    ::SetFocus(Item(dialog, 1103));
    win::headless::TypeText("3");
    win::headless::PumpMessages();
    Press(dialog, IDCANCEL);
  }, &cancelled, &sizes);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(MessageBoxes().empty());
  EXPECT_EQ(cancelled.m_Size, 240);
}

class RPage : public RPaneView {
 public:
  explicit RPage(RDocument* document) : RPaneView(document, nullptr) {}
  RRealSize GetSize() const override { return RRealSize(8 * 1440, 8 * 1440); }
};

// Catches font commands that do not open the dialog on the selected text, whose OK
// does not reach the text, or that report a change after a cancel.
TEST_F(TextDialogsTest, FontCommandRunsTheDialogOnTheSelectedText) {
  RDocument document;
  auto page = std::make_unique<RPage>(&document);
  RComponentDocument* component = m_Manager.CreateNewComponent(
      "Text", &document, page.get(), MakeDefaultComponentAttributes("Text"),
      RRealVectorRect(RRealRect(1440, 1440, 7200, 4320)), false);
  ASSERT_NE(component, nullptr);
  ASSERT_TRUE(document.SendAction(
      new RNewComponentAction(component, &document, &page->GetSelection(), kUndoNewComponentStringId)));
  auto* view = static_cast<RTextView*>(framework::FindViewIn(component, page.get()));
  page->ActivateComponentView(view, kDoubleClick, RRealPoint());
  static_cast<RTextDocument*>(component)->OnXActivate(true);
  auto move = Find<decltype(&SCSelectionMove)>("ProbeSelectionMove");
  auto extend = Find<decltype(&SCSelectionExtend)>("ProbeSelectionExtend");
  ASSERT_TRUE(move && extend);
  scSelection* selection = static_cast<RTextDocument*>(component)->GetSelection();
  move(selection, 26);
  extend(selection, 27);
  {
    std::unique_ptr<RInterface> text(view->GetInterface(kTextInterfaceId));
    ASSERT_TRUE(static_cast<RTextInterface*>(text.get())->SetText("Uno due"));
  }
  move(selection, 26);
  for (int i = 0; i < 4; ++i) move(selection, 1);
  for (int i = 0; i < 3; ++i) extend(selection, 1);

  std::unique_ptr<RInterface> holder(view->GetInterface(kCharacterSettingsInterfaceId));
  auto& character = *static_cast<RCharacterSettingsInterface*>(holder.get());
  std::string sample;
  win::headless::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
    win::headless::PumpMessages();
    sample = Text(Item(request.window, 1106));
    Press(request.window, 1100);
    Press(request.window, IDOK);
    return 0;
  });
  ASSERT_TRUE(character.DoCommand(kCmdTextFont));
  EXPECT_EQ(sample, "due");
  EXPECT_TRUE(character.ApplySettings(view));
  {
    std::unique_ptr<RInterface> again(view->GetInterface(kCharacterSettingsInterfaceId));
    EXPECT_EQ(static_cast<RCharacterSettingsInterface*>(again.get())->GetBold(), 1);
  }
  win::headless::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
    Press(request.window, 1101);
    Press(request.window, IDCANCEL);
    return 0;
  });
  EXPECT_FALSE(character.DoCommand(kCmdTextFontSize));
  holder.reset();
  page.reset();
}

}  // namespace
