// The collection grids on the headless display: type-ahead, the thumbnail cache aged by
// a wrapping tick counter, borders drawn as if three times larger, 100,000 results
// without a list-box entry each, and import thumbnails that do not load.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CollectionClock.h"
#include "ComponentTypes.h"
#include "ErrorCodes.h"
#include "InterfaceIds.h"
#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RBackdropGridCntrl.h"
#include "RCollectionGridBase.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RDrawingSurface.h"
#include "RImageInterface.h"
#include "RImportGridCtrl.h"
#include "RResourceManager.h"
#include "RSingleGraphicPreview.h"
#include "win/codepage.h"
#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/module.h"

namespace {

namespace headless = win::headless;

constexpr UINT kGridId = 1001;

// A window that keeps the notifications its grid sends.
class RHost : public CWnd {
 public:
  std::vector<UINT> selectionChanges;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kGridId && HIWORD(wParam) == kGridSelectionChanged) selectionChanges.push_back(1);
    return CWnd::OnCommand(wParam, lParam);
  }
};

// Results named by `names`, kept with the names.
struct Results {
  explicit Results(std::vector<std::string> given) : names(std::move(given)) {
    for (const std::string& name : names) array.InsertAtEnd(SearchResult{nullptr, 0, name.c_str(), 0});
  }
  std::vector<std::string> names;
  RArray<SearchResult> array{144000};  // as the searchers grow theirs
};

class GridTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 420, 420, nullptr, nullptr));
  }
  void TearDown() override {
    art::detail::SetGridTickCountFunction(nullptr);
    host.DestroyWindow();
  }
  template <class Grid>
  void Create(Grid& grid, int width = 400, int height = 400) {
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY,
                            CRect(0, 0, width, height), &host, kGridId));
  }
  RHost host;
};

// "B" selects Betulla and tells the parent; "X" after it finds no "BX" and changes
// nothing; the timer forgets the letters.
TEST_F(GridTest, TypedLettersSelectTheFirstNameThatBeginsWithThem) {
  RCollectionGridBase grid(0);
  Create(grid);
  Results results({"Acero", "Betulla", "Cedro"});
  grid.SetSearchResults(&results.array);
  grid.InitStorage(3, 0);

  grid.SendMessage(WM_CHAR, 'b');
  EXPECT_EQ(grid.GetCurSel(), 1);
  EXPECT_EQ(host.selectionChanges.size(), 1u);
  // No name begins with "BX": the selection stays and the parent hears nothing.
  grid.SendMessage(WM_CHAR, 'x');
  EXPECT_EQ(grid.GetCurSel(), 1);
  EXPECT_EQ(host.selectionChanges.size(), 1u);
  // A second later the letters are forgotten: "c" alone finds Cedro.
  grid.SendMessage(WM_TIMER, RCollectionGridBase::kTypeAheadTimer);
  grid.SendMessage(WM_CHAR, 'c');
  EXPECT_EQ(grid.GetCurSel(), 2);
  EXPECT_EQ(host.selectionChanges.size(), 2u);

  // The names answer the list-box text messages; an index outside them answers none.
  char name[16] = {};
  EXPECT_EQ(grid.SendMessage(LB_GETTEXT, 1, reinterpret_cast<LPARAM>(name)), 7);
  EXPECT_STREQ(name, "Betulla");
  EXPECT_EQ(grid.SendMessage(LB_GETTEXTLEN, 2), 5);
  for (WPARAM outside : {WPARAM(3), WPARAM(-1)}) {
    EXPECT_EQ(grid.SendMessage(LB_GETTEXT, outside, reinterpret_cast<LPARAM>(name)), LB_ERR);
    EXPECT_EQ(grid.SendMessage(LB_GETTEXTLEN, outside), LB_ERR);
  }

  // One result is no list to type in.
  Results one({"Betulla"});
  grid.SetSearchResults(&one.array);
  grid.SetCurSel(-1);
  grid.SendMessage(WM_TIMER, RCollectionGridBase::kTypeAheadTimer);
  grid.SendMessage(WM_CHAR, 'b');
  EXPECT_EQ(grid.GetCurSel(), -1);
  grid.DestroyWindow();
}

// A thumbnail grid whose components are made here and counted.
class RCountingGrid : public RBackdropGridCntrl {
 public:
  RCountingGrid() : RBackdropGridCntrl(nullptr, kGridStyleFitCells) {}
  std::vector<int> made;
  std::function<RComponentDocument*(int)> make;
  RComponentDocument* CreateComponentForItem(int index, bool thumbnail) override {
    EXPECT_TRUE(thumbnail);
    made.push_back(index);
    return make ? make(index) : nullptr;
  }
  // Paints the one cell of `item` in the enlargement.
  void PaintItem(int item) {
    SetTopIndex(item);
    Invalidate();
    headless::PumpMessages();
  }
};

uint32_t gTick = 0;
DWORD NextTick() { return gTick++; }

// Seven items painted in turn while the tick counter wraps: the entry of the first one,
// whose tick is the largest, is the oldest and goes.
TEST_F(GridTest, TheCacheKeepsSixItemsAndReusesTheOneUsedLongestAgo) {
  RCountingGrid grid;
  Results results({"a", "b", "c", "d", "e", "f", "g"});
  // Set before the window exists, as a dialog's members are.
  grid.SetSearchResults(&results.array);
  grid.SetDisplayMode(RBackdropGridCntrl::kEnlargement);
  Create(grid);
  headless::PumpMessages();
  CRect client;
  grid.GetClientRect(&client);
  EXPECT_EQ(grid.GetCellSize(), client.Size());
  // The counter wraps after the first item: its entry has the largest tick of all.
  gTick = 0xFFFFFFFEu;
  art::detail::SetGridTickCountFunction(NextTick);
  grid.made.clear();
  for (int item = 0; item < 7; ++item) grid.PaintItem(item);
  EXPECT_EQ(grid.made, (std::vector<int>{1, 2, 3, 4, 5, 6}));  // item 0 came with the first paint
  EXPECT_EQ(grid.GetCachedItems(), (std::vector<int>{6, 1, 2, 3, 4, 5}));
  grid.PaintItem(0);
  EXPECT_EQ(grid.GetCachedItems(), (std::vector<int>{6, 0, 2, 3, 4, 5}));
  grid.PaintItem(3);
  EXPECT_EQ(grid.made.back(), 0);  // a cached item is not made again
  grid.SetVariantFlag(1);
  EXPECT_EQ(grid.GetCachedItemCount(), 0);
  grid.DestroyWindow();
}

// A component that draws a band 120 units wide along its edges, and keeps the size it
// was asked to draw at.
class RBandDocument : public RComponentDocument {
 public:
  explicit RBandDocument(const RMBCString& type) : RComponentDocument(nullptr, RComponentAttributes(), type, 0) {}
  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&,
              const RRealSize& size) override {
    drawnAt.push_back(size);
    surface.SetFillColor(RColor(RSolidColor(kBlack)));
    surface.FillRectangle(RRealRect(0, 0, size.width, size.height), transform);
    surface.SetFillColor(RColor(RSolidColor(kWhite)));
    surface.FillRectangle(RRealRect(120, 120, size.width - 120, size.height - 120), transform);
  }
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override {
    return new RComponentView(bounds, this, parent);
  }
  std::vector<RRealSize> drawnAt;
};

RComponentDocument* MakeBand(const char* type, std::vector<RBandDocument*>& made) {
  auto* document = new RBandDocument(type);
  document->AddRView(document->CreateView(RRealVectorRect(RRealRect(0, 0, 1440, 1440)), nullptr));
  made.push_back(document);
  return document;
}

// The black pixels of the row through the middle of the cell, from its left edge in.
int BandWidth(HWND grid, int y) {
  int width = 0;
  for (int x = 0; x < 400; ++x)
    if ((headless::GetPixel(grid, x, y) & 0xFFFFFF) == 0) ++width;
  return width / 2;
}

// A border drawn as if three times larger shows a band a third as wide; the kept picture
// serves repaints until the tint changes.
TEST_F(GridTest, BordersAreDrawnAsIfThreeTimesLarger) {
  struct Case {
    const char* type;
    float factor;
  };
  int bandWidths[2] = {};
  int row = 0;
  for (const Case& c : {Case{kBackdropComponent, 1.0f}, Case{kBorderComponent, 3.0f}}) {
    SCOPED_TRACE(c.type);
    RCountingGrid grid;
    Create(grid);
    std::vector<RBandDocument*> made;
    grid.make = [&](int) { return MakeBand(c.type, made); };
    Results results({"uno"});
    grid.SetSearchResults(&results.array);
    grid.SetDisplayMode(RBackdropGridCntrl::kEnlargement);
    headless::PumpMessages();
    ASSERT_EQ(made.size(), 1u);
    ASSERT_FALSE(made[0]->drawnAt.empty());
    EXPECT_FLOAT_EQ(made[0]->drawnAt.back().width, 1440 * c.factor);
    bandWidths[row++] = BandWidth(grid.GetSafeHwnd(), 150);
    // A repaint draws the kept picture, not the component.
    const size_t renders = made[0]->drawnAt.size();
    grid.Invalidate();
    headless::PumpMessages();
    EXPECT_EQ(made[0]->drawnAt.size(), renders);
    EXPECT_EQ(BandWidth(grid.GetSafeHwnd(), 150), bandWidths[row - 1]);
    // A new tint reaches the kept component and draws it anew.
    grid.SetTint(50);
    headless::PumpMessages();
    EXPECT_EQ(made[0]->GetTint(), 50u);
    EXPECT_EQ(made[0]->drawnAt.size(), renders + 1);
    grid.DestroyWindow();
  }
  ASSERT_GT(bandWidths[0], 6);
  EXPECT_NEAR(bandWidths[1] * 3, bandWidths[0], 3);
}

TEST_F(GridTest, ThePreviewDrawsItsComponentInsideASunkenFrame) {
  RSingleGraphicPreview preview;
  ASSERT_TRUE(preview.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 120, host.GetSafeHwnd(), nullptr));
  std::vector<RBandDocument*> made;
  preview.SetComponent(MakeBand(kMiniBorderComponent, made));
  headless::PumpMessages();
  ASSERT_EQ(made[0]->drawnAt.size(), 1u);
  EXPECT_FLOAT_EQ(made[0]->drawnAt[0].width, 3 * 1440);
  const auto pixel = [&](int x, int y) { return headless::GetPixel(preview.GetSafeHwnd(), x, y) & 0xFFFFFF; };
  const COLORREF shadow = ::GetSysColor(COLOR_3DDKSHADOW);
  EXPECT_EQ(pixel(0, 60), (GetRValue(shadow) << 16) | (GetGValue(shadow) << 8) | GetBValue(shadow));
  // The square component is 112 pixels high, centred: its band starts 44 pixels in.
  EXPECT_EQ(pixel(45, 60), 0u);
  EXPECT_EQ(pixel(42, 60), 0xFFFFFFu);
  // The next component frees this one; none leaves the pane empty.
  preview.SetComponent(MakeBand(kBackdropComponent, made));
  preview.SetComponent(nullptr);
  headless::PumpMessages();
  EXPECT_EQ(pixel(100, 60), 0xFFFFFFu);
  preview.DestroyWindow();
}

// The grid counts 100,000 results without a list entry each and makes components only
// for the four cells shown; mode 3 shows one cell, none without results.
TEST_F(GridTest, HundredThousandResultsPaintOnlyTheFirstScreen) {
  RCountingGrid grid;
  Create(grid);
  std::vector<std::string> names;
  for (int i = 0; i < 100000; ++i) names.push_back("Sfondo " + std::to_string(i));
  Results results(names);
  grid.SetSearchResults(&results.array);
  grid.SetDisplayMode(RBackdropGridCntrl::kOverview);
  headless::PumpMessages();
  EXPECT_EQ(grid.GetCount(), 100000);
  EXPECT_EQ(grid.GetNumCols(), 2);
  EXPECT_EQ(grid.made, (std::vector<int>{0, 1, 2, 3}));
  SCROLLINFO bar{sizeof bar, SIF_RANGE, 0, 0, 0, 0, 0};
  ::GetScrollInfo(grid.GetSafeHwnd(), SB_VERT, &bar);
  EXPECT_EQ(bar.nMax, 49999);

  // One large cell of the highlighted item; without results none is drawn.
  grid.SetCurSel(5);
  grid.SetDisplayMode(RBackdropGridCntrl::kHighlighted);
  EXPECT_EQ(grid.GetHighlightedItem(), 5);
  EXPECT_EQ(grid.GetCount(), 1);
  Results none({});
  grid.SetSearchResults(&none.array);
  EXPECT_EQ(grid.GetCount(), 0);
  grid.DestroyWindow();
}

// The grids over picture files, with the picture plug-in and the resource library.
class ImportGridTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    static HMODULE resources = [] {
      HMODULE module = LoadLibraryA((std::string(ZYL_TEST_APP_DIR) + "/Resource.so").c_str());
      if (module != nullptr) RResourceManager::GetResourceManager().AddResourceFile(module);
      return module;
    }();
    ASSERT_NE(resources, nullptr);
    m_Globals.m_pComponentManager = &m_Manager;
    const std::string folder = std::string(ZYL_TEST_APP_DIR) + "/Components";
    ASSERT_GE(m_Manager.LoadComponentServers(folder.c_str(), RComponentManager::kInitializeServers |
                                                                 RComponentManager::kContinueOnFailure),
              1u);
    RApplication::m_gsApplicationGlobals = &m_Globals;
    alerts.clear();
    RAlert::SetPresenter([](const char* text, const char*, UINT) {
      alerts.push_back(text);
      return 1;
    });
  }
  void TearDown() override {
    RAlert::SetPresenter(nullptr);
    m_Manager.UnloadComponentServers();
    RApplication::m_gsApplicationGlobals = nullptr;
    GridTest::TearDown();
  }
  static std::vector<std::string> alerts;
  RApplicationGlobals m_Globals;
  RComponentManager m_Manager{&m_Globals};
};
std::vector<std::string> ImportGridTest::alerts;

TEST_F(ImportGridTest, AThumbnailThatDoesNotLoadShowsThePlaceholderAndOnlyPlacingAlerts) {
  const std::filesystem::path folder = testing::TempDir() + "import-grid";
  std::filesystem::create_directories(folder);
  const std::string flashPix = (folder / "foto.fpx").string();
  std::ofstream(flashPix, std::ios::binary) << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 rest", 13);
  RImportGridCtrl grid(nullptr, kGridStyleFitCells);
  Create(grid);
  CStringArray files;
  files.Add(CString(flashPix.c_str()));
  grid.SetFiles(files);
  EXPECT_EQ(std::string(grid.GetFolder().GetString()), folder.string() + "/");
  EXPECT_STREQ(grid.GetResultName(0), "foto.fpx");
  grid.SetDisplayMode(RBackdropGridCntrl::kEnlargement);
  for (int paint = 0; paint < 3; ++paint) {
    grid.Invalidate();
    headless::PumpMessages();
  }
  EXPECT_TRUE(alerts.empty());
  std::unique_ptr<RComponentDocument> thumbnail(grid.CreateComponentForItem(0, true));
  ASSERT_NE(thumbnail, nullptr);
  std::unique_ptr<RInterface> found(
      dynamic_cast<RComponentView*>(thumbnail->GetActiveView())->GetInterface(kImageInterfaceId));
  auto* image = dynamic_cast<RImageInterface*>(found.get());
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image->GetImage(), nullptr);
  EXPECT_TRUE(alerts.empty());

  EXPECT_EQ(grid.CreateComponentForItem(0, false), nullptr);
  EXPECT_EQ(alerts, std::vector<std::string>{win::AnsiFromUtf8("L'immagine è in un formato non supportato.")});
  EXPECT_EQ(grid.CreateComponentForItem(1, false), nullptr);
  EXPECT_EQ(alerts.size(), 1u);

  struct Code {
    uint32_t code, string;
  } const codes[] = {{kErrPathNotFound, 13014}, {kErrFileRead, 13013}, {kErrDiskFull, 13015},
                     {kErrMemory, 13010},       {kErrUnsupportedCompression, 13012},
                     {kErrSilentFailure, 0},    {kErrDamagedFile, 13016}};
  for (const Code& row : codes) EXPECT_EQ(GetPictureErrorStringId(row.code), row.string) << row.code;
  grid.DestroyWindow();
  std::filesystem::remove_all(folder);
}

}  // namespace
