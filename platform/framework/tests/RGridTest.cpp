// The framework's grid table, its record, frames drawn inside their rectangle and text
// placed in a rectangle.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "FrameworkErrors.h"
#include "RBitmapImage.h"
#include "RBufferStream.h"
#include "RFont.h"
#include "RGrid.h"
#include "ROffscreenDrawingSurface.h"
#include "RStorage.h"
#include "RTextPlacement.h"

namespace {

// 800 divides evenly by the eight rows and by the eighth given to the labels, so the layout yields
// whole coordinates that can be compared exactly.
const RRealSize kSize(800, 800);

// Title and header heights count in cell rows, while the label column is a fraction of the whole
// width: 0.125 of 800 takes 100 and leaves 700 for the seven columns.
RGrid MonthLike() {
  RGrid grid;
  grid.SetDimensions(7, 6);
  grid.SetTitleHeight(1);
  grid.SetHeaderHeight(1);
  grid.SetLabelColumnWidth(0.125f);
  return grid;
}

TEST(RGridTest, ItemsAndHitsShareOneLayout) {
  const RGrid grid = MonthLike();
  // Rows of 100 (6 cells + title + header in 800); cells of 100 right of a 100 label.
  EXPECT_EQ(grid.GetItemRect(kSize, kGridTitle, 0), RRealRect(0, 0, 800, 100));
  EXPECT_EQ(grid.GetItemRect(kSize, kGridHeader, 2), RRealRect(300, 100, 400, 200));
  EXPECT_EQ(grid.GetItemRect(kSize, kGridRowLabel, 1), RRealRect(0, 300, 100, 400));
  // Cells are numbered along the rows from zero: 8 is 1 * 7 + 1, so row 1 and column 1, which
  // starts 100 right of the labels and 100 below the first cell row.
  EXPECT_EQ(grid.GetItemRect(kSize, kGridCell, 8), RRealRect(200, 300, 300, 400));
  // Valid cells end at 41 and valid headers at 6; an index one past the end gives an empty
  // rectangle.
  EXPECT_TRUE(grid.GetItemRect(kSize, kGridCell, 42).IsEmpty());
  EXPECT_TRUE(grid.GetItemRect(kSize, kGridHeader, 7).IsEmpty());
  struct Hit {
    RRealPoint point;
    // A miss still reports index 0. The point (50, 150), left of the headers and above the labels,
    // belongs to the grid but to none of its parts, and x = 800 is already outside.
    int32_t item, index;
  } const hits[] = {{{50, 50}, kGridTitle, 0},    {{350, 150}, kGridHeader, 2},  {{50, 150}, kGridWhole, 0},
                    {{50, 350}, kGridRowLabel, 1}, {{250, 350}, kGridCell, 8},   {{799, 799}, kGridCell, 41},
                    {{800, 450}, kGridNoItem, 0},  {{-1, 450}, kGridNoItem, 0}};
  // The same answers through a transform that doubles and moves the grid.
  const R2dTransform placed = R2dTransform::Scaling(2, 2) * R2dTransform::Translation(30, 40);
  for (const Hit& hit : hits) {
    // Starting from -1 shows that the call writes the index even when it reports no item.
    int32_t index = -1;
    EXPECT_EQ(grid.HitTestGrid(kSize, R2dTransform(), hit.point, index), hit.item) << hit.point.x << "," << hit.point.y;
    EXPECT_EQ(index, hit.index);
    EXPECT_EQ(grid.HitTestGrid(kSize, placed, hit.point * placed, index), hit.item);
  }
}

TEST(RGridTest, RecordReadsBackAndRefusesBadValuesWholly) {
  RGrid grid = MonthLike();
  grid.SetLineWidth(kGridCellRows, 22.5f);
  grid.SetLineColor(kGridHeaderLine, RColor(kRed));
  grid.SetItemFill(kGridCell, 40, RColor(kYellow));
  RBufferStream buffer;
  RStorage storage(&buffer);
  grid.Write(storage);
  // Writing leaves the stream at the end of the record, so it must go back to the start before the
  // same storage can be read.
  buffer.SeekAbsolute(0);
  RGrid read;
  read.Read(storage);
  EXPECT_EQ(read.GetCellCount(), 42);
  EXPECT_EQ(read.GetLineWidth(kGridCellRows), 22.5f);
  EXPECT_EQ(read.GetLineColor(kGridHeaderLine).GetSolidColor(), RSolidColor(kRed));
  EXPECT_EQ(read.GetItemFill(kGridCell, 40).GetSolidColor(), RSolidColor(kYellow));

  // Field offsets: columns 0, rows 4, title 8, header 12, label 16, first line width 20.
  struct Case {
    const char* what;
    size_t offset;
    // Each value goes through the archive's own operator, so the damaged field keeps the size and
    // byte order that Read expects.
    std::function<void(RArchive&)> value;
  } const cases[] = {{"no columns", 0, [](RArchive& a) { a << uint32_t(0); }},
                     {"too many rows", 4, [](RArchive& a) { a << uint32_t(1441); }},
                     {"negative title", 8, [](RArchive& a) { a << -1.0f; }},
                     {"label across the grid", 16, [](RArchive& a) { a << 1.0f; }},
                     {"line of two inches", 20, [](RArchive& a) { a << 2880.0f; }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RBufferStream damaged(buffer.GetBuffer(), buffer.GetSize());
    RStorage bad(&damaged);
    // Only the four bytes at this offset change; the second seek then lets Read start at the head
    // of the record.
    damaged.SeekAbsolute(c.offset);
    c.value(bad);
    damaged.SeekAbsolute(0);
    RGrid kept = MonthLike();
    try {
      kept.Read(bad);
      ADD_FAILURE() << "read";
    } catch (YException code) {
      EXPECT_EQ(code, kErrDamagedFile);
    }
    // A value stored before the refusal would show here: the title height would be -1, or the cell
    // count 0 for no columns and 7 * 1441 for too many rows.
    EXPECT_EQ(kept.GetTitleHeight(), 1.0f);
    EXPECT_EQ(kept.GetCellCount(), 42);
  }
}

// Gives each test a white 60 by 40 picture to draw on. The image is declared before the surface
// and so outlives it, and TearDown detaches it while both still exist.
class GridSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image.Initialize(60, 40, 24);
    surface.SetImage(&image);
    surface.SetFillColor(RColor(kWhite));
    surface.FillRectangle(RIntRect(0, 0, 60, 40));
  }
  void TearDown() override { surface.ReleaseImage(); }
  RBitmapImage image;
  ROffscreenDrawingSurface surface;
};

TEST_F(GridSurfaceTest, FramesInsideStayInsideTheirRectangle) {
  surface.SetPenColor(RColor(kRed));
  surface.SetPenWidth(5);
  // Right and bottom are exclusive, so the last column is 34 and the last row 24. The pen of 5
  // covers columns 5 to 9 on the left and leaves the middle unpainted.
  surface.FrameRectangleInside(RIntRect(5, 5, 35, 25));
  // The outermost rows and columns of the rectangle are the pen's; none beyond them.
  for (const auto& [x, y] : {std::pair{20, 5}, std::pair{5, 15}, std::pair{34, 15}, std::pair{20, 24}})
    EXPECT_EQ(image.GetPixelColor(x, y), RSolidColor(kRed)) << x << "," << y;
  for (const auto& [x, y] : {std::pair{20, 4}, std::pair{4, 15}, std::pair{35, 15}, std::pair{20, 25}, std::pair{20, 15}})
    EXPECT_EQ(image.GetPixelColor(x, y), RSolidColor(kWhite)) << x << "," << y;
  // A pen wider than half the rectangle fills it, still inside.
  surface.SetPenWidth(20);
  surface.FrameRectangleInside(RIntRect(40, 5, 50, 15));
  EXPECT_EQ(image.GetPixelColor(45, 10), RSolidColor(kRed));
  EXPECT_EQ(image.GetPixelColor(50, 10), RSolidColor(kWhite));
}

TEST_F(GridSurfaceTest, PenWidthsThroughTransforms) {
  // 22.5 * 300 / 1440 is 4.6875, which rounds to 5. A width that would vanish is raised to one
  // pixel, and a mirroring scale counts by its magnitude.
  EXPECT_EQ(TransformedPenWidth(22.5f, R2dTransform::Scaling(300.0f / 1440, 300.0f / 1440)), 5);
  EXPECT_EQ(TransformedPenWidth(0.001f, R2dTransform()), 1);
  EXPECT_EQ(TransformedPenWidth(10, R2dTransform::Scaling(-2, 2)), 20);
}

TEST_F(GridSurfaceTest, TextIsPlacedAndShrunkInsideItsRectangle) {
  YFontInfo info;
  info.SetName("Liberation Sans");
  info.height = 400;
  RFont font(info);
  const RRealRect box(100, 100, 700, 1100);
  const RMBCString text = "Settembre";
  // At this scale the font height of 400 becomes 20 pixels and the box 30 by 50. The returned
  // rectangles are in the box's units, not in pixels.
  const R2dTransform transform = R2dTransform::Scaling(0.05f, 0.05f);
  const RRealRect wide = PlaceTextInRect(surface, text, font, RSolidColor(kBlack), box, 15, transform);
  // An empty rectangle would pass the width comparison below, so it has to be excluded first.
  ASSERT_FALSE(wide.IsEmpty());
  EXPECT_LE(wide.Width(), box.Width() + 0.5f);  // made smaller to fit the width
  EXPECT_NEAR(wide.left - box.left, box.right - wide.right, 1.0f);
  EXPECT_NEAR(wide.top, box.top, 0.5f);
  const RRealRect bottom = PlaceTextInRect(surface, "7", font, RSolidColor(kBlack), box, 1, transform);
  EXPECT_NEAR(bottom.bottom, box.bottom, 0.5f);
  // Here the text keeps its full size and may run past the sides of the box, still starting at the
  // top.
  const RRealRect unshrunk = PlaceTextInRect(surface, text, font, RSolidColor(kBlack), box, 5, transform);
  EXPECT_GT(unshrunk.Width(), box.Width());
  EXPECT_NEAR(unshrunk.top, box.top, 0.5f);
  const RRealRect middle =
      PlaceTextInRect(surface, "7", font, RSolidColor(kBlack), box, kPlaceCenterVertically | kPlaceFromTop, transform);
  // Equal gaps above and below show that vertical centring wins when it is combined with placement
  // from the top.
  EXPECT_NEAR(middle.top - box.top, box.bottom - middle.bottom, 1.0f);
  EXPECT_NEAR(middle.left, box.left, 0.5f);
  EXPECT_TRUE(PlaceTextInRect(surface, "", font, RSolidColor(kBlack), box, 15, transform).IsEmpty());
}

}  // namespace
