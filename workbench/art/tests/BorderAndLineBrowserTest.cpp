// The border and line browsers: their two-step start restoring a replaced component's
// choice (category, item with the focus, display, width), the mini-border browser,
// the caller's direction for lines, and the list with the line's preview.
#include <memory>
#include <vector>

#include "CommandIds.h"

#include "BrowserFixture.h"
#include "BrowserRules.h"
#include "RBordersBrowser.h"
#include "RBrowserContextData.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RLinesBrowser.h"
#include "RUIContextData.h"

using namespace art_test;

namespace {

// Runs both browsers as modal dialogs on the headless display, over small collections written for
// each test. A test hands Run a function that works the open window; once the dialog has closed,
// CreateSelectedComponent on the same browser object gives the chosen border or line. That
// component carries the choice in its UI context data, so the reopening tests alter the record
// there and pass the component to a new browser. What the new dialog shows at its start is then
// compared with the record.
constexpr char kBorders[] =
    "collection 802\ntype border\ndate 01152001\n"
    "category CTBR 100 1 Classici\ncategory CTBR 101 2 Semplici\ncategory CTBR 200 3 Feste\n"
    "item name=Bordo di cuori; id=21; category=101; graphic=Bordo di cuori\n"
    "item name=Bordo di stelle; id=22; category=101; graphic=Bordo di stelle\n"
    "item name=Bordo festoso; id=23; category=200; graphic=Bordo a righe\n";

// Both items draw the same graphic, so only their numbers tell them apart: the second, 32, is the
// one the reopening test expects back.
constexpr char kLines[] =
    "collection 803\ntype line\ndate 01152001\n"
    "category CTLN 100 1 Classici\ncategory CTLN 200 2 Feste\n"
    "item name=Linea di cuori; id=31; category=100; graphic=Linea di cuori\n"
    "item name=Linea doppia; id=32; category=100; graphic=Linea di cuori\n";

class BorderAndLineBrowserTest : public BrowserTest {
 protected:
  // The base comes first because it sets the collection root that the two files are then written
  // under, as Borders/0.col and Lines/1.col.
  void SetUp() override {
    BrowserTest::SetUp();
    AddCollection("Borders", kBorders);
    AddCollection("Lines", kLines);
  }

  // Gives the zero-based index of the selected item. It serves both browsers because Control casts
  // dynamically, so the border grid must also be an RBackdropGridCntrl.
  static int GridSelection(HWND dialog, int id) { return Control<RBackdropGridCntrl>(dialog, id).GetCurSel(); }

  // A component whose UI context data holds only `record`.
  template <class Record>
  static void Remember(RComponentDocument& component, Record& record) {
    // Emptied first, so that the component's earlier record does not stay beside the new one.
    component.GetUIContextData().Empty();
    record.Write(component.GetUIContextData());
  }
};

// Catches a browser that opens with the focus nowhere, where Escape is lost: the
// focus is on one of its controls and Escape cancels it.
TEST_F(BorderAndLineBrowserTest, TheBrowserOpensWithTheFocusAndEscapeCancelsIt) {
  RBordersBrowser browser(&m_Owner, nullptr, false);
  // Run also answers IDCANCEL for a dialog left open, so the result alone would not show that
  // Escape worked; this records that the window had gone before Run stepped in.
  bool closed = false;
  EXPECT_EQ(Run(browser, [&](HWND dialog) {
              // IsChild is false for a null focus and for the dialog itself, so the focus has to
              // be on a control.
              EXPECT_TRUE(::IsChild(dialog, ::GetFocus()));
              closed = PressInModalLoop(dialog, VK_ESCAPE);
            }),
            IDCANCEL);
  EXPECT_TRUE(closed);
}

// Catches a stored display, width or item not brought back, a flag other than 1 read as
// wide, a mode of 2 left without a display, and the focus left off the grid.
TEST_F(BorderAndLineBrowserTest, ABorderOpensTheBrowserOnItsChoice) {
  // Declared outside the block so that the component outlives the browser that made it and can be
  // given to the later ones.
  std::unique_ptr<RComponentDocument> border;
  {
    RBordersBrowser browser(&m_Owner, nullptr, false);
    ASSERT_EQ(Run(browser, [&](HWND dialog) {
                // Semplici (101) gets no branch of its own: the tree works in hundreds, so items
                // 21 and 22 of category 101 are found under Classici (100).
                EXPECT_EQ(TreeTexts(dialog, RBordersBrowser::kTreeId),
                          (std::vector<std::string>{"Tutte le categorie", "Classici", "Feste"}));
                SelectCategory(dialog, RBordersBrowser::kTreeId, "Classici");
                // Index 1 under Classici is item 22, the number the cases below look for.
                Control<RBorderGridCntrl>(dialog, RBordersBrowser::kGridId).SetCurSel(1);
                // The width is chosen through the label and the display through its radio button,
                // so both ways of clicking are covered.
                ClickLabel(dialog, RBordersBrowser::kWideLabelId);
                EXPECT_EQ(Control<RBorderGridCntrl>(dialog, RBordersBrowser::kGridId).GetWide(), 1u);
                ClickRadio(dialog, RBordersBrowser::kEnlargeId);
                SaveLook(dialog, "border_browser.png");
                Click(dialog, IDOK);
              }),
              IDOK);
    border.reset(browser.CreateSelectedComponent());
  }
  ASSERT_NE(border, nullptr);
  EXPECT_STREQ(border->GetComponentType().GetBuffer(), "Border");
  // Exactly one record is stored; the byte patched below lies inside it.
  EXPECT_EQ(border->GetUIContextData().GetSize(), RFlagBrowserContextData::kStoredSize);
  // The tree's category is kept, not the 101 of the chosen item.
  EXPECT_EQ(m_Application.GetLastArtCategory(), 100);

  RBorderBrowserContextData stored;
  // Back to the first byte, so that the whole record is read.
  border->GetUIContextData().Rewind();
  stored.Read(border->GetUIContextData());
  // The first three values go into the stored record, the rest is what the dialog must show. Mode
  // 1 is the enlarged display and mode 0 the overview; mode 2, the lines' list, has no button here
  // and must fall back to the overview. Item 99 is in no collection, so the first item is selected
  // instead.
  struct Case {
    const char* what;
    int32_t mode;
    uint8_t flagByte;
    uint32_t item;
    bool enlarged, wide;
    int selected;
  } const cases[] = {
      {"as chosen", 1, 1, 22, true, true, 1},
      {"a list mode, a flag of 2", 2, 2, 22, false, false, 1},
      {"an item gone", 0, 0, 99, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy for each case, so the category stays at Classici and changes do not pass from one
    // case to the next.
    RBorderBrowserContextData record = stored;
    record.m_BrowsingMode = c.mode;
    record.m_ItemNumber = c.item;
    RUIContextData written;
    record.Write(written);
    std::vector<uint8_t> bytes(written.GetSize());
    written.Read(bytes.size(), bytes.data());
    // Byte 15 holds the wide flag. It is set in the written bytes, so a value such as 2 reaches
    // the browser whatever the record's own Write would make of it; only 1 may be read as wide.
    bytes[15] = c.flagByte;
    border->GetUIContextData().Empty();
    border->GetUIContextData().Write(bytes.size(), bytes.data());
    RBordersBrowser browser(nullptr, border.get(), false);
    // Nothing here closes the dialog, so Run cancels it: only the state at opening is under test.
    Run(browser, [&](HWND dialog) {
      EXPECT_EQ(SelectedCategory(dialog, RBordersBrowser::kTreeId), "Classici");
      EXPECT_EQ(GridSelection(dialog, RBordersBrowser::kGridId), c.selected);
      EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog, RBordersBrowser::kGridId));
      EXPECT_EQ(Checked(dialog, RBordersBrowser::kEnlargeId), c.enlarged);
      EXPECT_EQ(Checked(dialog, RBordersBrowser::kOverviewId), !c.enlarged);
      EXPECT_EQ(Checked(dialog, RBordersBrowser::kWideId), c.wide);
      EXPECT_EQ(Checked(dialog, RBordersBrowser::kNormalId), !c.wide);
      EXPECT_EQ(Control<RBorderGridCntrl>(dialog, RBordersBrowser::kGridId).GetDisplayMode(), c.enlarged ? 1 : 0);
    });
  }
}

// Catches the mini-border browser under the full-page title or help topic, and its
// choice made as a full-page border.
TEST_F(BorderAndLineBrowserTest, TheMiniBorderBrowserNamesItselfAndMakesMiniBorders) {
  // The mini flag alone decides title, help topic and component type; the second row keeps the
  // full-page answers from changing along with the first.
  struct Case {
    bool mini;
    const char* title;
    UINT help;
    const char* type;
  } const cases[] = {{true, "Select a Decorative Mini-Border", 1610, "MiniBorder"},
                     {false, "Seleziona bordo a tutta pagina", 13110, "Border"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    RBordersBrowser browser(nullptr, nullptr, c.mini);
    Run(browser, [&](HWND dialog) {
      char title[64] = {};
      ::GetWindowTextA(dialog, title, sizeof title);
      EXPECT_STREQ(title, c.title);
      ::SendMessageA(dialog, WM_COMMAND, kCmdHelp, 0);
      // OK without picking anything: a component can only come out if the browser starts with an
      // item selected.
      Click(dialog, IDOK);
    });
    // The topic is a member of the browser object, so it can still be read after the window has
    // gone.
    EXPECT_EQ(browser.m_nIDHelp, c.help);
    std::unique_ptr<RComponentDocument> made(browser.CreateSelectedComponent());
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetComponentType().GetBuffer(), c.type);
  }
}

// Catches a stored direction overriding the caller's, and the list with preview not
// coming back narrowed with the line shown, or not stored again at OK.
TEST_F(BorderAndLineBrowserTest, ALineReopensInItsListWithTheCallersDirection) {
  std::unique_ptr<RComponentDocument> line;
  {
    // The last argument is the direction: false asks for a horizontal line, true for a vertical
    // one.
    RLinesBrowser browser(&m_Owner, nullptr, false);
    Run(browser, [&](HWND dialog) {
      EXPECT_TRUE(Checked(dialog, RLinesBrowser::kHorizontalId));
      SelectCategory(dialog, RLinesBrowser::kTreeId, "Classici");
      Control<RBackdropGridCntrl>(dialog, RLinesBrowser::kGridId).SetCurSel(1);
      SaveLook(dialog, "line_browser.png");
      Click(dialog, IDOK);
    });
    line.reset(browser.CreateSelectedComponent());
  }
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line->GetComponentType().GetBuffer(), "HorizontalLine");
  RLineBrowserContextData record;
  line->GetUIContextData().Rewind();
  record.Read(line->GetUIContextData());
  // The record must say horizontal, or the vertical direction asked for below would contradict
  // nothing.
  EXPECT_FALSE(record.IsVertical());
  // Mode 2, the list with preview, is put in by hand; the direction in the record stays as stored.
  record.m_BrowsingMode = 2;
  Remember(*line, record);

  // The caller asks for vertical against the horizontal record, and the caller must win.
  RLinesBrowser browser(&m_Owner, line.get(), true);
  // Measured while the dialog is open and compared after it has closed, hence declared outside the
  // function.
  int gridWidth = 0, startWidth = 0;
  Run(browser, [&](HWND dialog) {
    EXPECT_TRUE(Checked(dialog, RLinesBrowser::kVerticalId));
    // Mode 2 belongs to neither radio button, so both must be clear.
    EXPECT_FALSE(Checked(dialog, RLinesBrowser::kOverviewId));
    EXPECT_FALSE(Checked(dialog, RLinesBrowser::kEnlargeId));
    EXPECT_EQ(GridSelection(dialog, RLinesBrowser::kGridId), 1);
    EXPECT_EQ(Control<RBackdropGridCntrl>(dialog, RLinesBrowser::kGridId).GetDisplayMode(), 2);
    HWND preview = ::GetDlgItem(dialog, RLinesBrowser::kPreviewId);
    EXPECT_TRUE(::IsWindowVisible(preview));
    RECT grid, pane;
    ::GetWindowRect(::GetDlgItem(dialog, RLinesBrowser::kGridId), &grid);
    ::GetWindowRect(preview, &pane);
    gridWidth = grid.right - grid.left;
    startWidth = gridWidth + (pane.right - pane.left) + 1;
    RSingleGraphicPreview& shown = Control<RSingleGraphicPreview>(dialog, RLinesBrowser::kPreviewId);
    // A failed ASSERT leaves only this function; Run then cancels the dialog and the test goes on.
    ASSERT_NE(shown.GetComponent(), nullptr);
    EXPECT_STREQ(shown.GetComponent()->GetComponentType().GetBuffer(), "VerticalLine");
    // The direction changes the preview at once.
    ClickLabel(dialog, RLinesBrowser::kHorizontalLabelId);
    // The component is asked for again, because the change of direction may have replaced the one
    // seen before.
    ASSERT_NE(shown.GetComponent(), nullptr);
    EXPECT_STREQ(shown.GetComponent()->GetComponentType().GetBuffer(), "HorizontalLine");
    // The headless parent repaints the whole old place of a resized child, over it.
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SaveLook(dialog, "line_browser_list.png");
    Click(dialog, IDOK);
  });
  EXPECT_GT(gridWidth, 0);
  EXPECT_LT(gridWidth, startWidth);
  std::unique_ptr<RComponentDocument> again(browser.CreateSelectedComponent());
  ASSERT_NE(again, nullptr);
  // The direction clicked last counts, neither the caller's nor the one first shown.
  EXPECT_STREQ(again->GetComponentType().GetBuffer(), "HorizontalLine");
  RLineBrowserContextData stored;
  stored.Read(again->GetUIContextData());
  // No display button was pressed, so the mode can only have come from the old record through the
  // browser into the new one.
  EXPECT_EQ(stored.m_BrowsingMode, 2);
  EXPECT_EQ(stored.m_ItemNumber, 32u);
}

// Catches a remembered line missing from its category leaving no selection.
TEST_F(BorderAndLineBrowserTest, ALineNoLongerThereLeavesTheFirstSelected) {
  // Made by the manager without a browser, so the record written below is the only choice it
  // carries.
  std::unique_ptr<RComponentDocument> line(
      m_Manager.CreateNewComponent("HorizontalLine", nullptr, nullptr, RComponentAttributes(),
                                   RRealVectorRect(RRealRect(0, 0, 1440, 144)), false));
  ASSERT_NE(line, nullptr);
  RLineBrowserContextData record;
  record.m_Category = 100;
  // Category 100 exists but holds only 31 and 32: the category must still be selected, with the
  // grid at index 0.
  record.m_ItemNumber = 99;
  Remember(*line, record);
  RLinesBrowser browser(nullptr, line.get(), false);
  Run(browser, [&](HWND dialog) {
    EXPECT_EQ(SelectedCategory(dialog, RLinesBrowser::kTreeId), "Classici");
    EXPECT_EQ(GridSelection(dialog, RLinesBrowser::kGridId), 0);
    EXPECT_TRUE(Checked(dialog, RLinesBrowser::kOverviewId));
  });
}

// Catches a collection that went bad between the list and the choice passing its error
// on, alerting more than once, or giving a border or line.
TEST_F(BorderAndLineBrowserTest, AChoiceThatCannotBeReadIsReportedOnceAndGivesNothing) {
  struct Case {
    const char* folder;
    int tree;
    // Runs one whole browser with the given action, spoils its files and gives what it then makes,
    // so that one loop serves both browser classes.
    std::function<RComponentDocument*(const std::function<void(HWND)>&)> choose;
  } const cases[] = {
      {"Borders", RBordersBrowser::kTreeId,
       [&](const std::function<void(HWND)>& act) {
         RBordersBrowser browser(&m_Owner, nullptr, false);
         EXPECT_EQ(Run(browser, act), IDOK);
         // Cut after OK and before the component is made: the list was read from whole files, and
         // only the making meets the empty ones.
         CutCollections("Borders");
         return browser.CreateSelectedComponent();
       }},
      {"Lines", RLinesBrowser::kTreeId,
       [&](const std::function<void(HWND)>& act) {
         RLinesBrowser browser(&m_Owner, nullptr, false);
         EXPECT_EQ(Run(browser, act), IDOK);
         CutCollections("Lines");
         return browser.CreateSelectedComponent();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    // The alerts are kept in a static list, so those of the case before must go first.
    Alerts().clear();
    EXPECT_EQ(c.choose([&](HWND dialog) {
      SelectCategory(dialog, c.tree, "Classici");
      Click(dialog, IDOK);
    }),
              nullptr);
    // The whole list is compared, so a second alert fails as surely as a missing or different one.
    EXPECT_EQ(Alerts(), std::vector<std::string>{art::ResourceText(6511).GetString()});
  }
}

}  // namespace
