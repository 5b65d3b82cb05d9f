/*
 * Checks where an envelope lands on the paper, how far it turns and which alignment code it gets
 * for a printer feed position. The first tests call the placement function directly with fixed
 * rectangles. The fixture tests build whole projects whose print preferences come from a factory
 * installed in SetUp, and read the result back from the panel or from drawn pixels. The feed
 * position travels through one global that the preferences read, so it has to be set before the
 * project is created.
 */
#include "REnvelopeProject.h"

#include <gtest/gtest.h>

#include <string>

#include "EnvelopeFeed.h"
#include "ProjectKindFixtures.h"
#include "ProjectTestSupport.h"
#include "RBitmapImage.h"
#include "RPrinter.h"
#include "RProjectPrintPrefs.h"
#include "ROffscreenDrawingSurface.h"

namespace {

using project_test::RKindTestDocument;

const RIntRect kPaper(0, 0, 12240, 15840);
// 4000 wide and 10000 high, so a 6000 x 3000 envelope fits only once turned: its left becomes 5000
// + (4000 - 3000) / 2 = 5500 and its top 2000 + (10000 - 6000) / 2 = 4000.
const RIntRect kTemplateArea(5000, 2000, 9000, 12000);

struct Placed {
  RIntRect envelope;
  float angle;
  int32_t code;
};

// PlaceForFeed changes the rectangle, angle and code in place. The code starts at -1, so a feed
// that assigns none is recognisable by the untouched value.
Placed Place(int32_t feed, const RIntRect& envelope = RIntRect(0, 0, 6000, 3000), float recordAngle = 0.0f) {
  Placed placed{envelope, recordAngle, -1};
  envelope::PlaceForFeed(feed, kPaper, kTemplateArea, placed.envelope, placed.angle, placed.code);
  return placed;
}

int32_t gFeed = 0;

class RFeedPrintPrefs : public RProjectPrintPrefs {
 public:
  void SetPrinter(RPrinter*) override {}
  void OnPrinterChanged(RPrinter*, int32_t) override {}
  // The position is kept outside the object, so it is the same for whichever instance the factory
  // hands out.
  void SetFeedPosition(int32_t position) override { gFeed = position; }
  int32_t GetFeedPosition() const override { return gFeed; }
  void CopySettingsFrom(const RProjectPrintPrefs&) override {}
  void Write(RArchive&) const override {}
  void Read(RArchive&) override {}
};

RProjectPrintPrefs* MakeFeedPrintPrefs(int32_t, int32_t) { return new RFeedPrintPrefs; }

class REnvelopeProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project_test::UseResourceLibrary();
    RProjectPrintPrefs::SetFactory(MakeFeedPrintPrefs);
  }
  // The factory is static state; left installed, it would reach tests that run after this fixture.
  void TearDown() override { RProjectPrintPrefs::SetFactory(nullptr); }

  // A #10 envelope, 9.5 x 4.125 inches, at feed position `feed`.
  REnvelopeProject& Create(int32_t feed) {
    // Must precede CreateProject: the tests expect the panel to be laid out for this feed as soon
    // as creation returns.
    gFeed = feed;
    return dynamic_cast<REnvelopeProject&>(m_Document.CreateProject(23, 0, 0));
  }

  RKindTestDocument m_Document;
};

}  // namespace

// The feed table: placement, alignment code and final rotation of a 6000 x 3000
// envelope on Letter for the positions that differ from their neighbours.
TEST(EnvelopeFeedTest, FeedTable) {
  // The free space beside the envelope is also the left or top of one pushed to the far edge: 6240
  // and 12840 here, 9240 and 9840 once turned. Half of it centres the envelope.
  const int32_t right = 12240 - 6000, bottom = 15840 - 3000;
  const int32_t turnedRight = 12240 - 3000, turnedBottom = 15840 - 6000;
  struct Case {
    int32_t feed;
    RIntRect envelope;
    float angle;
    int32_t code;
  } cases[] = {
      {0, RIntRect(0, 0, 6000, 3000), 180, 5},
      {1, RIntRect(0, bottom / 2, 6000, bottom / 2 + 3000), 180, 9},
      {2, RIntRect(0, bottom, 6000, 15840), 180, 7},
      {3, RIntRect(0, 0, 3000, 6000), 90, 5},
      {5, RIntRect(0, turnedBottom, 3000, 15840), 90, 7},
      {7, RIntRect(right / 2, 0, right / 2 + 6000, 3000), 180, 9},
      {8, RIntRect(right, 0, 12240, 3000), 180, 8},
      {10, RIntRect(right, bottom, 12240, 15840), 180, 6},
      {12, RIntRect(turnedRight, turnedBottom / 2, 12240, turnedBottom / 2 + 6000), 90, 10},
      {14, RIntRect(0, 0, 6000, 3000), 0, 5},
      {17, RIntRect(0, 0, 3000, 6000), -90, 5},
      {21, RIntRect(right, 0, 12240, 3000), 180, 8},
      {22, RIntRect(right, 0, 12240, 3000), 0, 8},
      {24, RIntRect(right, bottom, 12240, 15840), 0, 6},
      {27, RIntRect(turnedRight, turnedBottom, 12240, 15840), -90, 6},
      // Templates: turned, centred in the template area and cut to it.
      {6, RIntRect(5500, 4000, 8500, 10000), -90, 4},
      {20, RIntRect(5500, 4000, 8500, 10000), -270, 4},
      // Outside the table: nothing moves, the angle still turns.
      {28, RIntRect(0, 0, 6000, 3000), 180, -1},
      {-1, RIntRect(0, 0, 6000, 3000), 180, -1},
  };
  for (const Case& c : cases) {
    const Placed placed = Place(c.feed);
    EXPECT_EQ(placed.envelope, c.envelope) << "feed " << c.feed;
    EXPECT_EQ(placed.angle, c.angle) << "feed " << c.feed;
    EXPECT_EQ(placed.code, c.code) << "feed " << c.feed;
  }
  // The feed's turn is added to the angle already on record: 180 + 30 = 210 for feed 0, 0 + 30 =
  // 30 for feed 14.
  EXPECT_EQ(Place(0, RIntRect(0, 0, 6000, 3000), 30).angle, 210);
  EXPECT_EQ(Place(14, RIntRect(0, 0, 6000, 3000), 30).angle, 30);
}

// Centring by half of a negative free space truncates towards zero.
TEST(EnvelopeFeedTest, CentringTruncatesTowardsZero) {
  // The envelope is 3 units higher than the paper, so the free space is -3. Integer division gives
  // -1, where rounding down would give -2.
  const Placed placed = Place(1, RIntRect(0, 0, 100, 15843));
  EXPECT_EQ(placed.envelope.top, -1);
}

// The laid-out panel keeps the feed's rotation and code; a preview ignores the feed:
// angle 0, code 4, the envelope centred in the printable area.
TEST_F(REnvelopeProjectTest, PreviewIgnoresTheFeed) {
  REnvelopeProject& project = Create(3);
  RPanel& panel = *project.GetPanel(0);
  ASSERT_NE(dynamic_cast<REnvelopePanel*>(&panel), nullptr);
  EXPECT_EQ(panel.GetRotation(), 90.0f);
  EXPECT_EQ(panel.GetAlignmentCode(), 5);
  const RIntRect printable = panel.GetPrintableRect();
  EXPECT_EQ(printable.left, 0);
  EXPECT_EQ(printable.top, 0);
  EXPECT_EQ(panel.GetFrameRect().left, -720);

  // The same panel reference is read again after each option change, so the new layout has to
  // update the panel in place.
  project.SetEnvelopeOption(0);
  EXPECT_EQ(panel.GetRotation(), 0.0f);
  EXPECT_EQ(panel.GetAlignmentCode(), 4);
  // 9.5 and 4.125 inches at 1440 units an inch.
  RIntRect expected(0, 0, 13680, 5940);
  expected.CenterInRect(RIntRect(m_Document.GetPrinter()->GetPrintableArea(0, project.GetOrientation())));
  // The panel is narrower than the envelope or equal to it, and half the difference is left on
  // each side.
  EXPECT_EQ(panel.GetItemPositions().GetAt(0)->x, expected.left + (expected.Width() - panel.GetScaledPanelRect().Width()) / 2);
  // Nothing has touched the feed position meanwhile, so leaving the preview brings back the 90
  // degrees of feed 3.
  project.SetEnvelopeOption(1);
  EXPECT_EQ(panel.GetRotation(), 90.0f);
}

// Feed 6 prints the unfolded envelope's outline; feed 20 lays out the same template
// but prints none; on screen both show the same panel outline only.
TEST_F(REnvelopeProjectTest, TemplateOutlineOnlyForFeedSix) {
  struct Case {
    int32_t feed;
    bool printing;
    bool outline;
  } cases[] = {{6, true, true}, {20, true, false}, {6, false, false}, {20, false, false}};
  // Dark pixel counts of the two screen cases, feed 6 first; -1 can't be a count.
  int onScreen[2] = {-1, -1};
  for (const Case& c : cases) {
    RKindTestDocument document;
    gFeed = c.feed;
    auto& project = dynamic_cast<REnvelopeProject&>(document.CreateProject(23, 0, 0));
    RPanel& panel = *project.GetPanel(0);
    RBitmapImage image;
    image.Initialize(400, 400, 24);
    ROffscreenDrawingSurface surface(c.printing);
    surface.SetImage(&image);
    surface.SetFillColor(RColor(RSolidColor(kWhite)));
    surface.FillRectangle(RIntRect(0, 0, 400, 400));
    // At 0.02 with the origin moved to pixel 200, coordinates from -10000 to 10000 fall on the 400
    // pixel image, so parts left of or above the origin are drawn too.
    R2dTransform transform = R2dTransform::Scaling(0.02f, 0.02f);
    transform.PostTranslate(200, 200);
    surface.SetClipRect(RIntRect(0, 0, 400, 400));
    panel.RenderOutlineOnScreen(surface, transform, RIntRect(0, 0, 400, 400));
    surface.ReleaseImage();
    int dark = 0;
    // The background was filled with white, so a pixel with red below 128 can only come from the
    // outline.
    for (int32_t y = 0; y < 400; ++y)
      for (int32_t x = 0; x < 400; ++x) dark += image.GetPixelColor(x, y).GetRed() < 128 ? 1 : 0;
    // Only the printing rows use the outline column; the screen rows store their counts for the
    // comparison after the loop.
    if (c.printing)
      EXPECT_EQ(dark > 0, c.outline) << "feed " << c.feed;
    else
      onScreen[c.feed == 6 ? 0 : 1] = dark;
  }
  EXPECT_EQ(onScreen[0], onScreen[1]);
}
