// The main view's special effect command over the picture and text plug-ins and the
// shipped mask collections: when it is offered, the edge effect the dialog chooses sent
// as one step that undo and redo take whole, and a soft edge kept in the project file
// and printed.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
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

namespace shell_test {
namespace {

namespace fs = std::filesystem;
namespace headless = win::headless;

class RecordingCmdUI : public CCmdUI {
 public:
  explicit RecordingCmdUI(UINT id) { m_nID = id; }
  void Enable(BOOL on) override { enabled = on ? 1 : 0; }
  int enabled = -1;
};

RBitmapImage Picture() {
  RBitmapImage picture;
  picture.Initialize(60, 40, 24);
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 60; ++x) picture.SetPixelColor(x, y, RSolidColor(uint8_t(x * 4), 120, uint8_t(y * 6)));
  return picture;
}

bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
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
    for (const char* plugin : {"Quorline.so", "Pictorve.so"})
      fs::copy_file(fs::path(TEST_APP_DIR) / "Components" / plugin, fs::path(folder) / "Components" / plugin);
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
  RCalimorView* View() {
    auto* frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd);
    CFrameWnd* child = frame != nullptr ? frame->GetActiveFrame() : nullptr;
    return child != nullptr ? dynamic_cast<RCalimorView*>(child->GetActiveView()) : nullptr;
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
};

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
  const std::string documents = folder + "/Documenti";
  fs::create_directories(documents);
  ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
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

  RCalimorDocument* document = View()->GetCalimorDocument();
  const std::string path = folder + "/cartello.zyl";
  ASSERT_TRUE(document->OnSaveDocument(path.c_str()));
  document->OnCloseDocument();
  headless::PumpMessages();
  auto* opened = dynamic_cast<RCalimorDocument*>(app->OpenFile(RMBCString(path.c_str())));
  ASSERT_NE(opened, nullptr);
  headless::PumpMessages();
  RPanelView* panel = opened->GetActivePanelView();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetNumComponents(), 1);
  const RSoftVignetteSettings kept = panel->GetComponentViewByIndex(0)->GetVignetteSettings();
  EXPECT_TRUE(kept.fOn);
  EXPECT_FLOAT_EQ(kept.fWidth, 1.0f);

  opened->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr, nullptr);
  std::vector<std::string> pdfs;
  for (const auto& entry : fs::directory_iterator(documents)) pdfs.push_back(entry.path().string());
  ::unsetenv("XDG_DOCUMENTS_DIR");
  ASSERT_EQ(pdfs.size(), 1u);
  const std::string raster = folder + "/pagina";
  ASSERT_EQ(std::system(("pdftoppm -gray -r 30 -f 1 -singlefile '" + pdfs[0] + "' '" + raster + "'").c_str()), 0);
  const zyl::testing::NetpbmPicture page = zyl::testing::ReadNetpbm(raster + ".pgm");
  ASSERT_EQ(page.channels, 1);
  // The photo is the page's only ink: dark in its middle, lighter towards its edge (a
  // photo without its soft edge prints in one level).
  int x0 = page.width, y0 = page.height, x1 = -1, y1 = -1;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (page.At(x, y)[0] < 250) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  ASSERT_GT(x1 - x0, 20);
  ASSERT_GT(y1 - y0, 15);
  const int middle = (y0 + y1) / 2;
  const int centre = page.At((x0 + x1) / 2, middle)[0];
  const int nearEdge = page.At(x0 + (x1 - x0) / 10, middle)[0];
  EXPECT_LT(centre, 110);
  EXPECT_GT(nearEdge, centre + 15);
  EXPECT_TRUE(Alerts().empty()) << (Alerts().empty() ? "" : Alerts()[0]);
}

}  // namespace
}  // namespace shell_test
