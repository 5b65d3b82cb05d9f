// The frame browser: the preview type shared by every opening, the tree of hundreds
// over two collections, the choice and fill colour carried into the frame it makes,
// the choice shown again on that frame, the last art category, and the ways it ends
// without a frame.
#include "RFrameBrowserDlg.h"

#include <memory>
#include <string>
#include <vector>

#include "BrowserFixture.h"
#include "BrowserRules.h"
#include "RBrowserContextData.h"
#include "RColor.h"
#include "RComponentDocument.h"
#include "RUIContextData.h"

using namespace art_test;

namespace {

// 101 and 201 are not hundreds; 2301 is listed by no table. Both collections list 200,
// one after the other in the order numbers' merge.
constexpr char kClassicFrames[] =
    "collection 901\ntype frame\ndate 01152001\n"
    "category CTGR 100 1 Classiche\ncategory CTGR 101 2 Eleganti\ncategory CTGR 200 3 Feste\n"
    "category CTGR 201 4 Natale\n"
    "item name=Acero; id=41; category=101; kind=11; picture=frame wood\n"
    "item name=Betulla; id=42; category=100; kind=11; picture=frame classic\n"
    "item name=Cedro; id=43; category=201; kind=11; picture=frame holly\n"
    "item name=Duna; id=44; category=2301; kind=11; picture=frame sea\n";
constexpr char kMoreFrames[] =
    "collection 902\ntype frame\ndate 01152001\n"
    "category CTGR 200 3 Feste\ncategory CTGR 300 5 Mare\n"
    "item name=Elce; id=51; category=200; kind=11; picture=frame hearts oval\n"
    "item name=Faggio; id=52; category=300; kind=11; picture=frame toys\n";

const std::vector<std::string> kAllFrames = {"Acero", "Betulla", "Cedro", "Duna", "Elce", "Faggio"};

class FrameBrowserTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    AddCollection("Frames", kClassicFrames);
    AddCollection("Frames", kMoreFrames);
    RFrameBrowserDlg::SetSharedPreviewMode(0);
  }

  static RBackdropGridCntrl& Grid(HWND dialog) { return Control<RBackdropGridCntrl>(dialog, RFrameBrowserDlg::kGridId); }
  static std::string SelectedName(HWND dialog) {
    const int selected = Grid(dialog).GetCurSel();
    const std::vector<std::string> names = GridNames(dialog, RFrameBrowserDlg::kGridId);
    return selected >= 0 && size_t(selected) < names.size() ? names[size_t(selected)] : std::string();
  }

  // A frame chosen in the browser, replacing `replaced`: category, the item at `index`,
  // the enlarged preview when asked, then OK.
  std::unique_ptr<RComponentDocument> Choose(const char* category, int index, bool enlarged = false,
                                             RComponentDocument* replaced = nullptr) {
    RFrameBrowserDlg browser(&m_Owner, replaced);
    const INT_PTR result = Run(browser, [&](HWND dialog) {
      SelectCategory(dialog, RFrameBrowserDlg::kTreeId, category);
      Grid(dialog).SetCurSel(index);
      if (enlarged) ClickRadio(dialog, RFrameBrowserDlg::kEnlargeId);
      Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    return std::unique_ptr<RComponentDocument>(browser.CreateSelectedComponent());
  }

  static RFramesBrowserContextData ContextOf(RComponentDocument& frame) {
    RFramesBrowserContextData context;
    context.Read(frame.GetUIContextData());
    return context;
  }
};

// Catches a tree that shows categories that are not hundreds, lists a category twice
// for two collections, or starts elsewhere than on a listed remembered hundred; and a
// hundred that does not gather the frames of its categories.
TEST_F(FrameBrowserTest, TheTreeShowsHundredsAndStartsOnTheRememberedOne) {
  struct Case {
    int32_t remembered;
    std::string startsOn;
    std::vector<std::string> names;
  } const cases[] = {
      {0, "Tutte le Categorie", kAllFrames},
      {200, "Feste", {"Cedro", "Elce"}},
      {100, "Classiche", {"Acero", "Betulla"}},
      {150, "Tutte le Categorie", kAllFrames},  // not a hundred
      {101, "Tutte le Categorie", kAllFrames},  // listed, but not a hundred
      {500, "Tutte le Categorie", kAllFrames},  // listed by no collection
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remembered);
    m_Application.SetLastArtCategory(c.remembered);
    RFrameBrowserDlg browser(&m_Owner, nullptr);
    Run(browser, [&](HWND dialog) {
      EXPECT_EQ(TreeTexts(dialog, RFrameBrowserDlg::kTreeId),
                (std::vector<std::string>{"Tutte le Categorie", "Classiche", "Feste", "Mare"}));
      EXPECT_EQ(SelectedCategory(dialog, RFrameBrowserDlg::kTreeId), c.startsOn);
      EXPECT_EQ(GridNames(dialog, RFrameBrowserDlg::kGridId), c.names);
      EXPECT_EQ(Grid(dialog).GetCurSel(), 0);
      EXPECT_EQ(Control<RBackdropGridCntrl>(dialog, RFrameBrowserDlg::kListId).GetCurSel(), 0);
      EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, RFrameBrowserDlg::kListId)));
      EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, IDOK)));
      if (c.remembered == 200) SaveLook(dialog, "frame_browser.png");
    });
  }
}

// Catches a new frame's browser keeping the last enlarged preview, Cancel keeping the
// preview chosen meanwhile, OK dropping it, and the list not following the grid.
TEST_F(FrameBrowserTest, ANewFrameStartsInOverviewAndCancelPutsThePreviewBack) {
  struct Case {
    int end;
    int32_t sharedAfter;
  } const cases[] = {{IDCANCEL, 1}, {IDOK, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    RFrameBrowserDlg::SetSharedPreviewMode(1);
    RFrameBrowserDlg browser(&m_Owner, nullptr);
    Run(browser, [&](HWND dialog) {
      EXPECT_TRUE(Checked(dialog, RFrameBrowserDlg::kOverviewId));
      EXPECT_FALSE(Checked(dialog, RFrameBrowserDlg::kEnlargeId));
      EXPECT_EQ(Grid(dialog).GetDisplayMode(), 0);
      EXPECT_EQ(RFrameBrowserDlg::GetSharedPreviewMode(), 0);
      Grid(dialog).SetCurSel(2);
      ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(RFrameBrowserDlg::kGridId, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Grid(dialog).GetSafeHwnd()));
      EXPECT_EQ(Control<RBackdropGridCntrl>(dialog, RFrameBrowserDlg::kListId).GetCurSel(), 2);
      Click(dialog, c.end);
    });
    EXPECT_EQ(RFrameBrowserDlg::GetSharedPreviewMode(), c.sharedAfter);
  }
}

// Catches a frame made with the wrong type, a fill colour not carried over from the
// replaced frame, and a new frame given anything but the default colour.
TEST_F(FrameBrowserTest, TheReplacedFramesFillColourIsCarriedOver) {
  std::unique_ptr<RComponentDocument> first = Choose("Classiche", 1);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->GetComponentType().GetBuffer(), "Photo Frame");
  EXPECT_EQ(first->GetFrameFillColor(), RColor());
  EXPECT_EQ(first->GetUIContextData().GetSize(), RFramesBrowserContextData::kStoredSize);

  const RColor fill(RSolidColor(10, 20, 30));
  first->SetFrameFillColor(fill);
  // An unreadable context loses the choice, not the colour.
  first->GetUIContextData().Empty();
  std::unique_ptr<RComponentDocument> second = Choose("Mare", 0, false, first.get());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetFrameFillColor(), fill);
  EXPECT_STREQ(second->GetComponentType().GetBuffer(), "Photo Frame");
}

// Catches a context that does not bring back the collection, frame, category and
// preview, the focus left off the grid, a frame gone not falling back to the first,
// and an unreadable context changing the preview or the start.
TEST_F(FrameBrowserTest, AFrameOpensTheBrowserOnItsChoice) {
  std::unique_ptr<RComponentDocument> chosen = Choose("Feste", 1, true);
  ASSERT_NE(chosen, nullptr);
  const RFramesBrowserContextData context = ContextOf(*chosen);
  EXPECT_EQ(context.m_CollectionId, 902u);
  EXPECT_EQ(context.m_ItemNumber, 51u);
  EXPECT_EQ(context.m_Category, 200);
  EXPECT_EQ(context.m_BrowsingMode, 1);
  EXPECT_EQ(m_Application.GetLastArtCategory(), 200);

  struct Case {
    const char* what;
    bool keepContext;
    uint32_t item;
    int32_t sharedMode;
    std::string category, name;
    bool enlarged;
    bool focusOnGrid;
  } const cases[] = {
      {"as chosen", true, 51, 0, "Feste", "Elce", true, true},
      {"a frame gone", true, 99, 0, "Feste", "Cedro", true, true},
      {"no context", false, 0, 1, "Mare", "Faggio", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RFramesBrowserContextData record = context;
    record.m_ItemNumber = c.item;
    chosen->GetUIContextData().Empty();
    if (c.keepContext) record.Write(chosen->GetUIContextData());
    RFrameBrowserDlg::SetSharedPreviewMode(c.sharedMode);
    m_Application.SetLastArtCategory(300);
    RFrameBrowserDlg browser(&m_Owner, chosen.get());
    Run(browser, [&](HWND dialog) {
      EXPECT_EQ(SelectedCategory(dialog, RFrameBrowserDlg::kTreeId), c.category);
      EXPECT_EQ(SelectedName(dialog), c.name);
      EXPECT_EQ(Checked(dialog, RFrameBrowserDlg::kEnlargeId), c.enlarged);
      EXPECT_EQ(Grid(dialog).GetDisplayMode(), c.enlarged ? 1 : 0);
      EXPECT_EQ(::GetFocus() == Grid(dialog).GetSafeHwnd(), c.focusOnGrid);
      EXPECT_EQ(Control<RBackdropGridCntrl>(dialog, RFrameBrowserDlg::kListId).GetCurSel(), Grid(dialog).GetCurSel());
    });
  }
}

// Catches the whole tree's choice stored with the frame's own category instead of 0,
// and the last art category not rounded to the frame's thousands, or set to 0.
TEST_F(FrameBrowserTest, AChoiceUnderTheWholeTreeRemembersTheFramesThousands) {
  struct Case {
    int index;
    int32_t lastAfter;
  } const cases[] = {{3, 2000}, {0, 700}};  // Duna is of 2301; Acero's 101 gives 0
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    m_Application.SetLastArtCategory(700);
    std::unique_ptr<RComponentDocument> chosen = Choose("Tutte le Categorie", c.index);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(ContextOf(*chosen).m_Category, 0);
    EXPECT_EQ(m_Application.GetLastArtCategory(), c.lastAfter);
  }
}

// Catches OK without a selection ending with IDOK, a browser without frame collections
// staying open or saying something, and a collection gone bad before the choice giving
// a frame or alerting more than once.
TEST_F(FrameBrowserTest, NoSelectionNoCollectionsOrADamagedChoiceGiveNoFrame) {
  {
    RFrameBrowserDlg browser(&m_Owner, nullptr);
    EXPECT_EQ(Run(browser,
                  [&](HWND dialog) {
                    Grid(dialog).SetCurSel(-1);
                    Click(dialog, IDOK);
                  }),
              IDCANCEL);
  }
  {
    RFrameBrowserDlg browser(&m_Owner, nullptr);
    ASSERT_EQ(Run(browser, [&](HWND dialog) { Click(dialog, IDOK); }), IDOK);
    CutCollections("Frames");
    EXPECT_EQ(browser.CreateSelectedComponent(), nullptr);
    EXPECT_EQ(Alerts(), std::vector<std::string>{art::ResourceText(6511).GetString()});
  }
  Alerts().clear();
  RCollectionManager::TheCollectionManager().SetCollectionRoots({(m_Root.Path() + "/nessuna").c_str()});
  RFrameBrowserDlg empty(&m_Owner, nullptr);
  EXPECT_EQ(Run(empty, [](HWND) {}), IDCANCEL);
  EXPECT_TRUE(Alerts().empty());
}

// Catches a browser that never ran closing the frame collections another holder has
// open: their storages would be freed under it.
TEST_F(FrameBrowserTest, ABrowserThatNeverRanLeavesOthersCollectionsOpen) {
  RCollectionManager& manager = RCollectionManager::TheCollectionManager();
  RArray<RChunkStorage*>& held = manager.OpenCollectionsOfType(kPhotoFrameCollection);
  ASSERT_EQ(held.Count(), 2);
  { RFrameBrowserDlg unused(&m_Owner, nullptr); }
  RCollectionSearcher<RFrameSearchCollection> searcher(held);
  const RFrameCategorySearchCriteria all;
  searcher.SetCriteria(&all);
  EXPECT_EQ(searcher.Search()->Count(), 6);
  manager.CloseCollectionsOfType(kPhotoFrameCollection);
}

// Catches shipped frames whose categories do not make a tree of their hundreds, or
// whose pictures do not reach the browser from beside their collection.
TEST_F(FrameBrowserTest, TheShippedFramesShowByTheirHundreds) {
  RCollectionManager::TheCollectionManager().SetCollectionRoots({ZYL_TEST_APP_DIR});
  RFrameBrowserDlg browser(&m_Owner, nullptr);
  Run(browser, [&](HWND dialog) {
    EXPECT_EQ(TreeTexts(dialog, RFrameBrowserDlg::kTreeId),
              (std::vector<std::string>{"Tutte le Categorie", "Classiche", "Moderne", "Feste", "Natura"}));
    SelectCategory(dialog, RFrameBrowserDlg::kTreeId, "Feste");
    EXPECT_EQ(GridNames(dialog, RFrameBrowserDlg::kGridId),
              (std::vector<std::string>{"Cornice di cuori", "Cornice di cuori grande", "Cornice natalizia",
                                        "Cornice natalizia grande", "Cornice per bambini",
                                        "Cornice per bambini grande"}));
    SaveLook(dialog, "frame_browser_samples.png");
  });
  EXPECT_TRUE(Alerts().empty());
}

}  // namespace
