// Pictograms of the bars' commands (new, save, cut, align ...) and of arrows.
#include "pictogram_box.h"

namespace bitmapgen {

namespace {

// A filled arrow head pointing left (dx < 0) or right (dx > 0) with its tip at (x, y).
void Head(const Box& b, int x, int y, int dx, int half, uint8_t colour) {
  // The head grows from its tip in the direction of dx: with dx = 1 the columns lie to the right
  // of the tip, as "left" uses it. Column i reaches i units up and down, so the head is as long as
  // it is half high.
  for (int i = 0; i <= half; ++i) b.Line(x + dx * i, y - i, x + dx * i, y + i, colour);
}

// A bent arrow: a shaft from the right-hand side curving back to a head on the left,
// or mirrored.
void TurnArrow(const Box& b, bool back, uint8_t colour) {
  int m = back ? 1 : -1;
  // Mirrors x about 50, so both directions share the coordinates below; redo's shaft runs from 70
  // to 30, and m flips the head to match.
  auto x = [&](int v) { return back ? v : 100 - v; };
  for (int t = 0; t < 3; ++t) {
    b.Line(x(30), 40 + t, x(70), 40 + t, colour);
    b.Line(x(70), 40 + t, x(82), 55 + t, colour);
    b.Line(x(82), 55 + t, x(70), 75 + t, colour);
  }
  // Half 18 takes the head from x 14 to 32, over the shaft's start at 30, and y 41 is the middle
  // of the three strokes.
  Head(b, x(14), 41, m, 18, colour);
}

// Lines of text, each line's ends placed by the alignment.
void Aligned(const Box& b, int alignment) {
  static const int kLengths[] = {70, 50, 64, 40, 70};
  for (int i = 0; i < 5; ++i) {
    // Justified text needs all five lines equally long; the ragged lengths serve the other three
    // alignments.
    int length = alignment == 3 ? 70 : kLengths[i];
    // A line of 50 starts at 15 when left, at 50 - 25 = 25 when centred and at 85 - 50 = 35 when
    // right aligned, so no line leaves the span of 15 to 85.
    int left = alignment == 0 || alignment == 3 ? 15 : alignment == 1 ? 50 - length / 2 : 85 - length;
    b.Fill(left, 14 + i * 16, left + length, 20 + i * 16, kBlack);
  }
}

void Scissors(const Box& b) {
  b.Line(30, 10, 62, 62);
  b.Line(70, 10, 38, 62);
  b.Ring(30, 74, 12, kRed);
  b.Ring(70, 74, 12, kRed);
}

// The size is fixed at 50 by 62 units, so l must not pass 50 nor t 38 if the sheet is to stay
// within 100 units.
void Sheet(const Box& b, int l, int t, uint8_t fill = kWhite) {
  b.Page(l, t, l + 50, t + 62, fill);
  b.TextLines(l + 8, t + 14, l + 42, t + 50, 4);
}

}  // namespace

const std::map<std::string, Drawing>& CommandDrawings() {
  // Built on the first call and kept, so the returned reference stays valid. In each drawing later
  // calls paint over earlier ones, which makes their order the layering.
  static const std::map<std::string, Drawing> drawings = {
      {"new", [](const Box& b) {
         b.Page(22, 8, 78, 92);
         b.Line(60, 8, 78, 26);
         b.Line(60, 8, 60, 26);
         b.Line(60, 26, 78, 26);
         b.Disc(30, 20, 12, kYellow);
       }},
      {"save", [](const Box& b) {
         b.Page(12, 12, 88, 88, kDarkBlue);
         b.Fill(26, 14, 74, 42, kWhite);
         b.Fill(30, 60, 70, 88, kLightGray);
         b.Fill(56, 64, 64, 84, kDarkBlue);
       }},
      {"print", [](const Box& b) {
         b.Page(28, 8, 72, 40);
         b.Page(8, 38, 92, 74, kLightGray);
         // Drawn after the body so that this sheet comes out over its lower part, while the body
         // covers the foot of the sheet drawn first.
         b.Page(24, 62, 76, 92);
         b.TextLines(32, 72, 68, 84, 2);
         b.Disc(80, 48, 4, kGreen);
       }},
      {"cut", Scissors},
      {"copy", [](const Box& b) {
         Sheet(b, 10, 8);
         Sheet(b, 40, 30);
       }},
      {"paste", [](const Box& b) {
         b.Page(12, 14, 68, 90, kDarkYellow);
         b.Fill(28, 8, 52, 20, kDarkGray);
         Sheet(b, 40, 34);
       }},
      {"undo", [](const Box& b) { TurnArrow(b, true, kDarkBlue); }},
      {"redo", [](const Box& b) { TurnArrow(b, false, kDarkBlue); }},
      {"colour", [](const Box& b) {
         b.Ring(50, 50, 42, kBlack);
         b.Disc(32, 34, 10, kRed);
         b.Disc(62, 28, 10, kYellow);
         b.Disc(72, 58, 10, kBlue);
         b.Disc(40, 66, 10, kGreen);
       }},
      {"tint", [](const Box& b) {
         const uint8_t steps[] = {kBlack, kDarkGray, kLightGray, kWhite};
         for (int i = 0; i < 4; ++i) b.Page(8 + i * 21, 20, 29 + i * 21, 80, steps[i]);
       }},
      {"alignleft", [](const Box& b) { Aligned(b, 0); }},
      {"aligncentre", [](const Box& b) { Aligned(b, 1); }},
      {"alignright", [](const Box& b) { Aligned(b, 2); }},
      {"justify", [](const Box& b) { Aligned(b, 3); }},
      {"illustration", [](const Box& b) {
         b.Disc(50, 32, 18, kRed);
         b.Disc(32, 56, 18, kYellow);
         b.Disc(68, 56, 18, kBlue);
         b.Fill(47, 70, 53, 95, kDarkGreen);
       }},
      {"headline", [](const Box& b) {
         b.Fill(10, 20, 90, 44, kDarkRed);
         b.Fill(10, 50, 90, 74, kDarkRed);
         b.Fill(18, 27, 82, 37, kYellow);
         b.Fill(18, 57, 82, 67, kYellow);
       }},
      {"text", [](const Box& b) {
         b.Fill(20, 10, 80, 22, kBlack);
         b.Fill(44, 10, 56, 50, kBlack);
         b.TextLines(15, 62, 85, 90, 3);
       }},
      {"backdrop", [](const Box& b) {
         b.Page(20, 5, 80, 95, kCyan);
         b.Fill(21, 60, 79, 94, kGreen);
         b.Disc(62, 26, 8, kYellow);
       }},
      {"border", [](const Box& b) {
         b.Page(15, 5, 85, 95, kRed);
         b.Page(27, 17, 73, 83);
       }},
      {"nobackdrop", [](const Box& b) {
         b.Page(20, 5, 80, 95, kCyan);
         b.Fill(21, 60, 79, 94, kGreen);
         for (int t = -3; t <= 3; ++t) {
           b.Line(12 + t, 12, 88 + t, 88, kRed);
           b.Line(88 + t, 12, 12 + t, 88, kRed);
         }
       }},
      {"backdropcolour", [](const Box& b) {
         b.Page(20, 5, 80, 95, kYellow);
         b.Disc(70, 74, 18, kRed);
         b.Disc(52, 84, 12, kBlue);
       }},
      {"pageframe", [](const Box& b) {
         b.Page(15, 5, 85, 95, kDarkYellow);
         b.Page(23, 13, 77, 87);
         for (int x : {19, 81})
           for (int y : {9, 91}) b.Disc(x, y, 6, kDarkRed);
       }},
      {"dropshadow", [](const Box& b) {
         // The shadow has the picture's size moved by 18 units both ways, and goes first so that
         // the picture hides all but its right and lower rim.
         b.Fill(30, 30, 90, 90, kDarkGray);
         b.Page(12, 12, 72, 72, kCyan);
         b.Fill(13, 50, 71, 71, kGreen);
       }},
      {"glow", [](const Box& b) {
         b.Disc(50, 50, 44, kYellow);
         b.Disc(50, 50, 34, kDarkYellow);
         b.Page(28, 28, 72, 72, kCyan);
         b.Fill(29, 56, 71, 71, kGreen);
       }},
      {"specialeffect", [](const Box& b) {
         b.Page(10, 10, 90, 90, kCyan);
         for (int ring = 36; ring > 0; ring -= 12) b.Ring(50, 50, ring, kMagenta);
         b.Disc(50, 50, 6, kYellow);
       }},
      {"left", [](const Box& b) {
         b.Fill(45, 42, 85, 58, kBlack);
         // The head ends at 12 + 34 = 46, one unit past the shaft's start at 45, so no gap shows
         // between them.
         Head(b, 12, 50, 1, 34, kBlack);
       }},
      {"right", [](const Box& b) {
         b.Fill(15, 42, 55, 58, kBlack);
         Head(b, 88, 50, -1, 34, kBlack);
       }},
  };
  return drawings;
}

}  // namespace bitmapgen
