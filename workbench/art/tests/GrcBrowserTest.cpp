// The art browser with its category page: the tree of main and sub-categories, the type
// list, the last art category a choice leaves, the state stored in the chosen component
// and brought back when the browser opens on it, the edit button's probe and the sort
// order kept as a preference.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BrowserFixture.h"
#include "RBrowserContextData.h"
#include "RComponentDocument.h"
#include "RConfiguration.h"
#include "RGrcBrowser.h"
#include "RUIContextData.h"
#include "mfc/CComboBox.h"
#include "mfc/CTabCtrl.h"
#include "shell_tree.h"

using namespace art_test;

namespace {

constexpr char kArt[] =
    "collection 901\ntype art\ndate 01152001\n"
    "category CTGR 150 1 Sparsi\ncategory CTGR 100 2 Animali\ncategory CTGR 101 3 Gatti\n"
    "category CTGR 200 4 Natura\ncategory CTGR 201 5 Fiori\ncategory CTGR 28000 6 Speciali\n"
    "category GTFT 0 1 Disegni\ncategory GTFT 1 2 Clipart\n"
    "item name=Gatto; id=11; category=101; type=0; kind=0; graphic=Sole\n"
    "item name=Micio; id=12; category=101; type=1; kind=0; graphic=Mela\n"
    "item name=Cane; id=13; category=100; type=0; kind=0; graphic=Pesce\n"
    "item name=Rosa; id=21; category=201; type=0; kind=0; graphic=Stella blu\n"
    "item name=Stella; id=31; category=28000; type=1; kind=0; graphic=Sole\n"
    "item name=Foglia; id=41; category=1234; type=0; kind=0; graphic=Mela\n";

class GrcBrowserTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    RCalimorUserPreferences().RemoveValue(RCalimorUserPreferences::kGrcSortOrder);
    RGrcBrowser::SetSortOrder(1);
    RGrcBrowser::SetPreviewType(0);
  }
  void TearDown() override {
    RCalimorUserPreferences().RemoveValue(RCalimorUserPreferences::kGrcSortOrder);
    BrowserTest::TearDown();
  }

  // The page shown: the browser's child dialog.
  static HWND Page(HWND dialog) {
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
      if (::GetDlgItem(child, RGrcCategoryTab::kTreeId) != nullptr) return child;
    return nullptr;
  }
  static CTreeCtrl& Tree(HWND dialog) { return Control<CTreeCtrl>(Page(dialog), RGrcCategoryTab::kTreeId); }
  static RBackdropGridCntrl& Grid(HWND dialog) { return Control<RBackdropGridCntrl>(dialog, RGrcBrowser::kGridId); }

  // The tree as text: each item, its children in brackets.
  static std::string Outline(CTreeCtrl& tree, HTREEITEM first) {
    std::string text;
    for (HTREEITEM item = first; item != nullptr; item = tree.GetNextSiblingItem(item)) {
      if (!text.empty()) text += ",";
      text += tree.GetItemText(item).GetString();
      if (HTREEITEM child = tree.GetChildItem(item)) text += "(" + Outline(tree, child) + ")";
    }
    return text;
  }
  static HTREEITEM Find(CTreeCtrl& tree, HTREEITEM first, const std::string& text) {
    for (HTREEITEM item = first; item != nullptr; item = tree.GetNextSiblingItem(item)) {
      if (text == tree.GetItemText(item).GetString()) return item;
      if (HTREEITEM found = Find(tree, tree.GetChildItem(item), text)) return found;
    }
    return nullptr;
  }
  static void Choose(HWND dialog, const std::string& category) {
    CTreeCtrl& tree = Tree(dialog);
    HTREEITEM item = Find(tree, tree.GetRootItem(), category);
    ASSERT_NE(item, nullptr) << category;
    tree.SelectItem(item);
    headless::PumpMessages();
  }
  static std::string ChosenCategory(HWND dialog) {
    CTreeCtrl& tree = Tree(dialog);
    HTREEITEM selected = tree.GetSelectedItem();
    return selected != nullptr ? tree.GetItemText(selected).GetString() : std::string();
  }
  static void SelectItem(HWND dialog, int index) {
    Grid(dialog).SetCurSel(index);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(RGrcBrowser::kGridId, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, RGrcBrowser::kGridId)));
    headless::PumpMessages();
  }
  static bool Visible(HWND dialog, int id) { return ::IsWindowVisible(::GetDlgItem(dialog, id)) != FALSE; }
  static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

  // Chooses the item of the category and confirms; the component made.
  std::unique_ptr<RComponentDocument> ChooseAndConfirm(RComponentDocument* replaced, const std::string& category,
                                                       int index, const std::function<void(HWND)>& more = {}) {
    RGrcBrowser browser(&m_Owner, replaced, 0, 0, RGrcBrowser::kCategoryPage);
    const INT_PTR result = Run(browser, [&](HWND dialog) {
      Choose(dialog, category);
      SelectItem(dialog, index);
      if (more) more(dialog);
      Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    return std::unique_ptr<RComponentDocument>(result == IDOK ? browser.CreateSelectedComponent() : nullptr);
  }

  static RGraphicBrowserContextData StoredState(RComponentDocument& component) {
    RGraphicBrowserContextData state;
    state.Read(component.GetUIContextData());
    return state;
  }
};

// Catches sub-categories left out or put under the wrong main category, a sub-category
// before any main category lost, the root not searching every category, a first run
// that is not the overview sorted newest first with no sort control, and the import
// tab missing.
TEST_F(GrcBrowserTest, TheFirstRunShowsTheCategoryTreeAndTheRootSearchesAll) {
  AddCollection("Art", kArt);
  RGrcBrowser browser(&m_Owner, nullptr, 0, 0, RGrcBrowser::kCategoryPage);
  Run(browser, [&](HWND dialog) {
    CTreeCtrl& tree = Tree(dialog);
    EXPECT_EQ(Outline(tree, tree.GetRootItem()),
              "Tutte le Categorie(Animali(Gatti),Natura(Fiori),Speciali),Sparsi");
    EXPECT_EQ(ChosenCategory(dialog), "");
    EXPECT_EQ(Grid(dialog).GetResultCount(), 0);
    CTabCtrl& tabs = Control<CTabCtrl>(dialog, RGrcBrowser::kTabId);
    ASSERT_EQ(tabs.GetItemCount(), 2);
    char text[32] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    tabs.GetItem(1, &item);
    EXPECT_STREQ(text, "Importa");
    EXPECT_TRUE(Checked(dialog, RGrcBrowser::kOverviewId));
    EXPECT_EQ(Grid(dialog).GetDisplayMode(), 0);
    EXPECT_FALSE(Visible(dialog, RGrcBrowser::kSortComboId));
    EXPECT_FALSE(Visible(dialog, RGrcBrowser::kPreviewId));
    EXPECT_EQ(Control<CComboBox>(dialog, RGrcBrowser::kSortComboId).GetCurSel(), 1);
    EXPECT_EQ(RGrcBrowser::GetSortOrder(), 1);

    Choose(dialog, "Tutte le Categorie");
    EXPECT_EQ(GridNames(dialog, RGrcBrowser::kGridId),
              (std::vector<std::string>{"Cane", "Foglia", "Gatto", "Micio", "Rosa", "Stella"}));
    EXPECT_EQ(Grid(dialog).GetCurSel(), 0);
    Choose(dialog, "Animali");
    EXPECT_EQ(GridNames(dialog, RGrcBrowser::kGridId), (std::vector<std::string>{"Cane", "Gatto", "Micio"}));
    SaveLook(dialog, "art_browser.png");
  });
}

// Catches the type list not filled from the collections' types, the caller's type not
// filtering, and a fixed type that still offers the import tab or a type choice.
TEST_F(GrcBrowserTest, TheTypeIndexFiltersAndAFixedTypeOffersNoImport) {
  AddCollection("Art", kArt);
  struct Case {
    const char* what;
    int32_t typeIndex;
    uint8_t fixed;
    int tabs;
    std::vector<std::string> names;
  } const cases[] = {
      {"every type", 0, 0, 2, {"Cane", "Gatto", "Micio"}},
      {"the first type", 1, 0, 2, {"Cane", "Gatto"}},
      {"a fixed second type", 2, 1, 1, {"Micio"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RGrcBrowser browser(&m_Owner, nullptr, c.typeIndex, c.fixed, RGrcBrowser::kCategoryPage);
    Run(browser, [&](HWND dialog) {
      EXPECT_EQ(Control<CTabCtrl>(dialog, RGrcBrowser::kTabId).GetItemCount(), c.tabs);
      CComboBox& types = Control<CComboBox>(Page(dialog), RGrcCategoryTab::kTypeComboId);
      ASSERT_EQ(types.GetCount(), 3);
      CString first;
      types.GetLBText(0, first);
      EXPECT_STREQ(first.GetString(), "Tutti i tipi");
      EXPECT_EQ(types.GetCurSel(), c.typeIndex);
      EXPECT_FALSE(Enabled(Page(dialog), RGrcCategoryTab::kTypeComboId));
      Choose(dialog, "Animali");
      EXPECT_EQ(GridNames(dialog, RGrcBrowser::kGridId), c.names);
    });
  }
}

// Catches the wrong category kept for the application: a sub-category's own id, the
// category 28000, or a root choice that does not fall back on the item's own category.
TEST_F(GrcBrowserTest, AChoiceLeavesTheLastArtCategory) {
  AddCollection("Art", kArt);
  struct Case {
    const char* category;
    int index;
    const char* name;
    int32_t last;
  } const cases[] = {
      {"Animali", 0, "Cane", 100},
      {"Gatti", 1, "Micio", 100},
      {"Speciali", 0, "Stella", 7},
      {"Tutte le Categorie", 1, "Foglia", 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    m_Application.SetLastArtCategory(7);
    std::unique_ptr<RComponentDocument> chosen = ChooseAndConfirm(nullptr, c.category, c.index);
    ASSERT_NE(chosen, nullptr);
    EXPECT_STREQ(chosen->GetComponentType().GetBuffer(), "SquareGraphic");
    EXPECT_EQ(m_Application.GetLastArtCategory(), c.last);
    const RGraphicBrowserContextData state = StoredState(*chosen);
    EXPECT_EQ(state.m_Page, RGrcBrowser::kCategoryPage);
    EXPECT_EQ(state.m_CollectionId, 901u);
    EXPECT_EQ(state.m_SortOrder, 1);
  }
}

// Catches a reopened browser that forgets the stored category, item or display, a list
// display without its narrowed grid and preview, and an item that is gone selected
// anyway.
TEST_F(GrcBrowserTest, ReopeningOnAComponentRestoresPageAndSelection) {
  AddCollection("Art", kArt);
  std::unique_ptr<RComponentDocument> chosen =
      ChooseAndConfirm(nullptr, "Gatti", 1, [](HWND dialog) { ClickRadio(dialog, RGrcBrowser::kEnlargeId); });
  ASSERT_NE(chosen, nullptr);
  const RGraphicBrowserContextData stored = StoredState(*chosen);
  EXPECT_EQ(stored.m_Category, 101);
  EXPECT_EQ(stored.m_ItemNumber, 12u);
  EXPECT_EQ(stored.m_BrowsingMode, 1);

  struct Case {
    const char* what;
    int32_t mode;
    uint32_t item;
    int selected;
  } const cases[] = {
      {"as chosen", 1, 12, 1},
      {"in the list with the preview", 2, 12, 1},
      {"an item gone", 0, 99, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RGraphicBrowserContextData record = stored;
    record.m_BrowsingMode = c.mode;
    record.m_ItemNumber = c.item;
    record.Write(chosen->GetUIContextData());
    RGrcBrowser browser(&m_Owner, chosen.get(), 0, 0, RGrcBrowser::kCategoryPage);
    Run(browser, [&](HWND dialog) {
      EXPECT_EQ(ChosenCategory(dialog), "Gatti");
      EXPECT_EQ(Grid(dialog).GetCurSel(), c.selected);
      EXPECT_EQ(Grid(dialog).GetDisplayMode(), c.mode);
      EXPECT_EQ(Checked(dialog, RGrcBrowser::kEnlargeId), c.mode == 1);
      EXPECT_EQ(Checked(dialog, RGrcBrowser::kOverviewId), c.mode == 0);
      EXPECT_EQ(Visible(dialog, RGrcBrowser::kPreviewId), c.mode == 2);
      CRect grid, preview;
      ::GetWindowRect(::GetDlgItem(dialog, RGrcBrowser::kGridId), &grid);
      ::GetWindowRect(::GetDlgItem(dialog, RGrcBrowser::kPreviewId), &preview);
      EXPECT_EQ(grid.right <= preview.left, c.mode == 2);
      if (c.selected >= 0) EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog, RGrcBrowser::kGridId));
      if (c.mode == 2) {
        EXPECT_NE(Control<RSingleGraphicPreview>(dialog, RGrcBrowser::kPreviewId).GetComponent(), nullptr);
        Click(dialog, IDOK);
      }
    });
    // Confirmed in the list, the list stays the display of the next opening.
    if (c.mode == 2) {
      EXPECT_EQ(RGrcBrowser::GetPreviewType(), 2);
      std::unique_ptr<RComponentDocument> again(browser.CreateSelectedComponent());
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(StoredState(*again).m_BrowsingMode, 2);
    }
  }
}

// Catches OK on an empty grid ending as chosen, and a cancelled browser making a
// component.
TEST_F(GrcBrowserTest, NothingChosenMakesNoComponent) {
  AddCollection("Art", kArt);
  for (int button : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(button);
    RGrcBrowser browser(&m_Owner, nullptr, 0, 0, RGrcBrowser::kCategoryPage);
    EXPECT_EQ(Run(browser, [&](HWND dialog) {
                if (button == IDCANCEL) Choose(dialog, "Gatti");
                Click(dialog, button);
              }),
              IDCANCEL);
  }
}

// Catches Return or Escape in the category tree swallowed by the page instead of
// reaching the browser.
TEST_F(GrcBrowserTest, ReturnAndEscapeInTheTreeActOnTheBrowser) {
  AddCollection("Art", kArt);
  struct Case {
    UINT key;
    INT_PTR result;
  } const cases[] = {{VK_RETURN, IDOK}, {VK_ESCAPE, IDCANCEL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    RGrcBrowser browser(&m_Owner, nullptr, 0, 0, RGrcBrowser::kCategoryPage);
    bool closed = false;
    const INT_PTR result = Run(browser, [&](HWND dialog) {
      Choose(dialog, "Gatti");
      ::SetFocus(Tree(dialog).GetSafeHwnd());
      closed = PressInModalLoop(dialog, c.key);
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(result, c.result);
  }
}

// Catches the hidden edit button's probe loading the whole picture for each selection:
// a picture kept beside its collection and missing (its file is not written) is told
// only when the choice is made.
TEST_F(GrcBrowserTest, TheEditButtonFollowsTheSelectionFromThumbnails) {
  AddCollection("Art",
                "collection 902\ntype art\ndate 01152001\nmode 8\n"
                "category CTGR 500 1 Foto\ncategory GTFT 0 1 Foto\n"
                "item name=Colline; id=51; category=500; type=0; kind=11; picture=landscape; file=Foto\\colline.bmp\n"
                "item name=Mare; id=52; category=500; type=0; kind=11; picture=sea; file=Foto\\mare.bmp\n");
  AddCollection("Art", kArt);
  RGrcBrowser browser(&m_Owner, nullptr, 0, 0, RGrcBrowser::kCategoryPage);
  Run(browser, [&](HWND dialog) {
    Choose(dialog, "Foto");
    ASSERT_EQ(GridNames(dialog, RGrcBrowser::kGridId), (std::vector<std::string>{"Colline", "Mare"}));
    for (int index : {1, 0, 1}) SelectItem(dialog, index);
    EXPECT_TRUE(Enabled(dialog, RGrcBrowser::kEditImageId));
    EXPECT_FALSE(Visible(dialog, RGrcBrowser::kEditImageId));
    EXPECT_TRUE(Alerts().empty());
    Choose(dialog, "Animali");
    EXPECT_FALSE(Enabled(dialog, RGrcBrowser::kEditImageId));
    Choose(dialog, "Foto");
    Click(dialog, IDOK);
  });
  std::unique_ptr<RComponentDocument> chosen(browser.CreateSelectedComponent());
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(Alerts().size(), 1u);
}

// Catches the order not read from or kept as "GrcSortOrder", and the newest collection
// not coming first by default.
TEST_F(GrcBrowserTest, TheSortOrderIsAPreference) {
  AddCollection("Art",
                "collection 903\ntype art\ndate 01152001\ncategory CTGR 100 1 Animali\n"
                "item name=Alce; id=61; category=100; type=0; kind=0; graphic=Sole\n");
  AddCollection("Art",
                "collection 904\ntype art\ndate 06012005\ncategory CTGR 100 1 Animali\n"
                "item name=Zebra; id=62; category=100; type=0; kind=0; graphic=Mela\n");
  struct Case {
    const char* what;
    bool stored;
    int32_t order;
    std::vector<std::string> names;
  } const cases[] = {
      {"newest first by default", false, 1, {"Zebra", "Alce"}},
      {"alphabetically when kept so", true, 0, {"Alce", "Zebra"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RGrcBrowser::SetSortOrder(1);
    if (c.stored) RCalimorUserPreferences().SetLongValue(RCalimorUserPreferences::kGrcSortOrder, c.order);
    {
      RGrcBrowser browser(&m_Owner, nullptr, 0, 0, RGrcBrowser::kCategoryPage);
      Run(browser, [&](HWND dialog) {
        Choose(dialog, "Animali");
        EXPECT_EQ(GridNames(dialog, RGrcBrowser::kGridId), c.names);
        EXPECT_EQ(Control<CComboBox>(dialog, RGrcBrowser::kSortComboId).GetCurSel(), c.order);
      });
    }
    int32_t kept = -1;
    EXPECT_TRUE(RCalimorUserPreferences().GetLongValue(RCalimorUserPreferences::kGrcSortOrder, kept));
    EXPECT_EQ(kept, c.order);
  }
}

// What the grid shows when a message posted before a search is dispatched during it.
struct RGridDuringSearch {
  static inline HWND grid = nullptr;
  static inline int count = -1;
  static inline int selected = -2;
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER && count < 0) {
      count = static_cast<int>(::SendMessageA(grid, LB_GETCOUNT, 0, 0));
      selected = static_cast<int>(::SendMessageA(grid, LB_GETCURSEL, 0, 0));
      return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
  }
};

// Catches a tab click during a category search tearing the search's page down, the
// search not running to its end, and the first finds not shown, selected, at once.
TEST_F(GrcBrowserTest, APageSwitchWaitsForTheSearch) {
  std::ostringstream many;
  many << "collection 905\ntype art\ndate 01152001\ncategory CTGR 100 1 Animali\ncategory CTGR 101 2 Gatti\n";
  for (int i = 0; i < 150; ++i)
    many << "item name=Gatto " << 100 + i << "; id=" << 700 + i << "; category=101; type=0; kind=0; graphic=Sole\n";
  AddCollection("Art", many.str());
  static NMHDR tabClick{};
  RGrcBrowser browser(&m_Owner, nullptr, 0, 0, RGrcBrowser::kCategoryPage);
  Run(browser, [&](HWND dialog) {
    HWND tab = ::GetDlgItem(dialog, RGrcBrowser::kTabId);
    tabClick = NMHDR{tab, static_cast<UINT_PTR>(RGrcBrowser::kTabId), static_cast<UINT>(TCN_SELCHANGE)};
    Control<CTabCtrl>(dialog, RGrcBrowser::kTabId).SetCurSel(RGrcBrowser::kImportItem);
    ::PostMessageA(dialog, WM_NOTIFY, RGrcBrowser::kTabId, reinterpret_cast<LPARAM>(&tabClick));
    static const ATOM witnessClass = [] {
      WNDCLASSA type{};
      type.lpfnWndProc = &RGridDuringSearch::Proc;
      type.lpszClassName = "GridDuringSearch";
      return ::RegisterClassA(&type);
    }();
    ASSERT_NE(witnessClass, 0);
    HWND witness = ::CreateWindowExA(0, "GridDuringSearch", "", WS_CHILD, 0, 0, 1, 1, dialog, nullptr, nullptr, nullptr);
    RGridDuringSearch::grid = ::GetDlgItem(dialog, RGrcBrowser::kGridId);
    ::PostMessageA(witness, WM_USER, 0, 0);
    Choose(dialog, "Gatti");
    EXPECT_EQ(RGridDuringSearch::count, 5);
    EXPECT_EQ(RGridDuringSearch::selected, 0);
    ::DestroyWindow(witness);
    EXPECT_EQ(Grid(dialog).GetResultCount(), 150);
    EXPECT_EQ(Control<CTabCtrl>(dialog, RGrcBrowser::kTabId).GetCurSel(), RGrcBrowser::kCategoryItem);
    EXPECT_NE(Page(dialog), nullptr);
    EXPECT_TRUE(Visible(dialog, RGrcBrowser::kGridId));
  });
}

// The browser beside a folder of pictures, on a volume of the test's own.
class GrcBrowserImportTest : public GrcBrowserTest {
 protected:
  void SetUp() override {
    GrcBrowserTest::SetUp();
    m_Folder = m_Tree.Volume() + "/Foto/Mare";
    std::filesystem::create_directories(m_Folder);
    for (const char* name : {"onda.bmp", "spiaggia.bmp"}) {
      const std::vector<uint8_t> picture = collection_tool::DrawPicture("sea", 64, 48);
      std::ofstream(m_Folder + "/" + name, std::ios::binary)
          .write(reinterpret_cast<const char*>(picture.data()), static_cast<std::streamsize>(picture.size()));
    }
    m_Application.WriteProfileString("Preferences", "ImagePath", "");
  }

  static std::vector<std::string> ImportNames(HWND dialog) {
    std::vector<std::string> names;
    RImportGridCtrl& grid = Control<RImportGridCtrl>(dialog, RGrcBrowser::kImportGridId);
    for (int i = 0; i < grid.GetResultCount(); ++i) names.push_back(grid.GetResultName(i));
    return names;
  }
  static std::string TabPage(HWND dialog) {
    if (Visible(dialog, RGrcBrowser::kImportGridId) && !Visible(dialog, RGrcBrowser::kGridId)) return "import";
    return Page(dialog) != nullptr ? "category" : "other";
  }

  shelltest::ShellTree m_Tree;
  std::string m_Folder;
};

// Catches a picture from the import page reopened elsewhere or away from its folder
// and file, a graphic without stored state, or no collection at all, not falling back
// on the import page, and the category page's choice lost across a visit there.
TEST_F(GrcBrowserImportTest, ThePageFollowsTheComponentAndTheCollections) {
  AddCollection("Art", kArt);
  std::unique_ptr<RComponentDocument> picture;
  {
    m_Application.WriteProfileString("Preferences", "ImagePath", (m_Folder + "/").c_str());
    RGrcBrowser browser(&m_Owner, nullptr, 0, 0, RGrcBrowser::kImportPage);
    ASSERT_EQ(Run(browser, [&](HWND dialog) {
                headless::PumpMessages();
                EXPECT_EQ(TabPage(dialog), "import");
                EXPECT_EQ(ImportNames(dialog), (std::vector<std::string>{"onda.bmp", "spiaggia.bmp"}));
                Control<RImportGridCtrl>(dialog, RGrcBrowser::kImportGridId).SetCurSel(1);
                SaveLook(dialog, "art_browser_import.png");
                Click(dialog, IDOK);
              }),
              IDOK);
    picture.reset(browser.CreateSelectedComponent());
  }
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(StoredState(*picture).m_Page, RGrcBrowser::kImportPage);

  // The folder kept is another one now: the picture's own is to be reopened.
  m_Application.WriteProfileString("Preferences", "ImagePath", (m_Tree.Volume() + "/").c_str());
  {
    RGrcBrowser browser(&m_Owner, picture.get(), 0, 0, RGrcBrowser::kCategoryPage);
    Run(browser, [&](HWND dialog) {
      headless::PumpMessages();
      EXPECT_EQ(TabPage(dialog), "import");
      EXPECT_EQ(Control<CTabCtrl>(dialog, RGrcBrowser::kTabId).GetCurSel(), RGrcBrowser::kImportItem);
      EXPECT_EQ(ImportNames(dialog), (std::vector<std::string>{"onda.bmp", "spiaggia.bmp"}));
      EXPECT_EQ(Control<RImportGridCtrl>(dialog, RGrcBrowser::kImportGridId).GetCurSel(), 1);
      EXPECT_FALSE(Enabled(dialog, RGrcBrowser::kSortComboId));
    });
  }

  // A graphic that never went through the browser.
  picture->GetUIContextData().Empty();
  {
    RGrcBrowser browser(&m_Owner, picture.get(), 0, 0, RGrcBrowser::kCategoryPage);
    Run(browser, [&](HWND dialog) { EXPECT_EQ(TabPage(dialog), "import"); });
  }

  // Category, import and back: the category page's choice is still there.
  {
    RGrcBrowser browser(&m_Owner, nullptr, 0, 0, RGrcBrowser::kCategoryPage);
    Run(browser, [&](HWND dialog) {
      Choose(dialog, "Gatti");
      SelectItem(dialog, 1);
      for (int item : {RGrcBrowser::kImportItem, RGrcBrowser::kCategoryItem}) {
        Control<CTabCtrl>(dialog, RGrcBrowser::kTabId).SetCurSel(item);
        NMHDR click{::GetDlgItem(dialog, RGrcBrowser::kTabId), static_cast<UINT_PTR>(RGrcBrowser::kTabId),
                    static_cast<UINT>(TCN_SELCHANGE)};
        ::SendMessageA(dialog, WM_NOTIFY, RGrcBrowser::kTabId, reinterpret_cast<LPARAM>(&click));
        headless::PumpMessages();
        EXPECT_EQ(TabPage(dialog), item == RGrcBrowser::kImportItem ? "import" : "category");
      }
      EXPECT_EQ(ChosenCategory(dialog), "Gatti");
      EXPECT_EQ(Grid(dialog).GetCurSel(), 1);
    });
  }

  // No collection at all.
  std::filesystem::remove_all(std::filesystem::path(m_Root.Path()) / "Collections" / "Art");
  {
    RGrcBrowser browser(&m_Owner, nullptr, 0, 0, RGrcBrowser::kCategoryPage);
    Run(browser, [&](HWND dialog) { EXPECT_EQ(TabPage(dialog), "import"); });
  }
}

}  // namespace
