/*
 * Draws the frames of a short clip in which a red marker walks to a spot on a small test page.
 * DrawClip checks the subject and the size, then asks Target for the end point and for the fold to
 * show. Every frame is drawn afresh from the page up, then the fold, the yellow frame around the
 * target and the marker, so later layers cover earlier ones. The page and the target use the same
 * geometry and have to be changed together.
 */
#include "clips.h"

#include <algorithm>

namespace bitmapgen {
namespace {

constexpr int kWalkFrames = 10;
// Extra frames with the marker at rest; with the walk they make 13 frames.
constexpr int kHoldFrames = 3;
constexpr int kMargin = 4;
constexpr int kSteps = 8;

// Right and bottom lie one past the last pixel, so right - left is the width and right - 1 the
// last column.
struct Page {
  int left, top, right, bottom;
  int CentreX() const { return (left + right) / 2; }
  int CentreY() const { return (top + bottom) / 2; }
};

struct Point {
  int x, y;
};

void Disc(Image& image, Point centre, int radius, uint8_t colour) {
  for (int j = -radius; j <= radius; ++j)
    for (int i = -radius; i <= radius; ++i)
      if (i * i + j * j <= radius * radius) image.Set(centre.x + i, centre.y + j, colour);
}

// The test page: the sheet, its nominal area, and the staircases and the line the clips
// point at, drawn small.
Image DrawPage(int width, int height, const Page& page) {
  Image image(width, height, kLightGray);
  image.FillRect(page.left, page.top, page.right - page.left, page.bottom - page.top, kWhite);
  image.Frame(page.left, page.top, page.right - page.left, page.bottom - page.top, kBlack);
  const int cx = page.CentreX(), cy = page.CentreY();
  for (int k = 0; k < kSteps; ++k) {
    // Runs from -12 to 9 around the centre; k / 2 below moves the squares one pixel inwards at
    // every second step.
    const int along = (k - kSteps / 2) * 3;
    image.Frame(page.left + 1 + k / 2, cy + along, 3, 3, kDarkBlue);        // left
    // The 3-pixel square ends at right - 2, just inside the page's border, as the left one starts
    // at left + 1.
    image.Frame(page.right - 4 - k / 2, cy + along, 3, 3, kDarkBlue);       // right
    image.Frame(cx + along, page.top + 1 + k / 2, 3, 3, kDarkBlue);         // top
    image.Frame(cx + along, page.bottom - 4 - k / 2, 3, 3, kDarkBlue);      // bottom
    image.Frame(cx - kSteps * 2 + k * 4, cy - 4 + k - kSteps / 2, 3, 3, kDarkGreen);  // under the horizontal fold
    image.Frame(cx - 4 + k - kSteps / 2, cy - kSteps * 2 + k * 4, 3, 3, kDarkGreen);  // under the vertical fold
  }
  // "Che cosa vedi?" and its letters, as strokes of text.
  const int lineY = page.bottom - (page.bottom - page.top) / 4;
  // Eight strokes, the last one starting at cx + 14, the column where Target places the end of the
  // letters.
  for (int x = cx - 14; x < cx + 16; x += 4) image.FillRect(x, lineY, 3, 2, kBlack);
  return image;
}

// Where the marker stops, and the line drawn while it walks (a fold), if any.
Point Target(const std::string& subject, const Page& page, bool& horizontalFold, bool& verticalFold) {
  const int cx = page.CentreX(), cy = page.CentreY();
  horizontalFold = subject == "horizontal";
  verticalFold = subject == "vertical";
  if (subject == "left") return {page.left + 4, cy};
  if (subject == "right") return {page.right - 5, cy};
  if (subject == "top") return {cx, page.top + 4};
  if (subject == "bottom") return {cx, page.bottom - 5};
  if (subject == "horizontal") return {cx + 2, cy - 2};
  if (subject == "vertical") return {cx - 2, cy + 2};
  // Reached by "letters" alone, as DrawClip has turned unknown subjects away. The height repeats
  // DrawPage's lineY, 4 pixels higher.
  return {cx + 14, page.bottom - (page.bottom - page.top) / 4 - 4};  // the end of the letters
}

void DashedLine(Image& image, Point from, Point to, uint8_t colour) {
  // Counting along the longer axis leaves no gaps in a slanted line. Dashes are 3 pixels on and 3
  // off, and max(1, length) covers two equal end points.
  const int length = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
  for (int i = 0; i <= length; ++i) {
    if ((i / 3) % 2 != 0) continue;
    image.Set(from.x + (to.x - from.x) * i / std::max(1, length), from.y + (to.y - from.y) * i / std::max(1, length),
              colour);
  }
}

}  // namespace

bool IsClipSubject(const std::string& subject) {
  static const char* const kSubjects[] = {"left", "top", "right", "bottom", "horizontal", "vertical", "letters"};
  return std::find(std::begin(kSubjects), std::end(kSubjects), subject) != std::end(kSubjects);
}

std::vector<Image> DrawClip(const std::string& subject, int width, int height) {
  // Both sides need at least 28 pixels, which leaves a page of 20 inside the margins.
  if (!IsClipSubject(subject) || width < 2 * kMargin + 20 || height < 2 * kMargin + 20) return {};
  const Page page{kMargin, kMargin, width - kMargin, height - kMargin};
  bool horizontalFold = false, verticalFold = false;
  const Point target = Target(subject, page, horizontalFold, verticalFold);
  // The letters lie in the lower part of the page, so their walk starts at the centre itself and
  // the others 10 pixels below it.
  const Point start{page.CentreX(), page.CentreY() + (subject == "letters" ? 0 : 10)};
  std::vector<Image> frames;
  for (int f = 0; f < kWalkFrames + kHoldFrames; ++f) {
    Image frame = DrawPage(width, height, page);
    if (horizontalFold) DashedLine(frame, {page.left, page.CentreY()}, {page.right - 1, page.CentreY()}, kDarkGray);
    if (verticalFold) DashedLine(frame, {page.CentreX(), page.top}, {page.CentreX(), page.bottom - 1}, kDarkGray);
    // The place the user looks at, marked from the first frame on.
    frame.Frame(target.x - 5, target.y - 5, 11, 11, kYellow);
    frame.Frame(target.x - 6, target.y - 6, 13, 13, kDarkYellow);
    // The step stops at 9, where the fraction is 9 / 9 and the marker is exactly on the target, so
    // frames 9 to 12 are alike. In a clip 64 wide, "left" walks from x = 32 to 8, and frame 3 is
    // at 32 - 24 * 3 / 9 = 24.
    const int step = std::min(f, kWalkFrames - 1);
    const Point at{start.x + (target.x - start.x) * step / (kWalkFrames - 1),
                   start.y + (target.y - start.y) * step / (kWalkFrames - 1)};
    Disc(frame, at, 2, kRed);
    frames.push_back(std::move(frame));
  }
  return frames;
}

}  // namespace bitmapgen
