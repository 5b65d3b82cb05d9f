// Pictograms of the dialogs' and the status bar's buttons, of the picture commands, of
// the art browser's pictures and of the crop page's buttons.
#include "pictogram_box.h"

#include <algorithm>
#include <cmath>

namespace bitmapgen {

namespace {

// A folded card seen from the front: the fold at the left, a red disc on its face.
void FrontPage(const Box& b) {
  b.Page(25, 10, 80, 90);
  b.Fill(25, 10, 30, 90, kDarkGray);
  b.Disc(55, 42, 13, kRed);
  b.TextLines(38, 66, 70, 78, 2);
}

void InsidePage(const Box& b) {
  b.Page(8, 15, 50, 85);
  b.Page(50, 15, 92, 85);
  b.TextLines(16, 30, 42, 70, 4);
  b.TextLines(58, 30, 84, 70, 4);
}

// The front page mirrored about x 50, so the fold comes to lie at the right: 25 to 80 becomes 20
// to 75.
void BackPage(const Box& b) {
  b.Page(20, 10, 75, 90);
  b.Fill(70, 10, 75, 90, kDarkGray);
  b.Fill(38, 72, 58, 78, kDarkBlue);
}

void Magnifier(const Box& b) {
  b.Disc(42, 42, 26, kCyan);
  b.Ring(42, 42, 26, kBlack);
  b.Ring(42, 42, 27, kBlack);
  // The handle starts on the rim: (60, 62) is about 27 units from the lens's centre. Seven strokes
  // side by side give it its thickness.
  for (int t = -3; t <= 3; ++t) b.Line(60 + t, 62, 86 + t, 88, kBlack);
}

// A sheet with a frame of corner ticks where it is cut.
void CutMarks(const Box& b, int l, int t, int r, int bottom) {
  // Each tick keeps 2 units clear of its corner and reaches 6 out, so the sheet needs a margin of
  // at least 6 units around it.
  b.Line(l - 6, t, l - 2, t), b.Line(l, t - 6, l, t - 2);
  b.Line(r + 2, t, r + 6, t), b.Line(r, t - 6, r, t - 2);
  b.Line(l - 6, bottom, l - 2, bottom), b.Line(l, bottom + 2, l, bottom + 6);
  b.Line(r + 2, bottom, r + 6, bottom), b.Line(r, bottom + 2, r, bottom + 6);
}

void Postcard(const Box& b, int l, int t, int r, int bottom) {
  b.Page(l, t, r, bottom);
  int middle = (l + r) / 2;
  b.Line(middle, t + 4, middle, bottom - 4, kDarkGray);
  b.Fill(r - 12, t + 4, r - 4, t + 12, kRed);
  b.TextLines(middle + 4, (t + bottom) / 2, r - 4, bottom - 6, 2);
}

void Scanner(const Box& b) {
  b.Page(8, 50, 92, 80, kLightGray);
  b.Fill(14, 56, 86, 64, kCyan);
  b.Disc(82, 72, 3, kGreen);
}

void Arrow(const Box& b, int x0, int y0, int x1, int y1, uint8_t colour) {
  // Offsetting the stroke both in x and in y thickens it whatever its direction. Only the shaft is
  // drawn here; callers add the two lines of the head at (x1, y1).
  for (int t = -1; t <= 1; ++t) b.Line(x0 + t, y0, x1 + t, y1, colour), b.Line(x0, y0 + t, x1, y1 + t, colour);
}

// Four arrows out from the centre.
void Move(const Box& b) {
  for (int t = -2; t <= 2; ++t) b.Line(15, 50 + t, 85, 50 + t, kBlack), b.Line(50 + t, 15, 50 + t, 85, kBlack);
  for (int i = 0; i <= 12; ++i) {
    // Each head starts as a single point at the shaft's outer end (i = 0) and widens inwards to 24
    // units across at i = 12.
    b.Line(15 + i, 50 - i, 15 + i, 50 + i), b.Line(85 - i, 50 - i, 85 - i, 50 + i);
    b.Line(50 - i, 15 + i, 50 + i, 15 + i), b.Line(50 - i, 85 - i, 50 + i, 85 - i);
  }
}


// A landscape picture: sky, ground and sun.
void Picture(const Box& b, int l, int t, int r, int bottom) {
  b.Page(l, t, r, bottom, kCyan);
  // Multiplying before dividing keeps the fraction in whole numbers: from 10 to 90 the ground
  // starts at 10 + 80 * 5 / 8 = 60.
  b.Fill(l + 1, t + (bottom - t) * 5 / 8, r - 1, bottom - 1, kGreen);
  // The sun sits a quarter in from the right and the top, with a radius of a tenth of the width
  // but at least 2, so that it does not vanish in a small picture.
  b.Disc(r - (r - l) / 4, t + (bottom - t) / 4, std::max(2, (r - l) / 10), kYellow);
}

// A magnifier with a plus (in) or a minus (out) in its lens.
void ZoomMagnifier(const Box& b, bool in) {
  Magnifier(b);
  for (int t = -2; t <= 2; ++t) {
    b.Line(28, 42 + t, 56, 42 + t, kBlack);
    if (in) b.Line(42 + t, 28, 42 + t, 56, kBlack);
  }
}

// Points of a closed curve around (50, 50) whose radius wavers, as a hand draws it.
void FreeLoop(const Box& b, uint8_t colour) {
  constexpr double kTurn = 6.283185307179586;
  auto at = [](int i, double& u, double& v) {
    // The two waves keep the radius between 21 and 39; at i = 0 it is 30 + 3 = 33, which puts the
    // first point at (78, 45).
    double a = kTurn * i / 48, r = 30 + 6 * std::sin(3 * a) + 3 * std::cos(5 * a);
    // The curve runs about (45, 45) and is flattened to 0.8 of its height.
    u = 45 + r * std::cos(a), v = 45 + r * 0.8 * std::sin(a);
  };
  for (int i = 0; i < 48; ++i) {
    double u0, v0, u1, v1;
    // With i at 47 the second point is a whole turn on, so the last segment closes the loop.
    at(i, u0, v0), at(i + 1, u1, v1);
    b.Line(int(u0), int(v0), int(u1), int(v1), colour);
    b.Line(int(u0) + 1, int(v0), int(u1) + 1, int(v1), colour);
  }
}

}  // namespace

const std::map<std::string, Drawing>& DialogDrawings() {
  static const std::map<std::string, Drawing> drawings = {
      {"ok", [](const Box& b) {
         // Nine strokes one unit apart thicken the tick; both its arms shift by the same t and so
         // keep meeting at (40, 78 + t).
         for (int t = -4; t <= 4; ++t) {
           b.Line(15, 52 + t, 40, 78 + t, kDarkGreen);
           b.Line(40, 78 + t, 85, 22 + t, kDarkGreen);
         }
       }},
      {"frontpage", FrontPage},
      {"insidepage", InsidePage},
      {"backpage", BackPage},
      {"zoom", Magnifier},
      {"selectall", [](const Box& b) {
         b.Page(10, 10, 90, 90);
         for (int row = 0; row < 3; ++row)
           for (int column = 0; column < 3; ++column) {
             int l = 16 + column * 25, t = 16 + row * 25;
             b.Fill(l, t, l + 18, t + 18, kDarkBlue);
             b.Line(l + 3, t + 9, l + 8, t + 14, kWhite);
             b.Line(l + 8, t + 14, l + 15, t + 4, kWhite);
           }
       }},
      {"feedposition", [](const Box& b) {
         b.Page(10, 45, 90, 85, kLightGray);
         b.Fill(18, 52, 82, 56, kDarkGray);
         b.Page(30, 8, 70, 50);
         Arrow(b, 78, 12, 78, 38, kRed);
         b.Line(72, 30, 78, 38, kRed), b.Line(84, 30, 78, 38, kRed);
       }},
      {"postcardcut", [](const Box& b) {
         b.Page(15, 5, 85, 95, kWhite);
         Postcard(b, 25, 30, 75, 65);
         CutMarks(b, 25, 30, 75, 65);
       }},
      {"postcardsheet", [](const Box& b) {
         b.Page(15, 5, 85, 95, kWhite);
         Postcard(b, 22, 12, 78, 52);
       }},
      {"postcardtwo", [](const Box& b) {
         b.Page(15, 5, 85, 95, kWhite);
         Postcard(b, 22, 10, 78, 48);
         Postcard(b, 22, 52, 78, 90);
       }},
      {"imagesource", [](const Box& b) {
         Scanner(b);
         b.Page(20, 8, 80, 40);
         b.TextLines(28, 16, 72, 32, 3);
       }},
      {"acquire", [](const Box& b) {
         Scanner(b);
         b.Page(28, 10, 72, 48, kCyan);
         b.Fill(30, 34, 71, 47, kGreen);
         b.Disc(60, 20, 5, kYellow);
       }},
      {"freeform", [](const Box& b) {
         b.FillWhere([](double u, double v) {
           double du = (u - 50) / 40, dv = (v - 50) / 32;
           // An ellipse with its upper right cut off along a slope: (70, 40) gives 15 + 5 = 20,
           // more than 18, and is left out, while (60, 40) gives 10 and stays.
           return du * du + dv * dv <= 1 && !(u > 55 && v < 45 && (u - 55) + (45 - v) > 18);
         }, kDarkMagenta);
       }},
      {"import", [](const Box& b) {
         b.Page(40, 10, 90, 70, kCyan);
         b.Fill(42, 50, 89, 69, kGreen);
         b.Disc(75, 25, 6, kYellow);
         Arrow(b, 10, 80, 40, 50, kRed);
         b.Line(30, 50, 40, 50, kRed), b.Line(40, 50, 40, 60, kRed);
       }},
      {"editimage", [](const Box& b) {
         b.Page(10, 10, 75, 75, kCyan);
         b.Fill(12, 55, 74, 74, kGreen);
         b.Disc(55, 28, 7, kYellow);
         for (int t = -3; t <= 3; ++t) b.Line(50 + t, 90, 90 + t, 50, kDarkYellow);
         b.Line(48, 92, 52, 88, kBlack);
       }},
      {"collection", [](const Box& b) {
         b.Page(8, 8, 92, 92, kLightGray);
         const uint8_t colours[] = {kRed, kCyan, kYellow, kGreen, kBlue, kMagenta, kDarkRed, kDarkGreen, kDarkBlue};
         // Column i % 3 and row i / 3: i = 5 gives column 2 and row 1, a tile from (66, 40) to
         // (86, 60). The table must hold a colour for each of the nine.
         for (int i = 0; i < 9; ++i) b.Page(14 + i % 3 * 26, 14 + i / 3 * 26, 34 + i % 3 * 26, 34 + i / 3 * 26, colours[i]);
       }},
      {"pictureframe", [](const Box& b) {
         b.Page(10, 10, 90, 90, kDarkYellow);
         b.Page(24, 24, 76, 76, kCyan);
         b.Fill(25, 58, 75, 75, kGreen);
       }},
      {"miniborder", [](const Box& b) {
         b.Page(8, 36, 92, 64, kWhite);
         for (int x = 12; x < 88; x += 12) {
           b.Line(x, 58, x + 6, 42, kDarkRed);
           b.Line(x + 6, 42, x + 12, 58, kDarkRed);
         }
       }},
      {"crop", [](const Box& b) {
         b.Page(10, 10, 90, 90, kCyan);
         b.Fill(11, 60, 89, 89, kGreen);
         // Greys what lies outside the circle but strictly within the page, so it has to follow
         // the picture it covers; comparing squares saves the root.
         b.FillWhere([](double u, double v) { return (u - 50) * (u - 50) + (v - 50) * (v - 50) > 34 * 34 && u > 10 && u < 90 && v > 10 && v < 90; }, kLightGray);
         b.Ring(50, 50, 34, kBlack);
       }},
      {"shapes", [](const Box& b) {
         b.Disc(30, 30, 20, kRed);
         b.Fill(55, 12, 90, 47, kBlue);
         // Rows that widen from the tip at (50, 52) to the base at y 88, which runs from 14 to 86.
         for (int i = 0; i <= 36; ++i) b.Line(50 - i, 52 + i, 50 + i, 52 + i, kDarkYellow);
         b.Ring(30, 30, 20, kBlack);
       }},
      {"freehand", [](const Box& b) {
         FreeLoop(b, kDarkMagenta);
         for (int t = -3; t <= 3; ++t) b.Line(66 + t, 86, 92 + t, 60, kBlack);
         b.Line(60, 92, 66, 86), b.Line(60, 92, 63, 82), b.Line(60, 92, 70, 89);
       }},
      {"removecrop", [](const Box& b) {
         Picture(b, 10, 10, 90, 90);
         b.Ring(50, 50, 34, kBlack);
         for (int t = -3; t <= 3; ++t) b.Line(22 + t, 22, 78 + t, 78, kRed), b.Line(78 + t, 22, 22 + t, 78, kRed);
       }},
      {"rotate", [](const Box& b) {
         Picture(b, 30, 34, 70, 88);
         constexpr double kQuarter = 1.5707963267948966;
         // A turn over the top from the left, its head pointing down at the right.
         for (int i = 0; i < 28; ++i) {
           // Angles run from half a turn, at the left, in steps of a sixteenth of a quarter; y
           // grows downwards, so they pass over the top. After 28 steps the arc stops 22.5 degrees
           // above the right.
           double a0 = -kQuarter * 2 + kQuarter * i / 16, a1 = -kQuarter * 2 + kQuarter * (i + 1) / 16;
           for (int r = 34; r <= 37; ++r)
             b.Line(50 + int(r * std::cos(a0)), 52 + int(r * std::sin(a0)), 50 + int(r * std::cos(a1)),
                    52 + int(r * std::sin(a1)), kDarkBlue);
         }
         // The arrow head, its base 20 units wide at y 36 by the arc's end and its tip at (85,
         // 46).
         for (int i = 0; i <= 10; ++i) b.Line(75 + i, 36 + i, 95 - i, 36 + i, kDarkBlue);
       }},
      {"zoomin", [](const Box& b) { ZoomMagnifier(b, true); }},
      {"zoomout", [](const Box& b) { ZoomMagnifier(b, false); }},
      {"move", Move},
      {"pen", [](const Box& b) {
         for (int t = -5; t <= 5; ++t) b.Line(30 + t, 70, 80 + t, 20, kBlack);
         b.Line(20, 80, 30, 70), b.Line(20, 80, 25, 66), b.Line(20, 80, 34, 75);
       }},
      {"dragtext", [](const Box& b) {
         b.Page(20, 25, 80, 75);
         b.TextLines(28, 38, 72, 62, 3, kBlack);
       }},
  };
  return drawings;
}

}  // namespace bitmapgen
