// The sample border drawn round a letter page (8.5 × 11 in, a 0.9 in band): on the
// screen at 96 dpi the first time (its pieces' render caches built) and from the
// caches, clipped to the corner inch, from the pieces' models, and for a printer at
// 300 dpi; against Cairo
// filling the outlines of the same pieces on an image surface of the same size.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <vector>

#include "RBitmapImage.h"
#include "ROffscreenDrawingSurface.h"
#include "RPath.h"
#include "RZyl3BorderGraphic.h"
#include "sample_graphics.h"

namespace {

constexpr float kWidth = 8.5f, kHeight = 11.0f, kBand = 0.9f;

std::unique_ptr<RZyl3BorderGraphic> SampleBorder() {
  const graphic_tool::SampleGraphic* sample = graphic_tool::FindSampleGraphic("Bordo di stelle");
  auto border = std::make_unique<RZyl3BorderGraphic>();
  border->SetData(sample->data.data(), uint32_t(sample->data.size()), sample->monochrome);
  border->SetThickness(kBand);
  return border;
}

struct Page {
  RBitmapImage image;
  ROffscreenDrawingSurface surface;
  R2dTransform transform;
  RRealSize size{kWidth, kHeight};

  Page(int dpi, bool printing) : surface(printing) {
    // 32-bit pixels, as a screen's.
    image.Initialize(int(kWidth * float(dpi)), int(kHeight * float(dpi)), 32);
    surface.SetImage(&image);
    transform = R2dTransform::Scaling(float(dpi), float(dpi));
  }
  ~Page() { surface.ReleaseImage(); }
  void Draw(RZyl3BorderGraphic& border, const RIntRect& clip = RIntRect()) {
    border.Render(surface, size, transform, clip, RColor(RSolidColor(0, 80, 150)));
  }
};

void BM_BorderFirstDraw96(benchmark::State& state) {
  Page page(96, false);
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<RZyl3BorderGraphic> border = SampleBorder();
    state.ResumeTiming();
    page.Draw(*border);
  }
}

void BM_BorderCached96(benchmark::State& state) {
  Page page(96, false);
  std::unique_ptr<RZyl3BorderGraphic> border = SampleBorder();
  page.Draw(*border);
  for (auto _ : state) page.Draw(*border);
}

void BM_BorderCornerInch96(benchmark::State& state) {
  Page page(96, false);
  std::unique_ptr<RZyl3BorderGraphic> border = SampleBorder();
  page.Draw(*border);
  for (auto _ : state) page.Draw(*border, RIntRect(0, 0, 96, 96));
}

// The same page drawn from the pieces' models (a printing surface draws no cache).
void BM_BorderModel96(benchmark::State& state) {
  Page page(96, true);
  std::unique_ptr<RZyl3BorderGraphic> border = SampleBorder();
  for (auto _ : state) page.Draw(*border);
}

void BM_BorderPrinted300(benchmark::State& state) {
  Page page(300, true);
  std::unique_ptr<RZyl3BorderGraphic> border = SampleBorder();
  for (auto _ : state) page.Draw(*border);
}

// Cairo filling the pieces' outlines, flattened to device units as the border draws them.
void CairoOutlines(benchmark::State& state, int dpi) {
  std::unique_ptr<RZyl3BorderGraphic> border = SampleBorder();
  RPath outline;
  const R2dTransform transform = R2dTransform::Scaling(float(dpi), float(dpi));
  border->GetOutlinePath(outline, RRealSize(kWidth, kHeight), transform);
  std::vector<RIntPoint> points;
  std::vector<int> counts;
  outline.CalcPath(R2dTransform(), points, counts);
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(kWidth * float(dpi)), int(kHeight * float(dpi)));
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, 0, 0.3, 0.6);
  for (auto _ : state) {
    size_t at = 0;
    for (int count : counts) {
      for (int i = 0; i < count; ++i, ++at) {
        if (i == 0)
          cairo_move_to(cr, points[at].x, points[at].y);
        else
          cairo_line_to(cr, points[at].x, points[at].y);
      }
      cairo_close_path(cr);
      cairo_fill(cr);
    }
    cairo_surface_flush(surface);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

void BM_CairoOutlines96(benchmark::State& state) { CairoOutlines(state, 96); }
void BM_CairoOutlines300(benchmark::State& state) { CairoOutlines(state, 300); }

}  // namespace

BENCHMARK(BM_BorderFirstDraw96)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BorderCached96)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BorderCornerInch96)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BorderModel96)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoOutlines96)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BorderPrinted300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoOutlines300)->Unit(benchmark::kMillisecond);
