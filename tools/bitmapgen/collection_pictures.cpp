/*
 * Turns a short text such as "mask heart" into a picture. Frame pictures are recognised first and
 * drawn elsewhere; other texts go through Parse, which looks the first word up in a table of
 * painters and reads an optional mask shape and colour. The drawing starts as a white image, and
 * the painter or ShapeMask colours it. The query and the drawing use the same two tests, so they
 * agree on which names exist, though drawing can still refuse a size.
 */
#include "collection_pictures.h"

#include "frame_pictures.h"
#include "pictogram.h"

#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace bitmapgen {

namespace {

using Painter = std::function<void(Image&, uint8_t)>;

struct Subject {
  // Used when the text names no colour; the painter is always handed its colour as an argument.
  uint8_t colour;
  Painter paint;
};

void Sky(Image& image) {
  image.Fill(kCyan);
  // The sun's radius is an eighth of the height, but at least 2 so that it still shows in a small
  // picture.
  const int radius = std::max(2, image.Height() / 8);
  const int cx = image.Width() * 3 / 4, cy = image.Height() / 4;
  for (int y = -radius; y <= radius; ++y)
    for (int x = -radius; x <= radius; ++x)
      if (x * x + y * y <= radius * radius) image.Set(cx + x, cy + y, kYellow);
}

void Hills(Image& image, uint8_t colour) {
  const int w = image.Width(), h = image.Height();
  for (int x = 0; x < w; ++x) {
    const double t = 6.283185307179586 * x / w;
    // The ridge swings 12% of the height around 60% from the top: at height 100 it lies between
    // rows 48 and 72. The top two rows of each column are dark green as an outline.
    const int top = int(h * 0.6 - h * 0.12 * std::sin(t * 1.3 + 0.4));
    for (int y = top; y < h; ++y) image.Set(x, y, y < top + 2 ? uint8_t(kDarkGreen) : colour);
  }
}

void Waves(Image& image, uint8_t colour) {
  const int w = image.Width(), h = image.Height();
  image.FillRect(0, h * 3 / 5, w, h - h * 3 / 5, colour);
  // At height 100 the sea starts at row 60 and the crests at 63, 73, 83 and 93. The minimum of 3
  // matters below height 10, where h / 10 is 0 and the loop would not advance.
  for (int row = h * 3 / 5 + 3; row < h; row += std::max(3, h / 10))
    for (int x = 0; x < w; ++x) image.Set(x, row + int(1.5 * std::sin(x * 0.6)), kWhite);
}

// The band between the picture's edge and the inner shape `inside` (u, v in 0..1).
void Band(Image& image, uint8_t colour, const std::function<bool(double, double)>& inside) {
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      // Half a pixel is added to measure at pixel centres, which keeps both sides symmetric: at
      // width 8, u runs from 0.0625 to 0.9375.
      const double u = (x + 0.5) / image.Width(), v = (y + 0.5) / image.Height();
      if (!inside(u, v)) image.Set(x, y, colour);
    }
}

bool InsideRectangle(double u, double v, double margin) {
  return u > margin && u < 1 - margin && v > margin && v < 1 - margin;
}

bool InsideEllipse(double u, double v, double margin) {
  // The margin has to stay below 0.5, or the radii reach zero and the divisions fail.
  const double rx = 0.5 - margin, ry = 0.5 - margin;
  const double du = (u - 0.5) / rx, dv = (v - 0.5) / ry;
  return du * du + dv * dv < 1.0;
}

const std::map<std::string, Subject>& Subjects() {
  // Built on the first call and kept unchanged until the program ends, so the pointers Parse takes
  // into it stay valid.
  static const std::map<std::string, Subject> subjects = {
      {"landscape", {kGreen, [](Image& image, uint8_t colour) { Sky(image), Hills(image, colour); }}},
      {"sea", {kBlue, [](Image& image, uint8_t colour) { Sky(image), Waves(image, colour); }}},
      {"softedge",
       {kBlack,
        [](Image& image, uint8_t colour) {
          // Dots that thin out towards the middle: the picture fades at its edge.
          for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
              const double u = (x + 0.5) / image.Width(), v = (y + 0.5) / image.Height();
              const double edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
              // Spacing 1 paints every pixel, 2 a checkerboard, 3 every third pixel along a row,
              // and 0 none. The zero has to be tested before the remainder is taken.
              const int spacing = edge < 0.06 ? 1 : edge < 0.12 ? 2 : edge < 0.18 ? 3 : 0;
              if (spacing != 0 && (x + y) % spacing == 0) image.Set(x, y, colour);
            }
        }}},
      {"tornedge",
       {kBlack,
        [](Image& image, uint8_t colour) {
          Band(image, colour, [](double u, double v) {
            // The margin varies between 0.06 and 0.11 with u + v, which gives the edge its teeth.
            const double tooth = 0.06 + 0.05 * std::fabs(std::sin((u + v) * 41.0));
            return InsideRectangle(u, v, tooth);
          });
        }}},
      {"mask",
       {kBlack, [](Image& image, uint8_t colour) {
          for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
              if (!InsideEllipse((x + 0.5) / image.Width(), (y + 0.5) / image.Height(), 0.08)) image.Set(x, y, colour);
        }}},
  };
  return subjects;
}

// A mask of a crop shape's pictogram ("mask heart"): the shape stays white, the rest
// takes `colour`.
void ShapeMask(Image& image, const std::string& shape, uint8_t colour) {
  // The pictogram is drawn on a sheet of its own, where white means outside the shape. White
  // pixels within the pictogram would therefore be coloured too.
  Image drawn(image.Width(), image.Height(), kWhite);
  DrawPictogram(drawn, shape, 0, 0, drawn.Width(), drawn.Height());
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (drawn.At(x, y) == kWhite) image.Set(x, y, colour);
}

struct Parsed {
  const Subject* subject = nullptr;
  uint8_t colour = kBlack;
  std::string shape;  // a mask's crop shape; empty for the round one
};

// The subject's drawing, colour and shape: "<subject> [<shape>] [<colour>]", the shape
// for masks only; none for an unknown word.
std::optional<Parsed> Parse(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  if (words.empty()) return std::nullopt;
  const auto found = Subjects().find(words[0]);
  if (found == Subjects().end()) return std::nullopt;
  Parsed parsed{&found->second, found->second.colour, {}};
  size_t next = 1;
  // A colour is tried before a shape, so a mask followed directly by a colour keeps the round
  // form. "mask round" is accepted as well and leaves the shape empty.
  if (words[0] == "mask" && next < words.size() && !ColourNamed(words[next])) {
    if (words[next] != "round" && !IsPictogram(words[next])) return std::nullopt;
    if (words[next] != "round") parsed.shape = words[next];
    ++next;
  }
  if (next < words.size()) {
    const std::optional<uint8_t> colour = ColourNamed(words[next++]);
    if (!colour) return std::nullopt;
    parsed.colour = *colour;
  }
  // Words left over make the whole text invalid instead of being ignored.
  if (next != words.size()) return std::nullopt;
  return parsed;
}

}  // namespace

bool IsCollectionPicture(const std::string& subject) { return IsFramePicture(subject) || Parse(subject).has_value(); }

std::optional<Image> DrawCollectionPicture(const std::string& subject, int width, int height) {
  if (IsFramePicture(subject)) {
    std::optional<FramePicture> frame = DrawFramePicture(subject, width, height);
    // Only the image is passed on; the opening that comes with it is fetched by
    // DrawCollectionPictureOpening, which draws the frame again.
    return frame ? std::optional<Image>(std::move(frame->image)) : std::nullopt;
  }
  const std::optional<Parsed> parsed = Parse(subject);
  // The lower limit of 8 pixels applies to the painted subjects and masks, as frame pictures have
  // already returned.
  if (!parsed || width < 8 || height < 8) return std::nullopt;
  Image image(width, height, kWhite);
  if (parsed->shape.empty())
    parsed->subject->paint(image, parsed->colour);
  else
    ShapeMask(image, parsed->shape, parsed->colour);
  return image;
}

std::vector<bool> DrawCollectionPictureOpening(const std::string& subject, int width, int height) {
  std::optional<FramePicture> frame = DrawFramePicture(subject, width, height);
  // An empty vector means that no frame was drawn, so callers have to check for it before indexing
  // by pixel.
  return frame ? std::move(frame->opening) : std::vector<bool>();
}

}  // namespace bitmapgen
