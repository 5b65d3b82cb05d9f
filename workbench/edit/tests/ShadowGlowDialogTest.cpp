// The shadow and glow dialog headless over the picture plug-in and the resource
// library: the preset record's conversions, the page it opens on, presets, sliders,
// colours and removal, what OK reports, the focus cycle, and a program without the
// picture plug-in.
#include <cmath>
#include <functional>
#include <memory>

#include "EditTestFixture.h"
#include "RCompositeSelection.h"
#include "RShadowGlowControlDoc.h"
#include "RShadowGlowDlg.h"
#include "ShadowGlowPresets.h"
#include "win/detail/headless.h"
#include "zyl_testing/dialog_driving.h"

namespace edit_test {
namespace {

namespace headless = win::headless;
using shadow_glow::RPresetRecord;
using win::detail::ModalKind;
using win::detail::ModalRequest;

const RSolidColor kChosen(30, 120, 200);
constexpr float kDegree = 3.14159265f / 180.0f;

// The shadow of a ready-made record with these values.
RSoftShadowSettings PresetShadow(uint16_t opacity, uint16_t softness, uint16_t distance, uint16_t angle) {
  RPresetRecord record;
  record.fields = {shadow_glow::kShadowKind, 1, opacity, 0, 0, 0, softness, distance, angle};
  RSoftShadowSettings settings;
  shadow_glow::ApplyRecord(record, settings);
  return settings;
}

class ShadowGlowDialogTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    UseResourceLibrary();
    m_Globals.m_pColorDialogFactory = &zyl::testing::ChosenColorDialog<kChosen>::Factory;
    MakeCropView(400, 300);
  }
  void TearDown() override {
    headless::SetModalHandler(nullptr);
    EditTest::TearDown();
  }
  // Selected pictures with these shadows.
  void SelectPictures(std::initializer_list<RSoftShadowSettings> shadows) {
    for (const RSoftShadowSettings& shadow : shadows) {
      RComponentView* view = AddPicture(MakeBitmap(20, 20, [](int32_t, int32_t) { return RSolidColor(200, 0, 0); }));
      ASSERT_NE(view, nullptr);
      view->SetShadowSettings(shadow);
      m_Selection.Select(view, false);
    }
  }
  // Runs the dialog with `act` on it once it is up; a dialog `act` leaves open is
  // cancelled. Answers what the run ended with.
  static INT_PTR Run(RShadowGlowDlg& dialog, const std::function<void(HWND)>& act) {
    headless::SetModalHandler([act](const ModalRequest& request) -> INT_PTR {
      if (request.kind != ModalKind::Dialog) return IDOK;
      headless::PumpMessages();
      act(request.window);
      headless::PumpMessages();
      if (::IsWindow(request.window) && ::IsWindowVisible(request.window))
        zyl::testing::Click(request.window, IDCANCEL);
      return 0;
    });
    return dialog.DoModal();
  }
  static void ChoosePreset(RShadowGlowDlg& dialog, int index) {
    dialog.GetPresetTab().GetGrid().SetCurSel(index);
    dialog.GetPresetTab().SendMessage(WM_COMMAND, MAKEWPARAM(RShadowGlowPresetTab::kGrid, LBN_SELCHANGE),
                                      reinterpret_cast<LPARAM>(dialog.GetPresetTab().GetGrid().GetSafeHwnd()));
    headless::PumpMessages();
  }

  RCompositeSelection m_Selection;
};

// Catches rounding that is not trunc(x + 0.5001) (0.755 gives 75 in plain rounding of
// the float), degrees not from radians, a glow record with a distance, and a glow that
// keeps its thickness when off.
TEST_F(ShadowGlowDialogTest, RecordsConvertAsTheDialogRoundsThem) {
  RSoftShadowSettings shadow = PresetShadow(65, 87, 42, 225);
  shadow.fDistance = 0.755f;
  shadow.fAngle = 0.7854f;
  const RPresetRecord record = shadow_glow::RecordFromShadow(shadow);
  EXPECT_EQ(record[RPresetRecord::kDistance], 76);
  EXPECT_EQ(record[RPresetRecord::kAngle], 45);
  EXPECT_EQ(record[RPresetRecord::kOpacity], 65);
  EXPECT_EQ(record[RPresetRecord::kSoftness], 87);
  EXPECT_EQ(shadow_glow::ToPercent(0.0f), 0);
  EXPECT_EQ(shadow_glow::ToPercent(-0.004f), 0);  // -0.4 - 0.4999, truncated toward zero

  RSoftShadowSettings back;
  shadow_glow::ApplyRecord(record, back);
  EXPECT_NEAR(back.fDistance, 0.76f, 1e-6);
  EXPECT_NEAR(back.fAngle, 45 * kDegree, 1e-6);

  RSoftGlowSettings glow;
  glow.fOn = false;
  glow.fThickness = 0.45f;
  RPresetRecord glowRecord = shadow_glow::RecordFromGlow(glow);
  EXPECT_EQ(glowRecord[RPresetRecord::kKind], shadow_glow::kGlowKind);
  EXPECT_EQ(glowRecord[RPresetRecord::kSoftness], 45);
  shadow_glow::ApplyRecord(glowRecord, glow);
  EXPECT_EQ(glow.fThickness, 0.0f);
}

// Catches a shadow preset cut short read past its end, or a glow refused for lacking
// the fields it does not have.
TEST_F(ShadowGlowDialogTest, PresetsTooShortForTheirKindAreMissing) {
  const uint8_t shadow[18] = {0, 0, 1, 0, 65, 0, 0, 0, 0, 0, 0, 0, 64, 0, 75, 0, 0x3B, 0x01};
  const uint8_t glow[14] = {1, 0, 1, 0, 90, 0, 255, 0, 255, 0, 0, 0, 19, 0};
  struct Case {
    const char* name;
    const uint8_t* data;
    size_t size;
    bool read;
    uint16_t angle;
  };
  const Case cases[] = {
      {"whole shadow", shadow, 18, true, 315},
      {"shadow without its angle", shadow, 16, false, 7},
      {"shadow of a glow's length", shadow, 14, false, 7},
      {"whole glow", glow, 14, true, 7},
      {"glow cut short", glow, 12, false, 7},
  };
  for (const Case& c : cases) {
    RPresetRecord record;
    record[RPresetRecord::kAngle] = 7;
    EXPECT_EQ(shadow_glow::ReadPreset(c.data, c.size, record), c.read) << c.name;
    EXPECT_EQ(record[RPresetRecord::kAngle], c.angle) << c.name;
  }
}

// Catches a match that ignores the angle (4704 has the same look at 315 degrees), an
// index counted from the wrong id, the grid not filled in id order, and the custom
// page shown for a preset.
TEST_F(ShadowGlowDialogTest, AShadowOfPreset4705OpensOnItsCell) {
  SelectPictures({PresetShadow(65, 87, 42, 225)});
  RShadowGlowDlg dialog(&m_Selection, true);
  int cells = 0, selected = -2;
  Run(dialog, [&](HWND window) {
    cells = dialog.GetPresetTab().GetGrid().GetCount();
    selected = dialog.GetPresetTab().GetGrid().GetCurSel();
    EXPECT_EQ(dialog.GetCurrentPage(), RShadowGlowDlg::kPresetPage);
    EXPECT_TRUE(::IsWindowVisible(dialog.GetPresetTab().GetSafeHwnd()));
    ASSERT_NE(dialog.GetSampleView(), nullptr);
    EXPECT_EQ(dialog.GetSampleView()->GetShadowSettings(), PresetShadow(65, 87, 42, 225));
    headless::SavePng(window, (std::string(EDIT_TEST_OUTPUT) + "/shadow-dialog.png").c_str(), true);
  });
  EXPECT_EQ(cells, 20);
  EXPECT_EQ(selected, 5);
  EXPECT_EQ(dialog.GetMatchedPreset(), 5);
}

// Catches a mixed selection that starts from the first component's shadow, or that
// reports unchanged when OK is pressed at once.
TEST_F(ShadowGlowDialogTest, AMixedSelectionIsChangedOnOK) {
  SelectPictures({PresetShadow(65, 87, 42, 225), PresetShadow(100, 0, 25, 45)});
  RShadowGlowDlg dialog(&m_Selection, true);
  int selected = -2;
  const INT_PTR result = Run(dialog, [&](HWND window) {
    selected = dialog.GetPresetTab().GetGrid().GetCurSel();
    EXPECT_EQ(dialog.GetCurrentPage(), RShadowGlowDlg::kPresetPage);
    zyl::testing::Click(window, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(dialog.IsMixed());
  EXPECT_EQ(selected, -1);
  RSoftShadowSettings settings;
  EXPECT_TRUE(dialog.GetShadowSettings(settings));
  EXPECT_FALSE(settings.fOn);
  EXPECT_NEAR(settings.fAngle, 45 * kDegree, 1e-5);
  EXPECT_FLOAT_EQ(settings.fOpacity, 0.6f);
  EXPECT_FLOAT_EQ(settings.fDistance, 0.08f);
}

// Catches the custom page that leaves the effect off, a colour that does not reach the
// sample, removal that resets the sliders, and a colour kept after removal counted as
// a change.
TEST_F(ShadowGlowDialogTest, AColourThenRemoveLeavesTheShadowUnchanged) {
  RSoftShadowSettings off;
  SelectPictures({off});
  RShadowGlowDlg dialog(&m_Selection, true);
  int opacityBefore = -1, opacityAfter = -1;
  Run(dialog, [&](HWND window) {
    EXPECT_EQ(dialog.GetCurrentPage(), RShadowGlowDlg::kPresetPage);
    zyl::testing::Click(window, RShadowGlowDlg::kCustomButton);
    ASSERT_EQ(dialog.GetCurrentPage(), RShadowGlowDlg::kCustomPage);
    EXPECT_TRUE(dialog.GetSampleView()->GetShadowSettings().fOn);
    EXPECT_TRUE(dialog.GetPreviewView() != nullptr);
    opacityBefore = dialog.GetCustomTab().GetOpacitySlider().GetPos();
    zyl::testing::Click(dialog.GetCustomTab().GetSafeHwnd(), RShadowGlowCustomTab::kColorButton);
    EXPECT_EQ(dialog.GetSampleView()->GetShadowSettings().fColor, kChosen);
    zyl::testing::Click(window, RShadowGlowDlg::kRemoveButton);
    EXPECT_FALSE(dialog.GetSampleView()->GetShadowSettings().fOn);
    opacityAfter = dialog.GetCustomTab().GetOpacitySlider().GetPos();
    zyl::testing::Click(window, IDOK);
  });
  EXPECT_EQ(opacityBefore, 60);
  EXPECT_EQ(opacityAfter, 60);
  RSoftShadowSettings settings;
  EXPECT_FALSE(dialog.GetShadowSettings(settings));
  EXPECT_EQ(settings.fColor, kChosen);
}

// Catches a preset applied without its distance and angle, a slider value not taken as
// a percent, and OK that does not read back the sample's dragged shadow.
TEST_F(ShadowGlowDialogTest, PresetsSlidersAndDragsReachTheSettings) {
  SelectPictures({RSoftShadowSettings()});
  RShadowGlowDlg dialog(&m_Selection, true);
  Run(dialog, [&](HWND window) {
    ChoosePreset(dialog, 2);
    EXPECT_EQ(dialog.GetSampleView()->GetShadowSettings(), PresetShadow(65, 64, 75, 135));
    zyl::testing::Click(window, RShadowGlowDlg::kCustomButton);
    EXPECT_EQ(dialog.GetCustomTab().GetSecondSlider().GetPos(), 64);
    ::PostMessageA(window, shadow_glow::kValueChangedMessage, RShadowGlowCustomTab::kOpacitySlider, 30);
    headless::PumpMessages();
    EXPECT_FLOAT_EQ(dialog.GetSampleView()->GetShadowSettings().fOpacity, 0.3f);
    headless::SavePng(window, (std::string(EDIT_TEST_OUTPUT) + "/shadow-dialog-custom.png").c_str(), true);
    RSoftShadowSettings dragged = dialog.GetSampleView()->GetShadowSettings();
    dragged.fDistance = 0.5f;
    dialog.GetSampleView()->SetShadowSettings(dragged);
    zyl::testing::Click(window, IDOK);
  });
  RSoftShadowSettings settings;
  EXPECT_TRUE(dialog.GetShadowSettings(settings));
  EXPECT_FLOAT_EQ(settings.fDistance, 0.5f);
  EXPECT_FLOAT_EQ(settings.fOpacity, 0.3f);
  EXPECT_NEAR(settings.fAngle, 135 * kDegree, 1e-5);
}

// Catches glow texts left at the shadow's, the shadow presets in the glow grid, and a
// removed glow that keeps its thickness.
TEST_F(ShadowGlowDialogTest, GlowModeHasItsOwnTextsPresetsAndRemoval) {
  SelectPictures({RSoftShadowSettings()});
  RShadowGlowDlg dialog(&m_Selection, false);
  Run(dialog, [&](HWND window) {
    char caption[64] = {};
    ::GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Applica un Bagliore Sfolgorante");
    EXPECT_EQ(dialog.GetPresetTab().GetGrid().GetCount(), 4);
    ChoosePreset(dialog, 1);
    EXPECT_FLOAT_EQ(dialog.GetSampleView()->GetGlowSettings().fThickness, 0.19f);
    EXPECT_EQ(dialog.GetSampleView()->GetGlowSettings().fColor, RSolidColor(255, 255, 0));
    zyl::testing::Click(window, RShadowGlowDlg::kRemoveButton);
    EXPECT_EQ(dialog.GetPresetTab().GetGrid().GetCurSel(), -1);
    zyl::testing::Click(window, IDOK);
  });
  RSoftGlowSettings glow;
  dialog.GetGlowSettings(glow);
  EXPECT_FALSE(glow.fOn);
  EXPECT_EQ(glow.fThickness, 0.0f);
}

// Catches a cycle that does not wrap, arrows on the page buttons that move, and the
// grid's arrows taken from it.
TEST_F(ShadowGlowDialogTest, TabAndArrowsFollowTheDialogsCycle) {
  SelectPictures({RSoftShadowSettings()});
  RShadowGlowDlg dialog(&m_Selection, true);
  Run(dialog, [&](HWND window) {
    HWND ok = ::GetDlgItem(window, IDOK), cancel = ::GetDlgItem(window, IDCANCEL),
         remove = ::GetDlgItem(window, RShadowGlowDlg::kRemoveButton),
         presets = ::GetDlgItem(window, RShadowGlowDlg::kPresetButton),
         grid = dialog.GetPresetTab().GetGrid().GetSafeHwnd();
    struct Case {
      const char* name;
      HWND from;
      UINT key;
      bool handled;
      HWND to;
    };
    const Case cases[] = {
        {"tab from OK", ok, VK_TAB, true, cancel},
        {"left from OK wraps", ok, VK_LEFT, true, remove},
        {"down from cancel", cancel, VK_DOWN, true, ::GetDlgItem(window, RShadowGlowDlg::kCustomButton)},
        {"tab from the presets button", presets, VK_TAB, true, grid},
        {"right on a page button", presets, VK_RIGHT, true, presets},
        {"tab from the grid", grid, VK_TAB, true, remove},
        {"down in the grid", grid, VK_DOWN, false, grid},
        {"right from remove wraps", remove, VK_RIGHT, true, ok},
    };
    for (const Case& c : cases) {
      ::SetFocus(c.from);
      MSG msg{c.from, WM_KEYDOWN, c.key, 0, 0, {0, 0}};
      EXPECT_EQ(dialog.HandleCycleKey(msg), c.handled) << c.name;
      EXPECT_EQ(::GetFocus(), c.to) << c.name;
    }
  });
}

// Catches a dialog that needs the picture plug-in for its sample: without one the
// preview stays empty and the presets still reach the settings.
TEST_F(ShadowGlowDialogTest, WithoutThePicturePluginThePreviewStaysEmpty) {
  SelectPictures({RSoftShadowSettings()});
  RShadowGlowDlg dialog(&m_Selection, true);
  m_Globals.m_pComponentManager = nullptr;
  const INT_PTR result = Run(dialog, [&](HWND window) {
    EXPECT_EQ(dialog.GetSampleView(), nullptr);
    ChoosePreset(dialog, 5);
    zyl::testing::Click(window, IDOK);
  });
  m_Globals.m_pComponentManager = &m_Manager;
  EXPECT_EQ(result, IDOK);
  RSoftShadowSettings settings;
  EXPECT_TRUE(dialog.GetShadowSettings(settings));
  EXPECT_EQ(settings, PresetShadow(65, 87, 42, 225));
}

}  // namespace
}  // namespace edit_test
