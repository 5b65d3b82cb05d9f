// Views without windows: component views on a pane, hit tests, z-order, the
// framework's component and selection actions with their undo, rendering with soft
// effects and the render cache, and the pane's storage of its views.
#include "RView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <numbers>

#include "CommandIds.h"
#include "FrameworkErrors.h"
#include "RChunkStorage.h"
#include "RColorSettingsInterface.h"
#include "RComponentActions.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RDocument.h"
#include "REffectSelectionActions.h"
#include "RImageLibrary.h"
#include "ROffscreenDrawingSurface.h"
#include "RPaneView.h"
#include "RSelectionTracker.h"
#include "RTintInterface.h"

namespace {

const std::string kReference = std::string(FRAMEWORK_TEST_DATA) + "/drawing/soft_effects_component.png";

// A component that fills its rectangle with one colour.
class RColorBoxDocument : public RComponentDocument {
 public:
  explicit RColorBoxDocument(const RSolidColor& color)
      : RComponentDocument(nullptr, RComponentAttributes(), "ColorBox", 0), m_Color(color) {}
  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&, const RRealSize& size) override {
    // Counts real drawing calls. The cache and tile tests read it to tell a fresh render from a
    // copied bitmap and to count the tiles drawn.
    ++m_Renders;
    surface.SetFillColor(RColor(m_Color));
    // The box is drawn from its own origin at its own size. The transform alone carries its place,
    // scale and rotation on the pane.
    surface.FillRectangle(RRealRect(0, 0, size.width, size.height), transform);
  }
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override {
    return new RComponentView(bounds, this, parent);
  }
  int m_Renders = 0;

 private:
  RSolidColor m_Color;
};

// A root pane of 2 × 2 inches at 96 dpi: 192 × 192 pixels.
class RTestPane : public RPaneView {
 public:
  explicit RTestPane(RDocument* document) : RPaneView(document, nullptr) {}
  // There are 1440 units to the inch, so one pixel is 15 units. A box from 720 to 2160 therefore
  // covers pixels 48 to 144, which the pixel checks below rely on.
  RRealSize GetSize() const override { return RRealSize(2880, 2880); }
};

class RViewTest : public testing::Test {
 protected:
  RViewTest() : m_Pane(&m_Document) {}

  // Adds a box the way the framework does, through an action. Each call therefore records one undo
  // step and leaves the new view selected, and tests that count steps or selected views have to
  // allow for both.
  RComponentView* AddBox(const RSolidColor& color, const RRealRect& rect) {
    auto* box = new RColorBoxDocument(color);
    RComponentView* view = box->CreateView(RRealVectorRect(rect), &m_Pane);
    box->AddRView(view);
    EXPECT_TRUE(m_Document.SendAction(
        new RNewComponentAction(box, &m_Document, &m_Pane.GetSelection(), kUndoNewComponentStringId)));
    return view;
  }
  // Goes through the pane's command map and does not build the action itself, so a test covers the
  // way from the command id to the action too.
  bool Command(YCommandID id) { return m_Pane.GetRCommandMap()->HandleCommand(id, &m_Pane, true); }
  void Select(RComponentView* view) {
    m_Pane.GetSelection().UnselectAll();
    m_Pane.GetSelection().Select(view);
  }
  // The list runs from back to front: the first view is covered by the others, and the last one is
  // on top.
  std::vector<RComponentView*> Order() const {
    std::vector<RComponentView*> order;
    for (RComponentView* view : m_Pane.GetZOrderState()) order.push_back(view);
    return order;
  }

  // The pane drawn on white into a fresh image.
  RBitmapImage Draw() {
    RBitmapImage image;
    image.Initialize(192, 192, 24);
    ROffscreenDrawingSurface surface;
    surface.SetImage(&image);
    surface.SetFillColor(RColor(kWhite));
    surface.FillRectangle(RIntRect(0, 0, 192, 192));
    R2dTransform transform;
    m_Pane.GetViewTransform(transform, surface, true);
    m_Pane.Render(surface, transform, RIntRect(0, 0, 192, 192));
    surface.ReleaseImage();
    return image;
  }

  // The document outlives the pane: the pane gives its views back to their documents.
  RDocument m_Document;
  RTestPane m_Pane;
};

// Catches a backdrop or border added later that covers what lies on the page: each
// kind has its layer, a new component goes on top of its own layer and below the
// higher ones, in the pane and in the document alike, again on redo; the order
// commands still move a component anywhere.
TEST_F(RViewTest, NewComponentsGoOnTopOfTheirOwnLayer) {
  const auto add = [&](const char* kind) {
    auto* box = new RColorBoxDocument(RSolidColor(kBlue));
    box->SetComponentAttributes(RComponentAttributes::GetDefaultComponentAttributes(kind));
    RComponentView* view = box->CreateView(RRealVectorRect(RRealRect(0, 0, 2880, 2880)), &m_Pane);
    box->AddRView(view);
    EXPECT_TRUE(m_Document.SendAction(
        new RNewComponentAction(box, &m_Document, &m_Pane.GetSelection(), kUndoNewComponentStringId)));
    return view;
  };
  // Lists the views in the order of the document's components, so that it can be compared with the
  // pane's order. A component without a view on the pane is left out, which makes the list too
  // short and the comparison fail.
  const auto documentOrder = [&] {
    std::vector<RComponentView*> order;
    for (int32_t i = 0; i < m_Document.GetNumComponents(); ++i)
      for (RComponentView* view : Order())
        if (view->GetComponentDocument() == m_Document.GetComponentByIndex(i)) order.push_back(view);
    return order;
  };
  RComponentView* graphic = add("Graphic");
  RComponentView* backdrop = add("Backdrop");
  RComponentView* border = add("Border");
  RComponentView* text = add("Text");
  RComponentView* second = add("Backdrop");
  // Graphic and Text share the top layer, in the order they were added. The second backdrop goes
  // above the first but stays below the border, although it was added last.
  const std::vector<RComponentView*> layered{backdrop, second, border, graphic, text};
  EXPECT_EQ(Order(), layered);
  EXPECT_EQ(documentOrder(), layered);
  // The undo takes out the second backdrop. The redo has to find its place in its layer again and
  // may not just put it on top.
  m_Document.GetUndoManager().UndoAction();
  m_Document.GetUndoManager().RedoAction();
  EXPECT_EQ(Order(), layered);

  Select(backdrop);
  ASSERT_TRUE(Command(kCmdBringToFront));
  EXPECT_EQ(Order(), (std::vector<RComponentView*>{second, border, graphic, text, backdrop}));
  Select(text);
  ASSERT_TRUE(Command(kCmdSendToBack));
  EXPECT_EQ(Order().front(), text);
}

TEST_F(RViewTest, NewComponentsJoinThePaneOnTopAndUndoTakesThemOut) {
  RComponentView* a = AddBox(RSolidColor(kRed), RRealRect(0, 0, 1440, 1440));
  RComponentView* b = AddBox(RSolidColor(kBlue), RRealRect(720, 720, 2160, 2160));
  EXPECT_EQ(Order(), (std::vector<RComponentView*>{a, b}));
  // Adding a component also selects it, and the undo below leaves the selection empty and does not
  // keep a view that has left the pane.
  EXPECT_TRUE(m_Pane.GetSelection().IsSelected(b));
  // The overlap belongs to the view on top; each corner to its own view.
  EXPECT_EQ(m_Pane.GetHitComponentView(RRealPoint(1000, 1000), true), b);
  EXPECT_EQ(m_Pane.GetHitComponentView(RRealPoint(100, 100), true), a);
  EXPECT_EQ(m_Pane.GetHitComponentView(RRealPoint(2500, 100), true), nullptr);

  m_Document.GetUndoManager().UndoAction();
  EXPECT_EQ(Order(), (std::vector<RComponentView*>{a}));
  EXPECT_EQ(m_Document.GetNumComponents(), 1);
  EXPECT_TRUE(m_Pane.GetSelection().IsEmpty());
  m_Document.GetUndoManager().RedoAction();
  EXPECT_EQ(Order(), (std::vector<RComponentView*>{a, b}));
}

TEST_F(RViewTest, OrderCommandsMoveTheSelectionAndUndoRestoresTheOrder) {
  RComponentView* a = AddBox(RSolidColor(kRed), RRealRect(0, 0, 1440, 1440));
  RComponentView* b = AddBox(RSolidColor(kGreen), RRealRect(100, 100, 1540, 1540));
  RComponentView* c = AddBox(RSolidColor(kBlue), RRealRect(200, 200, 1640, 1640));
  struct Case {
    YCommandID command;
    RComponentView* selected;
    std::vector<RComponentView*> expected;
  };
  // Every case starts from a, b, c. Bringing b forward swaps it with c alone. The last two cases
  // ask for the place the view already has, so the order stays the same.
  const Case cases[] = {
      {kCmdBringForward, b, {a, c, b}}, {kCmdBringToFront, a, {b, c, a}}, {kCmdSendBackward, b, {b, a, c}},
      {kCmdSendToBack, c, {c, a, b}},   {kCmdBringToFront, c, {a, b, c}}, {kCmdSendToBack, a, {a, b, c}},
  };
  for (const Case& test : cases) {
    Select(test.selected);
    const int steps = m_Document.GetUndoManager().CountUndoableActions();
    ASSERT_TRUE(Command(test.command));
    EXPECT_EQ(Order(), test.expected) << test.command;
    // An order that does not change records no step.
    const bool changed = test.expected != std::vector<RComponentView*>{a, b, c};
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), steps + (changed ? 1 : 0)) << test.command;
    // An undo after a command that recorded nothing would take out the last box added, so it runs
    // only when the order changed.
    if (changed) m_Document.GetUndoManager().UndoAction();
    EXPECT_EQ(Order(), (std::vector<RComponentView*>{a, b, c})) << test.command;
  }
}

TEST_F(RViewTest, DeleteAndUndoPutComponentsBackAtTheirIndexAndDepth) {
  RComponentView* a = AddBox(RSolidColor(kRed), RRealRect(0, 0, 1440, 1440));
  RComponentView* b = AddBox(RSolidColor(kGreen), RRealRect(100, 100, 1540, 1540));
  RComponentView* c = AddBox(RSolidColor(kBlue), RRealRect(200, 200, 1640, 1640));
  // The last AddBox left c selected. The selection is emptied and filled with c before a, against
  // their depth, so that putting them back cannot depend on the order of selecting.
  m_Pane.GetSelection().SetSelection(RArray<RComponentView*>());
  m_Pane.GetSelection().Select(c);
  m_Pane.GetSelection().Select(a);
  ASSERT_TRUE(Command(kCmdEditClear));
  EXPECT_EQ(Order(), (std::vector<RComponentView*>{b}));
  EXPECT_EQ(m_Document.GetNumComponents(), 1);
  m_Document.GetUndoManager().UndoAction();
  EXPECT_EQ(Order(), (std::vector<RComponentView*>{a, b, c}));
  // The components return to indexes 0 and 2 around b, which never left. Appending them would pass
  // a count but fail here.
  EXPECT_EQ(m_Document.GetComponentIndex(a->GetComponentDocument()), 0);
  EXPECT_EQ(m_Document.GetComponentIndex(c->GetComponentDocument()), 2);
  EXPECT_EQ(m_Pane.GetSelection().Count(), 2);
  // Redone, the action owns the two components; freeing the history deletes them.
  m_Document.GetUndoManager().RedoAction();
  m_Document.GetUndoManager().FreeAllActions();
  EXPECT_EQ(m_Pane.GetNumComponents(), 1);
}

TEST_F(RViewTest, ReplaceTakesThePlaceAndLookOfTheOldComponent) {
  AddBox(RSolidColor(kRed), RRealRect(0, 0, 1440, 1440));
  RComponentView* old = AddBox(RSolidColor(kGreen), RRealRect(100, 100, 1540, 1540));
  AddBox(RSolidColor(kBlue), RRealRect(200, 200, 1640, 1640));
  RSoftShadowSettings shadow;
  shadow.fOn = true;
  old->SetShadowSettings(shadow);

  auto* replacement = new RColorBoxDocument(RSolidColor(kYellow));
  // The new view starts with a small rectangle of its own, so the check of the bounds below can
  // only pass if the action copies them from the old view.
  RComponentView* fresh = replacement->CreateView(RRealVectorRect(RRealRect(0, 0, 10, 10)), &m_Pane);
  replacement->AddRView(fresh);
  ASSERT_TRUE(m_Document.SendAction(new RReplaceComponentAction(&m_Pane.GetSelection(), old->GetComponentDocument(),
                                                                replacement, kUndoReplaceStringId, true, true)));
  // The old component is the middle one of three. Index 1 in both the pane and the document shows
  // that the new one took its place and was not put on top.
  EXPECT_EQ(m_Pane.GetComponentViewIndex(fresh), 1);
  EXPECT_EQ(m_Document.GetComponentIndex(replacement), 1);
  EXPECT_EQ(fresh->GetBoundingRect().GetBoundingRect(), old->GetBoundingRect().GetBoundingRect());
  EXPECT_TRUE(fresh->HasShadow());
  m_Document.GetUndoManager().UndoAction();
  EXPECT_EQ(m_Pane.GetComponentViewIndex(old), 1);
  EXPECT_EQ(m_Pane.GetComponentViewIndex(fresh), -1);

  // Without a new component nothing changes and no step is recorded.
  const int steps = m_Document.GetUndoManager().CountUndoableActions();
  EXPECT_FALSE(m_Document.SendAction(new RReplaceComponentAction(&m_Pane.GetSelection(), old->GetComponentDocument(),
                                                                 nullptr, kUndoReplaceStringId, true, true)));
  EXPECT_EQ(m_Pane.GetComponentViewIndex(old), 1);
  EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), steps);
}

TEST_F(RViewTest, RotateTintAndLockCommandsAreSingleUndoSteps) {
  RComponentView* box = AddBox(RSolidColor(kRed), RRealRect(0, 0, 1440, 720));
  Select(box);
  const RRealVectorRect before = box->GetBoundingRect();
  ASSERT_TRUE(Command(kCmdRotateRight));
  float rotation = 0, xScale = 0, yScale = 0;
  box->GetBoundingRect().GetTransform().Decompose(rotation, xScale, yScale);
  // Decompose gives radians with counterclockwise as positive, so a quarter turn to the right is
  // minus pi / 2.
  EXPECT_NEAR(rotation, -std::numbers::pi_v<float> / 2, 1e-4);
  m_Document.GetUndoManager().UndoAction();
  EXPECT_EQ(box->GetBoundingRect().GetTransform(), before.GetTransform());

  // The tint commands follow each other in steps of 10, so the fourth after kCmdTint10 sets 50.
  // The undo below goes back to 100, the full colour.
  ASSERT_TRUE(Command(kCmdTint10 + 4));
  EXPECT_EQ(box->GetComponentDocument()->GetTint(), 50u);
  // GetInterface hands the caller an object to free, hence the unique_ptr.
  std::unique_ptr<RInterface> tint(box->GetInterface(kTintInterfaceId));
  ASSERT_NE(dynamic_cast<RTintInterface*>(tint.get()), nullptr);
  EXPECT_EQ(dynamic_cast<RTintInterface*>(tint.get())->GetTint(), 50u);
  m_Document.GetUndoManager().UndoAction();
  EXPECT_EQ(box->GetComponentDocument()->GetTint(), 100u);

  ASSERT_TRUE(Command(kCmdLock));
  EXPECT_TRUE(box->GetComponentAttributes().IsLocked());
  // A locked component is neither moved nor deleted.
  ASSERT_TRUE(Command(kCmdEditClear));
  EXPECT_EQ(m_Pane.GetNumComponents(), 1);
  m_Document.GetUndoManager().UndoAction();
  EXPECT_FALSE(box->GetComponentAttributes().IsLocked());
}

TEST_F(RViewTest, DrawsComponentsInZOrderWithTheirTint) {
  AddBox(RSolidColor(kRed), RRealRect(0, 0, 1440, 1440));
  RComponentView* top = AddBox(RSolidColor(kBlue), RRealRect(720, 720, 2160, 2160));
  RBitmapImage image = Draw();
  // Pixel 20 is at 300 units, in the red box alone. Pixel 70 is at 1050 units, where both boxes
  // lie and the upper one must show. Pixel (180, 20) is outside both.
  EXPECT_EQ(image.GetPixelColor(20, 20), RSolidColor(kRed));
  EXPECT_EQ(image.GetPixelColor(70, 70), RSolidColor(kBlue));
  EXPECT_EQ(image.GetPixelColor(180, 20), RSolidColor(kWhite));
  top->GetComponentDocument()->SetTint(50, false);
  image = Draw();
  // Pixel 120 is at 1800 units, beyond the red box that ends at 1440, so the half tint mixes blue
  // with the white ground only.
  EXPECT_EQ(image.GetPixelColor(120, 120), RSolidColor(kBlue).Blend(RSolidColor(kWhite), 0.5)) << "half tint";
}

TEST_F(RViewTest, ShadowAndGlowMatchTheReferencePicture) {
  RComponentView* box = AddBox(RSolidColor(kBlue), RRealRect(720, 720, 2160, 2160));
  RSoftShadowSettings shadow;
  shadow.fOn = true;
  shadow.fColor = RSolidColor(kBlack);
  box->SetShadowSettings(shadow);
  RSoftGlowSettings glow;
  glow.fOn = true;
  glow.fThickness = 0.1f;
  box->SetGlowSettings(glow);
  const RBitmapImage image = Draw();
  if (std::getenv("ZYL_UPDATE_REFERENCE")) {
    ASSERT_TRUE(RImageLibrary::ExportImage(image, kReference.c_str(), kImageFormatPNG));
    GTEST_SKIP() << "reference written";
  }
  const auto reference = RImageLibrary::ImportImage(kReference.c_str(), 0);
  ASSERT_TRUE(reference) << kReference;
  // Every pixel must be equal, with no tolerance. Any change to the drawing of the effects,
  // however small, shows up in this count.
  int differing = 0;
  for (int32_t y = 0; y < 192; ++y)
    for (int32_t x = 0; x < 192; ++x) differing += image.GetPixelColor(x, y) != reference->GetPixelColor(x, y);
  EXPECT_EQ(differing, 0);
  // The shadow falls to the lower right, the glow all round, the box stays itself.
  EXPECT_EQ(image.GetPixelColor(96, 96), RSolidColor(kBlue));
  // The box ends at pixel 144 on the right and below and starts at 48 on the left. Both points lie
  // 4 pixels outside it, so only an effect can have coloured them.
  EXPECT_NE(image.GetPixelColor(148, 148), RSolidColor(kWhite));
  EXPECT_NE(image.GetPixelColor(44, 96), RSolidColor(kWhite));
}

TEST_F(RViewTest, RenderCacheServesTheSecondRenderUntilSomethingChanges) {
  RComponentView* box = AddBox(RSolidColor(kGreen), RRealRect(720, 720, 2160, 2160));
  // The cast holds because AddBox makes nothing but RColorBoxDocument components.
  auto* document = static_cast<RColorBoxDocument*>(box->GetComponentDocument());
  box->EnableRenderCache(true);
  const RBitmapImage first = Draw();
  EXPECT_FALSE(box->WasLastRenderCached());
  const RBitmapImage second = Draw();
  EXPECT_TRUE(box->WasLastRenderCached());
  // Two drawings made one real render, so the second came from the kept bitmaps.
  EXPECT_EQ(document->m_Renders, 1);
  EXPECT_EQ(first.GetPixelColor(96, 96), second.GetPixelColor(96, 96));
  // A move keeps the bitmaps; a new effect drops them.
  box->Offset(RRealSize(150, 0));
  Draw();
  EXPECT_TRUE(box->WasLastRenderCached());
  RSoftShadowSettings shadow;
  shadow.fOn = true;
  box->SetShadowSettings(shadow);
  Draw();
  EXPECT_FALSE(box->WasLastRenderCached());
  // The renders are the very first one and the one after the shadow was set. The move added none.
  EXPECT_EQ(document->m_Renders, 2);
}

}  // namespace

namespace {

// Starts each test with one selected box of 1440 by 720 units at the origin. Its centre is at
// (720, 360), the point about which the rotation tests turn.
class RTrackerTest : public RViewTest {
 protected:
  void SetUp() override {
    m_Box = AddBox(RSolidColor(kRed), RRealRect(0, 0, 1440, 720));
    Select(m_Box);
  }
  // Hands the tracker to the pane directly, without a press that has to hit a handle. A move to
  // the midpoint comes before the last one, so the result must follow from where the drag ends and
  // not from the number of moves.
  void Drag(RMouseTracker* tracker, const RRealPoint& from, const RRealPoint& to, YModifierKey modifiers = 0) {
    m_Pane.StartTracking(tracker, from, modifiers);
    m_Pane.OnXMouseMessage(kMouseMove, RRealPoint((from.x + to.x) / 2, (from.y + to.y) / 2), modifiers);
    m_Pane.OnXMouseMessage(kMouseMove, to, modifiers);
    m_Pane.OnXMouseMessage(kLeftButtonUp, to, modifiers);
  }
  RRealSize Size() const { return m_Box->GetBoundingRect().GetTransformedSize(); }
  // The box's rotation in radians, where a positive value is counterclockwise.
  float Rotation() const {
    float rotation = 0, xScale = 0, yScale = 0;
    m_Box->GetBoundingRect().GetTransform().Decompose(rotation, xScale, yScale);
    return rotation;
  }
  RComponentView* m_Box = nullptr;
};

TEST_F(RTrackerTest, APressInsideTheSelectionDragsItAsOneUndoStep) {
  const int steps = m_Document.GetUndoManager().CountUndoableActions();
  m_Pane.OnXMouseMessage(kLeftButtonDown, RRealPoint(100, 100), 0);
  EXPECT_TRUE(m_Pane.IsMouseCaptured());
  m_Pane.OnXMouseMessage(kMouseMove, RRealPoint(250, 150), 0);
  m_Pane.OnXMouseMessage(kMouseMove, RRealPoint(400, 300), 0);
  m_Pane.OnXMouseMessage(kLeftButtonUp, RRealPoint(400, 300), 0);
  EXPECT_FALSE(m_Pane.IsMouseCaptured());
  // The drag went from (100, 100) to (400, 300), so the box moves by 300 and 200. The move in
  // between must not count twice, and the whole drag is one step.
  EXPECT_EQ(m_Box->GetBoundingRect().GetBoundingRect(), RRealRect(300, 200, 1740, 920));
  EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), steps + 1);
  m_Document.GetUndoManager().UndoAction();
  EXPECT_EQ(m_Box->GetBoundingRect().GetBoundingRect(), RRealRect(0, 0, 1440, 720));
  // A press and release on the same point moves nothing and records nothing.
  m_Pane.OnXMouseMessage(kLeftButtonDown, RRealPoint(100, 100), 0);
  m_Pane.OnXMouseMessage(kLeftButtonUp, RRealPoint(100, 100), 0);
  EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), steps);
  // The drag undone above can still be redone. A step recorded by the click would have freed it.
  EXPECT_TRUE(m_Document.GetUndoManager().CanRedo());
}

TEST_F(RTrackerTest, ResizeHandlesScaleAboutTheOppositeHandle) {
  struct Case {
    RSelection::EHitLocation handle;
    RRealPoint to;
    YModifierKey modifiers;
    RRealRect expected;
  };
  // In the first case the factors are 2880 / 1440 = 2 and 1000 / 720 = 1.39; the larger gives 2880
  // by 1440. With Shift, 2 and 1080 / 720 = 1.5 apply separately. Dragging the left edge to 720
  // halves the width, and dragging the top edge to -720 doubles the height.
  const Case cases[] = {
      // A corner keeps the aspect ratio by the larger factor; Shift frees it.
      {RSelection::kBottomRight, RRealPoint(2880, 1000), 0, RRealRect(0, 0, 2880, 1440)},
      {RSelection::kBottomRight, RRealPoint(2880, 1080), kModifierShift, RRealRect(0, 0, 2880, 1080)},
      // An edge scales one axis; the left edge keeps the right one in place.
      {RSelection::kLeft, RRealPoint(720, 300), 0, RRealRect(720, 0, 1440, 720)},
      {RSelection::kTop, RRealPoint(500, -720), 0, RRealRect(0, -720, 1440, 720)},
  };
  for (const Case& test : cases) {
    // The drag has to start on the handle itself: the middle of the left edge, the middle of the
    // top edge or the lower right corner of the untouched box.
    const RRealPoint handle = test.handle == RSelection::kLeft  ? RRealPoint(0, 360)
                              : test.handle == RSelection::kTop ? RRealPoint(720, 0)
                                                                : RRealPoint(1440, 720);
    Drag(m_Pane.GetResizeTracker(test.handle), handle, test.to, test.modifiers);
    const RRealRect bounds = m_Box->GetBoundingRect().GetBoundingRect();
    EXPECT_NEAR(bounds.left, test.expected.left, 0.5f) << test.handle;
    EXPECT_NEAR(bounds.top, test.expected.top, 0.5f) << test.handle;
    EXPECT_NEAR(bounds.right, test.expected.right, 0.5f) << test.handle;
    EXPECT_NEAR(bounds.bottom, test.expected.bottom, 0.5f) << test.handle;
    // Each case measures from the original box, so the resize is undone before the next one.
    m_Document.GetUndoManager().UndoAction();
    EXPECT_EQ(m_Box->GetBoundingRect().GetBoundingRect(), RRealRect(0, 0, 1440, 720)) << test.handle;
  }
}

TEST_F(RTrackerTest, RotateFollowsTheAngleAndShiftHoldsItToSteps) {
  // From the right of the centre to above it: a quarter turn counterclockwise.
  Drag(m_Pane.GetRotateTracker(), RRealPoint(1440, 360), RRealPoint(720, -360));
  EXPECT_NEAR(Rotation(), std::numbers::pi_v<float> / 2, 1e-3);
  m_Document.GetUndoManager().UndoAction();
  // 50 degrees with Shift lands on 45.
  const float angle = 50.0f * std::numbers::pi_v<float> / 180;
  // The vertical axis points down, so an angle above the centre takes a minus sign. The point lies
  // 1000 units from the centre while the drag starts at 720, which shows that only the angle
  // counts.
  const RRealPoint to(720 + 1000 * std::cos(angle), 360 - 1000 * std::sin(angle));
  Drag(m_Pane.GetRotateTracker(), RRealPoint(1440, 360), to, kModifierShift);
  EXPECT_NEAR(Rotation(), std::numbers::pi_v<float> / 4, 1e-3);
  // The box turns about its centre, which must not move.
  EXPECT_NEAR(m_Box->GetBoundingRect().GetCenterPoint().x, 720, 0.5f);
}

TEST_F(RTrackerTest, AViewTakenAwayWhileTrackedEndsTheTrackingWithoutAnAction) {
  m_Pane.OnXMouseMessage(kLeftButtonDown, RRealPoint(100, 100), 0);
  m_Pane.OnXMouseMessage(kMouseMove, RRealPoint(400, 300), 0);
  const int steps = m_Document.GetUndoManager().CountUndoableActions();
  // Undoing the new component takes its view out of the pane mid-drag.
  m_Document.GetUndoManager().UndoAction();
  EXPECT_FALSE(m_Pane.IsMouseCaptured());
  // This release comes after the tracking has ended. It must neither reach the tracker nor record
  // a step, so the count is only lower by the one undone.
  m_Pane.OnXMouseMessage(kLeftButtonUp, RRealPoint(500, 500), 0);
  EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), steps - 1);
  m_Document.GetUndoManager().RedoAction();
  // The redo brings the box back where it was added. The unfinished drag has left no trace in its
  // bounds.
  EXPECT_EQ(m_Box->GetBoundingRect().GetBoundingRect(), RRealRect(0, 0, 1440, 720));
}

}  // namespace

namespace {

TEST_F(RViewTest, EffectActionsApplyToTheSelectionAndUndoPerView) {
  RComponentView* a = AddBox(RSolidColor(kRed), RRealRect(0, 0, 1440, 1440));
  RComponentView* b = AddBox(RSolidColor(kBlue), RRealRect(1440, 0, 2880, 1440));
  RSoftGlowSettings ownGlow;
  ownGlow.fOn = true;
  ownGlow.fThickness = 0.05f;
  // Only a has a glow beforehand. After the undo it must have its own 0.05 again while b has none,
  // so the action has to keep the old settings of each view separately.
  a->SetGlowSettings(ownGlow);
  m_Pane.GetSelection().Select(a);
  m_Pane.GetSelection().Select(b);
  RSoftGlowSettings glow;
  glow.fOn = true;
  ASSERT_TRUE(m_Document.SendAction(new RComponentGlowSelectionAction(&m_Pane.GetSelection(), glow)));
  EXPECT_EQ(a->GetGlowSettings().fThickness, glow.fThickness);
  EXPECT_TRUE(b->GetGlowSettings().fOn);
  m_Document.GetUndoManager().UndoAction();
  EXPECT_EQ(a->GetGlowSettings().fThickness, 0.05f);
  EXPECT_FALSE(b->GetGlowSettings().fOn);

  // The special edge's mask is the action's; the view keeps drawing with it after the
  // history is gone.
  auto* mask = new RBitmapImage;
  mask->Initialize(8, 8, 24);
  RSpecialEdgeSettings edge;
  edge.fMask = mask;
  edge.fKind = 2;
  ASSERT_TRUE(m_Document.SendAction(new RComponentSpecialEdgeAction(&m_Pane.GetSelection(), edge)));
  EXPECT_TRUE(b->HasAlphaMask());
  // This frees the action and with it the action's hold on the mask. The drawing that follows
  // works only if the view does not depend on the action's copy.
  m_Document.GetUndoManager().FreeAllActions();
  EXPECT_EQ(Draw().GetPixelColor(20, 20), RSolidColor(kWhite)) << "a black mask hides the component";
}

}  // namespace

namespace {

// A view whose colour the colour settings interface changes.
class RColorableView : public RComponentView {
 public:
  using RComponentView::RComponentView;
  // Tells the framework which interface serves a command. The fixed colour commands lead to the
  // colour settings, and every other id is left to the base class.
  bool GetInterfaceId(YCommandID commandId, uint32_t& interfaceId) const override {
    if (commandId >= kCmdFixedColorFirst && commandId <= kCmdFixedColorLast) {
      interfaceId = kColorSettingsInterfaceId;
      return true;
    }
    return RComponentView::GetInterfaceId(commandId, interfaceId);
  }
  // Makes a new interface object for this view on each request, and the caller frees it. The base
  // class answers for the other ids.
  RInterface* GetInterface(uint32_t interfaceId) const override {
    if (interfaceId == kColorSettingsInterfaceId) return RColorSettingsInterface::CreateInterface(this);
    return RComponentView::GetInterface(interfaceId);
  }
  RColor GetColor() const override { return m_Color; }
  void ApplyColor(const RColor& color) override { m_Color = color; }

 private:
  RColor m_Color = RColor(RSolidColor(kBlue));
};

class RColorableDocument : public RColorBoxDocument {
 public:
  RColorableDocument() : RColorBoxDocument(RSolidColor(kBlue)) {}
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override {
    return new RColorableView(bounds, this, parent);
  }
};

TEST_F(RViewTest, FixedColourCommandsReachViewsThatServeTheColourInterface) {
  auto* colorable = new RColorableDocument;
  RComponentView* view = colorable->CreateView(RRealVectorRect(RRealRect(0, 0, 720, 720)), &m_Pane);
  colorable->AddRView(view);
  ASSERT_TRUE(m_Document.SendAction(
      new RNewComponentAction(colorable, &m_Document, &m_Pane.GetSelection(), kUndoNewComponentStringId)));
  RComponentView* plain = AddBox(RSolidColor(kGreen), RRealRect(720, 0, 1440, 720));
  // The plain box is already selected because AddBox selects what it adds, so this makes two
  // selected views.
  m_Pane.GetSelection().Select(view);
  ASSERT_EQ(m_Pane.GetSelection().Count(), 2);
  // The fifth fixed colour is red; the plain box has no colour interface and is left alone.
  ASSERT_TRUE(Command(kCmdFixedColorFirst + 4));
  EXPECT_EQ(view->GetColor(), RColor(RSolidColor(255, 0, 0)));
  EXPECT_TRUE(plain->GetColor().IsTransparent());
  m_Document.GetUndoManager().UndoAction();
  EXPECT_EQ(view->GetColor(), RColor(RSolidColor(kBlue)));
  std::unique_ptr<RInterface> colors(view->GetInterface(kColorSettingsInterfaceId));
  auto* settings = dynamic_cast<RColorSettingsInterface*>(colors.get());
  ASSERT_NE(settings, nullptr);
  // Set through the interface and not by a command. The colour reaches the view by way of
  // ApplyColor.
  EXPECT_TRUE(settings->SetColor(RColor(RSolidColor(kYellow))));
  EXPECT_EQ(view->GetColor(), RColor(RSolidColor(kYellow)));
  // A view without the colour interface answers with null, so callers have to check the result
  // before they use it.
  EXPECT_EQ(plain->GetInterface(kColorSettingsInterfaceId), nullptr);
}


// Stored geometry and tile sizes past their bounds are damaged data: reading them
// throws before any view is placed, so no drawing ever meets them.
TEST_F(RViewTest, StoredGeometryAndTilesPastTheirBoundsAreRefused) {
  // A tile of 0 by 0 means no tiling. Tiles of 100 on a side of 1440 need at most 15 by 15 and are
  // accepted, while tiles of 10 need 144 by 144 = 20736 and are refused. The other refused cases
  // each put a single value out of range, so each checks one bound.
  struct Case {
    const char* name;
    RRealVectorRect bounds;
    RRealSize tile;
    bool refused;
  } cases[] = {
      {"plain", RRealVectorRect(RRealRect(0, 0, 1440, 1440)), RRealSize(0, 0), false},
      {"tiles within the bound", RRealVectorRect(RRealRect(0, 0, 1440, 1440)), RRealSize(100, 100), false},
      {"a tile of 1e-11", RRealVectorRect(RRealRect(0, 0, 1440, 1440)), RRealSize(1e-11f, 1e-11f), true},
      {"a tile of 10 on 1440", RRealVectorRect(RRealRect(0, 0, 1440, 1440)), RRealSize(10, 10), true},
      {"a side of 1e9", RRealVectorRect(RRealRect(0, 0, 1e9f, 1440)), RRealSize(0, 0), true},
      {"a scale of 1e6", RRealVectorRect(RRealSize(10, 10), R2dTransform(1e6f, 0, 0, 1, 0, 0)), RRealSize(0, 0), true},
      {"a place of 1e12", RRealVectorRect(RRealSize(10, 10), R2dTransform(1, 0, 0, 1, 1e12f, 0)), RRealSize(0, 0),
       true},
      {"a NaN in the transform",
       RRealVectorRect(RRealSize(10, 10), R2dTransform(1, std::nanf(""), 0, 1, 0, 0)), RRealSize(0, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RDocument document;
    RTestPane pane(&document);
    auto* box = new RColorBoxDocument(RSolidColor(kRed));
    RComponentView* view = box->CreateView(c.bounds, &pane);
    box->AddRView(view);
    document.AddComponent(box);
    pane.AddComponentView(view);
    view->TileView(c.tile.width, c.tile.height, 0, 0);
    RChunkStorage storage;
    // The pane writes the values as they are. The bounds are checked on reading, which is why the
    // bad data can be made with the ordinary classes.
    pane.Write(storage, kWriteDocument);
    const RBuffer bytes = storage.GetCurrentChunkBuffer();
    RChunkStorage stored(bytes.GetBuffer(), bytes.GetBufferSize());
    if (!c.refused) {
      EXPECT_NO_THROW(pane.Read(stored, kReadUnattended));
      // Reading replaces the views that the pane held. Had it added to them, there would be two.
      EXPECT_EQ(pane.GetNumComponents(), 1);
      continue;
    }
    try {
      pane.Read(stored, kReadUnattended);
      // Reached only if the read did not throw, which is a failure for a refused case.
      ADD_FAILURE() << "read";
    } catch (YException code) {
      EXPECT_EQ(code, kErrDamagedFile);
    }
    // The pane still holds the view from before the read, so the refusal came before the old views
    // were dropped.
    EXPECT_EQ(pane.GetComponentViewByIndex(0), view);
  }
}

// A tiled view draws only the tiles that meet the surface's clip.
TEST_F(RViewTest, TiledViewDrawsOnlyTheTilesInTheClip) {
  auto* box = new RColorBoxDocument(RSolidColor(kRed));
  RComponentView* view = box->CreateView(RRealVectorRect(RRealRect(0, 0, 1440, 1440)), &m_Pane);
  box->AddRView(view);
  ASSERT_TRUE(m_Document.SendAction(
      new RNewComponentAction(box, &m_Document, &m_Pane.GetSelection(), kUndoNewComponentStringId)));
  view->TileView(144, 144, 0, 0);
  // Draws the pane with the given clip and returns how often the box was rendered. The count is
  // reset first, so the calls do not add up.
  const auto renders = [&](const RIntRect& clip) {
    box->m_Renders = 0;
    RBitmapImage image;
    image.Initialize(192, 192, 24);
    ROffscreenDrawingSurface surface;
    surface.SetImage(&image);
    surface.SetClipRect(clip);
    R2dTransform transform;
    m_Pane.GetViewTransform(transform, surface, true);
    m_Pane.Render(surface, transform, clip);
    surface.ReleaseImage();
    return box->m_Renders;
  };
  // The box is 1440 units wide and high, so tiles of 144 make 10 by 10, and each is one call of
  // Render.
  EXPECT_EQ(renders(RIntRect(0, 0, 192, 192)), 100);
  // 144 units are 9.6 pixels: a 5-pixel corner meets one tile.
  EXPECT_EQ(renders(RIntRect(0, 0, 5, 5)), 1);
  // The box ends at 1440 units, which is pixel 96. A clip that starts at 150 meets none of its
  // tiles.
  EXPECT_EQ(renders(RIntRect(150, 150, 192, 192)), 0);
}

}  // namespace
