#include "ComponentSizing.h"

#include <gtest/gtest.h>

#include "ProjectFixtures.h"
#include "ProjectTestSupport.h"
#include "RPaneView.h"

namespace {

const RRealSize kTallPanel(7200, 10800);

}  // namespace

// A headline's minimum falls below the floor of 101 units and is lifted to it.
TEST(ComponentSizingTest, HeadlineOnATallPanel) {
  const RRealSize def = ComputeDefaultObjectSize("Headline", kTallPanel);
  EXPECT_FLOAT_EQ(def.width, 6912);
  EXPECT_FLOAT_EQ(def.height, 1728);
  const RRealSize keep = ComputeMinObjectSize("Headline", kTallPanel, true);
  EXPECT_NEAR(keep.width, 404.0f, 0.01f);
  EXPECT_FLOAT_EQ(keep.height, 101);
  const RRealSize free = ComputeMinObjectSize("Headline", kTallPanel, false);
  EXPECT_FLOAT_EQ(free.width, 360);
  EXPECT_FLOAT_EQ(free.height, 101);
}

TEST(ComponentSizingTest, BorderAndBackdropFillThePanel) {
  for (const char* type : {"Border", "Backdrop"}) {
    const RRealSize size = ComputeDefaultObjectSize(type, kTallPanel);
    EXPECT_FLOAT_EQ(size.width, 7200) << type;
    EXPECT_FLOAT_EQ(size.height, 10800) << type;
  }
}

// A wide panel sizes by its height, and a small one doubles the minimum fraction.
TEST(ComponentSizingTest, WideAndSmallPanels) {
  const RRealSize def = ComputeDefaultObjectSize("Text", RRealSize(10800, 7200));
  EXPECT_FLOAT_EQ(def.height, 0.31f * 7200);
  EXPECT_FLOAT_EQ(def.width, 0.31f * 7200 * 2);
  const RRealSize min = ComputeMinObjectSize("RowGraphic", RRealSize(1000, 2000), false);
  EXPECT_FLOAT_EQ(min.width, 0.26f * 1000 * 2);
}

// Catches a panel of no size giving sizes that are not numbers (a new block of such
// a size could not be laid out): its blocks get the floor.
TEST(ComponentSizingTest, APanelOfNoSizeGivesTheFloor) {
  for (const RRealSize& panel : {RRealSize(0, 0), RRealSize(7200, 0), RRealSize(0, 7200)}) {
    for (const char* type : {"Text", "Headline"}) {
      const RRealSize size = ComputeDefaultObjectSize(type, panel);
      EXPECT_FLOAT_EQ(size.width, 101) << type << " " << panel.width << " x " << panel.height;
      EXPECT_FLOAT_EQ(size.height, 101) << type << " " << panel.width << " x " << panel.height;
    }
  }
}

TEST(ComponentSizingTest, MaximumSizes) {
  EXPECT_FLOAT_EQ(ComputeMaxObjectSize("SpecialHeadline", true).width, 14400000);
  EXPECT_FLOAT_EQ(ComputeMaxObjectSize("SpecialHeadline", false).width, 43200);
  EXPECT_FLOAT_EQ(ComputeMaxObjectSize("Text", true).height, 416 * 1440);
  EXPECT_FLOAT_EQ(ComputeMaxObjectSize("Monthly Calendar", false).height, 43200);
}

TEST(ComponentSizingTest, RowsByName) {
  EXPECT_EQ(GetComponentSizingRow("SquareGraphic"), 0);
  EXPECT_EQ(GetComponentSizingRow("Image"), 0);
  EXPECT_EQ(GetComponentSizingRow("Timepiece"), 25);
  EXPECT_EQ(GetComponentSizingRow("Group"), 30);
  EXPECT_EQ(GetComponentSizingRow("Monthly Calendar"), 28);
  EXPECT_EQ(GetComponentSizingRow("text"), 28);
  EXPECT_FLOAT_EQ(GetComponentAspectRatio(2), 1.0f / 6);
  EXPECT_FLOAT_EQ(GetComponentAspectRatio(19), 0.73333335f);
}

// Without a current panel both sizes come from the active view; no view gives zero.
TEST(ComponentSizingTest, NoCurrentPanelUsesTheActiveView) {
  project_test::UseResourceLibrary();
  project_test::RTestProjectDocument document;
  RProject& project = document.CreateProject(0, 0, 0);
  project.SetCurrentPanel(5);
  ASSERT_EQ(project.GetCurrentPanel(), nullptr);
  class RSizedView : public RPaneView {
   public:
    using RPaneView::RPaneView;
    RRealSize GetSize() const override { return RRealSize(7200, 10800); }
  } view(&document, nullptr);
  EXPECT_FLOAT_EQ(GetDefaultObjectSize(project, &view, "Headline").width, 6912);
  EXPECT_FLOAT_EQ(GetMinObjectSize(project, &view, "Headline", false).width, 360);
  const RRealSize none = GetDefaultObjectSize(project, nullptr, "Border");
  EXPECT_FLOAT_EQ(none.width, 0);
  EXPECT_FLOAT_EQ(none.height, 0);
}
