// Block transfers and text output of the drawing layer against pixman and
// Cairo doing the same work on the same 32-bit pixels.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "win/gdi.h"

namespace {

// Each drawing-layer benchmark has a counterpart that does similar work with pixman, a plain loop
// or Cairo. All of them draw on Canvas, whose pixel memory is reachable both through a device
// context and through a raw pointer, so the other libraries work on the same pixel format without
// conversion. The benchmark argument picks a table entry or an output kind, and counterparts that
// take an argument read it the same way, so equal arguments compare equal work.
constexpr int kSide = 2000, kStretched = 3000;

// A top-down 32-bit DIB section selected into its own memory context.
struct Canvas {
  // Initialized before the constructor's body runs, which needs it to create the bitmap.
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  uint32_t* bits = nullptr;
  int width, height;

  Canvas(int w, int h, uint32_t seed) : width(w), height(h) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // A negative height makes the rows run from the top down, so bits[0] is the top left pixel, as
    // pixman and Cairo expect.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<uint32_t*>(p);
    old = SelectObject(dc, bitmap);
    // Gives a repeatable pattern that differs by seed. The product wraps at 32 bits and the mask
    // clears the unused top byte: with seed 1, pixel 0 is 1 and pixel 1 is 0x3779B2.
    for (size_t i = 0; i < size_t(w) * size_t(h); ++i) bits[i] = (uint32_t(i) * 2654435761u + seed) & 0xFFFFFF;
  }
  ~Canvas() {
    // A bitmap can't be deleted while it is selected, so the old one goes back first. Deleting the
    // bitmap also frees the memory behind bits.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // Wraps the canvas's own pixels without copying, with a row length in bytes. The caller must
  // release the image, and must not use it after the canvas is gone.
  pixman_image_t* Pixman() const {
    return pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, bits, width * 4);
  }
  size_t Pixels() const { return size_t(width) * size_t(height); }
};

constexpr COLORREF kBrush = RGB(0x35, 0x9A, 0xC4);
// The brush colour as it stands in a pixel. A COLORREF keeps red in the low byte, so kBrush is
// 0xC49A35, while the pixels keep blue there.
constexpr uint32_t kBrushRaw = 0x359AC4;

// The operations measured, with the same bit operation written out as a
// loop the compiler sees whole.
template <uint32_t (*Op)(uint32_t p, uint32_t s, uint32_t d)>
void RopLoop(uint32_t* d, const uint32_t* s, size_t n) {
  for (size_t i = 0; i < n; ++i) d[i] = Op(kBrushRaw, s[i], d[i]);
}
uint32_t Invert(uint32_t, uint32_t s, uint32_t d) { return s ^ d; }
uint32_t And(uint32_t, uint32_t s, uint32_t d) { return s & d; }
uint32_t Merge(uint32_t p, uint32_t s, uint32_t) { return p & s; }
// Takes the destination where the source bit is 1 and the pattern where it is 0: with p 0x0F, s
// 0xF0 and d 0x33 the result is 0x3F.
uint32_t Psdpxax(uint32_t p, uint32_t s, uint32_t d) { return p ^ (s & (d ^ p)); }
uint32_t PatternInvert(uint32_t p, uint32_t, uint32_t d) { return p ^ d; }

struct RopCase {
  DWORD rop;
  void (*loop)(uint32_t* d, const uint32_t* s, size_t n);
};
// BM_BitBlt and BM_PeerRop both index this table with 0 to 5, so their ranges must change with it.
// A null loop is allowed only for SRCCOPY, which BM_PeerRop handles separately.
const RopCase kRops[] = {
    {SRCCOPY, nullptr},  // pixman's copy
    {SRCINVERT, RopLoop<Invert>},
    {SRCAND, RopLoop<And>},
    {MERGECOPY, RopLoop<Merge>},
    {0x00B8074A, RopLoop<Psdpxax>},
    {PATINVERT, RopLoop<PatternInvert>},
};

void BM_BitBlt(benchmark::State& state) {
  const RopCase& c = kRops[state.range(0)];
  Canvas source(kSide, kSide, 1), dest(kSide, kSide, 2);
  HBRUSH brush = CreateSolidBrush(kBrush);
  // Operations that use a pattern take it from the selected brush. It is deselected again before
  // being deleted.
  HGDIOBJ old = SelectObject(dest.dc, brush);
  for (auto _ : state) BitBlt(dest.dc, 0, 0, kSide, kSide, source.dc, 0, 0, c.rop);
  SelectObject(dest.dc, old);
  DeleteObject(brush);
  // The upper word holds the operation's code: SRCCOPY, 0x00CC0020, is labelled 204. BM_PeerRop
  // uses the same label, so the pairs can be matched.
  state.SetLabel("rop " + std::to_string(c.rop >> 16));
}
BENCHMARK(BM_BitBlt)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// pixman's copy for SRCCOPY, the written-out operation for the others.
void BM_PeerRop(benchmark::State& state) {
  const RopCase& c = kRops[state.range(0)];
  Canvas source(kSide, kSide, 1), dest(kSide, kSide, 2);
  pixman_image_t* s = source.Pixman();
  pixman_image_t* d = dest.Pixman();
  for (auto _ : state) {
    if (c.rop == SRCCOPY) {
      pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, kSide, kSide);
    } else {
      c.loop(dest.bits, source.bits, dest.Pixels());
    }
    benchmark::DoNotOptimize(dest.bits);
  }
  pixman_image_unref(s);
  pixman_image_unref(d);
  state.SetLabel("rop " + std::to_string(c.rop >> 16));
}
BENCHMARK(BM_PeerRop)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Indexed by the benchmark argument from 0 to 3; the label shows the mode's own value, so argument
// 0 appears as mode 1.
const int kModes[] = {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR, HALFTONE};

void BM_StretchBlt(benchmark::State& state) {
  Canvas source(kSide, kSide, 1), dest(kStretched, kStretched, 2);
  SetStretchBltMode(dest.dc, kModes[state.range(0)]);
  for (auto _ : state) StretchBlt(dest.dc, 0, 0, kStretched, kStretched, source.dc, 0, 0, kSide, kSide, SRCCOPY);
  state.SetLabel("mode " + std::to_string(kModes[state.range(0)]));
}
BENCHMARK(BM_StretchBlt)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_PixmanStretch(benchmark::State& state) {
  Canvas source(kSide, kSide, 1), dest(kStretched, kStretched, 2);
  pixman_image_t* s = source.Pixman();
  pixman_image_t* d = dest.Pixman();
  pixman_transform_t scale;
  // pixman's transform leads from destination to source, so enlarging needs a factor below one:
  // 2000 / 3000, which takes destination column 1500 to about source column 1000.
  pixman_transform_init_scale(&scale, pixman_double_to_fixed(double(kSide) / kStretched),
                              pixman_double_to_fixed(double(kSide) / kStretched));
  pixman_image_set_transform(s, &scale);
  pixman_image_set_filter(s, PIXMAN_FILTER_NEAREST, nullptr, 0);
  for (auto _ : state) pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, kStretched, kStretched);
  pixman_image_unref(s);
  pixman_image_unref(d);
}
BENCHMARK(BM_PixmanStretch)->Unit(benchmark::kMillisecond);

// 10,000 characters: 100 lines of 100.
constexpr int kLineCount = 100, kLineLength = 100, kFontPixels = 16, kLineStep = 19;
std::string Line(int i) {
  const char sample[] =
      "Sempre, perche autunno aveva conoscere nessuno gia scrivere tra sentire; viaggio anno piu famiglia. ";
  std::string line;
  while (line.size() < size_t(kLineLength)) line += sample;
  line.resize(kLineLength);
  std::rotate(line.begin(), line.begin() + i % 37, line.end());
  return line;
}

enum class Output { kTextOut, kExtTextOutOpaque };

void BM_TextOut(benchmark::State& state) {
  const Output kind = static_cast<Output>(state.range(0));
  Canvas dest(kSide, kSide, 2);
  LOGFONTA logFont{};
  // A negative height asks for the character height rather than the cell height, which corresponds
  // to the size of 16 given to Cairo.
  logFont.lfHeight = -kFontPixels;
  std::strcpy(logFont.lfFaceName, "DejaVu Sans");
  HFONT font = CreateFontIndirectA(&logFont);
  HGDIOBJ old = SelectObject(dest.dc, font);
  SetTextColor(dest.dc, RGB(20, 30, 120));
  SetBkColor(dest.dc, RGB(250, 250, 240));
  // Keeps TextOutA from filling behind the letters. ETO_OPAQUE still fills its box with the
  // background colour.
  SetBkMode(dest.dc, TRANSPARENT);
  std::string lines[kLineCount];
  for (int i = 0; i < kLineCount; ++i) lines[i] = Line(i);
  for (auto _ : state) {
    for (int i = 0; i < kLineCount; ++i) {
      const int y = 10 + i * kLineStep;
      if (kind == Output::kTextOut) {
        TextOutA(dest.dc, 10, y, lines[i].data(), kLineLength);
      } else {
        // Each box is as high as the line step, so the boxes meet without overlapping; the last
        // ends at 10 + 100 * 19 = 1910, inside the 2000 pixel canvas.
        RECT box{10, y, 10 + 1900, y + kLineStep};
        ExtTextOutA(dest.dc, 10, y, ETO_OPAQUE | ETO_CLIPPED, &box, lines[i].data(), kLineLength, nullptr);
      }
    }
  }
  SelectObject(dest.dc, old);
  DeleteObject(font);
}
BENCHMARK(BM_TextOut)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CairoShowText(benchmark::State& state) {
  const Output kind = static_cast<Output>(state.range(0));
  Canvas dest(kSide, kSide, 2);
  // Cairo draws straight into the canvas's pixels, so the surface must be destroyed before dest
  // is.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(dest.bits),
                                                                 CAIRO_FORMAT_RGB24, kSide, kSide, kSide * 4);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kFontPixels);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  std::string lines[kLineCount];
  for (int i = 0; i < kLineCount; ++i) lines[i] = Line(i);
  cairo_font_extents_t extents;
  cairo_font_extents(cr, &extents);
  for (auto _ : state) {
    for (int i = 0; i < kLineCount; ++i) {
      const int y = 10 + i * kLineStep;
      // The fill comes before the text and changes the source colour, which is why the text colour
      // is set again for each line.
      if (kind == Output::kExtTextOutOpaque) {
        cairo_set_source_rgb(cr, 250 / 255.0, 250 / 255.0, 240 / 255.0);
        cairo_rectangle(cr, 10, y, 1900, kLineStep);
        cairo_fill(cr);
      }
      cairo_set_source_rgb(cr, 20 / 255.0, 30 / 255.0, 120 / 255.0);
      // TextOutA takes y as the top of the text by default, Cairo as the baseline; adding the
      // ascent puts both at the same height.
      cairo_move_to(cr, 10, y + extents.ascent);
      cairo_show_text(cr, lines[i].c_str());
    }
    // Completes any pending drawing to the pixels within the measured iteration.
    cairo_surface_flush(surface);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoShowText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
