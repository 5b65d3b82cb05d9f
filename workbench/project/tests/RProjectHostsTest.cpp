// The project's page controls in the main window and its print settings.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ProjectFixtures.h"
#include "ProjectTestSupport.h"
#include "RArchive.h"
#include "RChunkStorage.h"
#include "RMenu.h"
#include "RPanel.h"
#include "RProjectHosts.h"
#include "RProjectPrintPrefs.h"
#include "win/controls/menus.h"

namespace {

using project_test::RTestProjectDocument;

// Records what a project asks of the main window instead of showing it. The menu is a real popup
// menu, so the tests can read its items back through the Windows calls.
class RTestShell : public RProjectShell {
 public:
  // One item is there from the start: a count of 1 means that the project has nothing in the menu,
  // and its separator lands at position 1.
  RTestShell() : m_Menu(CreatePopupMenu(), true) { m_Menu.AppendItem(100, "&Esistente"); }
  void ShowPageButton(int32_t button, bool show) override { m_Shown[button] = show; }
  void CheckPageButton(int32_t button, bool check) override { m_Checked[button] = check; }
  RMenu* GetPageMenu() override { return &m_Menu; }
  void ShowLabelNavigator(RProject*, bool show) override { m_fNavigator = show; }
  bool ShowLabelInNavigator(int32_t) override { return false; }
  void OnProjectActivated(bool activated) override { m_Activations.push_back(activated); }

  RMenu m_Menu;
  // Reading a button that no call has named creates it as false, so a button that was never
  // mentioned counts as hidden or unchecked.
  std::map<int32_t, bool> m_Shown, m_Checked;
  bool m_fNavigator = false;
  std::vector<bool> m_Activations;
};

class RProjectHostsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project_test::UseResourceLibrary();
    RProjectShell::SetShell(&m_Shell);
  }
  // Shell and factory are static and outlive the test. The shell pointer would dangle once the
  // fixture is destroyed, and a factory left behind would give settings to the test that expects
  // none. Documents local to a test body are destroyed before this runs, so their projects still
  // find the shell.
  void TearDown() override {
    RProjectShell::SetShell(nullptr);
    RProjectPrintPrefs::SetFactory(nullptr);
  }
  RTestShell m_Shell;
};

// Settings that remember what reached them.
class RTestPrintPrefs : public RProjectPrintPrefs {
 public:
  void SetPrinter(RPrinter* printer) override { m_pPrinter = printer; }
  void OnPrinterChanged(RPrinter*, int32_t reason) override { m_LastReason = reason; }
  void SetFeedPosition(int32_t position) override { m_Feed = position; }
  // The downcast holds because every settings object in these tests comes from MakeTestPrintPrefs.
  void CopySettingsFrom(const RProjectPrintPrefs& other) override {
    m_Copies = static_cast<const RTestPrintPrefs&>(other).m_Copies;
  }
  void Write(RArchive& archive) const override { archive << m_Copies; }
  void Read(RArchive& archive) override { archive >> m_Copies; }

  RPrinter* m_pPrinter = nullptr;
  int32_t m_LastReason = 0;
  // Starts at a value other than the 6 expected of the envelope, so a 6 shows that SetFeedPosition
  // was called.
  int32_t m_Feed = 2;
  int32_t m_Copies = 1;
};

RProjectPrintPrefs* MakeTestPrintPrefs(int32_t, int32_t) { return new RTestPrintPrefs; }

}  // namespace

// Catches kinds with panels that get no page items or buttons (a lone separator on a
// four-panel card), and a deactivation that takes away more or fewer items than came.
TEST_F(RProjectHostsTest, ActivationAddsAndRemovesPageItems) {
  struct Case {
    uint16_t panels;
    std::vector<uint32_t> commands;  // after the separator
    bool insideButton;
  } cases[] = {
      {2, {8274, 8275}, false},
      {3, {8274, 8276, 8275}, true},
      {4, {8274, 8276, 8275, 8277}, true},
      {7, {8274, 8276, 8275, 8277, 8278, 8279}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panels);
    // One shell serves all four cases, so a button shown by the case before would otherwise still
    // read as shown.
    m_Shell.m_Shown.clear();
    RProjInfo info = RProjInfo::GetSignDefault();
    info.fDisplayName = "Pagine";
    info.fPanelCount = c.panels;
    RTestProjectDocument document;
    RProject& project = document.CreateProject(RProjectParams(0, 0, 0, info));
    project.SetActive(true);
    HMENU menu = m_Shell.m_Menu.GetHandle();
    // The item from the constructor and the separator come before the page commands: four panels
    // give 2 + 4 = 6 items.
    ASSERT_EQ(m_Shell.m_Menu.GetItemCount(), static_cast<int32_t>(2 + c.commands.size()));
    EXPECT_TRUE(GetMenuState(menu, 1, MF_BYPOSITION) & MF_SEPARATOR);
    for (size_t i = 0; i < c.commands.size(); ++i)
      EXPECT_EQ(GetMenuItemID(menu, static_cast<int>(i + 2)), c.commands[i]);
    // Position 5 is the fourth page item, after the first item, the separator and three pages, so
    // it exists only from four panels on.
    if (c.panels >= 4) {
      char text[64] = {};
      GetMenuStringA(menu, 5, text, sizeof text, MF_BYPOSITION);
      EXPECT_STREQ(text, "&4a Pagina");
    }
    EXPECT_TRUE(m_Shell.m_Shown[0] && m_Shell.m_Shown[1]);
    EXPECT_EQ(m_Shell.m_Shown[2], c.insideButton);
    project.SetActive(false);
    EXPECT_EQ(m_Shell.m_Menu.GetItemCount(), 1);
  }
  // Four cases, each activated and deactivated once, make 8. Creating and destroying the documents
  // must therefore not report any activation.
  EXPECT_EQ(m_Shell.m_Activations.size(), 8u);
}

// Labels use the navigator bar, not the page menu.
TEST_F(RProjectHostsTest, LabelsShowTheNavigator) {
  RTestProjectDocument document;
  RProject& project = document.CreateProject(43, 0, 0);
  project.SetActive(true);
  EXPECT_TRUE(m_Shell.m_fNavigator);
  EXPECT_EQ(m_Shell.m_Menu.GetItemCount(), 1);
  project.SetActive(false);
  EXPECT_FALSE(m_Shell.m_fNavigator);
}

// A page switch checks the page buttons, and so does its undo.
TEST_F(RProjectHostsTest, SwitchChecksThePageButtons) {
  RTestProjectDocument document;
  RProject& project = document.CreateProject(11, 0, 0);
  project.SwitchToPanel(2);
  EXPECT_TRUE(m_Shell.m_Checked[2]);
  EXPECT_FALSE(m_Shell.m_Checked[0]);
  // Undoing returns to panel 0 without a call to SwitchToPanel from here, so the buttons must be
  // updated on that path too.
  document.GetUndoManager().UndoAction();
  EXPECT_TRUE(m_Shell.m_Checked[0]);
  EXPECT_FALSE(m_Shell.m_Checked[2]);
}

// The print settings follow the document's printer and travel in 'PREX'.
TEST_F(RProjectHostsTest, PrintSettingsFollowThePrinterAndTheFile) {
  // Has to be in place before the project first needs its settings; without it GetPrintPrefs
  // returns null.
  RProjectPrintPrefs::SetFactory(MakeTestPrintPrefs);
  RTestProjectDocument document;
  RProject& project = document.CreateProject(0, 0, 0);
  auto* prefs = static_cast<RTestPrintPrefs*>(project.GetPrintPrefs());
  ASSERT_NE(prefs, nullptr);
  EXPECT_EQ(prefs->m_pPrinter, document.GetPrinter());
  // Nothing has been changed since creation, so creating the project alone must announce the
  // printer, with reason 4.
  EXPECT_EQ(prefs->m_LastReason, 4);
  // Differs from the initial 1, so the 7 found in the copy can only have come through the storage.
  prefs->m_Copies = 7;
  RChunkStorage storage;
  project.Write(storage);

  RTestProjectDocument other;
  RProject& copy = other.CreateProject(0, 0, 0);
  copy.Read(storage, kReadDocument, 0);
  EXPECT_EQ(static_cast<RTestPrintPrefs*>(copy.GetPrintPrefs())->m_Copies, 7);
}

// The cut-out envelope always feeds at the template position.
TEST_F(RProjectHostsTest, CutOutEnvelopeFeedsAtTheTemplatePosition) {
  RProjectPrintPrefs::SetFactory(MakeTestPrintPrefs);
  RTestProjectDocument document;
  RProject& project = document.CreateProject(27, 0, 0);
  // The panels' chunks and no 'PREX'.
  RChunkStorage panelsOnly;
  // Written by hand because project.Write would add the settings as well. Returning to the parent
  // after each panel keeps the chunks side by side; without it the next one would be nested in the
  // last.
  for (RPanel* panel : project.GetPanelCollection()) {
    panelsOnly.AddChunk(MakeChunkTag("PANL"));
    panel->Write(panelsOnly);
    panelsOnly.SelectParentChunk();
  }
  project.Read(panelsOnly, kReadDocument, 0);
  EXPECT_EQ(static_cast<RTestPrintPrefs*>(project.GetPrintPrefs())->m_Feed, 6);
}

// Without printing's factory a project has no settings and writes no 'PREX'.
TEST_F(RProjectHostsTest, NoPrintSettingsWithoutTheFactory) {
  RTestProjectDocument document;
  RProject& project = document.CreateProject(0, 0, 0);
  EXPECT_EQ(project.GetPrintPrefs(), nullptr);
  RChunkStorage storage;
  project.Write(storage);
  // The search for the tag is at its end at once, which means that there is no such chunk.
  EXPECT_TRUE(storage.Start(MakeChunkTag("PREX")).AtEnd());
}
