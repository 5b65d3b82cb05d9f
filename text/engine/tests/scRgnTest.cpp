// Regions: rectangles on the band grid, combinations, polygons checked
// against a brute-force even-odd test, slots, and the stored record.
#include "CT/SCREGION.h"

#include <gtest/gtest.h>

#include <random>

#include "CT/SCAPI.h"
#include "CT/SCENTRY.h"
#include "EngineTestHost.h"

using namespace enginetest;

namespace {

// Regions are stored as slivers on horizontal bands of a fixed height, and these tests check how
// shapes are rounded to the bands and worked on afterwards. Rectangles cover the simple
// operations, where slivers can be counted by hand. Random polygons are compared point by point
// with a separate crossing count that samples the same band tops. The last test damages single
// fields of a stored record and expects the reader to refuse each one.
scRgn Rect(int32_t h, const scRect& r) {
  scRgn region(h);
  region.SetRect(r);
  return region;
}

TEST(scRgnTest, RectangleOffTheGridCoversWholeBands) {
  scRgn r = Rect(10, scRect(5, 15, 50, 42));
  EXPECT_EQ(r.NumSlivers(), 4);  // rows 10, 20, 30, 40
  EXPECT_EQ(r.SliverAt(0).fSLTop, 10);
  // The slivers widen the shape to whole bands, 15 down to 10 and 42 up to 50, while Bounds keeps
  // the exact rectangle.
  EXPECT_EQ(r.SliverBounds(), scRect(5, 10, 50, 50));
  EXPECT_EQ(r.Bounds(), scRect(5, 15, 50, 42));
}

TEST(scRgnTest, Combinations) {
  scRgn a = Rect(10, scRect(0, 0, 50, 20)), b = Rect(10, scRect(50, 0, 80, 20)), out(10);
  scRgn::Combine(a, b, out, scRgn::kUnion);
  EXPECT_EQ(out.NumSlivers(), 2);  // touching slivers of a row become one
  EXPECT_EQ(out.SliverAt(0).fSLx2, 80);
  scRgn far = Rect(10, scRect(0, 100, 10, 120));
  scRgn::Combine(a, far, out, scRgn::kSect);
  EXPECT_TRUE(out.IsEmpty());
  EXPECT_FALSE(out.Bounds().Valid());
  scRgn::Combine(a, Rect(10, scRect(20, 0, 30, 10)), out, scRgn::kDiff);
  // The hole from 20 to 30 splits the first row in two and leaves the second whole: 2 + 1.
  EXPECT_EQ(out.NumSlivers(), 3);
  // The output is also both inputs, so the result must not be written over slivers still to be
  // read.
  scRgn::Combine(a, a, a, scRgn::kXor);
  EXPECT_TRUE(a.IsEmpty());
  // Regions with bands of 10 and 20 share no grid and cannot be combined.
  EXPECT_THROW(scRgn::Combine(b, Rect(20, scRect(0, 0, 5, 5)), out, scRgn::kSect), eStatusTypes);
}

TEST(scRgnTest, MovesByWholeBandsAndInsets) {
  scRgn r = Rect(10, scRect(0, 0, 100, 40));
  r.Translate(3, 14);  // 14 rounds to one band
  EXPECT_EQ(r.SliverAt(0).fSLTop, 10);
  EXPECT_EQ(r.SliverAt(0).fSLx1, 3);
  // The left edge belongs to the region: after the move by 3, x 3 is inside and x 2 is not.
  EXPECT_TRUE(r.PtIn(scPoint{3, 10}));
  EXPECT_FALSE(r.PtIn(scPoint{2, 10}));
  scRgn narrow = Rect(10, scRect(0, 0, 30, 40));
  // Taking 16 from both sides of a width of 30 leaves nothing, and the result must be empty, not
  // inside out.
  narrow.Inset(16, 0);  // more than half the width
  EXPECT_TRUE(narrow.IsEmpty());
  scRgn shrink = Rect(10, scRect(0, 0, 100, 60));
  shrink.Inset(10, 10);
  EXPECT_EQ(shrink.SliverBounds(), scRect(10, 10, 90, 50));
  scRgn grow = Rect(10, scRect(0, 0, 100, 60));
  grow.Inset(-10, -10);
  EXPECT_EQ(grow.SliverBounds(), scRect(-10, -10, 110, 70));
}

TEST(scRgnTest, SliverHeightZeroAndBadArgumentsAreRefused) {
  scRgn* r = nullptr;
  EXPECT_EQ(SCRegionNew(r, 0), scERRinvalid);
  EXPECT_EQ(r, nullptr);
  EXPECT_EQ(SCRegionSect(nullptr, nullptr, nullptr), scERRinvalid);
  ASSERT_EQ(SCRegionNew(r, 10), scSuccess);
  // Every point has y 5, so the contour encloses no row.
  scVertex flat[] = {{0, 5, 1}, {100, 5, 3}, {0, 5, -1}};
  EXPECT_EQ(SCRegionSetPolygon(r, flat, 3), scERRinvalid);
  // The end vertex is not back at the start, so a row meets only the edge at x 100: one crossing,
  // with no partner to close the sliver.
  scVertex open[] = {{0, 0, 1}, {100, 0, 3}, {100, 100, -1}};
  EXPECT_EQ(SCRegionSetPolygon(r, open, 3), scERRnoPosition);  // odd crossings
  EXPECT_EQ(SCRegionSetPolygon(r, open, 2), scERRinvalid);  // no end marker within the count
  SCRegionDelete(r);
}

// Inside by the even-odd rule at the row's top, edges covering [top, bottom).
bool BruteInside(const std::vector<scVertex>& poly, int32_t h, scPoint p) {
  // Rounds y down to its band's top. Integer division truncates toward zero, so negative values
  // take their own path: -3 with a height of 40 gives -40, not 0.
  int64_t y = p.y >= 0 ? p.y / h * h : -((-int64_t(p.y) + h - 1) / h) * h;
  int crossings = 0;
  for (size_t i = 0; i + 1 < poly.size(); ++i) {
    scVertex a = poly[i], b = poly[i + 1];
    // A horizontal edge crosses no row, and the slope below would divide by zero.
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    // The lower end is left out, so a corner shared by two edges that run on downward counts once.
    if (y < a.y || y >= b.y) continue;
    int64_t x = a.x + (int64_t(b.x) - a.x) * (y - a.y) / (int64_t(b.y) - a.y);
    // Crossings at the point itself count, which puts a left edge inside and a right edge outside,
    // as in the region.
    if (x <= p.x) ++crossings;
  }
  return crossings % 2 == 1;
}

TEST(scRgnTest, PolygonScanMatchesTheEvenOddRule) {
  // The fixed seed lets a failing round be repeated.
  std::mt19937 random(42);
  for (int round = 0; round < 25; ++round) {
    std::uniform_int_distribution<int32_t> coordinate(0, 4000);
    std::vector<scVertex> poly;
    // Gives from 3 to 9 corners.
    int n = 3 + round % 7;
    for (int i = 0; i < n; ++i) poly.push_back({coordinate(random), coordinate(random), i == 0 ? 1 : 3});
    poly.push_back({poly[0].x, poly[0].y, -1});  // closed by the end vertex
    scRgn region(40);
    try {
      region.SetPolygon(poly.data(), static_cast<int32_t>(poly.size()));
    } catch (eStatusTypes) {
      continue;  // a degenerate contour
    }
    // Steps of 37 fall at shifting heights within the bands of 40, and the grid starts and ends
    // outside the range of the corners.
    for (int32_t y = -40; y < 4100; y += 37)
      for (int32_t x = -10; x < 4100; x += 53)
        ASSERT_EQ(region.PtIn(scPoint{x, y}), BruteInside(poly, 40, scPoint{x, y})) << "round " << round << " at " << x << "," << y;
  }
}

TEST(scRgnTest, LongEdgesDoNotOverflow) {
  // dx x (y - top) is far beyond 32 bits here.
  std::vector<scVertex> poly{{0, 0, 1}, {2000000000, 2000000, 3}, {0, 2000000, 3}, {0, 0, -1}};
  scRgn region(1000);
  region.SetPolygon(poly.data(), 4);
  // At y 1000000, half the height, the slanted edge is at x 1000000000; one unit either side must
  // differ.
  EXPECT_TRUE(region.PtIn(scPoint{999999999, 1000000}));
  EXPECT_FALSE(region.PtIn(scPoint{1000000001, 1000000}));
}

TEST(scRgnTest, SlotSearchStepsDownBandByBand) {
  // A region with a notch: the top band is narrow.
  scRgn region = Rect(10, scRect(0, 0, 30, 10));
  scRgn wide = Rect(10, scRect(0, 10, 200, 100));
  scRgn::Combine(region, wide, region, scRgn::kUnion);
  // The top band is only 30 wide, so the search steps down by 10 and finds the wide part; the slot
  // spans all 200 units there, not just the 100 asked for.
  scRect stepped = region.FindSlot(100, 20, 0, 0, 10);
  EXPECT_EQ(stepped, scRect(0, 10, 200, 30));
  // Without a step the search has only the narrow band to try.
  EXPECT_TRUE(region.FindSlot(100, 20, 0, 0, 0).IsEmpty());
  EXPECT_TRUE(region.FindSlot(500, 20, 0, 0, 10).IsEmpty());
}

TEST(scRgnTest, StoredRecordRoundTripAndDamage) {
  scRgn region = Rect(10, scRect(0, 0, 100, 30));
  ByteStream stream;
  region.Write(&stream, ByteStream::Write);
  // A header of 48 bytes and 12 for each of the three rows.
  ASSERT_EQ(stream.bytes.size(), 48u + 3 * 12u);
  std::unique_ptr<scRgn> back(scRgn::Read(&stream, ByteStream::Read));
  EXPECT_TRUE(back->Equal(region));

  struct Damage {
    const char* what;
    int offset;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"count above capacity", 44, {5, 0, 2, 0}},
      {"no bands", 40, {0, 0, 0, 0}},
      {"empty sliver", 48, {100, 0, 0, 0}},
      // Sums of these with the slivers overflowed 32 bits (found by fuzzing).
      {"origin far out", 32, {0, 0, 0, 0x70}},
      {"sliver far out", 52, {0, 0, 0, 0x70}},
  };
  for (const Damage& d : cases) {
    // Each case damages a copy and rewinds it, because the read above has moved the position.
    ByteStream bad = stream;
    bad.position = 0;
    std::copy(d.bytes.begin(), d.bytes.end(), bad.bytes.begin() + d.offset);
    // Guard turns the thrown status into a return value; the delete frees the region if the read
    // succeeds after all.
    status s = scengine::Guard([&] { delete scRgn::Read(&bad, ByteStream::Read); });
    EXPECT_EQ(s, scERRfile) << d.what;
  }
  ByteStream shortStream = stream;
  shortStream.position = 0;
  // A cut at 60 leaves the header and one of the three slivers.
  shortStream.shortAfter = 60;
  EXPECT_EQ(scengine::Guard([&] { delete scRgn::Read(&shortStream, ByteStream::Read); }), scERRfile);
}

}  // namespace
