/*
 * Draws small pictures of paper lying in a printer into an image whose size the caller chooses.
 * The name is split at its dots; the first part picks the drawing and the others its placement,
 * side and turn. DrawSlot paints the whole background and hands back the area for the paper, so it
 * must run before the paper is drawn, and the sheet or envelope is then sized as a share of that
 * area. The result tells whether the name was understood; with an envelope the slot may be painted
 * already when it was not.
 */
#include "feed.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace bitmapgen {
namespace {

struct Box {
  int x, y, w, h;
};

// A dot at the very end adds no empty part, so "frame." reads as "frame"; an empty name yields no
// parts.
std::vector<std::string> Parts(const std::string& name) {
  std::vector<std::string> parts;
  std::stringstream stream(name);
  std::string part;
  while (std::getline(stream, part, '.')) parts.push_back(part);
  return parts;
}

// The printer's slot along the top and the arrow of the feed direction; the paper
// path below it, where the sheet lies.
Box DrawSlot(Image& image) {
  const int w = image.Width(), h = image.Height();
  image.Fill(kLightGray);
  image.FillRect(2, 2, w - 4, 5, kDarkGray);
  image.Line(2, 7, w - 3, 7, kBlack);
  const int cx = w / 2;
  // Rows of 1, 3, 5 and 7 pixels: the arrow points up, within the slot's five rows.
  for (int i = 0; i < 4; ++i) image.Line(cx - i, 2 + i, cx + i, 2 + i, kWhite);
  return Box{4, 10, w - 8, h - 12};
}

void Align(Box& item, const Box& path, int placement) {
  if (placement == 1) item.x = path.x + (path.w - item.w) / 2;
  if (placement == 2) item.x = path.x + path.w - item.w;
}

// An envelope: the stamp in a corner, or the flap's two edges meeting in the middle.
void DrawEnvelope(Image& image, const Box& e, bool stamp, bool rotated) {
  image.FillRect(e.x, e.y, e.w, e.h, kWhite);
  image.Frame(e.x, e.y, e.w, e.h, kBlack);
  if (stamp) {
    const int s = std::max(3, std::min(e.w, e.h) / 4);
    const int sx = rotated ? e.x + 2 : e.x + e.w - 2 - s;
    const int sy = rotated ? e.y + e.h - 2 - s : e.y + 2;
    image.FillRect(sx, sy, s, s, kRed);
    image.Frame(sx, sy, s, s, kDarkRed);
    return;
  }
  const bool wide = e.w >= e.h;
  if (wide) {
    const int edge = rotated ? e.y + e.h - 1 : e.y;
    const int tip = e.y + e.h / 2;
    image.Line(e.x, edge, e.x + e.w / 2, tip, kDarkBlue);
    image.Line(e.x + e.w - 1, edge, e.x + e.w / 2, tip, kDarkBlue);
  } else {
    // An upright envelope is the wide one turned a quarter clockwise, so the flap's top edge
    // becomes the right one.
    const int edge = rotated ? e.x : e.x + e.w - 1;
    const int tip = e.x + e.w / 2;
    image.Line(edge, e.y, tip, e.y + e.h / 2, kDarkBlue);
    image.Line(edge, e.y + e.h - 1, tip, e.y + e.h / 2, kDarkBlue);
  }
}

bool DrawEnvelopeFeed(Image& image, const std::vector<std::string>& parts) {
  if (parts.size() < 2) return false;
  const Box path = DrawSlot(image);
  if (parts[1] == "fixed0" || parts[1] == "fixed1") {
    const bool cutOut = parts[1] == "fixed0";
    Box sheet{path.x + path.w / 4, path.y, path.w / 2, path.h};
    image.FillRect(sheet.x, sheet.y, sheet.w, sheet.h, kWhite);
    image.Frame(sheet.x, sheet.y, sheet.w, sheet.h, kBlack);
    Box e{sheet.x + 3, cutOut ? sheet.y + sheet.h / 3 : sheet.y + 2, sheet.w - 6, sheet.h / 3};
    if (cutOut) {
      image.DottedFrame(e.x, e.y, e.w, e.h, kDarkBlue);
    } else {
      DrawEnvelope(image, e, true, false);
    }
    return true;
  }
  // Just "k" and one digit from 0 to 5 pass, which keeps the subtraction below within range.
  if (parts[1].size() != 2 || parts[1][0] != 'k' || parts[1][1] < '0' || parts[1][1] > '5') return false;
  if (parts.size() < 3 || (parts[2] != "stamp" && parts[2] != "flap")) return false;
  const int placement = parts[1][1] - '0';
  const bool rotated = parts.size() > 3 && parts[3] == "rotated";
  const bool longEdgeFirst = placement < 3;
  Box e{path.x, path.y, longEdgeFirst ? path.w * 3 / 5 : path.w * 2 / 5, longEdgeFirst ? path.h * 3 / 5 : path.h};
  // Placement 4 is short edge first and 4 % 3 = 1, centred; in a path of 52 by 36 that envelope is
  // 20 by 36, against 31 by 21 for placements 0 to 2.
  Align(e, path, placement % 3);
  DrawEnvelope(image, e, parts[2] == "stamp", rotated);
  return true;
}

// A half sheet, its printed side's top marked with a bar: at the far edge when it is
// turned by 180 degrees.
bool DrawHalfSheetFeed(Image& image, const std::vector<std::string>& parts) {
  if (parts.size() < 2) return false;
  int placement = 0;
  bool rotated = false;
  if (parts[1] == "p0") {
    placement = 0;
  } else if (parts[1] == "p7") {
    placement = 1;
  } else if (parts[1] == "p21") {
    placement = 2;
    rotated = true;
  } else {
    return false;
  }
  const Box path = DrawSlot(image);
  Box sheet{path.x, path.y, path.w * 2 / 3, path.h * 3 / 4};
  Align(sheet, path, placement);
  image.FillRect(sheet.x, sheet.y, sheet.w, sheet.h, kWhite);
  image.Frame(sheet.x, sheet.y, sheet.w, sheet.h, kBlack);
  const int bar = rotated ? sheet.y + sheet.h - 4 : sheet.y + 2;
  image.FillRect(sheet.x + 3, bar, sheet.w - 6, 2, kDarkBlue);
  for (int line = 1; line <= 3; ++line) {
    // The lines step away from the bar by 4 pixels, into the sheet: with the bar at 12 they lie at
    // 18, 22 and 26, and turned, with the bar at 33, at 29, 25 and 21.
    const int y = rotated ? bar - 4 * line : bar + 2 + 4 * line;
    image.Line(sheet.x + 4, y, sheet.x + sheet.w - 5 - line * 3, y, kDarkGray);
  }
  return true;
}

}  // namespace

bool DrawFeed(Image& image, const std::string& name) {
  const std::vector<std::string> parts = Parts(name);
  if (parts.empty()) return false;
  if (parts[0] == "frame" && parts.size() == 1) {
    image.Fill(kLightGray);
    image.Bevel(1, 1, image.Width() - 2, image.Height() - 2, false);
    return true;
  }
  if (parts[0] == "env") return DrawEnvelopeFeed(image, parts);
  if (parts[0] == "half") return DrawHalfSheetFeed(image, parts);
  return false;
}

}  // namespace bitmapgen
