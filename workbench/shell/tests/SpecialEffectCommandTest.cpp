// The main view's special effect command over the picture and text plug-ins and the
// shipped mask collections: when it is offered, the edge effect the dialog chooses sent
// as one step that undo and redo take whole, and a soft edge kept in the project file
// and printed.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ApplicationFixture.h"
#include "CommandIds.h"
#include "InterfaceIds.h"
#include "RBitmapImage.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RCollectionManager.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "REdgeEffectsDlg.h"
#include "RImageInterface.h"
#include "RPanelView.h"
#include "mfc/CFrameWnd.h"
#include "mfc/FrameIds.h"
#include "win/detail/headless.h"
#include "zyl_testing/dialog_driving.h"
#include "zyl_testing/netpbm.h"
#include "zyl_testing/recording_cmd_ui.h"
#include "zyl_testing/shell_command.h"

namespace shell_test {
namespace {

using zyl_testing::HaveTool;

namespace fs = std::filesystem;
namespace headless = win::headless;

using zyl::testing::RecordingCmdUI;

RBitmapImage Picture() {
  RBitmapImage picture;
  picture.Initialize(60, 40, 24);
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 60; ++x) picture.SetPixelColor(x, y, RSolidColor(uint8_t(x * 4), 120, uint8_t(y * 6)));
  return picture;
}

RSoftVignetteSettings Vignette(float width) {
  RSoftVignetteSettings settings(true);
  settings.fWidth = width;
  return settings;
}

class SpecialEffectCommandTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    MakeProgramFolder();
    AddPlugins({"Quorline.so", "Pictorve.so"});
    for (const char* type : {"EdgeMasks", "FullMasks"}) {
      fs::create_directories(fs::path(folder) / "Collections" / type);
      fs::copy(fs::path(TEST_APP_DIR) / "Collections" / type, fs::path(folder) / "Collections" / type,
               fs::copy_options::recursive);
    }
    RCollectionManager::TheCollectionManager().SetCollectionRoots({folder.c_str()});
    ASSERT_TRUE(Start("/Sign"));
    Alerts().clear();  // the text plug-in's word on a missing font
    ASSERT_NE(Panel(), nullptr);
  }
  void TearDown() override {
    headless::SetModalHandler(nullptr);
    RCollectionManager::TheCollectionManager().SetCollectionRoots({});
    ApplicationTest::TearDown();
  }
  RPanelView* Panel() { return View()->GetActivePanelView(); }
  int Enabled() {
    RecordingCmdUI ui(kCmdSpecialEffect);
    app->m_pMainWnd->OnCmdMsg(kCmdSpecialEffect, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui.enabled;
  }
  // A photo placed on the panel, not selected; `grey` paints it in one level.
  RComponentView* AddPhoto(bool locked = false, int grey = -1) {
    RDocument* owner = Panel()->GetRDocument();
    RComponentAttributes attributes = MakeDefaultComponentAttributes("Image");
    attributes.SetLocked(locked);
    RComponentDocument* component = app->GetGlobals().m_pComponentManager->CreateNewComponent(
        "Image", owner, Panel(), attributes, RRealVectorRect(RRealRect(720, 720, 2520, 1920)), false);
    EXPECT_NE(component, nullptr);
    if (component == nullptr) return nullptr;
    auto* view = dynamic_cast<RComponentView*>(component->GetActiveView());
    std::unique_ptr<RInterface> found(view->GetInterface(kImageInterfaceId));
    RBitmapImage picture = Picture();
    if (grey >= 0)
      for (int32_t y = 0; y < picture.GetHeightInPixels(); ++y)
        for (int32_t x = 0; x < picture.GetWidthInPixels(); ++x)
          picture.SetPixelColor(x, y, RSolidColor(uint8_t(grey), uint8_t(grey), uint8_t(grey)));
    if (auto* image = dynamic_cast<RImageInterface*>(found.get())) image->SetImage(picture, false, false);
    owner->AddComponent(component);
    return view;
  }
  void Select(std::initializer_list<RComponentView*> views) {
    RArray<RComponentView*> selected;
    for (RComponentView* view : views) selected.InsertAtEnd(view);
    Panel()->GetSelection().SetSelection(selected);
  }
  // Runs the command; `act` works the dialog once it is up, then OK is pressed.
  void RunSpecialEffect(const std::function<void(REdgeEffectsDlg&, HWND)>& act) {
    headless::SetModalHandler([act](const win::detail::ModalRequest& request) -> INT_PTR {
      if (request.kind != win::detail::ModalKind::Dialog) return IDOK;
      headless::PumpMessages();
      auto* dialog = dynamic_cast<REdgeEffectsDlg*>(CWnd::FromHandlePermanent(request.window));
      EXPECT_NE(dialog, nullptr);
      if (dialog != nullptr) act(*dialog, request.window);
      if (::IsWindow(request.window) && ::IsWindowVisible(request.window)) zyl::testing::Click(request.window, IDOK);
      return 0;
    });
    Command(kCmdSpecialEffect);
    headless::SetModalHandler(nullptr);
  }
  // Prints `document` to the PDF printer and reads its first page in grey at 30 dpi.
  zyl::testing::NetpbmPicture PrintPage(RCalimorDocument* document, const std::string& name) {
    const std::string documents = folder + "/" + name;
    fs::create_directories(documents);
    ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    document->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr, nullptr);
    ::unsetenv("XDG_DOCUMENTS_DIR");
    std::vector<std::string> pdfs;
    for (const auto& entry : fs::directory_iterator(documents)) pdfs.push_back(entry.path().string());
    EXPECT_EQ(pdfs.size(), 1u);
    if (pdfs.size() != 1) return {};
    const std::string raster = folder + "/" + name + "-pagina";
    EXPECT_EQ(std::system(("pdftoppm -gray -r 30 -f 1 -singlefile '" + pdfs[0] + "' '" + raster + "'").c_str()), 0);
    return zyl::testing::ReadNetpbm(raster + ".pgm");
  }
  // Saves the active document, closes it and opens the file again.
  RCalimorDocument* SaveAndReopen(const std::string& name) {
    RCalimorDocument* document = View()->GetCalimorDocument();
    const std::string path = folder + "/" + name;
    EXPECT_TRUE(document->OnSaveDocument(path.c_str()));
    document->OnCloseDocument();
    headless::PumpMessages();
    auto* opened = dynamic_cast<RCalimorDocument*>(app->OpenFile(RMBCString(path.c_str())));
    headless::PumpMessages();
    return opened;
  }
};

// The box of the page's pixels darker than `below`.
RIntRect InkBounds(const zyl::testing::NetpbmPicture& page, int below) {
  RIntRect box(page.width, page.height, -1, -1);
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (page.At(x, y)[0] < below)
        box = RIntRect(std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y));
  return box;
}

// The lowest and highest mask level under page pixel (x, y) of a picture printed over `box`.
std::pair<int, int> MaskLevelsUnder(const RBitmapImage& mask, const RIntRect& box, int x, int y) {
  const int w = mask.GetWidthInPixels(), h = mask.GetHeightInPixels();
  const int across = box.right - box.left + 1, down = box.bottom - box.top + 1;
  const int u0 = std::max(0, (x - box.left - 1) * w / across), u1 = std::min(w - 1, (x - box.left + 2) * w / across);
  const int v0 = std::max(0, (y - box.top - 1) * h / down), v1 = std::min(h - 1, (y - box.top + 2) * h / down);
  int low = 255, high = 0;
  for (int v = v0; v <= v1; ++v)
    for (int u = u0; u <= u1; ++u) {
      const int level = mask.GetPixelColor(u, v).GetGreen();
      low = std::min(low, level), high = std::max(high, level);
    }
  return {low, high};
}

// Catches the command offered for no component, for several, for a locked one, or for
// a text, which takes no edge effect.
TEST_F(SpecialEffectCommandTest, IsOfferedForOneUnlockedComponentThatTakesEdgeEffects) {
  EXPECT_EQ(Enabled(), 0) << "empty selection";
  RComponentView* first = AddPhoto();
  RComponentView* second = AddPhoto();
  RComponentView* locked = AddPhoto(true);
  Select({first});
  EXPECT_EQ(Enabled(), 1) << "one photo";
  Select({first, second});
  EXPECT_EQ(Enabled(), 0) << "two photos";
  Select({locked});
  EXPECT_EQ(Enabled(), 0) << "a locked photo";
  Command(kCmdInsertTextBlock);
  ASSERT_EQ(Panel()->GetSelection().Count(), 1);
  RComponentView* text = Panel()->GetSelection().GetSelectedView();
  ASSERT_EQ(text->GetComponentDocument()->GetComponentType(), "Text");
  EXPECT_EQ(Enabled(), 0) << "a text alone, which the project gives no edge effects";
}

// Catches the vignette switched off outside the undo history (undo would leave the
// photo bare) or the mask and the switching off undone as two steps.
TEST_F(SpecialEffectCommandTest, AnEdgeMaskReplacesAVignetteAsOneUndoableStep) {
  RComponentView* photo = AddPhoto();
  photo->SetVignetteSettings(Vignette(0.5f));
  Select({photo});
  uint32_t chosen = 0;
  RunSpecialEffect([&chosen](REdgeEffectsDlg& dialog, HWND window) {
    ASSERT_TRUE(dialog.SetMode(REdgeEffectsDlg::kEdgeMask));
    dialog.GetMaskGrid().SetCurSel(2);
    ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(REdgeEffectsDlg::kMaskGrid, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(dialog.GetMaskGrid().GetSafeHwnd()));
    headless::PumpMessages();
    chosen = (*dialog.GetMaskGrid().GetSearchResults())[2].itemId;
  });
  ASSERT_NE(chosen, 0u);
  const auto masked = [&] {
    EXPECT_FALSE(photo->GetVignetteSettings().fOn);
    EXPECT_NE(photo->GetSpecialEdgeSettings().fMask, nullptr);
    EXPECT_EQ(photo->GetSpecialEdgeSettings().fMaskItemValue, chosen);
    EXPECT_EQ(photo->GetSpecialEdgeSettings().fKind, 2u);
  };
  masked();
  Command(kCmdEditUndo);
  EXPECT_TRUE(photo->GetVignetteSettings().fOn);
  EXPECT_FLOAT_EQ(photo->GetVignetteSettings().fWidth, 0.5f);
  EXPECT_EQ(photo->GetSpecialEdgeSettings().fMask, nullptr);
  Command(kCmdEditRedo);
  masked();
  EXPECT_TRUE(Alerts().empty()) << (Alerts().empty() ? "" : Alerts()[0]);
}

// Catches "no effect" that takes more than the first effect it finds, or that is not
// undoable.
TEST_F(SpecialEffectCommandTest, NoEffectRemovesOnlyTheVignetteOfAMaskedPhoto) {
  RComponentView* photo = AddPhoto();
  photo->SetVignetteSettings(Vignette(0.25f));
  RBitmapImage mask = Picture();
  RSpecialEdgeSettings edge;
  edge.fMask = &mask;
  edge.fMaskItemValue = 6001003;
  edge.fKind = 2;
  photo->SetSpecialEdgeSettings(edge);
  Select({photo});
  RunSpecialEffect([](REdgeEffectsDlg&, HWND window) { zyl::testing::Click(window, REdgeEffectsDlg::kNoEffect); });
  EXPECT_FALSE(photo->GetVignetteSettings().fOn);
  EXPECT_NE(photo->GetSpecialEdgeSettings().fMask, nullptr);
  EXPECT_EQ(photo->GetSpecialEdgeSettings().fMaskItemValue, 6001003u);
  Command(kCmdEditUndo);
  EXPECT_TRUE(photo->GetVignetteSettings().fOn);
  EXPECT_NE(photo->GetSpecialEdgeSettings().fMask, nullptr);
}

// Catches a soft edge chosen in the dialog that does not reach the photo, is lost in
// the project file, or does not print faded towards the photo's edge.
TEST_F(SpecialEffectCommandTest, ASoftEdgeIsKeptInTheFileAndPrinted) {
  if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  RComponentView* photo = AddPhoto(false, 60);
  Select({photo});
  RunSpecialEffect([](REdgeEffectsDlg& dialog, HWND window) {
    dialog.GetPresetGrid().SetCurSel(7);
    ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(REdgeEffectsDlg::kPresetGrid, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(dialog.GetPresetGrid().GetSafeHwnd()));
    headless::PumpMessages();
  });
  ASSERT_TRUE(photo->GetVignetteSettings().fOn);
  EXPECT_FLOAT_EQ(photo->GetVignetteSettings().fWidth, 1.0f);

  RCalimorDocument* opened = SaveAndReopen("cartello.zyl");
  ASSERT_NE(opened, nullptr);
  RPanelView* panel = opened->GetActivePanelView();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetNumComponents(), 1);
  const RSoftVignetteSettings kept = panel->GetComponentViewByIndex(0)->GetVignetteSettings();
  EXPECT_TRUE(kept.fOn);
  EXPECT_FLOAT_EQ(kept.fWidth, 1.0f);

  const zyl::testing::NetpbmPicture page = PrintPage(opened, "Documenti");
  ASSERT_EQ(page.channels, 1);
  // The photo is the page's only ink: darkest in its middle (the widest vignette fades
  // right to it, over the white paper), lighter towards its edge (a photo without its
  // soft edge prints in one level).
  const RIntRect ink = InkBounds(page, 250);
  ASSERT_GT(ink.right - ink.left, 20);
  ASSERT_GT(ink.bottom - ink.top, 15);
  const int middle = (ink.top + ink.bottom) / 2;
  const int centre = page.At((ink.left + ink.right) / 2, middle)[0];
  const int nearEdge = page.At(ink.left + (ink.right - ink.left) / 10, middle)[0];
  EXPECT_LT(centre, 200);
  EXPECT_GT(nearEdge, centre + 15);
  EXPECT_TRUE(Alerts().empty()) << (Alerts().empty() ? "" : Alerts()[0]);
}

// Catches an edge mask lost in the project file, or printed over a grey ground instead
// of the paper: where the mask is black the page is white, where it is white the photo.
TEST_F(SpecialEffectCommandTest, AnEdgeMaskIsKeptInTheFileAndPrintsFadingToThePaper) {
  if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  constexpr int kGrey = 60;
  RComponentView* photo = AddPhoto(false, kGrey);
  // The plain photo's place on the printed page.
  const RIntRect place = InkBounds(PrintPage(View()->GetCalimorDocument(), "Prima"), 250);
  ASSERT_GT(place.right - place.left, 20);
  ASSERT_GT(place.bottom - place.top, 15);

  Select({photo});
  RunSpecialEffect([](REdgeEffectsDlg& dialog, HWND window) {
    ASSERT_TRUE(dialog.SetMode(REdgeEffectsDlg::kEdgeMask));
    const auto& results = *dialog.GetMaskGrid().GetSearchResults();
    const auto soft = std::find_if(results.begin(), results.end(), [](const auto& r) { return r.itemId == 6001001u; });
    ASSERT_NE(soft, results.end());
    dialog.GetMaskGrid().SetCurSel(static_cast<int>(soft - results.begin()));
    ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(REdgeEffectsDlg::kMaskGrid, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(dialog.GetMaskGrid().GetSafeHwnd()));
    headless::PumpMessages();
  });
  ASSERT_NE(photo->GetSpecialEdgeSettings().fMask, nullptr);
  const RSpecialEdgeSettings applied = photo->GetSpecialEdgeSettings();
  const RBitmapImage mask = *applied.fMask;

  RCalimorDocument* opened = SaveAndReopen("cartello.zyl");
  ASSERT_NE(opened, nullptr);
  RPanelView* panel = opened->GetActivePanelView();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetNumComponents(), 1);
  const RSpecialEdgeSettings kept = panel->GetComponentViewByIndex(0)->GetSpecialEdgeSettings();
  ASSERT_NE(kept.fMask, nullptr) << "the mask is lost in the file";
  EXPECT_EQ(kept.fMaskItemValue, applied.fMaskItemValue);
  EXPECT_EQ(kept.fKind, applied.fKind);
  ASSERT_EQ(kept.fMask->GetWidthInPixels(), mask.GetWidthInPixels());
  ASSERT_EQ(kept.fMask->GetHeightInPixels(), mask.GetHeightInPixels());
  for (int32_t y = 0; y < mask.GetHeightInPixels(); y += 7)
    for (int32_t x = 0; x < mask.GetWidthInPixels(); x += 7)
      ASSERT_EQ(kept.fMask->GetPixelColor(x, y), mask.GetPixelColor(x, y)) << x << ", " << y;

  const zyl::testing::NetpbmPicture page = PrintPage(opened, "Documenti");
  ASSERT_EQ(page.channels, 1);
  int clear = 0, solid = 0;
  for (int y = place.top; y <= place.bottom; ++y)
    for (int x = place.left; x <= place.right; ++x) {
      const auto [low, high] = MaskLevelsUnder(mask, place, x, y);
      const int printed = page.At(x, y)[0];
      if (high == 0) {
        ++clear;
        EXPECT_GE(printed, 245) << "where the mask is black, at " << x << ", " << y;
      } else if (low == 255) {
        ++solid;
        EXPECT_NEAR(printed, kGrey, 12) << "where the mask is white, at " << x << ", " << y;
      }
    }
  EXPECT_GT(clear, 0);
  EXPECT_GT(solid, 0);
  EXPECT_TRUE(Alerts().empty()) << (Alerts().empty() ? "" : Alerts()[0]);
}

}  // namespace
}  // namespace shell_test
