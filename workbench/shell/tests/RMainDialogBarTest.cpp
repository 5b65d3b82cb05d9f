/*
 * Drives two command bars through command-UI updates and reads back whether each control ends up
 * enabled. Small subclasses replace the editing flag, and for the main bar the view lookup, so a
 * test sets those conditions directly. The main bar's fixture installs its own application globals
 * before creating the bar and puts the earlier pointer back afterwards. The last tests build the
 * component bar's text menus and compare their commands, heights and pictures.
 */
#include "RMainDialogBar.h"

#include <gtest/gtest.h>

#include "CommandIds.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RView.h"
#include "host_window.h"
#include "mfc/CCmdUI.h"
#include "mfc/ModuleState.h"
#include "stub_settings.h"
#include "win/module.h"
#include "zyl_testing/recording_cmd_ui.h"

namespace {

// Starts in editing mode with no view, so a test can take away or add one condition at a time.
class TestMainBar : public RMainDialogBar {
 public:
  RView* view = nullptr;
  bool editing = true;

 protected:
  RView* FindActiveView() override { return view; }
  bool IsEditing() const override { return editing; }
};

using zyl::testing::RecordingCmdUI;

class RMainDialogBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = RApplication::m_gsApplicationGlobals;
    RApplication::m_gsApplicationGlobals = &globals;
    // The names are separated by '|', and the count has to agree with them: one separator, two
    // fonts. Both are set before Create, which fills the font combo from them.
    globals.m_FontList = "DejaVu Sans|Liberation Serif";
    globals.m_FontCount = 2;
    ASSERT_TRUE(bar.Create(&host));
    component = new StubTextView(RRealVectorRect(RRealRect(0, 0, 720, 720)), nullptr, &pane);
    pane.AddComponentView(component);
  }
  void TearDown() override {
    // The bar's window goes first, while the component and the globals it works with still exist.
    bar.DestroyWindow();
    delete component;  // the view's document would own it; here the test does
    RApplication::m_gsApplicationGlobals = previous;
  }
  // Sends the same update notification the framework sends for a control and returns what the
  // handler recorded in the command object. The result of OnCmdMsg is dropped; only the recorded
  // enabling counts.
  int Update(UINT id) {
    RecordingCmdUI cmdUI;
    cmdUI.m_nID = id;
    bar.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &cmdUI, nullptr);
    return cmdUI.enabled;
  }

  RApplicationGlobals globals;
  RApplicationGlobals* previous = nullptr;
  HostWindow host{800, 200};
  TestMainBar bar;
  RView pane;
  StubTextView* component = nullptr;
};

// Catches a control enabled without an active document or the editing flag.
TEST_F(RMainDialogBarTest, WithNoViewEveryInterfaceControlIsDisabled) {
  // The editing flag is still true here, so the missing view alone must disable these controls.
  for (UINT id : {16060u, 16062u, 11052u, 11053u, 11054u, 11056u, 11059u, 11091u, 16086u, 16085u})
    EXPECT_EQ(Update(id), 0) << id;
  bar.view = &pane;
  bar.editing = false;
  // Now a view and an active component exist, which leaves the cleared editing flag as the only
  // reason to disable.
  pane.ActivateComponentView(component, kDoubleClick, RRealPoint(0, 0));
  for (UINT id : {16060u, 11052u, 11056u, 16086u}) EXPECT_EQ(Update(id), 0) << id;
}

// Catches enabling that ignores which interfaces the edited component gives.
TEST_F(RMainDialogBarTest, ControlsFollowTheEditedComponentsInterfaces) {
  bar.view = &pane;
  pane.ActivateComponentView(component, kDoubleClick, RRealPoint(0, 0));
  ASSERT_EQ(pane.GetActiveComponent(), component);
  component->bold = 2;  // mixed shows pushed
  // The update also sets the button's pushed look, so Update has to run before GetButtonStatus is
  // read.
  EXPECT_EQ(Update(kCmdTextBold), 1);
  EXPECT_TRUE(bar.FindButton(kCmdTextBold)->GetButtonStatus());
  EXPECT_EQ(Update(kCmdTextItalic), 1);
  EXPECT_FALSE(bar.FindButton(kCmdTextItalic)->GetButtonStatus());
  EXPECT_EQ(Update(kCmdTextAlignCenter), 1);
  EXPECT_TRUE(bar.FindButton(kCmdTextAlignCenter)->GetButtonStatus());
  EXPECT_EQ(Update(kCmdTextAlignLeft), 1);
  EXPECT_FALSE(bar.FindButton(kCmdTextAlignLeft)->GetButtonStatus());
  EXPECT_EQ(Update(kCmdTextWordBalloons), 1);
  EXPECT_EQ(Update(kCmdBarColor), 0);  // no selection and no colour interface

  // Dropping one interface must disable only its own controls: bold and the font name go, while
  // alignment stays until the paragraph interface is dropped too.
  component->character = false;
  EXPECT_EQ(Update(kCmdTextBold), 0);
  EXPECT_EQ(Update(kCmdBarFontName), 0);
  EXPECT_EQ(Update(kCmdTextAlignLeft), 1);
  component->paragraph = false;
  EXPECT_EQ(Update(kCmdTextAlignLeft), 0);
  EXPECT_EQ(Update(kCmdTextWordBalloons), 0);

  // Both text interfaces are gone by now, so the colour and tint controls can owe their enabling
  // only to the selection.
  pane.GetSelection().Select(component, false);
  EXPECT_EQ(Update(kCmdBarColor), 1);
  EXPECT_EQ(Update(kCmdBarTint), 1);
}

TEST_F(RMainDialogBarTest, CreateLimitsTheCombosAndLoadsTheFontList) {
  EXPECT_EQ(bar.GetFontCombo().GetCount(), 2);
  // Checking the first and the last button pins both ends of the button order, so an entry added
  // or lost at either end shows up.
  EXPECT_EQ(bar.GetButton(0).GetDlgCtrlID(), kCmdFileNew);
  EXPECT_EQ(bar.GetButton(RMainDialogBar::kButtonCount - 1).GetDlgCtrlID(), kCmdTextJustify);
}

}  // namespace

#include "RComponentDialogBar.h"

namespace {

class TestComponentBar : public RComponentDialogBar {
 public:
  bool editing = true;

 protected:
  bool IsEditing() const override { return editing; }
};

// Catches text menus that keep separators or submenus, or buttons not following the flag.
TEST(RComponentDialogBarTest, TextMenusAndEnablingByTheEditingFlag) {
  HostWindow host(200, 400);
  TestComponentBar bar;
  ASSERT_TRUE(bar.Create(&host));
  bar.BuildTextMenu(2);  // menu 18510: the eight image commands
  // A separator or submenu carried over from the resource would raise the count above eight.
  EXPECT_EQ(bar.GetTextMenu(2).GetMenuItemCount(), 8);
  EXPECT_EQ(bar.GetTextMenu(2).GetMenuItemID(0), 8452u);
  for (UINT id : {8352u, 16068u, 16083u, 16102u}) {
    for (bool editing : {true, false}) {
      bar.editing = editing;
      // A fresh recorder for each pass keeps the enabled result of the true pass from standing in
      // for the false one.
      RecordingCmdUI cmdUI;
      cmdUI.m_nID = id;
      bar.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &cmdUI, nullptr);
      EXPECT_EQ(cmdUI.enabled, editing ? 1 : 0) << id;
    }
  }
  bar.DestroyWindow();
}

// Catches flyouts taller than the screen with empty picture slots: every item of the
// three menus has its 32 x 32 picture from the resource library, in an item sized to
// it and its caption.
TEST(RComponentDialogBarTest, FlyoutItemsAreSizedToTheirPictures) {
  HINSTANCE previous = AfxGetResourceHandle();
  HMODULE library = ::LoadLibraryA(RESOURCE_MODULE);
  ASSERT_NE(library, nullptr);
  // The handle is switched before the bar is created, so that its resources and the menus'
  // pictures come from this library. The handle is shared by the whole module, hence the restore
  // at the end.
  AfxSetResourceHandle(library);
  HostWindow host(200, 400);
  TestComponentBar bar;
  ASSERT_TRUE(bar.Create(&host));
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    bar.BuildTextMenu(index);
    RBitmapTextMenu& menu = bar.GetTextMenu(index);
    // Each item is a caption line, a 32-pixel picture and 2 more pixels; the menu adds 6 once.
    // With a caption line of 15, an item is 49 high and eight items give 8 * 49 + 6 = 398, under
    // the limit of 480.
    const int itemHeight = menu.GetCaptionLineHeight() + 32 + 2;
    EXPECT_EQ(menu.GetHeight(), menu.GetMenuItemCount() * itemHeight + 6);
    EXPECT_LT(menu.GetHeight(), 480);
    for (int position = 0; position < static_cast<int>(menu.GetMenuItemCount()); ++position) {
      const UINT id = menu.GetMenuItemID(position);
      // Width and height start at zero, so the height compared below can come only from
      // MeasureItem.
      MEASUREITEMSTRUCT measure{ODT_MENU, 0, id, 0, 0, 0};
      menu.MeasureItem(&measure);
      EXPECT_EQ(static_cast<int>(measure.itemHeight), itemHeight) << id;
      // The command id is also the bitmap id. The test loads its own copy, apart from the menu's,
      // and so has to delete it.
      HBITMAP picture = ::LoadBitmapA(library, MAKEINTRESOURCEA(id));
      ASSERT_NE(picture, nullptr) << "no picture for " << id;
      BITMAP size{};
      ::GetObjectA(picture, sizeof size, &size);
      EXPECT_EQ(size.bmWidth, 32) << id;
      EXPECT_EQ(size.bmHeight, 32) << id;
      ::DeleteObject(picture);
    }
  }
  bar.DestroyWindow();
  AfxSetResourceHandle(previous);
}

}  // namespace
