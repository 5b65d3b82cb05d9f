/*
 * Turns a subject word into a small picture. The word is looked up first in tables of fixed
 * drawings, the one here and four kept elsewhere, then by two functions that read values out of
 * the word itself. What comes back is a function that paints on a Box in hundredths of a square,
 * so one description serves every size. Parts are painted in the order written and later ones
 * cover earlier ones, which makes the order of calls within a drawing matter. The same lookup
 * answers whether a word is a subject and supplies the drawing.
 */
#include "pictogram.h"
#include "pictogram_box.h"

#include <algorithm>
#include <functional>
#include <map>

namespace bitmapgen {

namespace {

// The table is built once, on the first call, and callers share it by reference. A new subject
// needs only an entry here, but its word hides the same word in the families that Find tries
// later.
const std::map<std::string, Drawing>& Drawings() {
  static const std::map<std::string, Drawing> drawings = {
      {"card", [](const Box& b) {
         b.Page(15, 10, 85, 90);
         // The fold is dashed: a dash starts every 6 hundredths, from 12 to 84. In a small box, 16
         // pixels say, that step is under a pixel and the dashes run together into a solid line.
         for (int y = 12; y < 90; y += 6) b.Line(50, y, 50, y + 2, kDarkGray);
         b.Disc(68, 45, 10, kRed);
         b.TextLines(58, 68, 78, 78, 2);
       }},
      {"sign", [](const Box& b) {
         b.Fill(47, 60, 53, 95, kDarkYellow);
         b.Page(10, 15, 90, 62, kYellow);
         b.TextLines(20, 28, 80, 50, 3, kDarkRed);
       }},
      {"kit", [](const Box& b) {
         b.Page(15, 35, 85, 90, kRed);
         b.Fill(46, 35, 54, 90, kYellow);
         b.Fill(15, 55, 85, 62, kYellow);
         b.Page(10, 25, 90, 37, kDarkRed);
         b.Ring(40, 17, 9, kYellow);
         b.Ring(60, 17, 9, kYellow);
       }},
      {"banner", [](const Box& b) {
         b.Page(5, 35, 95, 65, kYellow);
         b.Line(5, 35, 12, 50);
         b.Line(12, 50, 5, 65);
         b.Line(95, 35, 88, 50);
         b.Line(88, 50, 95, 65);
         b.TextLines(22, 45, 78, 55, 2, kDarkRed);
       }},
      {"photo", [](const Box& b) {
         b.Page(10, 18, 90, 82, kCyan);
         b.Fill(12, 60, 87, 80, kGreen);
         b.Disc(70, 36, 8, kYellow);
         b.Line(12, 60, 40, 45, kDarkGreen);
         b.Line(40, 45, 62, 60, kDarkGreen);
       }},
      {"letter", [](const Box& b) {
         b.Page(20, 5, 80, 95);
         b.Fill(24, 9, 77, 18, kDarkBlue);
         b.TextLines(26, 30, 74, 85, 7);
       }},
      {"tradingcard", [](const Box& b) {
         b.Page(8, 25, 92, 75);
         b.Fill(14, 32, 36, 52, kDarkRed);
         b.TextLines(44, 35, 84, 65, 4);
       }},
      {"envelope", [](const Box& b) {
         b.Page(8, 22, 92, 78);
         b.Line(8, 22, 50, 55);
         b.Line(50, 55, 92, 22);
         b.Fill(76, 28, 86, 38, kRed);
       }},
      {"calendar", [](const Box& b) {
         b.Page(15, 8, 85, 92);
         b.Fill(16, 9, 84, 24, kRed);
         // Grid draws both outer edges, so five rows take six lines. Whole-number division puts
         // them at 32, 42, 53, 64, 75 and 86.
         b.Grid(20, 32, 80, 86, 5, 5);
       }},
      {"postcard", [](const Box& b) {
         b.Page(5, 22, 95, 78);
         b.Line(50, 28, 50, 72, kDarkGray);
         b.TextLines(12, 35, 44, 65, 4);
         b.Fill(78, 28, 90, 42, kRed);
         b.TextLines(56, 50, 88, 70, 3);
       }},
      {"craft", [](const Box& b) {
         b.Ring(30, 75, 12, kRed);
         b.Ring(70, 75, 12, kRed);
         b.Line(38, 66, 75, 10);
         b.Line(62, 66, 25, 10);
         b.Disc(50, 49, 3, kBlack);
       }},
      {"online", [](const Box& b) {
         b.Page(10, 12, 90, 70, kDarkBlue);
         b.Fill(15, 17, 86, 66, kCyan);
         b.Fill(45, 70, 55, 82, kDarkGray);
         b.Fill(30, 82, 70, 88, kDarkGray);
         b.Disc(50, 40, 12, kRed);
       }},
      {"certificate", [](const Box& b) {
         b.Page(10, 12, 90, 88);
         // A second page inside the first gives the double border.
         b.Page(14, 16, 86, 84);
         b.TextLines(25, 28, 75, 55, 4);
         b.Disc(50, 71, 9, kRed);
       }},
      {"sticker", [](const Box& b) {
         b.Page(15, 5, 85, 95);
         // The centres fall at 35 and 65 across and at 22, 50 and 78 down, so discs of radius 10
         // stay apart.
         for (int row = 0; row < 3; ++row)
           for (int column = 0; column < 2; ++column)
             b.Disc(35 + column * 30, 22 + row * 28, 10, kMagenta);
       }},
      {"blank", [](const Box& b) {
         b.Page(20, 5, 80, 95);
         b.Line(66, 5, 80, 19);
         b.Line(66, 5, 66, 19);
         b.Line(66, 19, 80, 19);
       }},
      {"readymade", [](const Box& b) {
         b.Page(20, 5, 80, 95);
         b.Fill(28, 14, 72, 50, kCyan);
         b.Disc(60, 26, 6, kYellow);
         // Painted after the cyan, whose lowest part, 40 to 50, it covers.
         b.Fill(28, 40, 72, 50, kGreen);
         b.TextLines(28, 62, 72, 86, 4);
       }},
      {"open", [](const Box& b) {
         // The back goes first, so that the front, which starts at 30, covers its lower edge at
         // 32.
         b.Page(10, 20, 45, 32, kDarkYellow);
         b.Page(10, 30, 90, 80, kYellow);
       }},
      {"exit", [](const Box& b) {
         b.Page(28, 8, 72, 92, kDarkYellow);
         b.Disc(63, 52, 4, kBlack);
       }},
      {"cancel", [](const Box& b) {
         b.Ring(50, 50, 40, kRed);
         b.Line(25, 25, 75, 75, kRed);
         b.Line(75, 25, 25, 75, kRed);
       }},
      {"option", [](const Box& b) {
         b.Disc(50, 50, 36, kWhite);
         // The ring has the disc's radius and comes after it, so the black outline lies on the
         // white rim. "chosen" repeats both calls with the same numbers and adds a dot; change the
         // two together to keep them matching.
         b.Ring(50, 50, 36, kBlack);
       }},
      {"chosen", [](const Box& b) {
         b.Disc(50, 50, 36, kWhite);
         b.Ring(50, 50, 36, kBlack);
         b.Disc(50, 50, 18, kBlack);
       }},
      {"printer", [](const Box& b) {
         b.Page(25, 8, 75, 45);
         b.TextLines(32, 18, 68, 36, 3);
         // Drawn over the sheet's last part, 40 to 45, so the paper seems to stand behind the
         // body.
         b.Page(10, 40, 90, 78, kLightGray);
         b.Fill(20, 66, 80, 70, kDarkGray);
         b.Disc(80, 50, 3, kGreen);
       }},
      {"tall", [](const Box& b) {
         b.Page(22, 5, 78, 95);
         b.TextLines(30, 20, 70, 80, 6);
       }},
      {"wide", [](const Box& b) {
         b.Page(5, 22, 95, 78);
         b.TextLines(15, 35, 85, 65, 4);
       }},
      {"sidefold", [](const Box& b) {
         b.Page(10, 20, 90, 80);
         for (int y = 22; y < 80; y += 6) b.Line(50, y, 50, y + 2, kDarkGray);
         b.Disc(70, 45, 9, kRed);
       }},
      {"topfold", [](const Box& b) {
         b.Page(20, 10, 80, 90);
         for (int x = 22; x < 80; x += 6) b.Line(x, 50, x + 2, 50, kDarkGray);
         b.Disc(50, 70, 9, kRed);
       }},
      {"year", [](const Box& b) {
         b.Page(10, 5, 90, 95);
         // Twelve small grids, 18 wide and 16 high, at steps of 25 and 21. The last ends at 84
         // across and 89 down, inside the page's 90 and 95.
         for (int row = 0; row < 4; ++row)
           for (int column = 0; column < 3; ++column)
             b.Grid(16 + column * 25, 10 + row * 21, 34 + column * 25, 26 + row * 21, 3, 3);
       }},
  };
  return drawings;
}

std::optional<Drawing> Find(const std::string& subject) {
  // The first family that has the word wins, so the order settles a word found in two of them.
  for (const auto* family :
       {&Drawings(), &CommandDrawings(), &DialogDrawings(), &ShapeDrawings(), &HeadlineDrawings()}) {
    auto found = family->find(subject);
    if (found != family->end()) return found->second;
  }
  // Tried after the tables, so a fixed entry such as "warp1" never reaches the functions that read
  // numbers from the word.
  if (std::optional<Drawing> edge = EdgeEffectDrawing(subject)) return edge;
  return PresetDrawing(subject);
}

}  // namespace

bool IsPictogram(const std::string& subject) { return Find(subject).has_value(); }

void DrawPictogram(Image& image, const std::string& subject, int x, int y, int w, int h) {
  const std::optional<Drawing> found = Find(subject);
  // The size test matters because Box::S gives at least 1, so a box of size zero could still leave
  // marks.
  if (!found || w <= 0 || h <= 0) return;
  // The shorter side sets the square and the spare room is halved: 60 by 40 gives a square of 40,
  // moved 10 to the right.
  int size = std::min(w, h);
  (*found)(Box{image, x + (w - size) / 2, y + (h - size) / 2, size});
}

}  // namespace bitmapgen
