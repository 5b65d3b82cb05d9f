// The road of a greeting card through the art browsers: the panel's backdrop (8376)
// and full-page border (8382), the insert-line command (8384), the frame command
// (8390), the insert-art command (8700) and the import dialog of the special edge
// command (8972) answered as a user would on the shipped sample collections, the card
// saved and opened again, each browser reopened on its component showing the same
// choice, and the card printed to the "PDF" printer with the backdrop, or the frame
// with the graphic seen through its opening, on the page.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ApplicationFixture.h"
#include "CommandIds.h"
#include "RBackdropBrowserDlg.h"
#include "RBackdropGridCntrl.h"
#include "RBitmapImage.h"
#include "RBordersBrowser.h"
#include "RBrowserContextData.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RCollectionManager.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RFrameBrowserDlg.h"
#include "RGrcBrowser.h"
#include "RGrcCategoryTab.h"
#include "RImageLibrary.h"
#include "RImportImageDialog.h"
#include "RLinesBrowser.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RProject.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CTreeCtrl.h"
#include "mfc/FrameIds.h"
#include "win/commctrl/file_dialog.h"
#include "win/detail/headless.h"
#include "win/window.h"
#include "zyl_testing/shell_command.h"

namespace shell_test {
namespace {

using zyl_testing::HaveTool;

namespace fs = std::filesystem;
namespace headless = win::headless;

constexpr int32_t kGreetingCard = 7;
constexpr int kDotsPerInch = 20;

// The dark pixels of a grey PGM page.
struct Page {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  bool IsInk(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)] < 230; }
};

Page ReadPage(const std::string& path) {
  Page page;
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  in >> magic >> page.width >> page.height >> maximum;
  in.get();
  if (magic != "P5" || page.width <= 0 || page.height <= 0) return Page{};
  page.pixels.resize(size_t(page.width) * size_t(page.height));
  in.read(reinterpret_cast<char*>(page.pixels.data()), static_cast<std::streamsize>(page.pixels.size()));
  return page;
}

template <class T>
T& Control(HWND dialog, int id) {
  return *dynamic_cast<T*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, id)));
}

void Click(HWND dialog, int id) {
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
  headless::PumpMessages();
}

void SelectCategory(HWND dialog, int id, const std::string& text) {
  CTreeCtrl& tree = Control<CTreeCtrl>(dialog, id);
  for (HTREEITEM item = tree.GetChildItem(tree.GetRootItem()); item != nullptr; item = tree.GetNextSiblingItem(item))
    if (text == tree.GetItemText(item).GetString()) tree.SelectItem(item);
  headless::PumpMessages();
}

std::string SelectedCategory(HWND dialog, int id) {
  CTreeCtrl& tree = Control<CTreeCtrl>(dialog, id);
  HTREEITEM selected = tree.GetSelectedItem();
  return selected != nullptr ? tree.GetItemText(selected).GetString() : std::string();
}

// The ink's bounds on a page; none (x1 < x0) on a blank one.
struct InkBounds {
  int x0, y0, x1, y1;
};

InkBounds BoundsOfInk(const Page& page) {
  InkBounds bounds{page.width, page.height, -1, -1};
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (page.IsInk(x, y))
        bounds = {std::min(bounds.x0, x), std::min(bounds.y0, y), std::max(bounds.x1, x), std::max(bounds.y1, y)};
  return bounds;
}

// The share of inked pixels in the part of `bounds` from `from` to `to` (fractions of
// its width and height).
double InkedShare(const Page& page, const InkBounds& bounds, double from, double to) {
  const int w = bounds.x1 - bounds.x0, h = bounds.y1 - bounds.y0;
  int inked = 0, probes = 0;
  for (int y = bounds.y0 + int(h * from); y <= bounds.y0 + int(h * to); ++y)
    for (int x = bounds.x0 + int(w * from); x <= bounds.x0 + int(w * to); ++x) {
      ++probes;
      inked += page.IsInk(x, y) ? 1 : 0;
    }
  return probes > 0 ? double(inked) / probes : 0;
}

std::string SelectedName(HWND dialog, int id) {
  RBackdropGridCntrl& grid = Control<RBackdropGridCntrl>(dialog, id);
  char name[256] = {};
  ::SendMessageA(grid.GetSafeHwnd(), LB_GETTEXT, grid.GetCurSel(), reinterpret_cast<LPARAM>(name));
  return name;
}

// The frame on a page: the longest run of ink across it, and the longest run down the
// column just inside that run's left end; none (x1 < x0) on a blank page.
InkBounds FrameBoxOf(const Page& page) {
  InkBounds box{0, 0, -1, -1};
  for (int y = 0; y < page.height; ++y)
    for (int x = 0, run = 0; x < page.width; ++x) {
      run = page.IsInk(x, y) ? run + 1 : 0;
      if (run > box.x1 - box.x0 + 1) box = {x - run + 1, y, x, y};
    }
  if (box.x1 < box.x0) return box;
  const int column = box.x0 + 1, row = box.y0;
  int top = row, bottom = row;
  while (top > 0 && page.IsInk(column, top - 1)) --top;
  while (bottom + 1 < page.height && page.IsInk(column, bottom + 1)) ++bottom;
  return {box.x0, top, box.x1, bottom};
}

// The open dialog's child part: the window that holds the import dialog's preview switch.
HWND ImportHookOf(HWND dialog) {
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
    if (::GetDlgItem(child, RImportImageDialog::kPreviewSwitchId) != nullptr) return child;
  return nullptr;
}

// The art browser's category page.
HWND CategoryPageOf(HWND dialog) {
  HWND page = ::GetWindow(::GetDlgItem(dialog, RGrcBrowser::kTabId), GW_HWNDFIRST);
  while (page != nullptr && ::GetDlgItem(page, RGrcCategoryTab::kTreeId) == nullptr) page = ::GetWindow(page, GW_HWNDNEXT);
  return page;
}

// The next browser the program opens gets `act` once its start has run.
void AnswerBrowser(std::function<void(HWND)> act) {
  headless::QueueModalAnswer([act](const win::detail::ModalRequest& request) -> INT_PTR {
    headless::PumpMessages();
    act(request.window);
    headless::PumpMessages();
    return ::IsWindow(request.window) && ::IsWindowVisible(request.window) ? IDCANCEL : 0;
  });
}

class ArtBrowsersRoadTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    documents = MakeDocumentsFolder();
    MakeProgramFolder();
    AddPlugins({"Figurell.so", "Pictorve.so"});
    for (const char* type : {"Art", "Backdrops", "Borders", "Lines", "Frames"}) {
      fs::create_directories(fs::path(folder) / "Collections" / type);
      fs::copy(fs::path(TEST_APP_DIR) / "Collections" / type, fs::path(folder) / "Collections" / type,
               fs::copy_options::recursive);
    }
    RCollectionManager::TheCollectionManager().SetCollectionRoots({folder.c_str()});
    // The frames keep their pictures beside their collection.
    fs::copy(fs::path(TEST_APP_DIR) / "Cornici", fs::path(folder) / "Cornici");
    RBackdropBrowserDlg::SetRememberedPreviewType(0);
    RFrameBrowserDlg::SetSharedPreviewMode(0);
    RGrcBrowser::SetPreviewType(0);
    ASSERT_TRUE(Start("/Sign"));
  }
  void TearDown() override {
    ApplicationTest::TearDown();
    RCollectionManager::TheCollectionManager().SetCollectionRoots({});
  }


  // The document printed to the "PDF" printer, its first page rastered in grey.
  Page PrintFirstPage(RCalimorDocument& document) {
    for (const auto& entry : fs::directory_iterator(documents)) fs::remove(entry.path());
    document.OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr, nullptr);
    std::vector<std::string> pdfs;
    for (const auto& entry : fs::directory_iterator(documents)) pdfs.push_back(entry.path().string());
    EXPECT_EQ(pdfs.size(), 1u);
    if (pdfs.size() != 1) return Page{};
    const std::string raster = folder + "/pagina";
    EXPECT_EQ(std::system(("pdftoppm -gray -r " + std::to_string(kDotsPerInch) + " -f 1 -singlefile '" + pdfs[0] +
                           "' '" + raster + "'")
                              .c_str()),
              0);
    return ReadPage(raster + ".pgm");
  }

  static RComponentView* ComponentOfType(RPanelView& panel, const char* type) {
    for (int32_t i = 0; i < panel.GetNumComponents(); ++i) {
      RComponentView* view = panel.GetComponentViewByIndex(i);
      if (view != nullptr && view->GetComponentDocument()->GetComponentType() == type) return view;
    }
    return nullptr;
  }

  std::string documents;
};

// Catches a browser the commands do not open, a choice that does not reach the card,
// a record lost in the file, a browser that does not come back to its choice, and a
// backdrop that does not print.
TEST_F(ArtBrowsersRoadTest, BackdropBorderAndLineArePlacedKeptAndPrinted) {
  if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  const RProjectParams params(kGreetingCard, 0, 0, GetProjectTypeList().FindByType(kGreetingCard));
  RCalimorDocument* document = app->CreateProjectDocument(params, false);
  ASSERT_NE(document, nullptr);
  headless::PumpMessages();
  ASSERT_NE(View(), nullptr);

  std::string backdropName, borderName;
  // A category of its own, as a browser left on the root opens on the last category any browser chose.
  AnswerBrowser([&](HWND dialog) {
    SelectCategory(dialog, RBackdropBrowserDlg::kTreeId, "Feste");
    RBackdropGridCntrl& grid = Control<RBackdropGridCntrl>(dialog, RBackdropBrowserDlg::kGridId);
    grid.SetCurSel(1);
    char name[256] = {};
    ::SendMessageA(grid.GetSafeHwnd(), LB_GETTEXT, 1, reinterpret_cast<LPARAM>(name));
    backdropName = name;
    Click(dialog, IDOK);
  });
  Command(kCmdInsertBackdrop);
  AnswerBrowser([&](HWND dialog) {
    SelectCategory(dialog, RBordersBrowser::kTreeId, "Feste");
    Control<RBorderGridCntrl>(dialog, RBordersBrowser::kGridId).SetCurSel(1);
    ::SendDlgItemMessageA(dialog, RBordersBrowser::kWideId, BM_SETCHECK, BST_CHECKED, 0);
    Click(dialog, RBordersBrowser::kWideId);
    ::SendDlgItemMessageA(dialog, RBordersBrowser::kEnlargeId, BM_SETCHECK, BST_CHECKED, 0);
    Click(dialog, RBordersBrowser::kEnlargeId);
    Click(dialog, IDOK);
  });
  Command(kCmdInsertBorder);
  AnswerBrowser([&](HWND dialog) { Click(dialog, IDOK); });
  Command(kCmdInsertLine);
  EXPECT_TRUE(Alerts().empty()) << Alerts().front();

  RPanelView* panel = document->GetActivePanelView();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->GetBackdropView(), nullptr);
  ASSERT_NE(panel->GetBorderView(), nullptr);
  ASSERT_NE(ComponentOfType(*panel, "HorizontalLine"), nullptr);
  EXPECT_FALSE(backdropName.empty());

  const std::string path = folder + "/biglietto.zyl";
  RCalimorDocument* opened = SavedAndReopened(document, path);
  ASSERT_NE(opened, nullptr);
  RPanelView* reopened = opened->GetActivePanelView();
  ASSERT_NE(reopened, nullptr);
  RComponentView* border = reopened->GetBorderView();
  ASSERT_NE(border, nullptr);
  ASSERT_NE(reopened->GetBackdropView(), nullptr);
  ASSERT_NE(ComponentOfType(*reopened, "HorizontalLine"), nullptr);

  // Each browser opened on its component shows the choice again, and is cancelled.
  AnswerBrowser([&](HWND dialog) {
    RBackdropGridCntrl& grid = Control<RBackdropGridCntrl>(dialog, RBackdropBrowserDlg::kGridId);
    char name[256] = {};
    ::SendMessageA(grid.GetSafeHwnd(), LB_GETTEXT, grid.GetCurSel(), reinterpret_cast<LPARAM>(name));
    EXPECT_EQ(name, backdropName);
    Click(dialog, IDCANCEL);
  });
  Command(kCmdInsertBackdrop);
  AnswerBrowser([&](HWND dialog) {
    EXPECT_EQ(SelectedCategory(dialog, RBordersBrowser::kTreeId), "Feste");
    EXPECT_EQ(Control<RBorderGridCntrl>(dialog, RBordersBrowser::kGridId).GetCurSel(), 1);
    EXPECT_EQ(::IsDlgButtonChecked(dialog, RBordersBrowser::kWideId), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(dialog, RBordersBrowser::kEnlargeId), BST_CHECKED);
    Click(dialog, IDCANCEL);
  });
  uint32_t undoText = 0;
  EXPECT_EQ(View()->EditComponent(border, kDoubleClick, RRealPoint(0, 0), undoText, 0), nullptr);
  EXPECT_EQ(reopened->GetBorderView(), border);

  const Page page = PrintFirstPage(*opened);
  ASSERT_GT(page.width, 0);
  // The panel may take a part of the sheet, turned: its ink's bounds are the border's.
  // The backdrop fills the border's hole: ink well inside the band, away from the line
  // across the middle.
  const auto [x0, y0, x1, y1] = BoundsOfInk(page);
  ASSERT_GT(x1 - x0, 20);
  ASSERT_GT(y1 - y0, 20);
  const int w = x1 - x0, h = y1 - y0;
  int inked = 0, probes = 0;
  for (int y = y0 + h / 4; y < y0 + h * 3 / 4; ++y)
    for (int x = x0 + w / 4; x < x0 + w * 3 / 4; ++x) {
      if (std::abs(y - (y0 + h / 2)) < h / 8 || std::abs(x - (x0 + w / 2)) < w / 8) continue;
      ++probes;
      inked += page.IsInk(x, y) ? 1 : 0;
    }
  EXPECT_GT(inked, probes / 10) << inked << " of " << probes;
}

// Catches a frame command that opens no browser or places nothing, a frame that is not
// a "Photo Frame" or loses its record in the file, a browser that does not come back
// to the frame, its category and its preview, and a frame printed without its band or
// with its opening covered.
TEST_F(ArtBrowsersRoadTest, AFrameIsPlacedKeptReopenedAndPrintedRoundItsOpening) {
  if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  const RProjectParams params(kGreetingCard, 0, 0, GetProjectTypeList().FindByType(kGreetingCard));
  RCalimorDocument* document = app->CreateProjectDocument(params, false);
  ASSERT_NE(document, nullptr);
  headless::PumpMessages();
  ASSERT_NE(View(), nullptr);

  std::string frameName;
  AnswerBrowser([&](HWND dialog) {
    SelectCategory(dialog, RFrameBrowserDlg::kTreeId, "Feste");
    Control<RBackdropGridCntrl>(dialog, RFrameBrowserDlg::kGridId).SetCurSel(2);
    ::SendDlgItemMessageA(dialog, RFrameBrowserDlg::kEnlargeId, BM_SETCHECK, BST_CHECKED, 0);
    Click(dialog, RFrameBrowserDlg::kEnlargeId);
    frameName = SelectedName(dialog, RFrameBrowserDlg::kGridId);
    Click(dialog, IDOK);
  });
  Command(kCmdInsertPhotoFrame);
  EXPECT_TRUE(Alerts().empty()) << Alerts().front();
  RPanelView* panel = document->GetActivePanelView();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(ComponentOfType(*panel, "Photo Frame"), nullptr);
  EXPECT_FALSE(frameName.empty());

  const std::string path = folder + "/cornice.zyl";
  RCalimorDocument* opened = SavedAndReopened(document, path);
  ASSERT_NE(opened, nullptr);
  RPanelView* reopened = opened->GetActivePanelView();
  ASSERT_NE(reopened, nullptr);
  RComponentView* frame = ComponentOfType(*reopened, "Photo Frame");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetComponentDocument()->GetUIContextData().GetSize(), RFramesBrowserContextData::kStoredSize);

  // Another browser's preview meanwhile: the frame's own comes back.
  RFrameBrowserDlg::SetSharedPreviewMode(0);
  AnswerBrowser([&](HWND dialog) {
    EXPECT_EQ(SelectedCategory(dialog, RFrameBrowserDlg::kTreeId), "Feste");
    EXPECT_EQ(SelectedName(dialog, RFrameBrowserDlg::kGridId), frameName);
    EXPECT_EQ(::IsDlgButtonChecked(dialog, RFrameBrowserDlg::kEnlargeId), BST_CHECKED);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog, RFrameBrowserDlg::kGridId));
    Click(dialog, IDCANCEL);
  });
  uint32_t undoText = 0;
  EXPECT_EQ(View()->EditComponent(frame, kDoubleClick, RRealPoint(0, 0), undoText, 0), nullptr);
  EXPECT_EQ(ComponentOfType(*reopened, "Photo Frame"), frame);

  const Page page = PrintFirstPage(*opened);
  ASSERT_GT(page.width, 0);
  // The frame alone is on the page: the ink's bounds are its own. Its band is inked all
  // round; the paper shows through its opening.
  const InkBounds bounds = BoundsOfInk(page);
  ASSERT_GT(bounds.x1 - bounds.x0, 20);
  ASSERT_GT(bounds.y1 - bounds.y0, 20);
  EXPECT_GT(InkedShare(page, bounds, 0.0, 0.08), 0.5);
  EXPECT_GT(InkedShare(page, bounds, 0.92, 1.0), 0.5);
  EXPECT_LT(InkedShare(page, bounds, 0.35, 0.65), 0.02);
}

// Catches the insert-art command not opening the art browser, its choice not placed,
// and editing the graphic not reopening the browser on that choice.
TEST_F(ArtBrowsersRoadTest, TheArtBrowserPlacesAGraphicAndReopensOnIt) {
  const RProjectParams params(kGreetingCard, 0, 0, GetProjectTypeList().FindByType(kGreetingCard));
  RCalimorDocument* document = app->CreateProjectDocument(params, false);
  ASSERT_NE(document, nullptr);
  headless::PumpMessages();
  std::string chosenName;
  AnswerBrowser([&](HWND dialog) {
    HWND page = CategoryPageOf(dialog);
    ASSERT_NE(page, nullptr);
    SelectCategory(page, RGrcCategoryTab::kTreeId, "Animali");
    RBackdropGridCntrl& grid = Control<RBackdropGridCntrl>(dialog, RGrcBrowser::kGridId);
    grid.SetCurSel(1);
    chosenName = grid.GetResultName(1);
    Click(dialog, IDOK);
  });
  Command(kCmdInsertArt);
  EXPECT_TRUE(Alerts().empty()) << Alerts().front();
  RPanelView* panel = document->GetActivePanelView();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetNumComponents(), 1);
  RComponentView* graphic = panel->GetComponentViewByIndex(0);
  EXPECT_FALSE(chosenName.empty());

  bool reopened = false;
  AnswerBrowser([&](HWND dialog) {
    reopened = true;
    RBackdropGridCntrl& grid = Control<RBackdropGridCntrl>(dialog, RGrcBrowser::kGridId);
    EXPECT_EQ(grid.GetCurSel(), 1);
    EXPECT_STREQ(grid.GetResultName(grid.GetCurSel()), chosenName.c_str());
    Click(dialog, IDCANCEL);
  });
  uint32_t undoText = 0;
  EXPECT_EQ(View()->EditComponent(graphic, kDoubleClick, RRealPoint(0, 0), undoText, 0), nullptr);
  EXPECT_TRUE(reopened);
}

// Catches any of the three choosers failing the card on its road: the art browser
// (8700) or the frame command (8390) placing nothing, the import dialog (through the
// special edge command, 8972) not giving the graphic its picture as an edge mask, a
// choice or the mask lost in the file, a browser not coming back to its page, search
// and selection on the component it made, and the printed card without the frame or
// the graphic seen through the frame's opening.
TEST_F(ArtBrowsersRoadTest, ACardTakesArtAFrameAndAnImportedMaskThroughItsFileToThePrinter) {
  if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  const std::string pictures = folder + "/Immagini";
  fs::create_directories(pictures);
  ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  constexpr int kMaskWidth = 80, kMaskHeight = 60;
  RBitmapImage mask;
  mask.Initialize(kMaskWidth, kMaskHeight, 24);
  for (int y = 0; y < kMaskHeight; ++y)
    for (int x = 0; x < kMaskWidth; ++x) {
      const double u = (x - 39.5) / 40.0, v = (y - 29.5) / 30.0;
      mask.SetPixelColor(x, y, u * u + v * v < 1.0 ? RSolidColor(255, 255, 255) : RSolidColor(0, 0, 0));
    }
  ASSERT_TRUE(RImageLibrary::ExportImage(mask, (pictures + "/ovale.bmp").c_str(), kImageFormatBMP));

  const RProjectParams params(kGreetingCard, 0, 0, GetProjectTypeList().FindByType(kGreetingCard));
  RCalimorDocument* document = app->CreateProjectDocument(params, false);
  ASSERT_NE(document, nullptr);
  headless::PumpMessages();
  ASSERT_NE(View(), nullptr);
  RPanelView* panel = document->GetActivePanelView();
  ASSERT_NE(panel, nullptr);

  std::string artName;
  AnswerBrowser([&](HWND dialog) {
    HWND page = CategoryPageOf(dialog);
    ASSERT_NE(page, nullptr);
    SelectCategory(page, RGrcCategoryTab::kTreeId, "Animali");
    RBackdropGridCntrl& grid = Control<RBackdropGridCntrl>(dialog, RGrcBrowser::kGridId);
    grid.SetCurSel(1);
    artName = grid.GetResultName(1);
    Click(dialog, IDOK);
  });
  Command(kCmdInsertArt);
  ASSERT_EQ(panel->GetNumComponents(), 1);
  RComponentView* art = panel->GetComponentViewByIndex(0);
  const std::string artType = art->GetComponentDocument()->GetComponentType().GetBuffer();

  std::string frameName;
  AnswerBrowser([&](HWND dialog) {
    SelectCategory(dialog, RFrameBrowserDlg::kTreeId, "Feste");
    Control<RBackdropGridCntrl>(dialog, RFrameBrowserDlg::kGridId).SetCurSel(2);
    ::SendDlgItemMessageA(dialog, RFrameBrowserDlg::kEnlargeId, BM_SETCHECK, BST_CHECKED, 0);
    Click(dialog, RFrameBrowserDlg::kEnlargeId);
    frameName = SelectedName(dialog, RFrameBrowserDlg::kGridId);
    Click(dialog, IDOK);
  });
  Command(kCmdInsertPhotoFrame);
  ASSERT_NE(ComponentOfType(*panel, "Photo Frame"), nullptr);

  panel->GetSelection().UnselectAll(false);
  panel->GetSelection().Select(art, false);
  bool imported = false;
  AnswerBrowser([&](HWND dialog) {
    imported = ImportHookOf(dialog) != nullptr;
    HWND list = ::GetDlgItem(dialog, lst1);
    const LRESULT row = ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>("ovale.bmp"));
    ASSERT_GE(row, 0);
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(lst1, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    headless::PumpMessages();
    ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  Command(kCmdSpecialEdge);
  EXPECT_TRUE(imported) << "the import dialog never ran";
  ASSERT_NE(art->GetSpecialEdgeSettings().fMask, nullptr);
  EXPECT_TRUE(Alerts().empty()) << Alerts().front();

  const std::string path = folder + "/biglietto-completo.zyl";
  RCalimorDocument* opened = SavedAndReopened(document, path);
  ASSERT_NE(opened, nullptr);
  RPanelView* reopened = opened->GetActivePanelView();
  ASSERT_NE(reopened, nullptr);
  RComponentView* frame = ComponentOfType(*reopened, "Photo Frame");
  RComponentView* graphic = ComponentOfType(*reopened, artType.c_str());
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(graphic, nullptr);
  const RBitmapImage* keptMask = graphic->GetSpecialEdgeSettings().fMask;
  ASSERT_NE(keptMask, nullptr);
  EXPECT_EQ(keptMask->GetWidthInPixels(), kMaskWidth);
  EXPECT_EQ(keptMask->GetHeightInPixels(), kMaskHeight);

  // Each browser opened on its component shows the choice again, and is cancelled.
  RGrcBrowser::SetPreviewType(0);
  RFrameBrowserDlg::SetSharedPreviewMode(0);
  AnswerBrowser([&](HWND dialog) {
    HWND page = CategoryPageOf(dialog);
    ASSERT_NE(page, nullptr) << "not the category page";
    EXPECT_EQ(SelectedCategory(page, RGrcCategoryTab::kTreeId), "Animali");
    RBackdropGridCntrl& grid = Control<RBackdropGridCntrl>(dialog, RGrcBrowser::kGridId);
    EXPECT_STREQ(grid.GetResultName(grid.GetCurSel()), artName.c_str());
    Click(dialog, IDCANCEL);
  });
  uint32_t undoText = 0;
  EXPECT_EQ(View()->EditComponent(graphic, kDoubleClick, RRealPoint(0, 0), undoText, 0), nullptr);
  AnswerBrowser([&](HWND dialog) {
    EXPECT_EQ(SelectedCategory(dialog, RFrameBrowserDlg::kTreeId), "Feste");
    EXPECT_EQ(SelectedName(dialog, RFrameBrowserDlg::kGridId), frameName);
    EXPECT_EQ(::IsDlgButtonChecked(dialog, RFrameBrowserDlg::kEnlargeId), BST_CHECKED);
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(View()->EditComponent(frame, kDoubleClick, RRealPoint(0, 0), undoText, 0), nullptr);
  EXPECT_TRUE(Alerts().empty()) << Alerts().front();

  const Page page = PrintFirstPage(*opened);
  ASSERT_GT(page.width, 0);
  // The frame is the longest run of ink across the page, its sides the longest runs
  // down from that run's ends. Its band is inked all round; through its opening the
  // graphic shows on the paper.
  const InkBounds box = FrameBoxOf(page);
  ASSERT_GT(box.x1 - box.x0, 20);
  ASSERT_GT(box.y1 - box.y0, 20);
  EXPECT_GT(InkedShare(page, box, 0.0, 0.08), 0.5);
  EXPECT_GT(InkedShare(page, box, 0.92, 1.0), 0.5);
  const double opening = InkedShare(page, box, 0.3, 0.7);
  EXPECT_GT(opening, 0.05) << "the graphic does not show through the frame";
  EXPECT_LT(opening, 0.9) << "the frame's opening is covered";
  ::unsetenv("XDG_PICTURES_DIR");
}

}  // namespace
}  // namespace shell_test
