// The shadow position control: a press and drag over the control's preview sets the
// shadow's direction and distance on the component's view.
#include <cmath>
#include <memory>

#include "EditTestFixture.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RShadowGlowControlDoc.h"
#include "win/detail/headless.h"

namespace edit_test {
namespace {

constexpr float kPi = 3.14159265f;
// The picture's smaller side; the distance is 0 within 2.9 % of it and 1 beyond 22 %.
constexpr float kSide = 720.0f;

class ShadowGlowControlTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    MakeHost(200, 200);
  }
  void TearDown() override {
    m_pControl.reset();
    EditTest::TearDown();
  }
  RShadowGlowControlView* MakeControl(int mode, bool withComponent) {
    m_pControl = std::make_unique<RShadowGlowControlDoc>();
    RShadowGlowControlView* view = m_pControl->CreateView(CWnd::FromHandle(m_Host), kControlId, mode);
    EXPECT_NE(view, nullptr);
    m_pControl->AddRView(view);
    if (withComponent) {
      RComponentDocument* component =
          m_Manager.CreateNewComponent("Image", m_pControl.get(), view, MakeDefaultComponentAttributes("Image"),
                                       RRealVectorRect(RRealRect(0, 0, 2 * kSide, kSide)), false);
      EXPECT_NE(component, nullptr);
      m_pControl->AddComponent(component);
      m_pShown = dynamic_cast<RComponentView*>(component->GetActiveView());
    }
    view->EnableTracking(true);
    return view;
  }
  std::unique_ptr<RShadowGlowControlDoc> m_pControl;
  RComponentView* m_pShown = nullptr;
};

// Catches an angle that is not mirrored (screen y down) or wraps right of the centre to
// 0, and a distance that is not clamped at the inner and outer radii or not linear
// between them.
TEST_F(ShadowGlowControlTest, DragSetsAngleAndDistanceFromTheCentre) {
  struct Case {
    const char* name;
    float dx, dy;
    float angle, distance;
  };
  const float inner = 0.029f * kSide, outer = 0.22f * kSide;
  const Case cases[] = {
      {"right of centre", outer * 2, 0, 2 * kPi, 1.0f},
      {"below right", outer, outer, kPi / 4, 1.0f},
      {"above", 0, -outer * 2, 3 * kPi / 2, 1.0f},
      {"left", -outer * 2, 0, kPi, 1.0f},
      {"inside 2.9 %", inner * 0.9f, 0, 2 * kPi, 0.0f},
      {"half way", (inner + outer) / 2, 0, 2 * kPi, 0.5f},
  };
  RShadowGlowControlView* view = MakeControl(RShadowGlowControlDoc::kShadowMode, true);
  const RRealPoint centre = view->GetCentre();
  for (const Case& c : cases) {
    const RRealPoint point(centre.x + c.dx, centre.y + c.dy);
    view->OnXLButtonDown(point, 0);
    view->OnXMouseMove(point, 0);
    EXPECT_NEAR(m_pShown->GetShadowSettings().fAngle, c.angle, 1e-4) << c.name;
    EXPECT_NEAR(m_pShown->GetShadowSettings().fDistance, c.distance, 1e-4) << c.name;
    view->OnXLButtonUp(point, 0);
    EXPECT_FALSE(view->IsTracking()) << c.name;
  }
  EXPECT_NEAR(view->GetInnerRadius(), inner, 1e-3);
  EXPECT_NEAR(view->GetOuterRadius(), outer, 1e-3);
  EXPECT_EQ(m_Cursor.GetCursorId(), RShadowGlowControlView::kDragCursor);
}

// Catches a press that gives the component its shadow before the mouse moves, leaves
// the settings off, recomputes the radii from a changed shape, or acts while disabled.
TEST_F(ShadowGlowControlTest, PressSwitchesTheShadowOnAndTheRadiiStay) {
  RShadowGlowControlView* view = MakeControl(RShadowGlowControlDoc::kShadowMode, true);
  const RRealPoint centre = view->GetCentre();
  ASSERT_FALSE(m_pShown->HasShadow());
  view->OnXLButtonDown(centre, 0);
  EXPECT_TRUE(view->IsTracking());
  EXPECT_FALSE(m_pShown->HasShadow());
  const RRealPoint released(centre.x + 0.5f * kSide, centre.y);
  view->OnXLButtonUp(released, 0);
  EXPECT_TRUE(m_pShown->HasShadow());
  EXPECT_FLOAT_EQ(m_pShown->GetShadowSettings().fDistance, 1.0f);

  const float outer = view->GetOuterRadius();
  m_pShown->SetBoundingRect(RRealVectorRect(RRealRect(0, 0, 4 * kSide, 4 * kSide)));
  view->OnXLButtonDown(centre, 0);
  view->OnXLButtonUp(centre, 0);
  EXPECT_FLOAT_EQ(view->GetOuterRadius(), outer);

  view->EnableTracking(false);
  m_Cursor.ClearCursor();
  view->OnXLButtonDown(released, 0);
  EXPECT_FALSE(view->IsTracking());
  view->OnXMouseMove(released, 0);
  EXPECT_EQ(m_Cursor.GetCursorId(), 0u);
}

// Catches a press on an empty control that dereferences the missing component.
TEST_F(ShadowGlowControlTest, PressWithoutComponentDoesNothing) {
  RShadowGlowControlView* view = MakeControl(RShadowGlowControlDoc::kShadowMode, false);
  view->OnXLButtonDown(view->GetCentre(), 0);
  EXPECT_FALSE(view->IsTracking());
  EXPECT_EQ(::GetCapture(), nullptr);
  view->OnXLButtonUp(view->GetCentre(), 0);
  EXPECT_EQ(view->GetBackgroundColor(), RColor(RSolidColor(kWhite)));
}

// Catches a background that ignores the mode: a white effect shows on black only in the
// mode that shows that effect.
TEST_F(ShadowGlowControlTest, WhiteEffectTurnsTheBackgroundBlackInItsOwnMode) {
  struct Case {
    int mode;
    bool whiteShadow, whiteGlow;
    bool black;
  };
  const Case cases[] = {
      {RShadowGlowControlDoc::kShadowMode, true, false, true},
      {RShadowGlowControlDoc::kShadowMode, false, true, false},
      {RShadowGlowControlDoc::kGlowMode, false, true, true},
      {RShadowGlowControlDoc::kGlowMode, true, false, false},
  };
  for (const Case& c : cases) {
    RShadowGlowControlView* view = MakeControl(c.mode, true);
    RSoftShadowSettings shadow;
    shadow.fOn = true;
    shadow.fColor = RSolidColor(c.whiteShadow ? kWhite : kBlack);
    m_pShown->SetShadowSettings(shadow);
    RSoftGlowSettings glow;
    glow.fOn = true;
    glow.fColor = RSolidColor(c.whiteGlow ? kWhite : kYellow);
    m_pShown->SetGlowSettings(glow);
    EXPECT_EQ(view->GetBackgroundColor(), RColor(RSolidColor(c.black ? kBlack : kWhite))) << c.mode;
    EXPECT_EQ(m_pControl->GetMinObjectSize("Image", true), RRealSize(360.0f, 360.0f));
  }
}

}  // namespace
}  // namespace edit_test
