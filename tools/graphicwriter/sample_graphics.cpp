/*
 * Draws a fixed set of sample graphics in code and packs them into library files and header
 * resources. Geometry helpers make point lists, the drawing functions feed them to a
 * SingleGraphicWriter, and composite graphics hand several finished records to Banner, Border,
 * RuledLine or Timepiece. Colours and pen width hold for the shapes after them, and later shapes
 * cover earlier ones, so the order of calls is part of each drawing. MakeSamples gathers the
 * results, SampleGraphics builds them once, and the library and resource tables refer to them by
 * name, so a name must be the same in both places.
 */
#include "sample_graphics.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>

namespace graphic_tool {

namespace {

constexpr double kPi = std::numbers::pi;
// The graphic types of the graphic objects.
enum : int32_t {
  kSquare = 0, kRow = 1, kColumn = 2, kSingle = 3, kBorder = 4, kRuledLine = 5, kBackdrop = 6,
  kHorizontalBanner = 7, kVerticalBanner = 8, kTiledBackdrop = 9, kTimepiece = 10
};
using Points = std::vector<Point>;
using Writer = SingleGraphicWriter;
// Any of the three formats can hold any drawing, since the delta forms fall back to absolute
// points; the choice changes the size of the data and not the shape.
constexpr EPointFormat kAbs = EPointFormat::kAbsolute;
constexpr EPointFormat kBytes = EPointFormat::kByteDelta;
constexpr EPointFormat kNibbles = EPointFormat::kNibbleDelta;

// Rounds to the nearest unit, where a bare cast would cut towards zero. Results must fit 16 signed
// bits; the largest drawing here reaches 11520.
Point P(double x, double y) { return {int16_t(std::lround(x)), int16_t(std::lround(y))}; }

// Gives n + 1 points, the last falling on the first after rounding, so the outline is closed. It
// starts at the right-hand end; y grows downwards, so it runs clockwise on the page.
Points Ellipse(double cx, double cy, double rx, double ry, int n = 48) {
  Points points;
  for (int i = 0; i <= n; ++i) {
    const double a = 2 * kPi * i / n;
    points.push_back(P(cx + rx * std::cos(a), cy + ry * std::sin(a)));
  }
  return points;
}

// Outer and inner points alternate, half a tip apart. Five tips give 11 points in steps of 36
// degrees, the last on the first. The default turn puts the first tip straight up, and 0 puts it
// to the right.
Points Star(double cx, double cy, double outer, double inner, int tips, double turn = -kPi / 2) {
  Points points;
  for (int i = 0; i <= 2 * tips; ++i) {
    const double r = i % 2 ? inner : outer;
    const double a = turn + kPi * i / tips;
    points.push_back(P(cx + r * std::cos(a), cy + r * std::sin(a)));
  }
  return points;
}

// A heart filling the box: its tip at the bottom, two lobes above.
void Heart(Writer& w, EShapeKind kind, double x, double y, double width, double height) {
  // Maps fractions of the box to units: for the box at (40,60) of 920 by 900, the tip (0.5, 0.95)
  // lands on (500, 915). The control points all lie inside the box, so the curves do too.
  const auto at = [&](double u, double v) { return P(x + u * width, y + v * height); };
  // Thirteen points: one for M and three for each of the four curves. The last repeats the first.
  // Path does not check this count against the codes.
  w.Path(kind, kBytes, {'M', 'B', 4, 'C'},
         {at(0.5, 0.95), at(0.3, 0.8), at(0.02, 0.6), at(0.02, 0.33), at(0.02, 0.08), at(0.4, 0.02), at(0.5, 0.25),
          at(0.6, 0.02), at(0.98, 0.08), at(0.98, 0.33), at(0.98, 0.6), at(0.7, 0.8), at(0.5, 0.95)});
}

Bytes Sun() {
  Writer w(1000, 1000);
  // The ramp and the fill that refers to it are set up before Gradient(0) and before the disc, the
  // one shape here that uses them. The length of 330 is just over the disc's radius of 320.
  w.Ramps({{1, {{255, 250, 160, 0, 50}, {255, 170, 0, 100, 50}}}});
  w.Fills({{.ramp = 0, .length = 330, .originX = 500, .originY = 500}});
  w.PenWidth(12).PenColor(200, 90, 0).FillColor(255, 200, 0);
  // Ray 0 has its tip at (970,500) and its base corners at (836,554) and (836,446), which leaves a
  // small gap to the disc.
  for (int i = 0; i < 12; ++i) {
    const double a = 2 * kPi * i / 12;
    w.Polygon(EShapeKind::kFillAndOutline, kAbs,
              {P(500 + 470 * std::cos(a), 500 + 470 * std::sin(a)), P(500 + 340 * std::cos(a + 0.16), 500 + 340 * std::sin(a + 0.16)),
               P(500 + 340 * std::cos(a - 0.16), 500 + 340 * std::sin(a - 0.16))});
  }
  w.Gradient(0).Polygon(EShapeKind::kGradientFillAndOutline, kBytes, Ellipse(500, 500, 320, 320));
  // The colour holds for the second eye below as well. The mouth, a polyline, still takes the
  // brown pen set at the top.
  w.FillColor(120, 60, 0).Polygon(EShapeKind::kFill, kNibbles, Ellipse(400, 430, 30, 40, 16));
  w.Polygon(EShapeKind::kFill, kNibbles, Ellipse(600, 430, 30, 40, 16));
  w.Polyline(kBytes, {P(380, 600), P(440, 650), P(500, 665), P(560, 650), P(620, 600)});
  return w.Finish();
}

Bytes StarPicture(uint8_t r, uint8_t g, uint8_t b) {
  Writer w(1000, 1000);
  w.PenWidth(16).PenColor(90, 60, 0).FillColor(r, g, b);
  // The centre lies below the middle because a five-pointed star reaches 480 up but only about 388
  // down; this leaves 50 above and 82 below.
  w.Polygon(EShapeKind::kFillAndOutline, kBytes, Star(500, 530, 480, 190, 5));
  w.FillColor(255, 255, 255).Polygon(EShapeKind::kFill, kNibbles, Star(430, 420, 60, 25, 4, 0));
  return w.Finish();
}

Bytes HeartPicture(uint8_t r, uint8_t g, uint8_t b) {
  Writer w(1000, 1000);
  w.PenWidth(14).PenColor(110, 0, 30).FillColor(r, g, b);
  Heart(w, EShapeKind::kFillAndOutline, 40, 60, 920, 900);
  // A highlight on the left lobe, drawn last so that it lies on the heart, and as a plain fill so
  // that the dark pen does not edge it.
  w.FillColor(255, 200, 210).Polygon(EShapeKind::kFill, kBytes, Ellipse(290, 300, 70, 110, 24));
  return w.Finish();
}

Bytes Flower() {
  Writer w(1000, 1000);
  // The stem starts at y 520, behind the lower petals drawn later, so its upper end does not show.
  // The leaf starts at x 510, within the stem's edge at 520, and so touches it.
  w.FillColor(40, 140, 40).Rectangle(EShapeKind::kFill, 480, 520, 520, 1000);
  w.Polygon(EShapeKind::kFill, kBytes, Ellipse(620, 780, 110, 40, 24));
  w.PenWidth(10).PenColor(150, 0, 90).FillColor(240, 80, 170);
  for (int i = 0; i < 6; ++i) {
    // The petals' centres lie 170 from the flower's centre and their radius is 120, so neighbours
    // overlap and their inner edges stop 50 short of the centre. The disc after the loop covers
    // that opening.
    const double a = 2 * kPi * i / 6;
    w.Polygon(EShapeKind::kFillAndOutline, kBytes, Ellipse(500 + 170 * std::cos(a), 330 + 170 * std::sin(a), 120, 120, 32));
  }
  w.FillColor(255, 210, 0).Polygon(EShapeKind::kFillAndOutline, kBytes, Ellipse(500, 330, 120, 120, 32));
  return w.Finish();
}

Bytes Tree() {
  Writer w(500, 1000);
  w.FillColor(120, 70, 20).Rectangle(EShapeKind::kFill, 205, 760, 295, 1000);
  w.PenWidth(8).PenColor(0, 80, 0);
  // Three colours in a row of three bytes each; tier i reads from 3 * i, the darkest on top.
  const uint8_t greens[] = {30, 110, 30, 40, 150, 40, 60, 190, 60};
  for (int i = 0; i < 3; ++i) {
    w.FillColor(greens[3 * i], greens[3 * i + 1], greens[3 * i + 2]);
    // The tiers run from y 20 to 430, 250 to 600 and 480 to 770. Each starts above the foot of the
    // one before and covers it, and the last reaches below the trunk's top at 760.
    const double top = 20 + 230 * i, base = 430 + 170 * i, half = 130 + 70 * i;
    w.Polygon(EShapeKind::kFillAndOutline, kAbs, {P(250, top), P(250 + half, base), P(250 - half, base)});
  }
  return w.Finish();
}

Bytes Candle() {
  Writer w(400, 1000);
  w.PenWidth(8).PenColor(120, 0, 0).FillColor(220, 30, 40).Rectangle(EShapeKind::kFillAndOutline, 110, 330, 290, 1000);
  w.PenColor(0, 0, 0).Polyline(kAbs, {P(200, 330), P(200, 260)});
  w.Ramps({{0, {{255, 240, 120, 0, 50}, {255, 120, 0, 100, 50}}}});
  // The origin at y 60 and the length of 200 add up to 260, where the flame's foot meets the wick.
  w.Fills({{.ramp = 0, .angle = -90, .length = 200, .originX = 200, .originY = 60}});
  // This kind fills without an outline, so the black pen of the wick does not edge the flame.
  // Seven points serve M and two curves.
  w.Gradient(0).Path(EShapeKind::kGradientFill, kBytes, {'M', 'B', 2, 'C'},
                     {P(200, 40), P(280, 150), P(270, 260), P(200, 260), P(130, 260), P(120, 150), P(200, 40)});
  return w.Finish();
}

Bytes Fish() {
  Writer w(1000, 500);
  w.PenWidth(10).PenColor(0, 60, 120).FillColor(255, 140, 40);
  // The tail goes first: its point at x 700 lies inside the body, which reaches 820 and covers the
  // join.
  w.Polygon(EShapeKind::kFillAndOutline, kAbs, {P(700, 250), P(980, 60), P(930, 250), P(980, 440)});
  w.Polygon(EShapeKind::kFillAndOutline, kBytes, Ellipse(430, 250, 390, 200, 48));
  w.FillColor(255, 255, 255).Polygon(EShapeKind::kFillAndOutline, kNibbles, Ellipse(200, 200, 45, 45, 20));
  // The pupil comes after the white of the eye and is a fill alone, while the white is edged with
  // the blue pen.
  w.FillColor(0, 0, 0).Polygon(EShapeKind::kFill, kNibbles, Ellipse(205, 205, 18, 18, 12));
  w.PenColor(200, 80, 0).Polyline(kBytes, {P(430, 90), P(500, 250), P(430, 410)});
  return w.Finish();
}

Bytes Ribbon() {
  Writer w(1000, 400);
  w.PenWidth(10).PenColor(0, 0, 90).FillColor(40, 90, 200);
  // The second tail mirrors this one, x becoming 1000 - x. Both run 40 units under the panel,
  // which starts at x 120 and is drawn over them.
  w.Polygon(EShapeKind::kFillAndOutline, kAbs, {P(0, 100), P(160, 100), P(160, 360), P(0, 360), P(60, 230)});
  w.Polygon(EShapeKind::kFillAndOutline, kAbs, {P(1000, 100), P(840, 100), P(840, 360), P(1000, 360), P(940, 230)});
  w.FillColor(70, 140, 255).Rectangle(EShapeKind::kFillAndOutline, 120, 40, 880, 300);
  w.FillColor(255, 230, 0).Polygon(EShapeKind::kFill, kBytes, Star(500, 170, 110, 45, 5));
  return w.Finish();
}

// A hill from x0 to x1 on the ground line, rising to `height` in its middle.
Points Hill(double x0, double x1, double ground, double height) {
  // Half a sine wave in 25 points, starting and ending on the ground. Hill(0, 7500, 8640, 3000)
  // peaks at its middle point, i = 12, at (3750, 5640).
  Points points;
  for (int i = 0; i <= 24; ++i) {
    const double x = x0 + (x1 - x0) * i / 24;
    points.push_back(P(x, ground - height * std::sin(kPi * i / 24)));
  }
  return points;
}

Bytes Meadow() {
  Writer w(11520, 8640);
  w.Ramps({{0, {{120, 180, 255, 0, 50}, {230, 245, 255, 100, 50}}}});
  w.Fills({{.ramp = 0, .angle = -90, .length = 6000, .originX = 0, .originY = 0}});
  // The sky covers the whole area first, so any part that the later shapes leave free shows the
  // gradient.
  w.Gradient(0).Rectangle(EShapeKind::kGradientFill, 0, 0, 11520, 8640);
  w.FillColor(255, 220, 60).Polygon(EShapeKind::kFill, kAbs, Ellipse(9000, 1700, 900, 900, 40));
  // Hill points lie over 300 units apart, too far for a signed byte, so each would take five bytes
  // in the delta format against four here. The second hill overlaps this one from x 4000 to 7500
  // and lies in front.
  w.FillColor(90, 180, 70).Polygon(EShapeKind::kFill, kAbs, Hill(0, 7500, 8640, 3000));
  w.FillColor(60, 150, 50).Polygon(EShapeKind::kFill, kAbs, Hill(4000, 11520, 8640, 2200));
  return w.Finish();
}

Bytes Checks() {
  Writer w(800, 800);
  w.FillColor(255, 250, 235).Rectangle(EShapeKind::kFill, 0, 0, 800, 800);
  // Two squares on one diagonal, the light ground showing in the other two cells, where the discs
  // go. The colours change at each edge too, so copies laid side by side continue the checks.
  w.FillColor(250, 200, 200).Rectangle(EShapeKind::kFill, 0, 0, 400, 400).Rectangle(EShapeKind::kFill, 400, 400, 800, 800);
  w.FillColor(230, 90, 90).Polygon(EShapeKind::kFill, kBytes, Ellipse(200, 600, 90, 90, 24));
  w.Polygon(EShapeKind::kFill, kBytes, Ellipse(600, 200, 90, 90, 24));
  return w.Finish();
}

// An empty function means a plain square, as FlowerColumn uses for its bottom. Otherwise the
// function draws on the filled ground, with the fill colour still set to it.
Bytes Square(int16_t side, uint8_t r, uint8_t g, uint8_t b, const std::function<void(Writer&)>& inside = {}) {
  Writer w(side, side);
  w.FillColor(r, g, b).Rectangle(EShapeKind::kFill, 0, 0, side, side);
  if (inside) inside(w);
  return w.Finish();
}

Bytes StarBanner() {
  const Bytes end = Square(400, 30, 60, 150, [](Writer& w) {
    w.FillColor(255, 220, 0).Polygon(EShapeKind::kFill, kBytes, Star(200, 210, 170, 70, 5));
  });
  const Bytes upper = Square(400, 200, 30, 40, [](Writer& w) {
    w.FillColor(255, 255, 255).Rectangle(EShapeKind::kFill, 0, 150, 400, 250);
  });
  // Twice as wide as high, so Square cannot make it.
  Writer lowerWriter(800, 400);
  lowerWriter.FillColor(255, 255, 255).Rectangle(EShapeKind::kFill, 0, 0, 800, 400);
  lowerWriter.FillColor(30, 60, 150).Polygon(EShapeKind::kFill, kBytes, Star(400, 200, 160, 65, 5));
  // One piece for each mask bit, in rising order: 1 the end, 4 the upper edge, 8 the lower. Bit 2,
  // which FlowerColumn uses for its bottom, stays clear because there is no piece for it.
  return Banner(1 | 4 | 8, 1, {end, upper, lowerWriter.Finish()});
}

Bytes FlowerColumn() {
  const Bytes top = Square(400, 40, 130, 60, [](Writer& w) {
    w.FillColor(255, 240, 120).Polygon(EShapeKind::kFill, kBytes, Ellipse(200, 200, 140, 140, 32));
  });
  const Bytes bottom = Square(400, 40, 130, 60);
  const Bytes left = Square(400, 250, 190, 220, [](Writer& w) {
    w.FillColor(230, 60, 140).Polygon(EShapeKind::kFill, kBytes, Star(200, 200, 150, 100, 6));
  });
  const Bytes right = Square(400, 200, 230, 250, [](Writer& w) {
    w.FillColor(60, 120, 220).Polygon(EShapeKind::kFill, kBytes, Ellipse(200, 200, 110, 150, 24));
  });
  // All four bits are set, so four pieces follow in the order 1, 2, 4, 8.
  return Banner(15, 0, {top, bottom, left, right});
}

// Border pieces are drawn in one ink; monochrome drawing shades them.
Bytes Ink(int16_t width, int16_t height, const std::function<void(Writer&)>& draw) {
  // The pen grows with the width and not the height: 400 gives 10, 300 gives 7 and 200 gives 5;
  // the floor of 4 is for pieces narrower than 200. The function may change pen and colours for
  // itself, and unlike in Square it must not be empty.
  Writer w(width, height);
  w.PenWidth(std::max<int>(4, width / 40)).PenColor(20, 40, 120).FillColor(50, 90, 200);
  draw(w);
  return w.Finish();
}

Bytes StarBorder() {
  const Bytes corner = Ink(400, 400, [](Writer& w) {
    w.Polygon(EShapeKind::kFillAndOutline, kBytes, Star(200, 210, 190, 80, 5));
  });
  const Bytes side = Ink(300, 400, [](Writer& w) {
    w.Polygon(EShapeKind::kFill, kBytes, Ellipse(150, 200, 70, 70, 24));
    // The bar runs the full width from 0 to 300, so copies placed in a row join into one line
    // through the discs.
    w.Rectangle(EShapeKind::kFill, 0, 185, 300, 215);
  });
  // Bits 1, 8 and 64 are the places that CentredBorder gives to corner, side and upright. The same
  // piece serves for the last two and is stored twice.
  return Border(1 | 8 | 64, {0, 0, 0}, {corner, side, side});
}

Bytes PairBorder() {
  const Bytes corner = Ink(400, 400, [](Writer& w) {
    w.Rectangle(EShapeKind::kFillAndOutline, 40, 40, 360, 360);
    // Drawn over the blue square to leave a frame; a white fill, not a hole.
    w.FillColor(255, 255, 255).Rectangle(EShapeKind::kFill, 130, 130, 270, 270);
  });
  const Bytes stripe = Ink(200, 400, [](Writer& w) { w.Rectangle(EShapeKind::kFill, 40, 60, 160, 340); });
  const Bytes dot = Ink(200, 400, [](Writer& w) { w.Polygon(EShapeKind::kFill, kNibbles, Ellipse(100, 200, 50, 50, 16)); });
  // Five bits and five pieces: the corner, then stripe and dot for 0x80 and 0x100, and the same
  // two again for 0x200 and 0x400.
  return Border(1 | 0x80 | 0x100 | 0x200 | 0x400, {0, 0, 0}, {corner, stripe, dot, stripe, dot});
}

Bytes PlainBorder() {
  // Only the corner bit is set, so this is the border with the fewest pieces here, a single one.
  return Border(1, {0, 0, 0}, {Ink(400, 400, [](Writer& w) {
                  w.Polygon(EShapeKind::kFillAndOutline, kBytes, Ellipse(200, 200, 150, 150, 32));
                })});
}

Bytes CentredBorder() {
  const Bytes corner = Ink(400, 400, [](Writer& w) { Heart(w, EShapeKind::kFillAndOutline, 20, 30, 360, 340); });
  const Bytes extension = Ink(200, 400, [](Writer& w) {
    // Widens from a point at the left edge to 200 units at the right one; the downward piece does
    // the same from top to bottom.
    w.Polygon(EShapeKind::kFill, kAbs, {P(0, 200), P(200, 100), P(200, 300)});
  });
  const Bytes centre = Ink(800, 400, [](Writer& w) {
    w.Polygon(EShapeKind::kFillAndOutline, kBytes, Ellipse(400, 200, 380, 150, 48));
    w.FillColor(255, 255, 255).Polygon(EShapeKind::kFill, kBytes, Star(400, 200, 120, 50, 5));
  });
  // Side and upright are the same bar of 60 units, lying and standing. Each reaches both ends of
  // its piece, so repeated copies join.
  const Bytes side = Ink(400, 400, [](Writer& w) { w.Rectangle(EShapeKind::kFill, 0, 170, 400, 230); });
  const Bytes upright = Ink(400, 400, [](Writer& w) { w.Rectangle(EShapeKind::kFill, 170, 0, 230, 400); });
  const Bytes downward = Ink(400, 200, [](Writer& w) {
    w.Polygon(EShapeKind::kFill, kAbs, {P(200, 0), P(100, 200), P(300, 200)});
  });
  const Bytes tall = Ink(400, 800, [](Writer& w) {
    w.Polygon(EShapeKind::kFillAndOutline, kBytes, Ellipse(200, 400, 150, 380, 48));
    w.FillColor(255, 255, 255).Polygon(EShapeKind::kFill, kBytes, Star(200, 400, 120, 50, 5));
  });
  // 0x7F sets seven bits, and the seven pieces must stay in this order, from corner for 1 to
  // upright for 64. Swapping two would still give a well-formed file, with the pieces in the wrong
  // places.
  return Border(0x7F, {0x02, 0x00, 0x00}, {corner, extension, centre, side, downward, tall, upright});
}

Bytes HeartLine() {
  // The disc is off centre so that its right side, 260 + 140 = 400, touches the edge where the
  // middle piece's bar begins.
  const Bytes cap = Ink(400, 400, [](Writer& w) { w.Polygon(EShapeKind::kFill, kBytes, Ellipse(260, 200, 140, 140, 32)); });
  const Bytes middle = Ink(500, 400, [](Writer& w) {
    w.Rectangle(EShapeKind::kFill, 0, 185, 500, 215);
    Heart(w, EShapeKind::kFillAndOutline, 110, 60, 280, 280);
  });
  // Mask 5 is 1 + 4, left and middle, so two pieces go in and the size stored for the right end is
  // 0 by 0.
  return RuledLine(5, 1, {cap, middle});
}

Bytes WaveLine() {
  const Bytes wave = Ink(600, 200, [](Writer& w) {
    // Starts and ends at y 100 with the same slope, so repeated copies join without a kink. The
    // control points at -20 and 220 lie outside the box, but the curve itself turns at y 10 and
    // 190. The pen of 40 replaces the 15 that Ink sets for this width.
    w.PenWidth(40).Path(EShapeKind::kOutline, kBytes, {'M', 'B', 2},
                        {P(0, 100), P(100, -20), P(200, -20), P(300, 100), P(400, 220), P(500, 220), P(600, 100)});
  });
  return RuledLine(4, 0, {wave});
}

Bytes StarLine() {
  const Bytes left = Ink(300, 300, [](Writer& w) { w.Polygon(EShapeKind::kFill, kBytes, Star(150, 150, 140, 60, 5)); });
  // Six tips against the five on the left, so the two ends can be told apart.
  const Bytes right = Ink(300, 300, [](Writer& w) { w.Polygon(EShapeKind::kFill, kBytes, Star(150, 150, 140, 60, 6)); });
  const Bytes middle = Ink(300, 300, [](Writer& w) {
    w.Rectangle(EShapeKind::kFill, 0, 140, 300, 160);
    w.Polygon(EShapeKind::kFill, kNibbles, Star(150, 150, 50, 25, 4, 0));
  });
  // The order is left, right, middle, as the bits 1, 2, 4 ask, and not the order along the line.
  return RuledLine(7, 0, {left, right, middle});
}

Bytes ClockFace(bool ticks) {
  Writer w(1000, 1000);
  w.PenWidth(24).PenColor(60, 40, 20).FillColor(250, 245, 225);
  w.Polygon(EShapeKind::kFillAndOutline, kBytes, Ellipse(500, 500, 470, 470, 60));
  if (ticks) {
    w.FillColor(60, 40, 20);
    for (int i = 0; i < 12; ++i) {
      // Each third mark is larger: the remainder is 0 for i = 0, 3, 6 and 9, the marks at 3, 6, 9
      // and 12 o'clock. At a distance of 400 the largest reaches 432, inside the rim at 470.
      const double a = 2 * kPi * i / 12, r = i % 3 ? 18 : 32;
      w.Polygon(EShapeKind::kFill, kNibbles, Ellipse(500 + 400 * std::cos(a), 500 + 400 * std::sin(a), r, r, 12));
    }
  }
  return w.Finish();
}

Bytes Clock(bool hands) {
  // The placement's first rectangle: pivot at the middle, hands reaching 0.4 of the face.
  const Bytes placement = Writer(1000, 1000).Rectangle(EShapeKind::kOutline, 900, 100, 500, 500).Finish();
  // The kind has one bit for each piece: 3 for placement and face, and 15 below with the two hands
  // added. The number and the list must change together.
  if (!hands) return Timepiece(3, {placement, ClockFace(false)});
  // Unturned, the hour hand shows 6 and the minute hand 12.
  const Bytes hour = Writer(1000, 1000).FillColor(30, 30, 30).Polygon(EShapeKind::kFill, kAbs,
      {P(470, 500), P(500, 760), P(530, 500), P(500, 470)}).Finish();
  // The tip is 370 units from the pivot at (500,500), against 260 for the hour hand. The unnamed
  // writer lives to the end of the whole expression, so the reference each call returns is still
  // good when Finish copies the bytes.
  const Bytes minute = Writer(1000, 1000).FillColor(30, 30, 30).Polygon(EShapeKind::kFill, kAbs,
      {P(480, 500), P(500, 130), P(520, 500), P(500, 520)}).Finish();
  return Timepiece(15, {placement, ClockFace(true), hour, minute});
}

Bytes Drop() {
  Writer w(600, 1000);
  w.PenWidth(12).PenColor(0, 60, 140).FillColor(80, 170, 255);
  // Ten points for three curves, mirrored about x 300. The control points at y 900 pull the bottom
  // down to 850, not to 900.
  w.Path(EShapeKind::kFillAndOutline, kBytes, {'M', 'B', 3, 'C'},
         {P(300, 20), P(420, 300), P(580, 520), P(560, 700), P(540, 900), P(60, 900), P(40, 700), P(20, 520), P(180, 300),
          P(300, 20)});
  return w.Finish();
}

Bytes Moon() {
  Writer w(1000, 1000);
  w.FillColor(255, 240, 150).PenWidth(10).PenColor(170, 140, 40);
  // Two curves go down the outer edge and two come back up the inner one. The edges reach x 120
  // and 320, so the crescent is about 200 thick in the middle.
  w.Path(EShapeKind::kFillAndOutline, kBytes, {'M', 'B', 4, 'C'},
         {P(600, 60), P(300, 100), P(120, 330), P(120, 540), P(120, 780), P(330, 950), P(600, 950), P(400, 850),
          P(320, 700), P(320, 520), P(320, 320), P(420, 150), P(600, 60)});
  return w.Finish();
}

Bytes Apple() {
  Writer w(1000, 1000);
  w.FillColor(120, 70, 20).Rectangle(EShapeKind::kFill, 480, 60, 530, 260);
  w.FillColor(60, 160, 40).Polygon(EShapeKind::kFill, kBytes, Ellipse(650, 170, 120, 50, 20));
  w.PenWidth(12).PenColor(120, 0, 0).FillColor(220, 30, 30);
  // The fruit is the Heart outline in a box of 840 by 780. The stem and leaf above it are plain
  // fills, which need no pen, so the pen is set just before this shape.
  Heart(w, EShapeKind::kFillAndOutline, 80, 200, 840, 780);
  return w.Finish();
}

Bytes Balloon() {
  Writer w(600, 1000);
  // The string goes first and starts at y 740, under the knot that is drawn last. The knot's top
  // at 720 lies in turn on the balloon, whose foot is at 730.
  w.PenColor(80, 80, 80).PenWidth(6).Polyline(kBytes, {P(300, 740), P(280, 820), P(320, 900), P(300, 990)});
  w.PenColor(0, 90, 40).PenWidth(10).FillColor(60, 200, 110);
  w.Polygon(EShapeKind::kFillAndOutline, kBytes, Ellipse(300, 380, 270, 350, 48));
  w.Polygon(EShapeKind::kFillAndOutline, kAbs, {P(300, 720), P(340, 770), P(260, 770)});
  return w.Finish();
}

// Each row gives name, id, graphic type, monochrome flag, sub-kind and data. Names serve as keys
// and must be unique, because FindSampleGraphic stops at the first match. Borders and ruled lines
// are the monochrome ones. The tiled backdrop and the two banners carry a sub-kind of their own;
// the others have 0xFF.
std::vector<SampleGraphic> MakeSamples() {
  return {
      {"Sole", 101, kSquare, false, 0xFF, Sun()},
      {"Stella", 102, kSquare, false, 0xFF, StarPicture(255, 210, 0)},
      {"Cuore", 103, kSquare, false, 0xFF, HeartPicture(220, 20, 60)},
      {"Fiore", 104, kSquare, false, 0xFF, Flower()},
      {"Stella blu", 105, kSquare, false, 0xFF, StarPicture(60, 110, 230)},
      {"Cuore rosa", 106, kSquare, false, 0xFF, HeartPicture(250, 130, 170)},
      {"Albero", 201, kColumn, false, 0xFF, Tree()},
      {"Candela", 202, kColumn, false, 0xFF, Candle()},
      {"Pesce", 301, kRow, false, 0xFF, Fish()},
      {"Nastro", 302, kRow, false, 0xFF, Ribbon()},
      {"Prato", 401, kBackdrop, false, 0xFF, Meadow()},
      {"Quadretti", 402, kTiledBackdrop, false, 7, Checks()},
      {"Striscione a stelle", 403, kHorizontalBanner, false, 3, StarBanner()},
      {"Colonna di fiori", 404, kVerticalBanner, false, 4, FlowerColumn()},
      {"Bordo di stelle", 501, kBorder, true, 0xFF, StarBorder()},
      {"Bordo a righe", 502, kBorder, true, 0xFF, PairBorder()},
      {"Bordo semplice", 503, kBorder, true, 0xFF, PlainBorder()},
      {"Bordo di cuori", 504, kBorder, true, 0xFF, CentredBorder()},
      {"Linea di cuori", 601, kRuledLine, true, 0xFF, HeartLine()},
      {"Linea a onde", 602, kRuledLine, true, 0xFF, WaveLine()},
      {"Linea di stelle", 603, kRuledLine, true, 0xFF, StarLine()},
      {"Orologio", 701, kTimepiece, false, 0xFF, Clock(true)},
      {"Quadrante", 702, kTimepiece, false, 0xFF, Clock(false)},
      {"Goccia", 801, kSingle, false, 0xFF, Drop()},
      {"Luna", 802, kSingle, false, 0xFF, Moon()},
      {"Mela", 803, kSquare, false, 0xFF, Apple()},
      {"Palloncino", 804, kSquare, false, 0xFF, Balloon()},
  };
}

}  // namespace

const std::vector<SampleGraphic>& SampleGraphics() {
  // Built on the first call and then kept, so all drawing happens once and the pointers from
  // FindSampleGraphic stay valid while the program runs.
  static const std::vector<SampleGraphic> samples = MakeSamples();
  return samples;
}

// Compares exactly, case included, and gives null for an unknown name; each caller turns that into
// its own error.
const SampleGraphic* FindSampleGraphic(const std::string& name) {
  for (const SampleGraphic& sample : SampleGraphics()) {
    if (sample.name == name) return &sample;
  }
  return nullptr;
}

const std::vector<SampleLibrary>& SampleLibraries() {
  // File name, suffix, title and graphics. The graphics go into the file in the order listed, and
  // one may be in several libraries: Stella is in Disegni and Feste. A misspelt name shows up only
  // when SampleLibraryFile looks it up.
  static const std::vector<SampleLibrary> libraries = {
      {"Sfondi.kbk", "KBK", "Sfondi", {"Prato", "Quadretti", "Striscione a stelle", "Colonna di fiori"}},
      {"Bordi.kbr", "KBR", "Bordi", {"Bordo di stelle", "Bordo a righe", "Bordo di cuori"}},
      {"Bordi classici.cbr", "CBR", "Bordi classici", {"Bordo semplice", "Bordo di stelle"}},
      {"Disegni.ksg", "KSG", "Disegni", {"Sole", "Stella", "Cuore", "Fiore"}},
      {"Colonne.kcg", "KCG", "Colonne", {"Albero", "Candela"}},
      {"Righe.krg", "KRG", "Righe", {"Pesce", "Nastro"}},
      {"Linee.krl", "KRL", "Linee", {"Linea di cuori", "Linea a onde", "Linea di stelle"}},
      {"Simboli.kse", "KSE", "Simboli", {"Goccia", "Luna"}},
      {"Immagini.ksi", "KSI", "Immagini", {"Stella blu", "Cuore rosa"}},
      {"Orologi.kct", "KCT", "Orologi", {"Orologio", "Quadrante"}},
      {"Frutta.kau", "KAU", "Frutta", {"Mela", "Fiore"}},
      {"Feste.ksb", "KSB", "Feste", {"Palloncino", "Stella"}},
  };
  return libraries;
}

const std::vector<SampleHeaderResource>& SampleHeaderResources() {
  // Resource id, suffix, kind number and the name of one graphic. The kind number goes into the
  // library header at offset 52.
  static const std::vector<SampleHeaderResource> resources = {{13000, "KSG", 4, "Stella"},
                                                              {13001, "KCG", 5, "Albero"},
                                                              {13002, "KRG", 6, "Nastro"},
                                                              {13003, "KRL", 2, "Linea di cuori"},
                                                              {13004, "KBR", 1, "Bordo di stelle"}};
  return resources;
}

Bytes SampleLibraryFile(const SampleLibrary& library) {
  std::vector<LibraryEntry> entries;
  for (const std::string& name : library.graphics) {
    const SampleGraphic* sample = FindSampleGraphic(name);
    if (!sample) throw std::invalid_argument("no sample graphic " + name);
    // The graphic type is not passed on; the suffix alone tells what sort of library this is. The
    // data is copied, so the shared samples stay as they are.
    entries.push_back({sample->name, sample->id, sample->monochrome, sample->subKind, sample->data});
  }
  return Library(library.suffix, library.title, entries);
}

Bytes SampleHeaderResourceFile(const SampleHeaderResource& resource) {
  const SampleGraphic* sample = FindSampleGraphic(resource.graphic);
  if (!sample) throw std::invalid_argument("no sample graphic " + resource.graphic);
  // The sub-kind given here has no effect, because HeaderResource sets 0xFF in its own copy.
  return HeaderResource(resource.suffix, resource.kindNumber,
                        {sample->name, sample->id, sample->monochrome, sample->subKind, sample->data});
}

}  // namespace graphic_tool
