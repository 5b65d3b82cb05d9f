// The border views: the band, the hole, the narrow and wide widths, the view chunk.
#include "GraphicTestFixture.h"
#include "RBorderInterface.h"
#include "RBorderView.h"
#include "RPath.h"
#include "RSelectionTracker.h"

namespace {

using BorderViewTest = GraphicTest;

RBorderView* BorderOf(RComponentDocument& document) { return dynamic_cast<RBorderView*>(document.GetActiveView()); }

float Band(const RBorderView& view) {
  return (view.GetBoundingRect().GetTransformedSize().width - view.GetInnerRect().GetTransformedSize().width) / 2;
}

// Catches the wrong factor or reference length, a flag that does not reach the
// band, or a band lost on reading.
TEST_F(BorderViewTest, BandIsAFractionOfTheShorterSide) {
  std::unique_ptr<RGraphicDocument> border = MakeWith("Border", "Bordi.kbr", "Bordo di stelle", RRealRect(0, 0, 14400, 10800));
  ASSERT_NE(border, nullptr);
  RBorderView* view = BorderOf(*border);
  ASSERT_NE(view, nullptr);
  EXPECT_NEAR(Band(*view), 978.48f, 0.05f);
  std::unique_ptr<RInterface> interface(view->GetInterface(kBorderInterfaceId));
  dynamic_cast<RBorderInterface&>(*interface).SetBorderProperty(1);
  EXPECT_NEAR(Band(*view), 1958.04f, 0.05f);
  std::unique_ptr<RGraphicDocument> wide = RoundTrip(*border);
  EXPECT_TRUE(BorderOf(*wide)->IsWideBorder());
  EXPECT_NEAR(Band(*BorderOf(*wide)), 1958.04f, 0.05f);
  view->SetWideBorder(0);
  std::unique_ptr<RGraphicDocument> narrow = RoundTrip(*border);
  EXPECT_FALSE(BorderOf(*narrow)->IsWideBorder());

  // A view chunk without the flag reads as narrow.
  RChunkStorage storage;
  storage.AddChunk(MakeChunkTag("CVEW"));
  BorderOf(*wide)->RComponentView::Write(storage, kWriteDocument);
  storage.SelectRootChunk();
  storage.Start(MakeChunkTag("CVEW"), false);
  std::unique_ptr<RGraphicDocument> fresh = Make("Border", RRealRect(0, 0, 14400, 10800));
  BorderOf(*fresh)->Read(storage, kReadDocument);
  EXPECT_FALSE(BorderOf(*fresh)->IsWideBorder());
  EXPECT_NEAR(Band(*BorderOf(*fresh)), 978.48f, 0.05f);
}

// Catches a mini-border that does not widen with its band, drifts when switched back,
// or resizes when the flag stays the same.
TEST_F(BorderViewTest, MiniBorderWidensWithItsBand) {
  std::unique_ptr<RGraphicDocument> mini = Make("MiniBorder", RRealRect(0, 0, 1000, 800));
  RBorderView* view = BorderOf(*mini);
  ASSERT_NE(view, nullptr);
  EXPECT_NEAR(Band(*view), 0.107f * 800, 0.05f);
  view->SetWideBorder(0);
  EXPECT_EQ(view->GetSize(), RRealSize(1000, 800));
  view->SetWideBorder(1);
  EXPECT_EQ(view->GetSize(), RRealSize(1220, 800));
  EXPECT_NEAR(Band(*view), 0.176f * 800, 0.05f);
  view->SetWideBorder(1);
  EXPECT_EQ(view->GetSize(), RRealSize(1220, 800));
  view->SetWideBorder(0);
  EXPECT_EQ(view->GetSize(), RRealSize(1000, 800));
}

// Catches a click or a marquee in the hole that reaches the border, and a band
// outline with the wrong figures.
TEST_F(BorderViewTest, TheHoleIsNotPartOfTheBorder) {
  std::unique_ptr<RGraphicDocument> border = MakeWith("Border", "Bordi.kbr", "Bordo di stelle", RRealRect(0, 0, 14400, 10800));
  ASSERT_NE(border, nullptr);
  RBorderView* view = BorderOf(*border);
  EXPECT_FALSE(view->HitTest(RRealPoint(7200, 5400)));
  EXPECT_FALSE(view->HitTest(RRealPoint(-10, 5400)));
  view->SetBackgroundColor(RColor(RSolidColor(kWhite)));
  EXPECT_TRUE(view->HitTest(RRealPoint(300, 5400)));
  EXPECT_FALSE(view->HitTest(RRealPoint(7200, 5400)));
  EXPECT_FALSE(view->IntersectsRect(RRealRect(5000, 4000, 9000, 6000)));
  EXPECT_TRUE(view->IntersectsRect(RRealRect(500, 4000, 9000, 6000)));
  EXPECT_FALSE(view->IntersectsRect(RRealRect(20000, 4000, 21000, 6000)));

  const R2dTransform identity;
  EXPECT_TRUE(view->HitTestSelectionFrame(RRealPoint(300, 5400), identity));
  EXPECT_FALSE(view->HitTestSelectionFrame(RRealPoint(7200, 5400), identity));

  RPath path;
  view->CalculateBorderPath(path);
  ASSERT_TRUE(path.IsDefined());
  const std::vector<EPathOperator> operators = {kMoveTo, kLine, EPathOperator(4), kClose, kMoveTo,
                                                kLine,   EPathOperator(4), kClose, kEnd};
  EXPECT_EQ(path.GetOperators(), operators);
  const std::vector<RRealPoint>& points = path.GetPoints();
  ASSERT_EQ(points.size(), 10u);
  EXPECT_EQ(points[2], RRealPoint(14400, 10800));
  // The inner corners in whole units: the band of 978.48 rounds to 978 and 13422.
  EXPECT_EQ(points[5], RRealPoint(978, 978));
  EXPECT_EQ(points[7], RRealPoint(13422, 9822));
}

// Catches a marquee in the hole that selects the border, or one across the band that
// does not.
TEST_F(BorderViewTest, MarqueeSelectsOnlyAcrossTheBand) {
  std::unique_ptr<RGraphicDocument> page = Make("SquareGraphic", RRealRect(0, 0, 14400, 10800));
  RView& pane = *ViewOf(*page);
  std::unique_ptr<RComponentDocument> border(m_Manager.CreateNewComponent(
      "Border", nullptr, &pane, RComponentAttributes(), RRealVectorRect(RRealRect(0, 0, 14400, 10800)), false));
  ASSERT_NE(border, nullptr);
  RBorderView* view = BorderOf(*border);
  pane.AddComponentView(view);
  const struct {
    RRealPoint from, to;
    bool selected;
  } cases[] = {{{5000, 4000}, {9000, 6000}, false}, {{500, 4000}, {9000, 6000}, true}, {{9000, 6000}, {13900, 10500}, true}};
  for (const auto& c : cases) {
    RMarqueeTracker marquee(&pane.GetSelection());
    marquee.BeginTracking(c.from, 0);
    marquee.ContinueTracking(c.to, 0);
    marquee.EndTracking(c.to, 0);
    EXPECT_EQ(pane.GetSelection().IsSelected(view), c.selected) << c.from.x << "," << c.from.y;
  }
  pane.RemoveComponentView(view);
}

// Catches a border that can be made smaller than its page inside one.
TEST_F(BorderViewTest, FullPageBorderKeepsThePageSize) {
  std::unique_ptr<RGraphicDocument> page = Make("SquareGraphic", RRealRect(0, 0, 12240, 15840));
  RComponentDocument* border = m_Manager.CreateNewComponent("Border", nullptr, ViewOf(*page), RComponentAttributes(),
                                                            RRealVectorRect(RRealRect(0, 0, 12240, 15840)), false);
  ASSERT_NE(border, nullptr);
  std::unique_ptr<RComponentDocument> owned(border);
  RBorderView* view = BorderOf(*border);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetMinimumSize(), RRealSize(12240, 15840));
  view->Scale(RRealPoint(0, 0), RRealSize(0.5f, 0.5f), false);
  EXPECT_EQ(view->GetSize(), RRealSize(12240, 15840));
}

}  // namespace
