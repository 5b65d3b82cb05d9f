// The backdrop browser: the preview type kept between openings, the panel shape's
// tree and backdrops, the choice remembered in the backdrop it makes, the last art
// category, and the ways it ends without a backdrop.
#include "RBackdropBrowserDlg.h"

#include <memory>

#include "BrowserFixture.h"
#include "BrowserRules.h"
#include "RBrowserContextData.h"
#include "RComponentDocument.h"
#include "RUIContextData.h"
#include "mfc/CComboBox.h"

using namespace art_test;

namespace {

constexpr int32_t kPortrait = 1, kEnvelope = 8;

constexpr char kBackdrops[] =
    "collection 801\ntype backdrop\ndate 01152001\n"
    "category CTPO 100 1 Stagioni\ncategory CTPO 101 2 Primavera\ncategory CTPO 200 3 Feste\n"
    "category CTBN 101 1 Buste\n"
    "item name=Acero; id=11; category=101; backdrop=1; class=7; kind=3; graphic=Quadretti\n"
    "item name=Betulla; id=12; category=101; backdrop=7; class=7; kind=3; graphic=Quadretti\n"
    "item name=Cedro; id=13; category=200; backdrop=1; class=7; kind=3; graphic=Quadretti\n"
    "item name=Busta; id=14; category=101; backdrop=8; class=7; kind=3; graphic=Quadretti\n"
    "item name=Migliaia; id=15; category=1234; backdrop=1; class=7; kind=3; graphic=Quadretti\n";

class BackdropBrowserTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    AddCollection("Backdrops", kBackdrops);
    RBackdropBrowserDlg::SetRememberedPreviewType(0);
  }

  // A backdrop chosen in the browser: category, then the item at `index`, then OK.
  std::unique_ptr<RComponentDocument> Choose(const char* category, int index, const char* tint = nullptr) {
    RBackdropBrowserDlg browser(nullptr, kPortrait, nullptr);
    const INT_PTR result = Run(browser, [&](HWND dialog) {
      SelectCategory(dialog, RBackdropBrowserDlg::kTreeId, category);
      Control<RBackdropGridCntrl>(dialog, RBackdropBrowserDlg::kGridId).SetCurSel(index);
      if (tint != nullptr) {
        CComboBox& tints = Control<CComboBox>(dialog, RBackdropBrowserDlg::kTintId);
        tints.SetCurSel(tints.FindStringExact(-1, tint));
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(RBackdropBrowserDlg::kTintId, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(tints.GetSafeHwnd()));
      }
      Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    return std::unique_ptr<RComponentDocument>(browser.CreateSelectedComponent());
  }
};

// Catches Cancel that keeps the preview type chosen meanwhile, and OK that drops it.
TEST_F(BackdropBrowserTest, ThePreviewTypeLastsFromOkButNotFromCancel) {
  struct Case {
    int end;
    bool enlargedNext;
  } const cases[] = {{IDCANCEL, false}, {IDOK, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    RBackdropBrowserDlg::SetRememberedPreviewType(0);
    {
      RBackdropBrowserDlg browser(nullptr, kPortrait, nullptr);
      Run(browser, [&](HWND dialog) {
        EXPECT_TRUE(Checked(dialog, RBackdropBrowserDlg::kOverviewId));
        ClickLabel(dialog, RBackdropBrowserDlg::kEnlargeLabelId);
        EXPECT_TRUE(Checked(dialog, RBackdropBrowserDlg::kEnlargeId));
        EXPECT_FALSE(Checked(dialog, RBackdropBrowserDlg::kOverviewId));
        EXPECT_EQ(Control<RBackdropGridCntrl>(dialog, RBackdropBrowserDlg::kGridId).GetDisplayMode(), 1);
        Click(dialog, c.end);
      });
    }
    RBackdropBrowserDlg next(nullptr, kPortrait, nullptr);
    Run(next, [&](HWND dialog) {
      EXPECT_EQ(Checked(dialog, RBackdropBrowserDlg::kEnlargeId), c.enlargedNext);
      EXPECT_EQ(Control<RBackdropGridCntrl>(dialog, RBackdropBrowserDlg::kGridId).GetDisplayMode(),
                c.enlargedNext ? 1 : 0);
    });
  }
}

// Catches a tree read from another shape's table, categories that are not groups
// shown, envelopes offered the backdrops for any shape, and other shapes denied them.
TEST_F(BackdropBrowserTest, ThePanelShapeChoosesTheTreeAndTheBackdrops) {
  struct Case {
    int32_t kind;
    std::vector<std::string> tree, names;
  } const cases[] = {
      {kPortrait, {"Tutte le Categorie", "Stagioni", "Feste"}, {"Acero", "Betulla", "Cedro", "Migliaia"}},
      {kEnvelope, {"Tutte le Categorie"}, {"Busta"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    RBackdropBrowserDlg browser(&m_Owner, c.kind, nullptr);
    Run(browser, [&](HWND dialog) {
      EXPECT_EQ(TreeTexts(dialog, RBackdropBrowserDlg::kTreeId), c.tree);
      EXPECT_EQ(SelectedCategory(dialog, RBackdropBrowserDlg::kTreeId), "Tutte le Categorie");
      EXPECT_EQ(GridNames(dialog, RBackdropBrowserDlg::kGridId), c.names);
      EXPECT_EQ(Control<RBackdropGridCntrl>(dialog, RBackdropBrowserDlg::kGridId).GetCurSel(), 0);
      EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, RBackdropBrowserDlg::kNameListId)));
      if (c.kind == kPortrait) SaveLook(dialog, "backdrop_browser.png");
    });
  }
}

// Catches a record that does not bring back the category and item, a missing item not
// falling back to the first, and a tint shown from the wrong entry.
TEST_F(BackdropBrowserTest, ABackdropOpensTheBrowserOnItsChoiceAndTint) {
  std::unique_ptr<RComponentDocument> chosen = Choose("Stagioni", 1, "50%");
  ASSERT_NE(chosen, nullptr);
  EXPECT_STREQ(chosen->GetComponentType().GetBuffer(), "Backdrop");
  EXPECT_EQ(chosen->GetTint(), 50u);
  EXPECT_EQ(chosen->GetUIContextData().GetSize(), RBackdropBrowserContextData::kStoredSize);

  struct Case {
    const char* what;
    uint32_t item;
    uint32_t tint;
    std::string selectedName;
    int tintEntry;
  } const cases[] = {
      {"as chosen", 12, 50, "Betulla", 5},
      {"an item gone", 99, 100, "Acero", 0},
      {"a tint below the list", 12, 5, "Betulla", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RBackdropBrowserContextData record;
    chosen->GetUIContextData().Rewind();
    record.Read(chosen->GetUIContextData());
    record.m_ItemNumber = c.item;
    record.Write(chosen->GetUIContextData());
    chosen->SetTint(c.tint, false);
    RBackdropBrowserDlg browser(nullptr, kPortrait, chosen.get());
    Run(browser, [&](HWND dialog) {
      EXPECT_EQ(SelectedCategory(dialog, RBackdropBrowserDlg::kTreeId), "Stagioni");
      const int selected = Control<RBackdropGridCntrl>(dialog, RBackdropBrowserDlg::kGridId).GetCurSel();
      ASSERT_GE(selected, 0);
      EXPECT_EQ(GridNames(dialog, RBackdropBrowserDlg::kGridId)[size_t(selected)], c.selectedName);
      EXPECT_EQ(Control<CComboBox>(dialog, RBackdropBrowserDlg::kTintId).GetCurSel(), c.tintEntry);
    });
  }
}

// Catches the last art category not taken from the tree, the whole tree's choice not
// rounded to the item's thousands, and the next opening not starting on it.
TEST_F(BackdropBrowserTest, AChoiceLeavesTheLastArtCategoryTheNextOpeningStartsOn) {
  ASSERT_NE(Choose("Feste", 0), nullptr);
  EXPECT_EQ(m_Application.GetLastArtCategory(), 200);
  RBackdropBrowserDlg next(nullptr, kPortrait, nullptr);
  Run(next, [&](HWND dialog) { EXPECT_EQ(SelectedCategory(dialog, RBackdropBrowserDlg::kTreeId), "Feste"); });

  // "Migliaia" is the last of the whole tree; its header holds 1234.
  m_Application.SetLastArtCategory(0);
  ASSERT_NE(Choose("Tutte le Categorie", 3), nullptr);
  EXPECT_EQ(m_Application.GetLastArtCategory(), 1000);
}

// Catches OK without a selection ending with IDOK, and a browser without backdrop
// collections staying open or saying something.
TEST_F(BackdropBrowserTest, NoSelectionOrNoCollectionsEndsWithoutABackdrop) {
  {
    RBackdropBrowserDlg browser(nullptr, kPortrait, nullptr);
    const INT_PTR result = Run(browser, [&](HWND dialog) {
      Control<RBackdropGridCntrl>(dialog, RBackdropBrowserDlg::kGridId).SetCurSel(-1);
      Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDCANCEL);
  }
  RCollectionManager::TheCollectionManager().SetCollectionRoots({(m_Root.Path() + "/nessuna").c_str()});
  RBackdropBrowserDlg empty(nullptr, kPortrait, nullptr);
  EXPECT_EQ(Run(empty, [](HWND) {}), IDCANCEL);
  EXPECT_TRUE(Alerts().empty());
}

// Catches a collection that went bad between the list and the choice passing its error
// on, alerting more than once, or giving a backdrop.
TEST_F(BackdropBrowserTest, AChoiceThatCannotBeReadIsReportedOnceAndGivesNothing) {
  RBackdropBrowserDlg browser(nullptr, kPortrait, nullptr);
  ASSERT_EQ(Run(browser, [&](HWND dialog) { Click(dialog, IDOK); }), IDOK);
  CutCollections("Backdrops");
  EXPECT_EQ(browser.CreateSelectedComponent(), nullptr);
  EXPECT_EQ(Alerts(), std::vector<std::string>{art::ResourceText(6511).GetString()});
}

}  // namespace
