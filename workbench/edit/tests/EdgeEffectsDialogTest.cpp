// The edge effects dialog headless over the picture plug-in and the shipped mask
// collections: the page and cell it opens on for each effect a component carries, what
// it reports after OK, a graphic's page, and the mask collections closed again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BrowserRules.h"
#include "EditTestFixture.h"
#include "IComponentInfo.h"
#include "RAlert.h"
#include "RCollectionManager.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RCompositeSelection.h"
#include "REdgeEffectsDlg.h"
#include "win/detail/headless.h"
#include "zyl_testing/dialog_driving.h"

namespace edit_test {
namespace {

namespace headless = win::headless;
using win::detail::ModalKind;
using win::detail::ModalRequest;

const RSolidColor kChosen(0, 0, 200);
constexpr uint32_t kTornEdge = 6001003;  // "Bordo strappato" of the sample edge masks
constexpr uint32_t kHeartMask = 7001001;  // "Maschera a cuore" of the sample full masks
// The mask cell that holds the component's own mask.
constexpr int kComponentsMask = -2;

void SelectCell(HWND dialog, RGridCtrlBase& grid, UINT id, int cell) {
  grid.SetCurSel(cell);
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(grid.GetSafeHwnd()));
  headless::PumpMessages();
}

RBitmapImage WhiteMask() {
  RBitmapImage mask;
  mask.Initialize(8, 8, 24);
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 8; ++x) mask.SetPixelColor(x, y, RSolidColor(255, 255, 255));
  return mask;
}

void GiveSpecialEdge(RComponentView& view, uint32_t id, uint32_t kind) {
  RBitmapImage mask = WhiteMask();
  RSpecialEdgeSettings settings;
  settings.fMask = &mask;
  settings.fMaskItemValue = id;
  settings.fKind = kind;
  view.SetSpecialEdgeSettings(settings);
}

// Sizes the mask components as a document would.
class RTestComponentInfo : public IComponentInfo {
 public:
  RDocument* GetTopLevelDocument() override { return nullptr; }
};

struct Outcome {
  int mode = -1;
  int presetCell = -1;
  int maskCell = -1;
  int componentsMaskCell = -1;  // where the component's mask id stands in the results shown
  int kind = -1;
  bool changed = false;
  bool ok = false;
};

class EdgeEffectsDialogTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    UseResourceLibrary();
    m_Globals.m_pColorDialogFactory = &zyl::testing::ChosenColorDialog<kChosen>::Factory;
    MakeCropView(300, 300);
    RCollectionManager::TheCollectionManager().SetCollectionRoots({TEST_APP_DIR});
  }
  void TearDown() override {
    headless::SetModalHandler(nullptr);
    RCollectionManager::TheCollectionManager().SetCollectionRoots({});
    EditTest::TearDown();
  }
  RComponentView* Photo() {
    return AddPicture(MakeBitmap(90, 60, [](int32_t x, int32_t y) { return RSolidColor(uint8_t(x * 2), uint8_t(y * 3), 90); }));
  }
  RComponentView* Headline() {
    RComponentDocument* component =
        m_Manager.CreateNewComponent("Headline", m_pDocument.get(), m_pView, MakeDefaultComponentAttributes("Headline"),
                                     RRealVectorRect(RRealRect(0, 0, 2880, 720)), false);
    EXPECT_NE(component, nullptr);
    if (component == nullptr) return nullptr;
    m_pDocument->AddComponent(component);
    return dynamic_cast<RComponentView*>(component->GetActiveView());
  }
  // Opens the dialog on `view`, runs `act` once it is up and presses OK.
  Outcome Run(RComponentView* view, const std::function<void(REdgeEffectsDlg&, HWND)>& act = nullptr) {
    RCompositeSelection selection(m_pView);
    selection.Select(view, false);
    REdgeEffectsDlg dialog(&selection, &m_Info, CWnd::FromHandle(m_Host));
    Outcome outcome;
    headless::SetModalHandler([&](const ModalRequest& request) -> INT_PTR {
      if (request.kind != ModalKind::Dialog) return IDOK;
      headless::PumpMessages();
      outcome.mode = dialog.GetMode();
      outcome.presetCell = dialog.GetPresetGrid().GetCurSel();
      outcome.maskCell = dialog.GetMaskGrid().GetCurSel();
      const uint32_t id = view->GetSpecialEdgeSettings().fMaskItemValue;
      if (dialog.GetMaskGrid().GetSearchResults() != nullptr && id != 0)
        outcome.componentsMaskCell = FindSearchResultById(dialog.GetMaskGrid().GetSearchResults(), id);
      if (act) act(dialog, request.window);
      if (::IsWindow(request.window) && ::IsWindowVisible(request.window)) zyl::testing::Click(request.window, IDOK);
      return 0;
    });
    outcome.ok = dialog.DoModal() == IDOK;
    headless::SetModalHandler(nullptr);
    outcome.changed = dialog.GetResult(outcome.kind);
    return outcome;
  }
  // Whether a type's collections are still open: the files of an open type stay when
  // the roots change.
  static bool StillOpen(CollectionType type) {
    RCollectionManager& manager = RCollectionManager::TheCollectionManager();
    manager.SetCollectionRoots({"/nonexistent"});
    const bool open = manager.OpenCollectionsOfType(type).Count() > 0;
    manager.CloseCollectionsOfType(type);
    manager.SetCollectionRoots({TEST_APP_DIR});
    return open;
  }
  RTestComponentInfo m_Info;
};

// Catches a page or cell opened wrongly for the effect a photo carries, and each wrong
// answer of GetResult: a change reported for no choice or for "no effect" on a bare
// photo, a cell or colour change missed, a colour chosen that counts as a choice, a
// cleared selection taken as a cell.
TEST_F(EdgeEffectsDialogTest, OpensOnTheComponentsEffectAndReportsWhatChanged) {
  using Dialog = REdgeEffectsDlg;
  struct Case {
    const char* name;
    std::function<void(RComponentView&)> setUp;
    std::function<void(Dialog&, HWND)> act;
    int mode, presetCell, maskCell;
    int kind;
    bool changed;
  };
  const auto vignette = [](float width) {
    return [width](RComponentView& view) {
      RSoftVignetteSettings settings(true);
      settings.fWidth = width;
      view.SetVignetteSettings(settings);
    };
  };
  const auto outline = [](RSolidColor color) {
    return [color](RComponentView& view) {
      REdgeOutlineSettings settings(true);
      settings.fWidth = 2.0f;
      settings.fColor = color;
      view.SetEdgeOutlineSettings(settings);
    };
  };
  const auto nothing = [](RComponentView&) {};
  const auto noEffect = [](Dialog&, HWND dialog) { zyl::testing::Click(dialog, Dialog::kNoEffect); };
  const auto presetCell = [](int cell) {
    return [cell](Dialog& d, HWND dialog) { SelectCell(dialog, d.GetPresetGrid(), Dialog::kPresetGrid, cell); };
  };
  const RSolidColor red(255, 0, 0), blue(0, 0, 255);
  const Case cases[] = {
      {"nothing, OK at once", nothing, nullptr, 0, -1, -1, -1, false},
      {"nothing, no effect", nothing, noEffect, 0, -1, -1, Dialog::kNone, false},
      {"vignette 0.5", vignette(0.5f), nullptr, 0, 3, -1, Dialog::kVignette, false},
      {"vignette of no cell", vignette(0.3f), nullptr, 0, -1, -1, Dialog::kVignette, false},
      {"vignette, another cell", vignette(0.5f), presetCell(5), 0, 3, -1, Dialog::kVignette, true},
      {"vignette, the cell then none", vignette(0.5f),
       [](Dialog& d, HWND dialog) {
         SelectCell(dialog, d.GetPresetGrid(), Dialog::kPresetGrid, 5);
         SelectCell(dialog, d.GetPresetGrid(), Dialog::kPresetGrid, -1);
         EXPECT_FLOAT_EQ(d.GetPreviewComponentView()->GetVignetteSettings().fWidth, 0.75f);
       },
       0, 3, -1, Dialog::kVignette, true},
      {"vignette, no effect", vignette(0.5f), noEffect, 0, 3, -1, Dialog::kNone, true},
      {"red outline", outline(red), nullptr, 1, 2, -1, Dialog::kEdgeOutline, false},
      {"blue outline, OK at once", outline(blue), nullptr, 1, 2, -1, Dialog::kEdgeOutline, true},
      {"a colour before a width", nothing,
       [](Dialog& d, HWND dialog) {
         zyl::testing::Click(dialog, Dialog::kOutlineRadio);
         zyl::testing::Click(dialog, Dialog::kColorButton);
         EXPECT_EQ(d.GetPresetGrid().GetCurSel(), 0);
         const REdgeOutlineSettings shown = d.GetPreviewComponentView()->GetEdgeOutlineSettings();
         EXPECT_TRUE(shown.fOn);
         EXPECT_EQ(shown.fColor, kChosen);
       },
       0, -1, -1, -1, false},
      {"its edge mask", [](RComponentView& view) { GiveSpecialEdge(view, kTornEdge, 2); }, nullptr, 2, -1,
       kComponentsMask, Dialog::kEdgeMask, false},
      {"its full mask, kind unknown", [](RComponentView& view) { GiveSpecialEdge(view, kHeartMask, 0); }, nullptr, 3,
       -1, kComponentsMask, Dialog::kFullMask, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RComponentView* view = Photo();
    ASSERT_NE(view, nullptr);
    c.setUp(*view);
    const Outcome outcome = Run(view, c.act);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.mode, c.mode);
    EXPECT_EQ(outcome.presetCell, c.presetCell);
    if (c.maskCell == kComponentsMask) {
      EXPECT_GE(outcome.componentsMaskCell, 0);
      EXPECT_EQ(outcome.maskCell, outcome.componentsMaskCell);
    } else {
      EXPECT_EQ(outcome.maskCell, c.maskCell);
    }
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.changed, c.changed);
    EXPECT_FALSE(StillOpen(kEdgeMaskCollection));
    EXPECT_FALSE(StillOpen(kFullMaskCollection));
  }
}

// Catches the photo's controls left on a graphic, or an outline taken for it.
TEST_F(EdgeEffectsDialogTest, AGraphicIsOfferedTheSoftEdgesOnly) {
  RComponentView* view = Headline();
  ASSERT_NE(view, nullptr);
  static std::vector<std::string> alerts;
  alerts.clear();
  RAlert::SetPresenter([](const char* text, const char*, UINT) {
    alerts.push_back(text);
    return IDOK;
  });
  const Outcome outcome = Run(view, [](REdgeEffectsDlg& d, HWND dialog) {
    EXPECT_FALSE(d.IsImage());
    for (int id : {3005, 1221, 1115, 1007, 1181}) EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, id))) << id;
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dialog, REdgeEffectsDlg::kPresetGrid)));
    KeepPicture(dialog, "edge-effects-graphic");
    d.SetMode(REdgeEffectsDlg::kEdgeOutline);
    SelectCell(dialog, d.GetPresetGrid(), REdgeEffectsDlg::kPresetGrid, 3);
    EXPECT_EQ(d.GetPresetGrid().GetCurSel(), -1);
    EXPECT_FALSE(d.GetPreviewComponentView()->GetEdgeOutlineSettings().fOn);
  });
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], "I bordi di contorno possono essere applicati solo alle fotografie. Seleziona una fotografia.");
  EXPECT_EQ(outcome.kind, -1);
  EXPECT_FALSE(outcome.changed);
}

// Catches a chosen mask not shown on the preview, or a mask bitmap or id that is not the
// chosen item's; the component itself keeps what it had.
TEST_F(EdgeEffectsDialogTest, AChosenMaskIsShownOnThePreviewOnly) {
  RComponentView* view = Photo();
  ASSERT_NE(view, nullptr);
  GiveSpecialEdge(*view, kTornEdge, 2);
  uint32_t chosenId = 0, readId = 0;
  bool haveBitmap = false;
  Run(view, [&](REdgeEffectsDlg& d, HWND dialog) {
    const RArray<SearchResult>* results = d.GetMaskGrid().GetSearchResults();
    ASSERT_NE(results, nullptr);
    ASSERT_GT(results->Count(), 1);
    const int cell = FindSearchResultById(results, kTornEdge) == 0 ? 1 : 0;
    chosenId = (*results)[cell].itemId;
    SelectCell(dialog, d.GetMaskGrid(), REdgeEffectsDlg::kMaskGrid, cell);
    KeepPicture(dialog, "edge-effects-mask");
    const RSpecialEdgeSettings shown = d.GetPreviewComponentView()->GetSpecialEdgeSettings();
    EXPECT_NE(shown.fMask, nullptr);
    EXPECT_EQ(shown.fMaskItemValue, chosenId);
    EXPECT_EQ(shown.fKind, 2u);
    readId = d.GetMaskItemId();
    std::unique_ptr<RBitmapImage> bitmap(d.MakeMaskBitmap());
    haveBitmap = bitmap != nullptr && bitmap->GetWidthInPixels() > 8;
  });
  EXPECT_EQ(readId, chosenId);
  EXPECT_TRUE(haveBitmap);
  EXPECT_EQ(view->GetSpecialEdgeSettings().fMaskItemValue, kTornEdge);
}

}  // namespace
}  // namespace edit_test
