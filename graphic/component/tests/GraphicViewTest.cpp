// The graphic views: which interfaces they hand out, hits on drawn pixels, lines that
// stretch along one axis only.
#include <iterator>

#include "CommandIds.h"
#include "GraphicTestFixture.h"
#include "RBorderInterface.h"
#include "RColorSettingsInterface.h"
#include "RDateTimeInterface.h"
#include "RGraphicColorInterface.h"
#include "RGraphicInterface.h"
#include "RLineView.h"
#include "RTimepiecePlacementInterface.h"
#include "RZyl3GraphicInterface.h"

namespace {

using GraphicViewTest = GraphicTest;

// Catches an interface handed out against its condition, or one missing.
TEST_F(GraphicViewTest, InterfacesFollowTheirConditions) {
  struct Component {
    const char* name;
    std::unique_ptr<RGraphicDocument> document;
  };
  Component components[] = {
      {"empty square", Make("SquareGraphic")},
      {"coloured square", MakeWith("SquareGraphic", "Disegni.ksg", "Sole")},
      {"one-colour line", MakeWith("HorizontalLine", "Linee.krl", "Linea di cuori")},
      {"backdrop", MakeWith("Backdrop", "Sfondi.kbk", "Prato")},
      {"clock", MakeWith("Timepiece", "Orologi.kct", "Orologio")},
      {"clock face", MakeWith("Timepiece", "Orologi.kct", "Quadrante")},
      {"border", MakeWith("Border", "Bordi.kbr", "Bordo di stelle")},
  };
  // Per component, in the order above: whether ids 2, 60, 61, 5, 90, 92, 150 and 1
  // are handed out.
  const bool expected[][8] = {
      {false, true, true, false, false, true, false, true}, {false, true, true, false, false, true, false, true},
      {true, true, true, false, false, true, false, true},  {false, true, true, false, false, true, false, true},
      {false, true, true, true, true, true, false, true},   {false, true, true, false, true, true, false, true},
      {true, true, true, false, false, true, true, true},
  };
  const uint32_t ids[] = {2, 60, 61, 5, 90, 92, 150, 1};
  for (size_t i = 0; i < std::size(components); ++i) {
    ASSERT_NE(components[i].document, nullptr) << components[i].name;
    RGraphicView* view = ViewOf(*components[i].document);
    for (size_t j = 0; j < std::size(ids); ++j) {
      std::unique_ptr<RInterface> interface(view->GetInterface(ids[j]));
      EXPECT_EQ(interface != nullptr, expected[i][j]) << components[i].name << ", id " << ids[j];
    }
    std::unique_ptr<RInterface> none(view->GetInterface(4711));
    EXPECT_EQ(none, nullptr);
    uint32_t id = 0;
    EXPECT_EQ(view->GetInterfaceId(kCmdObjectColor, id), expected[i][0]) << components[i].name;
    EXPECT_EQ(id, kColorSettingsInterfaceId);
    EXPECT_TRUE(view->GetInterfaceId(kCmdTint100, id));
    EXPECT_EQ(id, kTintInterfaceId);
  }
  std::unique_ptr<RInterface> data(ViewOf(*components[1].document)->GetInterface(60));
  EXPECT_NE(dynamic_cast<RGraphicInterface*>(data.get()), nullptr);
  std::unique_ptr<RInterface> time(ViewOf(*components[4].document)->GetInterface(5));
  EXPECT_NE(dynamic_cast<RDateTimeInterface*>(time.get()), nullptr);
  std::unique_ptr<RInterface> border(ViewOf(*components[6].document)->GetInterface(150));
  EXPECT_NE(dynamic_cast<RBorderInterface*>(border.get()), nullptr);
}

// Catches a hit on a transparent corner, a miss on a drawn pixel, or an empty
// component that cannot be clicked.
TEST_F(GraphicViewTest, HitsLandOnDrawnPixels) {
  std::unique_ptr<RGraphicDocument> sun = MakeWith("SquareGraphic", "Disegni.ksg", "Sole", RRealRect(0, 0, 2880, 2880));
  ASSERT_NE(sun, nullptr);
  RGraphicView* view = ViewOf(*sun);
  EXPECT_TRUE(view->HitTest(RRealPoint(1440, 1440)));
  EXPECT_FALSE(view->HitTest(RRealPoint(20, 20)));
  EXPECT_FALSE(view->HitTest(RRealPoint(3000, 1440)));
  view->SetBackgroundColor(RColor(RSolidColor(200, 200, 0)));
  EXPECT_TRUE(view->HitTest(RRealPoint(20, 20)));
  std::unique_ptr<RGraphicDocument> empty = Make("SquareGraphic");
  EXPECT_TRUE(ViewOf(*empty)->HitTest(RRealPoint(20, 20)));
}

// Catches a line that thickens when scaled, or one that offers the wrong handles.
TEST_F(GraphicViewTest, LinesStretchAlongTheirLengthOnly) {
  for (const char* type : {"HorizontalLine", "VerticalLine"}) {
    SCOPED_TRACE(type);
    const bool horizontal = std::string(type) == "HorizontalLine";
    std::unique_ptr<RGraphicDocument> line = Make(type, RRealRect(0, 0, 2000, 400));
    auto* view = dynamic_cast<RLineView*>(ViewOf(*line));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CanResizeHorizontal(), horizontal);
    EXPECT_EQ(view->CanResizeVertical(), !horizontal);
    EXPECT_FALSE(view->CanResizeHorizontallyandVertically());
    EXPECT_FALSE(view->CanChangeDefaultAspect());
    EXPECT_FALSE(line->IsFrameable());
    view->Scale(RRealPoint(0, 0), RRealSize(2, 3), false);
    EXPECT_EQ(view->GetSize(), horizontal ? RRealSize(4000, 400) : RRealSize(2000, 1200));
    view->AlternateScale(RRealPoint(0, 0), RRealSize(0.5f, 0.5f), false);
    EXPECT_EQ(view->GetSize(), horizontal ? RRealSize(2000, 400) : RRealSize(2000, 600));
  }
}

// Catches a backdrop scaled along the page's axes instead of its own, or one that
// moves the point it is scaled about.
TEST_F(GraphicViewTest, BackdropsScaleAlongTheirOwnAxes) {
  std::unique_ptr<RGraphicDocument> backdrop = Make("Backdrop", RRealRect(0, 0, 2000, 1000));
  RGraphicView* view = ViewOf(*backdrop);
  view->Rotate(1.5707964f);
  const RRealPoint corner = RRealPoint(0, 0) * view->GetBoundingRect().GetTransform();
  view->Scale(corner, RRealSize(2, 0.5f), false);
  EXPECT_NEAR(view->GetSize().width, 4000, 0.5f);
  EXPECT_NEAR(view->GetSize().height, 500, 0.5f);
  const RRealPoint after = RRealPoint(0, 0) * view->GetBoundingRect().GetTransform();
  EXPECT_NEAR(after.x, corner.x, 0.5f);
  EXPECT_NEAR(after.y, corner.y, 0.5f);
}

}  // namespace
