/*
 * Checks how ruled lines, banners and timepieces place their pieces, and what remains of them
 * after a failed load. The tests write graphic data with the writer helpers, load it through
 * SetData and render into a recording graphic, whose log holds each drawn piece's index, size and
 * transform. At maps points of a piece through that transform, so reflections and turns show up as
 * moved points. Index 0 is the first piece in the data, while the log is in drawing order, and
 * several checks depend on that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "PieceRecorder.h"
#include "RDcDrawingSurface.h"
#include "RZyl3BannerGraphic.h"
#include "RZyl3RuledLineGraphic.h"
#include "RZyl3TimepieceGraphic.h"
#include "graphic_writer.h"

using namespace graphic_tool;

namespace {

// A piece of the given proportions: one filled rectangle over the whole graphic.
Bytes Piece(int16_t width, int16_t height) {
  return SingleGraphicWriter(width, height).Rectangle(EShapeKind::kFill, 0, 0, width, height).Finish();
}

// A failed assertion returns only from this helper, not from the test that called it.
template <class Graphic>
void LoadAll(Graphic& graphic, const Bytes& data) {
  ASSERT_TRUE(graphic.SetData(data.data(), uint32_t(data.size()), false));
}

// Where the piece's local point lands.
RRealPoint At(const DrawnPiece& drawn, float x, float y) { return RRealPoint(x, y) * drawn.transform; }

class NullSurface : public RDrawingSurface {};

// The count is the one whose copies come closest to the natural width, which is not the rounded
// quotient. For 24 and 10, two copies of 12 and three of 8 are both off by 2, and the tie goes to
// 3. For 34, three copies are off by 1.33 and four by 1.5, so 3 wins.
TEST(RepeatCount, ChoosesTheClosestWidth) {
  const struct {
    float length, natural;
    int count;
  } cases[] = {{15, 10, 2}, {3, 10, 1}, {0, 10, 0}, {-4, 10, 0}, {100, 10, 10}, {104, 10, 10},
               {105, 10, 11}, {10, 0, 0}, {10, -2, 0}, {25, 10, 3}, {24, 10, 3}, {34, 10, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(RZyl3RuledLineGraphic::GetRepeatCount(c.length, c.natural), c.count) << c.length << " " << c.natural;
}

TEST(RuledLine, MiddleTilesFillTheSpanOnWholeDeviceUnits) {
  const struct {
    float length;
    int copies;
  } lines[] = {{100, 10}, {104, 10}, {105, 11}};
  for (float dpi : {96.0f, 300.0f}) {
    // At 300 dpi the scale is 3.125, so ten tiles over 100 would each be 31.25 device units wide.
    // They have to be rounded, which the 96 dpi run with length 100 would not show.
    const float scale = dpi / 96.0f;
    for (const auto& line : lines) {
      Recorded<RZyl3RuledLineGraphic> graphic;
      LoadAll(graphic, RuledLine(4, 0, {Piece(10, 10)}));
      NullSurface surface;
      graphic.Render(surface, RRealSize(line.length, 10), R2dTransform::Scaling(scale, scale), RIntRect(),
                     RColor(kBlack));
      ASSERT_EQ(graphic.log.size(), size_t(line.copies)) << line.length << " at " << dpi;
      float x = 0;
      for (size_t i = 0; i < graphic.log.size(); ++i) {
        const DrawnPiece& tile = graphic.log[i];
        EXPECT_NEAR(At(tile, 0, 0).x, x * scale, 1e-3) << i;
        EXPECT_FLOAT_EQ(tile.size.height, 10);
        const float device = tile.size.width * scale;
        // The last tile is left out because it takes up what rounding leaves over: 100 units at
        // 3.125 are 312.5 device units, which whole tiles cannot fill. The others may differ from
        // an even share by one device unit at most.
        if (i + 1 < graphic.log.size()) {
          EXPECT_NEAR(device, std::round(device), 1e-3) << "tile " << i << " at " << dpi;
          EXPECT_NEAR(tile.size.width, line.length / float(line.copies), 1.0f / scale + 1e-3);
        }
        x += tile.size.width;
      }
      EXPECT_NEAR(x, line.length, 1e-3) << line.length << " at " << dpi;
    }
  }
}

TEST(RuledLine, CapsAreHalfTheLineAtMost) {
  Recorded<RZyl3RuledLineGraphic> graphic;
  // At a height of 20 the caps would naturally be 20 and 40 wide, more than the line's 30, so each
  // is cut to half the length.
  LoadAll(graphic, RuledLine(7, 0, {Piece(10, 10), Piece(20, 10), Piece(10, 10)}));
  NullSurface surface;
  graphic.Render(surface, RRealSize(30, 20), R2dTransform(), RIntRect(), RColor(kBlack));
  ASSERT_EQ(graphic.log.size(), 2u);  // no room left for the middle piece
  EXPECT_EQ(graphic.log[0].size, RRealSize(15, 20));
  EXPECT_EQ(graphic.log[1].size, RRealSize(15, 20));
  EXPECT_EQ(At(graphic.log[1], 0, 0), RRealPoint(15, 0));
}

TEST(RuledLine, MirroredLeftCapEndsTheLine) {
  // As header resource 13003: left cap, middle copies, the left cap reflected.
  Recorded<RZyl3RuledLineGraphic> graphic;
  LoadAll(graphic, RuledLine(5, 1, {Piece(20, 10), Piece(10, 10)}));
  ASSERT_TRUE(graphic.GetMirror());
  NullSurface surface;
  graphic.Render(surface, RRealSize(200, 10), R2dTransform(), RIntRect(), RColor(kBlack));
  ASSERT_GE(graphic.log.size(), 3u);
  // The caps are drawn before the middle copies, so the entry after the left cap is the right end.
  // Its local 0 lands on 200 and its local 20 on 180, which shows the reflection.
  const DrawnPiece& right = graphic.log[1];
  EXPECT_EQ(right.piece, 0);
  EXPECT_EQ(right.size, RRealSize(20, 10));
  EXPECT_EQ(At(right, 0, 0), RRealPoint(200, 0));
  EXPECT_EQ(At(right, 20, 0), RRealPoint(180, 0));
  EXPECT_EQ(graphic.log.size(), 2u + 16u);  // 160 of span in copies of 10
}

TEST(RuledLine, VerticalLineIsTurned) {
  Recorded<RZyl3RuledLineGraphic> graphic;
  LoadAll(graphic, RuledLine(4, 0, {Piece(10, 10)}));
  graphic.SetVertical();
  NullSurface surface;
  // The line is 20 thick, so the square piece grows to 20 by 20 and 300 / 20 gives 15 tiles. The
  // quarter turn puts a tile's origin on the right edge, with its thickness running back to x = 0.
  graphic.Render(surface, RRealSize(20, 300), R2dTransform(), RIntRect(), RColor(kBlack));
  ASSERT_EQ(graphic.log.size(), 15u);
  for (size_t i = 0; i < graphic.log.size(); ++i) {
    const DrawnPiece& tile = graphic.log[i];
    EXPECT_NEAR(tile.size.width, 20, 1e-4);
    EXPECT_EQ(tile.size.height, 20);
    // The tile's length runs down, its thickness across the 20 of width.
    const RRealPoint origin = At(tile, 0, 0), along = At(tile, 20, 0), across = At(tile, 0, 20);
    EXPECT_NEAR(origin.x, 20, 1e-4);
    EXPECT_NEAR(origin.y, 20.0f * float(i), 1e-3);
    EXPECT_NEAR(along.y - origin.y, 20, 1e-3);
    EXPECT_NEAR(across.x, 0, 1e-3);
  }
}

TEST(RuledLine, RejectedPieceKeepsTheOnesBefore) {
  RZyl3RuledLineGraphic graphic;
  Bytes bad = Piece(10, 10);
  // Low byte of the header's u16 record count, which follows the width at 10 and the height at 12.
  bad[14] = 0;  // no records
  const Bytes data = RuledLine(5, 0, {Piece(10, 10), bad});
  EXPECT_FALSE(graphic.SetData(data.data(), uint32_t(data.size()), true));
  EXPECT_NE(graphic.GetLeftCap(), nullptr);
  EXPECT_EQ(graphic.GetMiddlePiece(), nullptr);
  // The monochrome flag passed to SetData is kept even though the load failed.
  EXPECT_TRUE(graphic.IsMonochrome());
}

TEST(Banner, HorizontalAndVerticalLayouts) {
  const struct {
    bool horizontal;
    RRealSize area;
    RRealSize end;
    RRealSize band;
    int copies;
  } cases[] = {{true, {1000, 100}, {100, 100}, {100, 50}, 8}, {false, {100, 1000}, {100, 100}, {50, 25}, 32}};
  for (const auto& c : cases) {
    const Bytes data = Banner(15, 0, {Piece(10, 10), Piece(10, 10), Piece(20, 10), Piece(20, 10)});
    std::unique_ptr<RZyl3BannerGraphicBase> banner;
    // Points into the recording object that banner owns, because the common base class gives no
    // access to the log.
    DrawLog* log;
    if (c.horizontal) {
      auto* b = new Recorded<RZyl3HorizontalBannerGraphic>;
      log = &b->log;
      banner.reset(b);
    } else {
      auto* b = new Recorded<RZyl3VerticalBannerGraphic>;
      log = &b->log;
      banner.reset(b);
    }
    ASSERT_TRUE(banner->SetData(data.data(), uint32_t(data.size()), false));
    NullSurface surface;
    banner->Render(surface, c.area, R2dTransform(), RIntRect(), RColor(kBlack));
    ASSERT_EQ(log->size(), size_t(2 + 2 * c.copies));
    EXPECT_EQ((*log)[0].size, c.end);
    EXPECT_EQ((*log)[1].size, c.end);
    // The end piece, unreflected, ends the strip.
    const RRealPoint endOrigin = At((*log)[1], 0, 0);
    EXPECT_EQ(endOrigin, c.horizontal ? RRealPoint(900, 0) : RRealPoint(0, 900));
    // After the two ends come all copies of the first band, then all of the second, so i / copies
    // picks the piece and i % copies the position along the strip.
    for (int i = 0; i < 2 * c.copies; ++i) {
      const DrawnPiece& copy = (*log)[size_t(2 + i)];
      EXPECT_EQ(copy.piece, 2 + i / c.copies);
      EXPECT_EQ(copy.size, c.band);
      const float step = c.horizontal ? c.band.width : c.band.height;
      const float along = 100 + step * float(i % c.copies);
      const float across = i < c.copies ? 0 : (c.horizontal ? 50 : 50);
      EXPECT_EQ(At(copy, 0, 0), c.horizontal ? RRealPoint(along, across) : RRealPoint(across, along)) << i;
    }
    EXPECT_FALSE(banner->GetOutlinePath(*std::make_unique<RPath>(), c.area, R2dTransform()));
  }
}

TEST(Banner, MirrorOnlyWithoutAnEndPiece) {
  Recorded<RZyl3HorizontalBannerGraphic> mirrored;
  LoadAll(mirrored, Banner(1, 1, {Piece(10, 10)}));
  EXPECT_TRUE(mirrored.GetMirror());
  NullSurface surface;
  mirrored.Render(surface, RRealSize(500, 50), R2dTransform(), RIntRect(), RColor(kBlack));
  ASSERT_EQ(mirrored.log.size(), 2u);
  EXPECT_EQ(At(mirrored.log[1], 0, 0), RRealPoint(500, 0));
  EXPECT_EQ(At(mirrored.log[1], 50, 0), RRealPoint(450, 0));

  // With an end piece in the data the mirror option has no effect. The 20 by 10 piece scales to
  // 100 by 50 and sits unreflected from 400 to 500.
  Recorded<RZyl3HorizontalBannerGraphic> ended;
  LoadAll(ended, Banner(3, 1, {Piece(10, 10), Piece(20, 10)}));
  EXPECT_FALSE(ended.GetMirror());
  ended.Render(surface, RRealSize(500, 50), R2dTransform(), RIntRect(), RColor(kBlack));
  ASSERT_EQ(ended.log.size(), 2u);
  EXPECT_EQ(ended.log[1].piece, 1);
  EXPECT_EQ(At(ended.log[1], 0, 0), RRealPoint(400, 0));
  EXPECT_EQ(At(ended.log[1], 100, 0), RRealPoint(500, 0));

  // Ends longer than the strip leave no room for the bands.
  Recorded<RZyl3HorizontalBannerGraphic> crowded;
  LoadAll(crowded, Banner(5, 1, {Piece(10, 10), Piece(10, 10)}));
  // At a height of 50 the start piece and its mirror image need 100 of the 80 available, so no
  // band copy is drawn.
  crowded.Render(surface, RRealSize(80, 50), R2dTransform(), RIntRect(), RColor(kBlack));
  EXPECT_EQ(crowded.log.size(), 2u);
}

TEST(Banner, RejectedPieceLeavesNoPieces) {
  RZyl3HorizontalBannerGraphic banner;
  // The mask asks for a start and an end piece but only one is supplied. Unlike a ruled line, the
  // banner also drops the piece it had already read.
  const Bytes data = Banner(3, 0, {Piece(10, 10)});
  EXPECT_FALSE(banner.SetData(data.data(), uint32_t(data.size()), false));
  EXPECT_EQ(banner.GetStartPiece(), nullptr);
}

Bytes PlacementPiece(int16_t b0, int16_t b1, int16_t b2, int16_t b3) {
  return SingleGraphicWriter(400, 400).Rectangle(EShapeKind::kOutline, b0, b1, b2, b3).Finish();
}

TEST(Timepiece, PlacementAndHands) {
  Recorded<RZyl3TimepieceGraphic> clock;
  LoadAll(clock, Timepiece(15, {PlacementPiece(300, 100, 100, 400), Piece(40, 40), Piece(4, 20), Piece(2, 30)}));
  EXPECT_EQ(clock.GetPlacement(), (YTimepiecePlacement{0.25f, 0.0f, 0.5f, 0.75f}));
  EXPECT_FALSE(clock.HasNoHands());

  // hour, minute, the turn of the hour hand and of the minute hand
  constexpr float kPi = std::numbers::pi_v<float>;
  // The expected turns follow from how the hands are drawn at rest: the hour hand at 6, the minute
  // hand at 12. The hour turn is pi less pi / 6 per hour, so 3:30 gives pi - 3.5 * pi / 6 = 5 * pi
  // / 12. 15:00 gives -3 * pi / 2, the same direction as 3:00.
  const struct {
    int hour, minute;
    float hourTurn, minuteTurn;
  } times[] = {{6, 0, 0, 0}, {12, 0, -kPi, 0}, {3, 30, kPi / 2 - kPi / 12, -kPi}, {15, 0, -3 * kPi / 2, 0}};
  NullSurface surface;
  const RRealSize size(200, 100);
  // The placement's first two fractions times the drawn size: 0.25 * 200 and 0 * 100.
  const RRealPoint pivot(50, 0);
  for (const auto& t : times) {
    clock.log.clear();
    clock.SetTime(RTime(t.hour, t.minute));
    clock.Render(surface, size, R2dTransform(), RIntRect(), RColor(kBlack));
    ASSERT_EQ(clock.log.size(), 3u);
    EXPECT_EQ(clock.log[0].piece, 1);  // the face
    EXPECT_TRUE(clock.log[0].transform.IsIdentity());
    const std::pair<const DrawnPiece*, float> hands[] = {{&clock.log[1], t.minuteTurn}, {&clock.log[2], t.hourTurn}};
    EXPECT_EQ(clock.log[1].piece, 3);  // the minute hand first
    for (const auto& [hand, turn] : hands) {
      EXPECT_EQ(hand->size, size);
      // The point the hands turn about must stay where it is under the hand's transform; the tip
      // check below then settles the angle and its direction.
      const RRealPoint centre = At(*hand, pivot.x, pivot.y);
      EXPECT_NEAR(centre.x, pivot.x, 1e-3);
      EXPECT_NEAR(centre.y, pivot.y, 1e-3);
      const RRealPoint tip = At(*hand, pivot.x + 10, pivot.y) - pivot;
      const RRealPoint expected = RRealPoint(10, 0) * R2dTransform::Rotation(turn);
      EXPECT_NEAR(tip.x, expected.x, 1e-3) << t.hour << ":" << t.minute;
      EXPECT_NEAR(tip.y, expected.y, 1e-3) << t.hour << ":" << t.minute;
    }
  }
}

TEST(Timepiece, KindsAndFailures) {
  Recorded<RZyl3TimepieceGraphic> face;
  // The placement graphic holds a record that is not a rectangle, so the placement keeps its
  // default and the load still succeeds.
  LoadAll(face, Timepiece(3, {SingleGraphicWriter(400, 400).Skip(0).Finish(), Piece(40, 40)}));
  EXPECT_TRUE(face.HasNoHands());
  EXPECT_EQ(face.GetPlacement(), YTimepiecePlacement());  // no rectangle in the placement graphic
  // Setting a time has no visible effect without hands: only the face is drawn.
  face.SetTime(RTime(3, 30));
  NullSurface surface;
  face.Render(surface, RRealSize(10, 10), R2dTransform(), RIntRect(), RColor(kBlack));
  EXPECT_EQ(face.log.size(), 1u);
  RPath outline;
  EXPECT_TRUE(face.GetOutlinePath(outline, RRealSize(10, 10), R2dTransform()));

  RZyl3TimepieceGraphic other;
  // Kind 7 is neither of the two accepted kinds, and the second data lacks the minute hand that
  // kind 15 requires. In both cases the face is gone afterwards, and with it the outline.
  for (const Bytes& data : {Timepiece(7, {PlacementPiece(0, 0, 1, 1), Piece(4, 4)}),
                            Timepiece(15, {PlacementPiece(0, 0, 1, 1), Piece(4, 4), Piece(4, 4)})}) {
    EXPECT_FALSE(other.SetData(data.data(), uint32_t(data.size()), false));
    EXPECT_EQ(other.GetFace(), nullptr);
    EXPECT_TRUE(other.HasNoHands());
    EXPECT_FALSE(other.GetOutlinePath(outline, RRealSize(10, 10), R2dTransform()));
  }
}

}  // namespace
