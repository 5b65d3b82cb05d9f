// The art browser's keyword and import pages on the headless display: a search
// restored from a graphic made on the keyword page, a search stopped by a second
// start or by OK, Enter in the name edit, the found count, and the import page's file
// types, file lists and remembered folder.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BrowserFixture.h"
#include "RBrowserContextData.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RGrcBrowser.h"
#include "RGrcImportTab.h"
#include "RGrcKeywordTab.h"
#include "RUIContextData.h"
#include "shell_tree.h"

using namespace art_test;

namespace {

constexpr int kManyCats = 300;

// Three named graphics, then kManyCats cats, all in the category "Gatti".
std::string ArtCollection() {
  std::ostringstream text;
  text << "collection 901\ntype art\ndate 01152001\n"
          "category CTGR 100 1 Animali\ncategory CTGR 101 2 Gatti\ncategory CTGR 200 3 Natura\n"
          "category CTGR 201 4 Fiori\n"
          "category GTFT 0 1 Disegni\ncategory GTFT 1 2 Clipart\n"
          "category CTFT 1 1 Classico\ncategory CTFT 2 2 Moderno\ncategory CTFT 3 3 Modernissimo\n"
          "item name=Albero in fiore; id=11; category=201; type=1; subject=2; keywords=primavera,ramo; "
          "graphic=Sole\n"
          "item name=Rosa rossa; id=12; category=201; type=0; subject=1; keywords=fiore,amore; graphic=Cuore\n"
          "item name=Tulipano; id=13; category=201; type=1; subject=2; keywords=olanda; graphic=Stella\n";
  for (int i = 0; i < kManyCats; ++i)
    text << "item name=Micio " << 1000 + i << "; id=" << 2000 + i << "; category=101; type=0; subject=3; "
         << "keywords=felino; graphic=Stella\n";
  return text.str();
}

class ArtBrowserPagesTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    AddCollection("Art", ArtCollection());
    RGrcKeywordTab::ResetLastFoundCount();
  }

  // A square graphic that remembers a keyword search.
  std::unique_ptr<RComponentDocument> GraphicFromKeywordPage(int kind, const char* keyword, const char* name,
                                                             uint32_t subject, uint32_t item) {
    std::unique_ptr<RComponentDocument> graphic(
        m_Manager.CreateNewComponent("SquareGraphic", nullptr, nullptr, RComponentAttributes(),
                                     RRealVectorRect(RRealRect(0, 0, 1440, 1440)), false));
    EXPECT_NE(graphic, nullptr);
    if (graphic == nullptr) return graphic;
    RGraphicBrowserContextData record;
    record.m_Page = RGrcBrowser::kKeywordPage;
    record.m_KeywordChoice = kind;
    record.m_KeywordText = keyword;
    record.m_NameText = name;
    record.m_SubjectId = subject;
    record.m_ItemNumber = item;
    graphic->GetUIContextData().Empty();
    record.Write(graphic->GetUIContextData());
    return graphic;
  }

  static HWND Page(HWND dialog) {
    HWND page = ::FindWindowExA(dialog, nullptr, nullptr, nullptr);
    for (; page != nullptr; page = ::FindWindowExA(dialog, page, nullptr, nullptr))
      if (::GetDlgItem(page, RGrcKeywordTab::kStartButtonId) != nullptr || ::GetDlgItem(page, 1151) != nullptr)
        return page;
    return nullptr;
  }
  static RGrcKeywordTab& KeywordPage(HWND dialog) {
    auto* page = dynamic_cast<RGrcKeywordTab*>(CWnd::FromHandlePermanent(Page(dialog)));
    EXPECT_NE(page, nullptr);
    return *page;
  }
  static std::string Text(HWND window, int id) {
    char text[256] = {};
    ::GetDlgItemTextA(window, id, text, sizeof text);
    return text;
  }
  static RBackdropGridCntrl& Grid(HWND dialog) { return Control<RBackdropGridCntrl>(dialog, RGrcBrowser::kGridId); }
  static int ResultCount(HWND dialog) { return Grid(dialog).GetResultCount(); }
  // Pumps as the browser's modal loop does: the dialog's windows see their keys first.
  static void PumpDialog(HWND dialog) {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (::IsWindow(dialog) && (msg.hwnd == dialog || ::IsChild(dialog, msg.hwnd)) &&
          CWnd::WalkPreTranslateTree(dialog, &msg))
        continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
  static void PostClick(HWND window, int id) {
    ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
  }
};

// Catches a stored search kind, text or subject not brought back, its search not run
// again, the stored graphic not selected, and a count or button text left behind.
TEST_F(ArtBrowserPagesTest, AGraphicFromTheKeywordPageReopensItsSearch) {
  struct Case {
    int kind;
    const char* keyword;
    const char* name;
    uint32_t subject;
    uint32_t item;
    int radio;
    int found;
    int selected;
  };
  const Case cases[] = {
      {RGrcKeywordTab::kByName, "", "  rosa ", 0, 12, RGrcKeywordTab::kNameRadioId, 1, 0},
      {RGrcKeywordTab::kByKeyword, " fiore ", "", 0, 12, RGrcKeywordTab::kKeywordRadioId, 2, 1},
      {RGrcKeywordTab::kBySubject, "", "", 2, 13, RGrcKeywordTab::kSubjectRadioId, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    RGrcKeywordTab::ResetLastFoundCount();
    auto graphic = GraphicFromKeywordPage(c.kind, c.keyword, c.name, c.subject, c.item);
    ASSERT_NE(graphic, nullptr);
    RGrcBrowser browser(&m_Owner, graphic.get(), 0, 0, RGrcBrowser::kCategoryPage);
    Run(browser, [&](HWND dialog) {
      HWND page = Page(dialog);
      ASSERT_NE(page, nullptr);
      EXPECT_TRUE(Checked(page, c.radio));
      EXPECT_EQ(ResultCount(dialog), c.found);
      EXPECT_EQ(Grid(dialog).GetCurSel(), c.selected);
      EXPECT_EQ(Text(page, RGrcKeywordTab::kFoundCountId), "Graphics Found: " + std::to_string(c.found));
      EXPECT_EQ(Text(page, RGrcKeywordTab::kStartButtonId), "&Avvia ricerca");
      EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, RGrcKeywordTab::kNameEditId)));
      EXPECT_FALSE(KeywordPage(dialog).IsSearching());
    });
  }
}

// Catches a second start, Escape or Cancel during a search running a search of its own
// or closing the browser instead of stopping it, the finds so far dropped, and the
// button left reading "&Interrompi ricerca".
TEST_F(ArtBrowserPagesTest, ASecondStartEscapeOrCancelStopsTheSearch) {
  enum class Stop { kSecondStart, kEscape, kCancel };
  for (Stop stop : {Stop::kSecondStart, Stop::kEscape, Stop::kCancel}) {
    SCOPED_TRACE(static_cast<int>(stop));
    auto graphic = GraphicFromKeywordPage(RGrcKeywordTab::kByName, "", "Micio", 0, 2000);
    RGrcBrowser browser(&m_Owner, graphic.get(), 0, 0, RGrcBrowser::kCategoryPage);
    Run(browser, [&](HWND dialog) {
      HWND page = Page(dialog);
      HWND start = ::GetDlgItem(page, RGrcKeywordTab::kStartButtonId);
      ASSERT_EQ(ResultCount(dialog), kManyCats);
      // The second message waits in the queue until the search pumps it.
      PostClick(page, RGrcKeywordTab::kStartButtonId);
      if (stop == Stop::kSecondStart) PostClick(page, RGrcKeywordTab::kStartButtonId);
      if (stop == Stop::kEscape) ::PostMessageA(start, WM_KEYDOWN, VK_ESCAPE, 0);
      if (stop == Stop::kCancel) ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      PumpDialog(dialog);
      EXPECT_TRUE(::IsWindowVisible(dialog));
      const int stopped = ResultCount(dialog);
      EXPECT_GT(stopped, 0);
      EXPECT_LT(stopped, kManyCats);
      EXPECT_EQ(Grid(dialog).GetCount(), stopped);
      EXPECT_EQ(Text(page, RGrcKeywordTab::kStartButtonId), "&Avvia ricerca");
      EXPECT_EQ(Text(page, RGrcKeywordTab::kFoundCountId), "Graphics Found: " + std::to_string(stopped));
      EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, RGrcKeywordTab::kNameEditId)));
      Click(page, RGrcKeywordTab::kStartButtonId);
      EXPECT_EQ(ResultCount(dialog), kManyCats);
    });
  }
}

// Catches Enter in the name edit closing the browser instead of searching the name typed.
TEST_F(ArtBrowserPagesTest, EnterInTheNameEditSearches) {
  auto graphic = GraphicFromKeywordPage(RGrcKeywordTab::kByName, "", "Micio", 0, 2000);
  RGrcBrowser browser(&m_Owner, graphic.get(), 0, 0, RGrcBrowser::kCategoryPage);
  Run(browser, [&](HWND dialog) {
    HWND page = Page(dialog);
    HWND name = ::GetDlgItem(page, RGrcKeywordTab::kNameEditId);
    ::SetFocus(name);
    PumpDialog(dialog);
    ::SetWindowTextA(name, "tulipano");
    headless::Key(VK_RETURN);
    PumpDialog(dialog);
    EXPECT_TRUE(::IsWindowVisible(dialog));
    ASSERT_EQ(ResultCount(dialog), 1);
    EXPECT_STREQ(Grid(dialog).GetResultName(0), "Tulipano");
  });
}

// Catches OK during a search freeing the search under it (AddressSanitizer reports the
// use) or losing the finds so far: the browser closes on the graphic chosen.
TEST_F(ArtBrowserPagesTest, OkDuringASearchClosesOnTheFindsSoFar) {
  auto graphic = GraphicFromKeywordPage(RGrcKeywordTab::kByName, "", "Micio", 0, 2000);
  RGrcBrowser browser(&m_Owner, graphic.get(), 0, 0, RGrcBrowser::kCategoryPage);
  ASSERT_EQ(Run(browser, [&](HWND dialog) {
              HWND page = Page(dialog);
              // While the search runs, the focus goes to the grid, then OK arrives.
              PostClick(page, RGrcKeywordTab::kStartButtonId);
              ::PostMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Grid(dialog).GetSafeHwnd()), TRUE);
              ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
              PumpDialog(dialog);
              EXPECT_FALSE(::IsWindowVisible(dialog));
              EXPECT_LT(ResultCount(dialog), kManyCats);
            }),
            IDOK);
  std::unique_ptr<RComponentDocument> chosen(browser.CreateSelectedComponent());
  ASSERT_NE(chosen, nullptr);
  RGraphicBrowserContextData stored;
  chosen->GetUIContextData().Rewind();
  stored.Read(chosen->GetUIContextData());
  EXPECT_EQ(stored.m_Page, RGrcBrowser::kKeywordPage);
  EXPECT_EQ(stored.m_ItemNumber, 2000u);
}

// Catches the count rewritten when it equals the one written last by any page, and a
// new count not written.
TEST_F(ArtBrowserPagesTest, TheFoundCountIsWrittenOnlyWhenItChanges) {
  struct Case {
    const char* name;
    const char* shown;
  };
  const Case cases[] = {
      {"nessuno", "Graphics Found: 0"},
      {"nessuno", "Illustrazioni trovate: 0"},
      {"rosa", "Graphics Found: 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    auto graphic = GraphicFromKeywordPage(RGrcKeywordTab::kByName, "", c.name, 0, 0);
    RGrcBrowser browser(&m_Owner, graphic.get(), 0, 0, RGrcBrowser::kCategoryPage);
    Run(browser, [&](HWND dialog) { EXPECT_EQ(Text(Page(dialog), RGrcKeywordTab::kFoundCountId), c.shown); });
  }
}

// Catches a file type with the wrong extensions and an entry past the list changing
// the text.
TEST_F(ArtBrowserPagesTest, TheImportPageGivesEachFileTypeItsExtensions) {
  struct Case {
    int index;
    const char* text;
  };
  const Case cases[] = {
      {0, ".jpg,.bmp,.png,.tif,.tga,.pcd,.pcx,.wmf,.fpx"},
      {1, ".bmp"},
      {2, ".jpg"},
      {3, ".pcd"},
      {4, ".tif"},
      {5, ".wmf"},
      {6, ".fpx"},
      {7, ".png"},
      {8, "prima"},
      {-1, "prima"},
  };
  RGrcImportTab page;
  for (const Case& c : cases) {
    CString text("prima");
    page.GetFileTypeText(c.index, text);
    EXPECT_STREQ(text.GetString(), c.text) << c.index;
  }
}

class ArtBrowserImportPageTest : public ArtBrowserPagesTest {
 protected:
  void SetUp() override {
    ArtBrowserPagesTest::SetUp();
    std::filesystem::create_directories(m_Tree.Volume() + "/Foto/Mare");
    for (const char* name : {"onda.PNG", "spiaggia.jpg", "nota.txt"})
      std::ofstream(m_Tree.Volume() + "/Foto/Mare/" + name) << "x";
    m_Application.WriteProfileString("Preferences", "ImagePath", (m_Tree.Volume() + "/Foto/Mare/").c_str());
  }

  static std::vector<std::string> ImportNames(HWND dialog) {
    std::vector<std::string> names;
    RImportGridCtrl& grid = Control<RImportGridCtrl>(dialog, RGrcBrowser::kImportGridId);
    for (int i = 0; i < grid.GetResultCount(); ++i) names.push_back(grid.GetResultName(i));
    return names;
  }

  shelltest::ShellTree m_Tree;
};

// Catches the remembered folder not reopened, its pictures not handed to the browser's
// grid, a file type change not rescanned, and the folder chosen not kept for next time.
TEST_F(ArtBrowserImportPageTest, TheImportPageReopensTheFolderAndKeepsTheOneChosen) {
  RGrcBrowser browser(&m_Owner, nullptr, 0, 0, RGrcBrowser::kImportPage);
  Run(browser, [&](HWND dialog) {
    HWND page = Page(dialog);
    ASSERT_NE(page, nullptr);
    PumpDialog(dialog);
    EXPECT_EQ(ImportNames(dialog).size(), 2u);
    auto* import = dynamic_cast<RGrcImportTab*>(CWnd::FromHandlePermanent(page));
    ASSERT_NE(import, nullptr);
    import->m_fileTypeBox.SetCurSel(7);
    ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(1152, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(import->m_fileTypeBox.GetSafeHwnd()));
    PumpDialog(dialog);
    EXPECT_EQ(ImportNames(dialog), (std::vector<std::string>{"onda.PNG"}));
    // The folder above is chosen last.
    CTreeCtrl& tree = import->m_folderTree;
    tree.SelectItem(tree.GetParentItem(tree.GetSelectedItem()));
    PumpDialog(dialog);
  });
  EXPECT_EQ(std::string(m_Application.GetProfileString("Preferences", "ImagePath").GetString()),
            m_Tree.Volume() + "/Foto/");
}

}  // namespace
