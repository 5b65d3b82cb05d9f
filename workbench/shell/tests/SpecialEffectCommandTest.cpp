// The main view's special effect command over the picture and text plug-ins and the
// shipped mask collections: when it is offered, and the edge effect the dialog chooses
// sent as one step that undo and redo take whole.
#include <filesystem>
#include <functional>
#include <memory>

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
#include "win/detail/headless.h"
#include "zyl_testing/dialog_driving.h"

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
  // A photo placed on the panel, not selected.
  RComponentView* AddPhoto(bool locked = false) {
    RDocument* owner = Panel()->GetRDocument();
    RComponentAttributes attributes = MakeDefaultComponentAttributes("Image");
    attributes.SetLocked(locked);
    RComponentDocument* component = app->GetGlobals().m_pComponentManager->CreateNewComponent(
        "Image", owner, Panel(), attributes, RRealVectorRect(RRealRect(720, 720, 2520, 1920)), false);
    EXPECT_NE(component, nullptr);
    if (component == nullptr) return nullptr;
    auto* view = dynamic_cast<RComponentView*>(component->GetActiveView());
    std::unique_ptr<RInterface> found(view->GetInterface(kImageInterfaceId));
    if (auto* image = dynamic_cast<RImageInterface*>(found.get())) image->SetImage(Picture(), false, false);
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

}  // namespace
}  // namespace shell_test
