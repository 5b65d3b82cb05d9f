/*
 * Checks where a border puts its pieces by looking at recorded draw calls, not at pixels. Each
 * test builds border data from plain rectangle pieces, loads it through SetData, and lets Draw set
 * the thickness and render into the recording border. PlacedOf then turns every recorded piece
 * into a box with reflection flags, and the tests compare those boxes with positions worked out by
 * hand. Tests that need copies to meet exactly use the printer surface, because copies on the
 * screen surface may be up to one device unit wider.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "PieceRecorder.h"
#include "RDrawingSurface.h"
#include "RZyl3BorderGraphic.h"
#include "graphic_writer.h"

using namespace graphic_tool;

namespace {

Bytes Piece(int16_t width, int16_t height) {
  return SingleGraphicWriter(width, height).Rectangle(EShapeKind::kFill, 0, 0, width, height).Finish();
}

class ScreenSurface : public RDrawingSurface {};
class PrinterSurface : public RDrawingSurface {
 public:
  PrinterSurface() : RDrawingSurface(true) {}
};

// A drawn copy's box in the border's units, and whether it is reflected each way.
struct Placed {
  // Index of the piece in the order the border data lists it. The corner comes first in the data
  // here, so 0 is the corner, and also a side drawn with the corner's piece.
  int piece;
  float left, top, right, bottom;
  bool flippedX, flippedY;
};

// Maps two opposite corners of the piece and orders the results, so a reflected copy still gets
// left below right: a 10-wide piece mirrored at x = 100 maps 0 to 100 and 10 to 90, giving 90 to
// 100. Two corners are enough only while the transform keeps the box's edges parallel to the axes.
Placed PlacedOf(const DrawnPiece& d) {
  const RRealPoint a = RRealPoint(0, 0) * d.transform;
  const RRealPoint b = RRealPoint(d.size.width, d.size.height) * d.transform;
  return {d.piece, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y),
          d.transform.m0 < 0, d.transform.m3 < 0};
}

// Renders once and returns the boxes in drawing order. The surface is an rvalue reference so that
// a temporary can be passed or used as the default. The recorded transform includes the one passed
// here, so boxes are in border units only with the identity; the tests that scale look only at
// whether anything was drawn.
std::vector<Placed> Draw(Recorded<RZyl3BorderGraphic>& border, RRealSize area, float thickness,
                         RDrawingSurface&& surface = ScreenSurface(), R2dTransform transform = R2dTransform(),
                         RIntRect clip = RIntRect()) {
  // The log grows with each Render, so it is emptied first; otherwise a second Draw of the same
  // border would return the earlier boxes too.
  border.log.clear();
  border.SetThickness(thickness);
  border.Render(surface, area, transform, clip, RColor(kBlack));
  std::vector<Placed> placed;
  for (const DrawnPiece& d : border.log) placed.push_back(PlacedOf(d));
  return placed;
}

// ASSERT_TRUE leaves only this helper, so after a failed load the test body still runs on. The
// local bytes may go away on return because SetData keeps its own copy.
void Load(Recorded<RZyl3BorderGraphic>& border, uint16_t mask, std::array<uint8_t, 3> options,
          const std::vector<Bytes>& pieces) {
  const Bytes data = Border(mask, options, pieces);
  ASSERT_TRUE(border.SetData(data.data(), uint32_t(data.size()), false));
}

bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

TEST(Border, CornerAloneFramesEverySide) {
  Recorded<RZyl3BorderGraphic> border;
  Load(border, 1, {0xFF, 0xFF, 0xFF}, {Piece(10, 10)});
  // With only the corner bit set, the top and bottom side shares the corner's piece object rather
  // than a copy, hence the pointer comparison.
  EXPECT_EQ(border.GetPiece(RZyl3BorderGraphic::kTopBottomSide), border.GetPiece(RZyl3BorderGraphic::kCorner));
  EXPECT_FALSE(border.GetMirror(RZyl3BorderGraphic::kCorner).leftRight);  // options are not read
  EXPECT_FALSE(border.GetPiece(RZyl3BorderGraphic::kCorner)->GetRenderCacheThreshold() == 0);

  // Corners take 10 at each end, leaving 80 along the top and 40 along the sides, which is 8 and 4
  // copies of 10. The printer surface keeps each box exactly 10 by 10, as the checks below demand.
  const std::vector<Placed> placed = Draw(border, RRealSize(100, 60), 10, PrinterSurface());
  // 4 corners, 8 copies along each of the top and bottom, 4 along each of the sides.
  ASSERT_EQ(placed.size(), 4u + 16u + 8u);
  float covered = 0;
  for (const Placed& p : placed) {
    EXPECT_FALSE(p.flippedX || p.flippedY);
    EXPECT_TRUE(Near(p.right - p.left, 10) && Near(p.bottom - p.top, 10));
    const bool onEdge = Near(p.left, 0) || Near(p.right, 100) || Near(p.top, 0) || Near(p.bottom, 60);
    EXPECT_TRUE(onEdge) << p.left << "," << p.top;
    covered += (p.right - p.left) * (p.bottom - p.top);
  }
  EXPECT_NEAR(covered, 100 * 60 - 80 * 40, 1e-2);  // the band, once
}

TEST(Border, CornerCopiesByTheAreasWidth) {
  // width of the area in corners, corners drawn
  const struct {
    // Only the width varies and the corner is 10 wide, so the steps fall at ratios of 0.75 and
    // 1.75: 7.4 gives one corner, 7.5 to 17.4 two, and 17.5 upwards four.
    float width;
    size_t corners;
  } cases[] = {{7.4f, 1}, {7.5f, 2}, {17.4f, 2}, {17.5f, 4}, {18, 4}, {30, 4}};
  for (const auto& c : cases) {
    Recorded<RZyl3BorderGraphic> border;
    // A separate side piece gets index 1. With the corner alone the side copies would be index 0
    // as well and would be counted as corners.
    Load(border, 1 | 8, {0, 0, 0}, {Piece(10, 10), Piece(10, 10)});
    size_t corners = 0;
    for (const Placed& p : Draw(border, RRealSize(c.width, 60), 10)) corners += p.piece == 0;
    EXPECT_EQ(corners, c.corners) << c.width;
  }
}

TEST(Border, CornerOptionsMirrorTheCopies) {
  Recorded<RZyl3BorderGraphic> border;
  Load(border, 3, {0x01, 0x08, 0}, {Piece(10, 10), Piece(20, 10)});
  // Keyed by right half and bottom half of the 100 by 100 area. Four keys show that each quarter
  // holds a corner; emplace keeps the first one found there.
  std::map<std::pair<bool, bool>, Placed> corners;
  for (const Placed& p : Draw(border, RRealSize(100, 100), 10)) {
    if (p.piece == 0) corners.emplace(std::make_pair(p.left > 50, p.top > 50), p);
  }
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_FALSE(corners.at({false, false}).flippedX);
  EXPECT_TRUE(corners.at({true, false}).flippedX);
  EXPECT_TRUE(corners.at({false, true}).flippedY);
  EXPECT_TRUE(corners.at({true, true}).flippedX && corners.at({true, true}).flippedY);
  // The corner mirrored left to right keeps no render cache.
  EXPECT_NE(border.GetPiece(RZyl3BorderGraphic::kCorner)->GetRenderCacheThreshold(), 0u);
}

TEST(Border, ExtensionsThenRepeatedSidesMeetTheCentre) {
  // corner, top/bottom extension, centre and side piece
  Recorded<RZyl3BorderGraphic> border;
  // The mask bits and the pieces run in the same order: corner, extension, centre, side piece, so
  // the recorded indices are 0, 1, 2 and 3.
  Load(border, 1 | 2 | 4 | 8, {0, 0, 0}, {Piece(10, 10), Piece(5, 10), Piece(20, 10), Piece(10, 10)});
  EXPECT_EQ(border.GetPiece(RZyl3BorderGraphic::kTopBottomSide)->GetRenderCacheThreshold(), 0u);
  EXPECT_NE(border.GetPiece(RZyl3BorderGraphic::kTopBottomExtension)->GetRenderCacheThreshold(), 0u);
  const std::vector<Placed> placed = Draw(border, RRealSize(130, 100), 10, PrinterSurface());
  std::vector<Placed> top;
  for (const Placed& p : placed) {
    if (Near(p.top, 0) && p.piece != 0) top.push_back(p);
  }
  // Sorting by left edge makes the walk below independent of the order in which the border draws
  // its copies.
  std::sort(top.begin(), top.end(), [](const Placed& a, const Placed& b) { return a.left < b.left; });
  // 10 corner, 5 extension, 40 of side pieces, 20 centre, 40, 5, 10 corner.
  ASSERT_FALSE(top.empty());
  EXPECT_TRUE(Near(top.front().left, 10) && top.front().piece == 1);
  EXPECT_TRUE(Near(top.back().right, 120) && top.back().piece == 1);
  // Each copy must start where the one before ended, so a gap or an overlap anywhere between the
  // two corners fails. The centre lands at 55 because 10 + 5 + 40 comes before it.
  float x = 10;
  for (const Placed& p : top) {
    EXPECT_TRUE(Near(p.left, x)) << p.piece << " at " << p.left << " after " << x;
    x = p.right;
  }
  EXPECT_TRUE(Near(x, 120));
  const auto centre = std::find_if(top.begin(), top.end(), [](const Placed& p) { return p.piece == 2; });
  ASSERT_NE(centre, top.end());
  EXPECT_TRUE(Near(centre->left, 55) && Near(centre->right, 75));
  // The extension's copy at the other end is its mirror image.
  EXPECT_TRUE(top.back().flippedX);
}

TEST(Border, StretchedSidePieceAndCentre) {
  Recorded<RZyl3BorderGraphic> border;
  Load(border, 1 | 4 | 8, {0, 0, 0x08}, {Piece(10, 10), Piece(20, 10), Piece(10, 10)});
  // Bit 0x08 of the third option byte turns on stretching. Each side piece is then drawn once, its
  // natural 10 widened to the 30 between corner and centre, instead of three copies.
  ASSERT_TRUE(border.StretchesTopBottomSide());
  std::vector<Placed> top;
  for (const Placed& p : Draw(border, RRealSize(100, 100), 10)) {
    if (Near(p.top, 0) && p.piece != 0) top.push_back(p);
  }
  std::sort(top.begin(), top.end(), [](const Placed& a, const Placed& b) { return a.left < b.left; });
  ASSERT_EQ(top.size(), 3u);
  EXPECT_TRUE(Near(top[0].left, 10) && Near(top[0].right, 40) && top[0].piece == 2);
  EXPECT_TRUE(Near(top[1].left, 40) && Near(top[1].right, 60) && top[1].piece == 1);
  EXPECT_TRUE(Near(top[2].left, 60) && Near(top[2].right, 90) && !top[2].flippedX);
}

TEST(Border, PairLayoutStretchesPairAToTheGap) {
  Recorded<RZyl3BorderGraphic> border;
  Load(border, 1 | 0x80 | 0x100, {0, 0, 0}, {Piece(10, 10), Piece(10, 10), Piece(5, 10)});
  // Without a centre piece of its own, the border uses pair piece A there, so index 1 is also
  // expected in the middle of the row.
  ASSERT_EQ(border.GetPiece(RZyl3BorderGraphic::kTopBottomCentre), border.GetPiece(RZyl3BorderGraphic::kTopBottomPairA));
  std::vector<Placed> top;
  for (const Placed& p : Draw(border, RRealSize(100, 100), 10, PrinterSurface())) {
    if (Near(p.top, 0) && p.piece != 0) top.push_back(p);
  }
  std::sort(top.begin(), top.end(), [](const Placed& a, const Placed& b) { return a.left < b.left; });
  ASSERT_GE(top.size(), 3u);
  const Placed& middle = top[top.size() / 2];
  EXPECT_EQ(middle.piece, 1);
  EXPECT_TRUE(Near((middle.left + middle.right) / 2, 50));
  float x = 10;
  // Copies must join without gaps from 10 to 90. Up to the middle one they alternate, A at even
  // positions and B at odd ones; the order of the right half is not checked.
  for (size_t i = 0; i < top.size(); ++i) {
    EXPECT_TRUE(Near(top[i].left, x)) << i;
    if (i < top.size() / 2) EXPECT_EQ(top[i].piece, 1 + int(i % 2)) << i;
    x = top[i].right;
  }
  EXPECT_TRUE(Near(x, 90));
}

TEST(Border, ScreenCopiesOverlapByOneDeviceUnit) {
  Recorded<RZyl3BorderGraphic> border;
  // A width of 7 does not divide the 80 between the corners, so the copies cannot simply keep
  // their natural size.
  Load(border, 1 | 8, {0, 0, 0}, {Piece(10, 10), Piece(7, 10)});
  const auto sideWidths = [&](RDrawingSurface&& surface) {
    std::vector<float> widths;
    // A named rvalue reference is an lvalue, so std::move is needed to pass the surface on to
    // Draw.
    for (const Placed& p : Draw(border, RRealSize(100, 60), 10, std::move(surface))) {
      if (p.piece == 1 && Near(p.top, 0)) widths.push_back(p.right - p.left);
    }
    return widths;
  };
  const std::vector<float> printed = sideWidths(PrinterSurface());
  const std::vector<float> shown = sideWidths(ScreenSurface());
  ASSERT_EQ(printed.size(), shown.size());
  // Guards the loop below, which would prove nothing over an empty or very short list.
  ASSERT_GT(printed.size(), 4u);
  size_t wider = 0;
  for (size_t i = 0; i < printed.size(); ++i) {
    EXPECT_GE(shown[i], printed[i] - 1e-3);
    EXPECT_LE(shown[i], printed[i] + 1 + 1e-3);
    wider += shown[i] > printed[i] + 1e-3;
  }
  // Without this check, two identical layouts would also satisfy the bounds above.
  EXPECT_GT(wider, 0u);
}

TEST(Border, ClipSkipsCopiesAndThinBandsDrawNothing) {
  Recorded<RZyl3BorderGraphic> border;
  Load(border, 1, {0, 0, 0}, {Piece(10, 10)});
  // By the counts of the first test this is 4 corners and 28 copies on each of four sides, 116 in
  // all, so the clipped drawing must stay below 11 copies.
  const size_t all = Draw(border, RRealSize(300, 300), 10).size();
  const std::vector<Placed> corner = Draw(border, RRealSize(300, 300), 10, ScreenSurface(), R2dTransform(),
                                          RIntRect(0, 0, 25, 25));
  EXPECT_LT(corner.size(), all / 10);
  for (const Placed& p : corner) EXPECT_TRUE(p.left < 25 && p.top < 25);

  // What counts is the band in device units: 1 unscaled and 0.5 scaled by 2 both come to 1 and
  // draw nothing, while 1 scaled by 3 is drawn.
  EXPECT_TRUE(Draw(border, RRealSize(300, 300), 1).empty());
  EXPECT_TRUE(Draw(border, RRealSize(300, 300), 0.5f, ScreenSurface(), R2dTransform::Scaling(2, 2)).empty());
  EXPECT_FALSE(Draw(border, RRealSize(300, 300), 1, ScreenSurface(), R2dTransform::Scaling(3, 3)).empty());
}

TEST(Border, LoadFailures) {
  RZyl3BorderGraphic border;
  const Bytes noCorner = Border(8, {0, 0, 0}, {Piece(10, 10)});
  EXPECT_FALSE(border.SetData(noCorner.data(), uint32_t(noCorner.size()), false));
  // The mask announces three pieces but the data holds two, so the load fails at the third.
  const Bytes missingPiece = Border(1 | 8 | 16, {0, 0, 0}, {Piece(10, 10), Piece(10, 10)});
  EXPECT_FALSE(border.SetData(missingPiece.data(), uint32_t(missingPiece.size()), false));
  EXPECT_NE(border.GetPiece(RZyl3BorderGraphic::kTopBottomSide), nullptr);  // the pieces before stay
  border.Undefine();
  EXPECT_EQ(border.GetPiece(RZyl3BorderGraphic::kCorner), nullptr);
  EXPECT_EQ(border.GetThickness(), RZyl3BorderGraphic::kDefaultThickness);
  // The outline needs no pieces: it is still produced after Undefine has dropped them all.
  RPath path;
  EXPECT_TRUE(border.GetOutlinePath(path, RRealSize(10, 10), R2dTransform()));
}

}  // namespace
