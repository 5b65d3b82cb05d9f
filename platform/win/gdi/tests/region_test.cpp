// Regions: polygon fill rules, combination, and their use as clip regions.
#include <gtest/gtest.h>

#include <cmath>

#include "gdi_test_support.h"

namespace {

// Steps of 144 degrees, two fifths of a turn, join every second corner of a pentagon, so the edges
// cross. The first point is the top, (50, 10), as y grows downwards; the next, at 54 degrees,
// rounds to (74, 82).
std::vector<POINT> Pentagram() {
  std::vector<POINT> points;
  for (int k = 0; k < 5; ++k) {
    double a = (-90.0 + 144.0 * k) * M_PI / 180.0;
    points.push_back({LONG(std::lround(50 + 40 * std::cos(a))), LONG(std::lround(50 + 40 * std::sin(a)))});
  }
  return points;
}

}  // namespace

// The centre of a pentagram is wound twice: outside with ALTERNATE, inside with WINDING.
TEST(PolygonRegion, SelfIntersectingStarInBothFillModes) {
  std::vector<POINT> star = Pentagram();
  HRGN alternate = CreatePolygonRgn(star.data(), 5, ALTERNATE);
  HRGN winding = CreatePolygonRgn(star.data(), 5, WINDING);
  struct Case {
    int x, y;
    bool alternate, winding;
  } cases[] = {
      {50, 50, false, true},   // centre
      {50, 14, true, true},    // top spike
      {50, 95, false, false},  // below the star
      {2, 2, false, false},
  };
  for (const Case& c : cases) {
    // PtInRegion returns an integer BOOL, so it is converted before being compared with a bool.
    EXPECT_EQ(bool(PtInRegion(alternate, c.x, c.y)), c.alternate) << c.x << "," << c.y;
    EXPECT_EQ(bool(PtInRegion(winding, c.x, c.y)), c.winding) << c.x << "," << c.y;
  }
  DeleteObject(alternate);
  DeleteObject(winding);
}

// A concave U: the notch is outside in both modes; right and bottom edges are excluded.
TEST(PolygonRegion, ConcaveShapeAndEdgeRule) {
  const POINT u[] = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
  // The outline does not cross itself, so both modes must give the same answers.
  for (int mode : {ALTERNATE, WINDING}) {
    HRGN r = CreatePolygonRgn(u, 8, mode);
    EXPECT_TRUE(PtInRegion(r, 5, 20));
    EXPECT_TRUE(PtInRegion(r, 15, 5));
    EXPECT_FALSE(PtInRegion(r, 15, 20)) << "inside the notch";
    EXPECT_TRUE(PtInRegion(r, 0, 0));
    EXPECT_TRUE(PtInRegion(r, 29, 29));
    EXPECT_FALSE(PtInRegion(r, 30, 5));
    EXPECT_FALSE(PtInRegion(r, 5, 30));
    // The box is exclusive at right and bottom too: the last column inside is 29, yet the right
    // edge is 30.
    RECT box{};
    EXPECT_EQ(GetRgnBox(r, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 30);
    EXPECT_EQ(box.bottom, 30);
    DeleteObject(r);
  }
}

TEST(PolygonRegion, RectanglePolygonEqualsRectRegion) {
  const POINT square[] = {{2, 3}, {12, 3}, {12, 9}, {2, 9}};
  HRGN a = CreatePolygonRgn(square, 4, ALTERNATE), b = CreateRectRgn(2, 3, 12, 9);
  EXPECT_TRUE(EqualRgn(a, b));
  DeleteObject(a);
  DeleteObject(b);
  // One point encloses nothing, and 7 is not a fill mode; both calls must give no region.
  EXPECT_EQ(CreatePolygonRgn(square, 1, ALTERNATE), nullptr);
  EXPECT_EQ(CreatePolygonRgn(square, 4, 7), nullptr);
}

// Catches band merging errors in the region operations.
TEST(Region, CombineModesOffsetAndBox) {
  // CombineRgn writes into a region that already exists, hence the empty r. The squares share the
  // pixels from 5 to 9 both ways, so AND is one rectangle, while OR, XOR and DIFF need several.
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), r = CreateRectRgn(0, 0, 0, 0);
  struct Case {
    int mode, kind;
    POINT in, out;
  } cases[] = {
      {RGN_AND, SIMPLEREGION, {7, 7}, {2, 2}},    {RGN_OR, COMPLEXREGION, {12, 12}, {12, 2}},
      {RGN_XOR, COMPLEXREGION, {2, 2}, {7, 7}},   {RGN_DIFF, COMPLEXREGION, {2, 7}, {7, 7}},
      {RGN_COPY, SIMPLEREGION, {9, 9}, {10, 10}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CombineRgn(r, a, b, c.mode), c.kind) << c.mode;
    EXPECT_TRUE(PtInRegion(r, c.in.x, c.in.y)) << c.mode;
    EXPECT_FALSE(PtInRegion(r, c.out.x, c.out.y)) << c.mode;
  }
  // Leaves r non-empty, so that the next line shows a real change when r is both operands and the
  // target.
  CombineRgn(r, a, b, RGN_AND);
  EXPECT_EQ(CombineRgn(r, r, r, RGN_DIFF), NULLREGION);
  // From here on a lies at (100, 50); the mode cases above need it in its old place.
  EXPECT_EQ(OffsetRgn(a, 100, 50), SIMPLEREGION);
  RECT box{};
  GetRgnBox(a, &box);
  EXPECT_EQ(box.left, 100);
  EXPECT_EQ(box.top, 50);
  EXPECT_EQ(box.right, 110);
  EXPECT_EQ(box.bottom, 60);
  HRGN ellipse = CreateEllipticRgn(0, 0, 20, 10);
  EXPECT_TRUE(PtInRegion(ellipse, 10, 5));
  EXPECT_FALSE(PtInRegion(ellipse, 0, 0));
  EXPECT_EQ(CombineRgn(r, nullptr, b, RGN_OR), ERROR);
  for (HRGN h : {a, b, r, ellipse}) DeleteObject(h);
}

// Catches an intersection that keeps or drops pixels at the edges of the rows the two
// regions share, or answers by operand order: a rectangle or a second star cut from a
// star holds exactly the pixels in both, whichever comes first.
TEST(Region, IntersectionHoldsThePixelsInBoth) {
  std::vector<POINT> star = Pentagram();
  std::vector<POINT> shifted = star;
  // The star spans 12 to 88 across and 10 to 82 down. Moved by (17, 9) it ends at 105 and 91,
  // within the pixels scanned below.
  for (POINT& p : shifted) p.x += 17, p.y += 9;
  HRGN a = CreatePolygonRgn(star.data(), 5, WINDING);
  const struct {
    const char* what;
    HRGN other;
  } cases[] = {
      {"a thin row through the spikes", CreateRectRgn(0, 30, 100, 31)},
      {"a box across the top edge", CreateRectRgn(30, 0, 70, 40)},
      {"a box inside", CreateRectRgn(45, 45, 55, 55)},
      {"a box outside", CreateRectRgn(200, 200, 210, 210)},
      {"a second star", CreatePolygonRgn(shifted.data(), 5, WINDING)},
  };
  HRGN first = CreateRectRgn(0, 0, 0, 0), second = CreateRectRgn(0, 0, 0, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CombineRgn(first, a, c.other, RGN_AND);
    CombineRgn(second, c.other, a, RGN_AND);
    // Once both orders are known to be equal, scanning the first result covers the second as well.
    EXPECT_TRUE(EqualRgn(first, second));
    for (int y = -1; y < 112; ++y) {
      for (int x = -1; x < 120; ++x) {
        // The expectation comes from the two source regions pixel by pixel, independent of how the
        // intersection is computed.
        const bool both = PtInRegion(a, x, y) && PtInRegion(c.other, x, y);
        ASSERT_EQ(bool(PtInRegion(first, x, y)), both) << x << "," << y;
      }
    }
    DeleteObject(c.other);
  }
  for (HRGN h : {a, first, second}) DeleteObject(h);
}

TEST(Region, ClipRegionLimitsDrawing) {
  gdi_test::DibDc dc(8, 4, 24);
  dc.Fill(RGB(255, 255, 255));
  // The slanted edge is x = 8 - 2y. Taken at the middle of each row it gives 7, 5, 3 and 1, the
  // number of marks per line in the picture below.
  const POINT triangle[] = {{0, 0}, {8, 0}, {0, 4}};
  HRGN clip = CreatePolygonRgn(triangle, 3, ALTERNATE);
  EXPECT_EQ(SelectClipRgn(dc.dc(), clip), COMPLEXREGION);
  DeleteObject(clip);  // the context keeps its own copy
  RECT all{0, 0, 8, 4};
  FillRect(dc.dc(), &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(dc.Picture(RGB(0, 0, 0), 0, 0, 8, 4), "#######.\n#####...\n###.....\n#.......\n");
  // Removes columns 0 and 1 from the current clip region. That empties the last row, and the box
  // now starts at 2.
  ExcludeClipRect(dc.dc(), 0, 0, 2, 4);
  RECT clipBox{};
  EXPECT_EQ(GetClipBox(dc.dc(), &clipBox), COMPLEXREGION);
  EXPECT_EQ(clipBox.left, 2);
  EXPECT_FALSE(PtVisible(dc.dc(), 1, 0));
  EXPECT_TRUE(PtVisible(dc.dc(), 3, 0));
}
