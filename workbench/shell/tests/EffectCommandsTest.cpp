// The main view's effect commands: their states over selections, the shadow and glow
// chosen in their dialog as undoable steps of the document, the cleared special edge as
// a change that is not, the banner headline's visibility switch, and a dragged shadow
// saved, reopened and printed to the PDF printer.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "ApplicationFixture.h"
#include "CommandIds.h"
#include "InterfaceIds.h"
#include "RBitmapImage.h"
#include "RBannerPanel.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RHeadlineInterface.h"
#include "RSolidColor.h"
#include "REffectSelectionActions.h"
#include "RImageInterface.h"
#include "RPanelView.h"
#include "RShadowGlowControlDoc.h"
#include "RShadowGlowDlg.h"
#include "RShadowGlowPages.h"
#include "RUndoManager.h"
#include "ShadowGlowPresets.h"
#include "StringIds.h"
#include "mfc/CFrameWnd.h"
#include "mfc/FrameIds.h"
#include "win/detail/headless.h"
#include "zyl_testing/dialog_driving.h"
#include "zyl_testing/recording_cmd_ui.h"
#include "zyl_testing/shell_command.h"

namespace shell_test {
namespace {

using zyl_testing::HaveTool;

namespace fs = std::filesystem;
namespace headless = win::headless;
using win::detail::ModalKind;
using win::detail::ModalRequest;

constexpr YStringID kEffectUndo = kStrEffectUndo;

using zyl::testing::RecordingCmdUI;

RSoftShadowSettings PresetShadow(int index) {
  shadow_glow::RPresetRecord record;
  const uint16_t angles[4] = {315, 225, 135, 45};
  record.fields = {0, 1, 65, 0, 0, 0, 87, 42, angles[index - 4]};
  RSoftShadowSettings settings;
  shadow_glow::ApplyRecord(record, settings);
  return settings;
}

class EffectCommandsTest : public ApplicationTest {
 protected:
  void TearDown() override {
    headless::SetModalHandler(nullptr);
    ApplicationTest::TearDown();
  }
  void StartWithPlugins(const char* commandLine) {
    MakeProgramFolder();
    AddHeadlinePlugin();
    AddPlugins({"Quorline.so", "Pictorve.so", "Figurell.so"});
    ASSERT_TRUE(Start(commandLine));
    Alerts().clear();
    ASSERT_NE(View(), nullptr);
    ASSERT_NE(Panel(), nullptr);
  }
  RPanelView* Panel() { return View()->GetActivePanelView(); }
  // A component of the type, `side` local units square, placed on the panel (not
  // undoable), its attributes changed by `change`.
  RComponentView* Add(const char* type, const std::function<void(RComponentAttributes&)>& change = nullptr,
                      float side = 1440) {
    RComponentAttributes attributes = MakeDefaultComponentAttributes(type);
    if (change) change(attributes);
    RComponentDocument* component = app->GetComponentManager().CreateNewComponent(
        type, nullptr, nullptr, attributes, RRealVectorRect(RRealRect(0, 0, side, side)), false);
    EXPECT_NE(component, nullptr);
    if (component == nullptr) return nullptr;
    View()->GetCalimorDocument()->InsertComponentAtInsertionPoint(component, false);
    return dynamic_cast<RComponentView*>(component->GetActiveView());
  }
  void Select(const std::vector<RComponentView*>& views) {
    Panel()->GetSelection().UnselectAll(false);
    for (RComponentView* view : views) Panel()->GetSelection().Select(view, false);
  }
  RecordingCmdUI Update(UINT id) {
    RecordingCmdUI ui(id);
    app->m_pMainWnd->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui;
  }
  // The command with `act` on the dialog it opens.
  void CommandOnDialog(UINT id, const std::function<void(HWND)>& act) {
    bool opened = false;
    headless::SetModalHandler([&](const ModalRequest& request) -> INT_PTR {
      if (request.kind != ModalKind::Dialog) return IDOK;
      opened = true;
      headless::PumpMessages();
      act(request.window);
      headless::PumpMessages();
      if (::IsWindow(request.window) && ::IsWindowVisible(request.window))
        zyl::testing::Click(request.window, IDCANCEL);
      return 0;
    });
    Command(id);
    headless::SetModalHandler(nullptr);
    EXPECT_TRUE(opened) << id;
  }
};

// Catches an updater that looks at the first component only, needs every component to
// be shadowable, enables the special edge for several or for a text (whose id 60 is no
// graphic), or touches the banner switch outside a banner.
TEST_F(EffectCommandsTest, UpdatersFollowTheSelection) {
  StartWithPlugins("/Sign");
  RComponentView* picture = Add("Image");
  RComponentView* text = Add("Text");
  RComponentView* plain = Add("Text", [](RComponentAttributes& a) {
    a.SetShadowable(false);
    a.SetGlowable(false);
  });
  RComponentView* locked = Add("Image", [](RComponentAttributes& a) { a.SetLocked(true); });
  ASSERT_TRUE(picture && text && plain && locked);
  struct Case {
    const char* name;
    std::vector<RComponentView*> selected;
    int shadow, glow, clearEdge;
  };
  const Case cases[] = {
      {"empty", {}, 0, 0, -1},
      {"two with one shadowable", {plain, picture}, 1, 1, -1},
      {"a text that takes no shadow", {plain}, 0, 0, -1},
      {"locked picture", {locked}, 1, 1, 1},
      {"text alone", {text}, 1, 1, -1},
      {"picture alone", {picture}, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Select(c.selected);
    EXPECT_EQ(Update(kCmdDropShadow).enabled, c.shadow);
    EXPECT_EQ(Update(kCmdRadiantGlow).enabled, c.glow);
    EXPECT_EQ(Update(kCmdClearSpecialEdge).enabled, c.clearEdge);
    EXPECT_EQ(Update(kCmdSpecialEdge).enabled, c.clearEdge);
    const RecordingCmdUI banner = Update(kCmdBannerVisible);
    EXPECT_EQ(banner.enabled, 0);
    EXPECT_EQ(banner.checked, -1);
  }
}

// Catches a shadow sent to a component that cannot take one, a change that is not one
// step with the effects' undo text, and undo or redo that does not bring each state
// back; Cancel sends nothing.
TEST_F(EffectCommandsTest, AChosenShadowOrGlowIsOneUndoableStep) {
  StartWithPlugins("/Sign");
  RComponentView* picture = Add("Image");
  RComponentView* plain = Add("Text", [](RComponentAttributes& a) {
    a.SetShadowable(false);
    a.SetGlowable(false);
  });
  Select({picture, plain});
  const RSoftShadowSettings shadowBefore = picture->GetShadowSettings();
  const RSoftGlowSettings glowBefore = picture->GetGlowSettings();

  CommandOnDialog(kCmdDropShadow, [](HWND window) {
    ::PostMessageA(window, shadow_glow::kPresetChosenMessage, 5, 0);
    headless::PumpMessages();
  });
  EXPECT_EQ(picture->GetShadowSettings(), shadowBefore) << "cancelled";

  CommandOnDialog(kCmdDropShadow, [](HWND window) {
    ::PostMessageA(window, shadow_glow::kPresetChosenMessage, 5, 0);
    headless::PumpMessages();
    zyl::testing::Click(window, IDOK);
  });
  EXPECT_EQ(picture->GetShadowSettings(), PresetShadow(5));
  EXPECT_FALSE(plain->GetShadowSettings().fOn);
  EXPECT_EQ(Update(kCmdEditUndo).text, ResourceString(kEffectUndo));

  CommandOnDialog(kCmdRadiantGlow, [](HWND window) {
    ::PostMessageA(window, shadow_glow::kPresetChosenMessage, 1, 0);
    headless::PumpMessages();
    zyl::testing::Click(window, IDOK);
  });
  EXPECT_TRUE(picture->GetGlowSettings().fOn);
  EXPECT_FLOAT_EQ(picture->GetGlowSettings().fThickness, 0.19f);
  EXPECT_FALSE(plain->GetGlowSettings().fOn);

  Command(kCmdEditUndo);
  EXPECT_EQ(picture->GetGlowSettings(), glowBefore);
  EXPECT_EQ(picture->GetShadowSettings(), PresetShadow(5));
  Command(kCmdEditUndo);
  EXPECT_EQ(picture->GetShadowSettings(), shadowBefore);
  Command(kCmdEditRedo);
  EXPECT_EQ(picture->GetShadowSettings(), PresetShadow(5));
  Command(kCmdEditRedo);
  EXPECT_FLOAT_EQ(picture->GetGlowSettings().fThickness, 0.19f);
}

// Catches a clear that is kept in the undo history (so that Undo puts the edge back, or
// undoes the edge's own step in two), that leaves the mask or its vignette, or that the
// document does not count as a change to save.
TEST_F(EffectCommandsTest, ClearingASpecialEdgeIsNotUndoable) {
  StartWithPlugins("/Sign");
  RComponentView* picture = Add("Image");
  RCalimorDocument* document = View()->GetCalimorDocument();
  Select({picture});
  auto* mask = new RBitmapImage;
  mask->Initialize(8, 8, 24);
  RSpecialEdgeSettings edge;
  edge.fMask = mask;
  edge.fMaskItemValue = 7;
  edge.fKind = 2;
  ASSERT_TRUE(document->SendAction(new RComponentSpecialEdgeAction(&Panel()->GetSelection(), edge)));
  picture->SetVignetteSettings(RSoftVignetteSettings(true));
  document->SetModifiedFlag(FALSE);
  const int32_t steps = document->GetUndoManager().CountUndoableActions();

  Command(kCmdClearSpecialEdge);
  EXPECT_EQ(picture->GetSpecialEdgeMask(), nullptr);
  EXPECT_FALSE(picture->HasAlphaMask());
  EXPECT_EQ(document->GetUndoManager().CountUndoableActions(), steps);
  EXPECT_TRUE(document->IsModified());
  // Undo takes back the edge's own step, which leaves no edge either; Redo brings it.
  Command(kCmdEditUndo);
  EXPECT_EQ(picture->GetSpecialEdgeMask(), nullptr);
  Command(kCmdEditRedo);
  ASSERT_NE(picture->GetSpecialEdgeMask(), nullptr);
  EXPECT_EQ(picture->GetSpecialEdgeSettings().fMaskItemValue, 7u);

  // Nothing to clear: nothing changes.
  Command(kCmdClearSpecialEdge);
  document->SetModifiedFlag(FALSE);
  Command(kCmdClearSpecialEdge);
  EXPECT_FALSE(document->IsModified());
}

// Catches a check mark that does not follow the banner headline, or a switch that does
// not reach the banner panel.
TEST_F(EffectCommandsTest, TheBannerSwitchIsCheckedOnABannerPanel) {
  StartWithPlugins("/Banner");
  auto* banner = dynamic_cast<RBannerPanel*>(Panel()->GetPanel());
  ASSERT_NE(banner, nullptr);
  const bool visible = banner->IsBannerVisible();
  RecordingCmdUI state = Update(kCmdBannerVisible);
  EXPECT_EQ(state.enabled, 1);
  EXPECT_EQ(state.checked, visible ? 1 : 0);
  Command(kCmdBannerVisible);
  EXPECT_EQ(banner->IsBannerVisible(), !visible);
  state = Update(kCmdBannerVisible);
  EXPECT_EQ(state.checked, visible ? 0 : 1);
}

// Pixels of the PDF's first sheet, drawn at 72 dots an inch in grey, that are not white.
long Ink(const std::string& pdf) {
  long ink = 0;
  if (FILE* pipe = popen(("pdftoppm -r 72 -gray -f 1 -l 1 '" + pdf + "' 2>/dev/null").c_str(), "r")) {
    int c;
    while ((c = fgetc(pipe)) != EOF)
      if (c < 250) ++ink;
    pclose(pipe);
  }
  return ink;
}

// Catches a shadow dragged in the dialog that does not reach the photo, is not one
// undoable step, is lost by saving and reopening, or does not print.
TEST_F(EffectCommandsTest, AShadowChosenAndDraggedIsSavedReopenedAndPrinted) {
  if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  const std::string documents = MakeDocumentsFolder();
  StartWithPlugins("/Sign");
  RComponentView* photo = Add("Image", nullptr, 480);
  ASSERT_NE(photo, nullptr);
  RBitmapImage picture;
  picture.Initialize(64, 64, 24);
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x) picture.SetPixelColor(x, y, RSolidColor(40, 40, 160));
  {
    std::unique_ptr<RInterface> found(photo->GetInterface(kImageInterfaceId));
    auto* image = dynamic_cast<RImageInterface*>(found.get());
    ASSERT_NE(image, nullptr);
    image->SetImage(picture, false, false);
  }
  Select({photo});

  CommandOnDialog(kCmdDropShadow, [](HWND window) {
    auto* dialog = dynamic_cast<RShadowGlowDlg*>(CWnd::FromHandlePermanent(window));
    ASSERT_NE(dialog, nullptr);
    ::PostMessageA(window, shadow_glow::kPresetChosenMessage, 5, 0);
    headless::PumpMessages();
    zyl::testing::Click(window, RShadowGlowDlg::kCustomButton);
    RShadowGlowControlView* preview = dialog->GetPreviewView();
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(dialog->GetSampleView(), nullptr);
    // Dragged straight down, far out: the shadow falls below at its longest.
    const RRealPoint centre = preview->GetCentre();
    preview->OnXLButtonDown(centre, 0);
    const RRealPoint below(centre.x, centre.y + 1000.0f);
    preview->OnXMouseMove(below, 0);
    preview->OnXLButtonUp(below, 0);
    zyl::testing::Click(window, IDOK);
  });
  RSoftShadowSettings expected = PresetShadow(5);
  expected.fDistance = 1.0f;
  const RSoftShadowSettings chosen = photo->GetShadowSettings();
  EXPECT_TRUE(chosen.fOn);
  EXPECT_FLOAT_EQ(chosen.fDistance, 1.0f);
  EXPECT_NEAR(chosen.fAngle, 3.14159265f / 2, 1e-4);
  EXPECT_FLOAT_EQ(chosen.fSoftness, expected.fSoftness);
  Command(kCmdEditUndo);
  EXPECT_FALSE(photo->GetShadowSettings().fOn);
  Command(kCmdEditRedo);
  EXPECT_EQ(photo->GetShadowSettings(), chosen);

  RCalimorDocument* document = View()->GetCalimorDocument();
  const std::string path = folder + "/ombra.zyl";
  RCalimorDocument* opened = SavedAndReopened(document, path);
  ASSERT_NE(opened, nullptr);
  RPanelView* panel = opened->GetActivePanelView();
  ASSERT_NE(panel, nullptr);
  RComponentView* reopened = nullptr;
  for (RComponentView* view : panel->GetZOrderState())
    if (view->GetComponentDocument()->GetComponentType() == RMBCString("Image")) reopened = view;
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetShadowSettings(), chosen);

  auto printed = [&] {
    for (const auto& entry : fs::directory_iterator(documents)) fs::remove(entry.path());
    opened->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr, nullptr);
    long ink = -1;
    for (const auto& entry : fs::directory_iterator(documents)) ink = Ink(entry.path().string());
    return ink;
  };
  const long withShadow = printed();
  RSoftShadowSettings off = chosen;
  off.fOn = false;
  reopened->SetShadowSettings(off);
  const long without = printed();
  ASSERT_GT(without, 0) << "the photo did not print";
  EXPECT_GT(withShadow - without, 500) << "printed with " << withShadow << " inked pixels, without " << without;
  opened->OnCloseDocument();
}


// The palette pane of the program's colour dialog: the child holding the colour areas.
HWND ColorPane(HWND dialog) {
  constexpr int kRedArea = 2002;
  if (::GetDlgItem(dialog, kRedArea) != nullptr) return dialog;
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
    if (::GetDlgItem(child, kRedArea) != nullptr) return child;
  return nullptr;
}

// Catches the colour commands disabled for a selected headline, picture or graphic,
// a colour given to a locked component or to one that cannot take it, and a change
// that is not one undoable step: over each selection the object colour (11014) and
// the colour behind (8401) are enabled as the components can take them, red chosen
// in the colour dialog reaches exactly those, and one undo puts every colour back.
TEST_F(EffectCommandsTest, ColourCommandsColourTheSelectionInOneStep) {
  MakeProgramFolder();
  for (const char* plugin : {"Quorline.so", "Pictorve.so", "Figurell.so", "Bannoral.so"})
    fs::copy_file(fs::path(TEST_APP_DIR) / "Components" / plugin, fs::path(folder) / "Components" / plugin);
  ASSERT_TRUE(Start("/Sign"));
  Alerts().clear();
  ASSERT_NE(Panel(), nullptr);
  RComponentView* headline = Add("Headline");
  RComponentView* picture = Add("Image");
  RComponentView* graphic = Add("SquareGraphic");
  RComponentView* locked = Add("Headline", [](RComponentAttributes& a) { a.SetLocked(true); });
  ASSERT_TRUE(headline && picture && graphic && locked);
  const RColor red(RSolidColor(255, 0, 0));
  const auto faceOf = [](RComponentView* view) {
    std::unique_ptr<RInterface> found(view->GetInterface(kHeadlineInterfaceId));
    auto* face = dynamic_cast<RHeadlineInterface*>(found.get());
    return face != nullptr ? face->GetFillColor() : RColor();
  };
  const RColor headlineFace = faceOf(headline);
  struct Case {
    const char* what;
    std::vector<RComponentView*> selection;
    bool objectColor, behindColor;
    std::vector<RComponentView*> faced;   // headlines whose face turns red
    std::vector<RComponentView*> behind;  // components with red behind them
  };
  const Case cases[] = {
      {"a headline", {headline}, true, true, {headline}, {headline}},
      {"a picture", {picture}, false, true, {}, {picture}},
      {"an empty graphic", {graphic}, false, true, {}, {graphic}},
      {"mixed", {picture, headline, graphic}, true, true, {headline}, {picture, headline, graphic}},
      {"locked", {locked}, false, false, {}, {}},
      {"mixed with a locked one", {locked, picture}, false, true, {}, {picture}},
  };
  RUndoManager& undo = View()->GetCalimorDocument()->GetUndoManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Select(c.selection);
    EXPECT_EQ(Update(kCmdObjectColor).enabled, c.objectColor ? 1 : 0);
    EXPECT_EQ(Update(kCmdBehindObjectColor).enabled, c.behindColor ? 1 : 0);
    for (UINT command : {kCmdObjectColor, kCmdBehindObjectColor}) {
      const bool enabled = command == kCmdObjectColor ? c.objectColor : c.behindColor;
      if (!enabled) continue;
      SCOPED_TRACE(command);
      const int32_t steps = undo.CountUndoableActions();
      headless::QueueModalAnswer([](const ModalRequest& request) -> INT_PTR {
        HWND pane = ColorPane(request.window);
        if (pane == nullptr) {
          ADD_FAILURE() << "no colour areas in " << request.caption;
          return IDCANCEL;
        }
        headless::Click(::GetDlgItem(pane, 2002), 4, 4);
        headless::PumpMessages();
        ::PostMessageA(request.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return 0;
      });
      Command(command);
      headless::PumpMessages();
      EXPECT_EQ(undo.CountUndoableActions(), steps + 1);
      for (RComponentView* view : {headline, picture, graphic, locked}) {
        const auto& changed = command == kCmdObjectColor ? c.faced : c.behind;
        const bool expected = std::find(changed.begin(), changed.end(), view) != changed.end();
        if (command == kCmdObjectColor) {
          EXPECT_EQ(faceOf(view) == red, expected);
        } else {
          EXPECT_EQ(view->HasBackgroundColor() && view->GetBackgroundColor() == red, expected);
        }
      }
      undo.UndoAction();
      EXPECT_EQ(faceOf(headline), headlineFace);
      for (RComponentView* view : {headline, picture, graphic, locked}) EXPECT_FALSE(view->HasBackgroundColor());
    }
  }
}

}  // namespace
}  // namespace shell_test
