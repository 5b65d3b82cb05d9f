// Draws the bitmaps, cursors, icons and clips that resource scripts name, in the file
// formats the resource compiler reads. The script is the only list: every quoted
// file name ending in .bmp, .cur, .ico or .avi is drawn from what the name says.
//
//   <kind>_<width>x<height>[x<count>]_<label>.<ext>
//
// kind: background (a dotted tile), plain (light grey alone: a background that is
// stretched, where a dot would grow into a dash), picture, preview, page, balloon,
// shape, button, buttondown, buttonfocus, buttonoff (greyed), toolbar (count buttons side by side, the label names each
// face, "none" an empty one), feed (feed.h), cursor, icon, pictureoff (a greyed picture). An icon name may
// give several sizes joined by '+' ("icon_32x32+16x16_200.ico"). The label is drawn
// in a small block font; '-' in a label is drawn as a space. Buttons, pictures and
// previews may name a pictogram (pictogram.h): "button_104x72_card.BIGLIETTI.bmp"
// draws a card above the text, "button_48x48_option.bmp" the option mark alone, a shape
// may name a crop shape ("shape_32x32_heart.bmp"); so may icons. A cursor is an arrow
// with its label or pictogram ("cursor_32x32_move.cur") at its foot; "arrow" is the
// arrow alone.
// A clip is "clip_<width>x<height>_<subject>.avi" (clips.h names the subjects).
//
// Usage: bitmapgen <output folder> <script.rc>...
#include "feed.h"
#include "avi_writer.h"
#include "clips.h"
#include "font.h"
#include "image.h"
#include "pictogram.h"
#include "writers.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kClipFrameMicroseconds = 100000;

struct ArtName {
  std::string kind;
  std::vector<std::pair<int, int>> sizes;
  int count = 1;
  std::string subject;
  std::string label;
  std::string extension;
};

// Splits a leading pictogram subject off the label.
void SplitSubject(ArtName& name) {
  if (bitmapgen::IsPictogram(name.label)) {
    name.subject = name.label;
    name.label.clear();
    return;
  }
  size_t dot = name.label.find('.');
  if (dot == std::string::npos || !bitmapgen::IsPictogram(name.label.substr(0, dot))) return;
  name.subject = name.label.substr(0, dot);
  name.label.erase(0, dot + 1);
}

// The label, or the pictogram with the label below it.
void DrawContent(bitmapgen::Image& image, const ArtName& name, int x, int y, int w, int h, uint8_t colour) {
  if (name.subject.empty()) {
    bitmapgen::DrawLabel(image, name.label, x, y, w, h, colour);
    return;
  }
  int pictureHeight = name.label.empty() ? h : h * 7 / 10;
  bitmapgen::DrawPictogram(image, name.subject, x + 3, y + 3, w - 6, pictureHeight - 6);
  if (!name.label.empty()) bitmapgen::DrawLabel(image, name.label, x, y + pictureHeight - 2, w, h - pictureHeight, colour);
}

// The label as written, with a pictogram subject split off it put back.
std::string WholeLabel(const ArtName& name) {
  if (name.subject.empty()) return name.label;
  return name.label.empty() ? name.subject : name.subject + "." + name.label;
}

// A toolbar's faces, left to right: its label's parts between dots, each a pictogram
// or a text ("toolbar_28x28x3_new.open.G.bmp"); faces not named one each are numbered.
std::vector<std::string> ToolbarFaces(const ArtName& name) {
  const std::string all = WholeLabel(name);
  std::vector<std::string> faces;
  std::stringstream parts(all);
  std::string face;
  while (std::getline(parts, face, '.')) faces.push_back(face);
  return faces;
}

bool ParseName(const std::string& file, ArtName& name) {
  static const std::regex pattern(R"(^([a-z]+)_([0-9x+]+)_([A-Za-z0-9%.\-]+)\.(bmp|cur|ico|avi)$)");
  std::smatch match;
  if (!std::regex_match(file, match, pattern)) return false;
  name.kind = match[1];
  name.label = match[3];
  name.extension = match[4];
  SplitSubject(name);
  for (char& c : name.label)
    if (c == '-') c = ' ';
  std::stringstream sizes(match[2]);
  std::string size;
  while (std::getline(sizes, size, '+')) {
    int w = 0, h = 0, n = 1;
    int got = std::sscanf(size.c_str(), "%dx%dx%d", &w, &h, &n);
    if (got < 2 || w <= 0 || h <= 0 || w > 1024 || h > 1024 || n <= 0 || n > 64) return false;
    name.sizes.emplace_back(w, h);
    name.count = n;
  }
  return !name.sizes.empty();
}

// Greys what is drawn inside the picture's two-pixel edge: white and the background
// become the background, other colours dark grey.
void Grey(bitmapgen::Image& image, uint8_t background) {
  using namespace bitmapgen;
  for (int y = 2; y < image.Height() - 2; ++y)
    for (int x = 2; x < image.Width() - 2; ++x)
      if (image.At(x, y) != background) image.Set(x, y, image.At(x, y) == kWhite ? background : uint8_t(kDarkGray));
}

std::optional<bitmapgen::Image> Draw(const ArtName& name, int width, int height) {
  using namespace bitmapgen;
  Image image(width, height, kWhite);
  const std::string& k = name.kind;
  if (k == "background") {
    image.Fill(kLightGray);
    for (int y = 0; y < height; y += 8)
      for (int x = (y / 8 % 2) * 4; x < width; x += 8) image.Set(x, y, kWhite);
  } else if (k == "plain") {
    image.Fill(kLightGray);
  } else if (k == "button" || k == "buttondown" || k == "buttonfocus" || k == "buttonoff") {
    image.Fill(kLightGray);
    image.Bevel(0, 0, width, height, k != "buttondown");
    if (k == "buttonfocus") image.DottedFrame(3, 3, width - 6, height - 6, kBlack);
    const bool down = k == "buttondown";
    // The down picture also shows a button that stays chosen: a plain sunken edge
    // alone is hard to tell from the raised one.
    if (down)
      for (int inset = 2; inset < 5; ++inset)
        image.Frame(inset, inset, width - 2 * inset, height - 2 * inset, kDarkBlue);
    int shift = down ? 1 : 0;
    DrawContent(image, name, shift, shift, width, height, down ? kDarkBlue : kBlack);
    // A button that cannot be used shows its content in grey.
    if (k == "buttonoff") Grey(image, kLightGray);
  } else if (k == "toolbar") {
    image.Fill(kLightGray);
    int w = width / name.count;
    std::vector<std::string> faces = ToolbarFaces(name);
    if (int(faces.size()) != name.count) faces.clear();
    for (int i = 0; i < name.count; ++i) {
      image.Bevel(i * w, 0, w, height, true);
      if (faces.empty())
        DrawLabel(image, std::to_string(i + 1), i * w, 0, w, height, kDarkBlue);
      else if (faces[i] == "none")
        continue;
      else if (IsPictogram(faces[i]))
        DrawPictogram(image, faces[i], i * w + 3, 3, w - 6, height - 6);
      else
        DrawLabel(image, faces[i], i * w, 0, w, height, kDarkBlue);
    }
  } else if (k == "preview" || k == "picture" || k == "pictureoff") {
    image.Frame(0, 0, width, height, kDarkGray);
    image.Frame(2, 2, width - 4, height - 4, k == "preview" ? kDarkBlue : kDarkGreen);
    DrawContent(image, name, 0, 0, width, height, kBlack);
    if (k == "pictureoff") Grey(image, kWhite);
  } else if (k == "page") {
    image.Fill(kLightGray);
    int margin = width / 6;
    image.FillRect(margin, 2, width - 2 * margin, height - 4, kWhite);
    image.Frame(margin, 2, width - 2 * margin, height - 4, kBlack);
    DrawLabel(image, name.label, margin, 2, width - 2 * margin, height - 4, kBlack);
  } else if (k == "balloon") {
    image.Ellipse(2, 2, width - 4, height * 3 / 4 - 2, kBlack);
    image.Line(width / 4, height * 3 / 4 - 2, width / 6, height - 2, kBlack);
    image.Line(width / 6, height - 2, width / 2 - 2, height * 3 / 4 - 1, kBlack);
    DrawLabel(image, name.label, 0, 0, width, height * 3 / 4, kDarkBlue);
  } else if (k == "shape" && !name.subject.empty()) {
    DrawContent(image, name, 0, 0, width, height, kBlack);
  } else if (k == "shape") {
    image.Ellipse(2, 2, width - 4, height - 4, kDarkRed);
    DrawLabel(image, name.label, 0, 0, width, height, kBlack);
  } else if (k == "feed") {
    if (!DrawFeed(image, name.label)) return std::nullopt;
  } else if (k == "icon" && !name.subject.empty()) {
    image.Frame(0, 0, width, height, kBlack);
    DrawPictogram(image, name.subject, 1, 1, width - 2, height - 2);
  } else if (k == "icon") {
    image.FillRect(1, 1, width - 2, height - 2, kDarkBlue);
    image.Frame(0, 0, width, height, kBlack);
    DrawLabel(image, name.label, 0, 0, width, height, kWhite);
  } else {
    image.Fill(kWhite);
    image.Frame(0, 0, width, height, kRed);
    DrawLabel(image, name.label, 0, 0, width, height, kRed);
  }
  return image;
}

bool Generate(const std::string& folder, const std::string& file) {
  ArtName name;
  if (!ParseName(file, name)) {
    std::fprintf(stderr, "bitmapgen: cannot read the picture name \"%s\"\n", file.c_str());
    return false;
  }
  std::string path = folder + "/" + file;
  if (name.extension == "bmp") {
    auto [w, h] = name.sizes.front();
    const std::optional<bitmapgen::Image> image = Draw(name, w * name.count, h);
    if (!image) {
      std::fprintf(stderr, "bitmapgen: no feed picture is called \"%s\"\n", file.c_str());
      return false;
    }
    return bitmapgen::WriteBitmapFile(path, *image);
  }
  if (name.extension == "avi") {
    auto [w, h] = name.sizes.front();
    const std::vector<bitmapgen::Image> frames = name.kind == "clip" ? bitmapgen::DrawClip(WholeLabel(name), w, h)
                                                                     : std::vector<bitmapgen::Image>();
    if (frames.empty()) {
      std::fprintf(stderr, "bitmapgen: no clip of \"%s\"\n", file.c_str());
      return false;
    }
    return bitmapgen::WriteAviFile(path, frames, kClipFrameMicroseconds);
  }
  if (name.extension == "cur") {
    auto [w, h] = name.sizes.front();
    return bitmapgen::WriteCursorFile(path, bitmapgen::ArrowCursor(w, h, WholeLabel(name)));
  }
  std::vector<bitmapgen::Image> images;
  for (auto [w, h] : name.sizes) {
    std::optional<bitmapgen::Image> image = Draw(name, w, h);
    if (!image) return false;
    images.push_back(std::move(*image));
  }
  return bitmapgen::WriteIconFile(path, images);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bitmapgen <output folder> <script.rc>...\n");
    return 2;
  }
  static const std::regex quoted(R"re("([^"]+\.(bmp|cur|ico|avi))")re");
  std::set<std::string> files;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i]);
    if (!in) {
      std::fprintf(stderr, "bitmapgen: cannot open %s\n", argv[i]);
      return 1;
    }
    std::string line;
    while (std::getline(in, line))
      for (std::sregex_iterator it(line.begin(), line.end(), quoted), end; it != end; ++it)
        files.insert((*it)[1]);
  }
  for (const std::string& file : files)
    if (!Generate(argv[1], file)) return 1;
  return 0;
}
