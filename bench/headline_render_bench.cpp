// A headline ("Buon Compleanno" on two lines, warp 8, the double outline style, a solid
// extrusion) drawn at 1500 x 600 on a 32-bit picture, against Cairo filling and
// stroking the same placed outlines and side faces with the same passes and pens
// without antialiasing, as the headline draws them (the antialiased figure beside it).
// Goals: drawing within 2 x Cairo; relayout after one changed letter plus drawing
// within 4 x Cairo's drawing.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <string>

#include "RBitmapImage.h"
#include "RFont.h"
#include "RHeadlineGraphic.h"
#include "ROffscreenDrawingSurface.h"
#include "RResourceManager.h"
#include "win/module.h"

namespace {

// Times one fixed headline drawn by its own Render, and the same shapes drawn by Cairo. Headline()
// loads the resources and ends with Layout, so each benchmark receives something ready to draw.
// The headline benchmarks render it into a Picture, while CairoDraw replays the laid-out side and
// front models through AddModel. The layout and drawn sizes are both 5:2, so 7200 x 2880 shrinks
// to 1500 x 600 by 5/24 on both axes.
constexpr int kWidth = 1500, kHeight = 600;
const RRealSize kLayout(7200, 2880);
const RRealSize kDrawn(kWidth, kHeight);

RFont& Font() {
  static RFont font = [] {
    YFontInfo info;
    info.SetName("DejaVu Sans");
    info.height = 1440;
    info.attributes = kFontBold;
    return RFont(info);
  }();
  return font;
}

// The static initialiser loads the library on the first call only. A failed load aborts the
// process, so no headline is timed without its resources.
void UseResources() {
  static const bool loaded = [] {
    HMODULE module = LoadLibraryA(BENCH_APP_DIR "/Resource.so");
    if (module) RResourceManager::GetResourceManager().AddResourceFile(module);
    return module != nullptr;
  }();
  if (!loaded) std::abort();
}

std::unique_ptr<RHeadlineGraphic> Headline() {
  UseResources();
  auto g = std::make_unique<RHeadlineGraphic>();
  g->SetFont(&Font());
  g->SetText("Buon\r\nCompleanno");
  g->SetWarpShape(8);
  g->SetOutlineStyle(kDoubleOutline);
  g->SetLineWeight(2);
  g->SetFillColor(RColor(RSolidColor(40, 80, 200)));
  g->SetEffect(kSolidExtrusion, 1, 0.5f, RPoint<int32_t>(500, -500));
  g->SetEffectColor(RColor(RSolidColor(120, 120, 120)));
  // Layout follows the setters so that the shapes come from the final text, font, warp and effect;
  // CairoDraw reads those paths without laying out again.
  g->Layout(kLayout);
  return g;
}

struct Picture {
  RBitmapImage image;
  ROffscreenDrawingSurface surface;
  Picture() {
    image.Initialize(kWidth, kHeight, 32);
    surface.SetImage(&image);
  }
  ~Picture() { surface.ReleaseImage(); }
  void Clear() {
    surface.SetFillColor(RColor(kWhite));
    surface.FillRectangle(RIntRect(0, 0, kWidth, kHeight));
  }
};

void BM_HeadlineDraw(benchmark::State& state) {
  auto g = Headline();
  Picture picture;
  for (auto _ : state) {
    picture.Clear();
    // Dropping the cache in each pass keeps a later pass from reusing an earlier drawing.
    g->InvalidateRenderCache();
    g->Render(picture.surface, kDrawn, R2dTransform(), RIntRect(), RColor(kBlack));
  }
}
BENCHMARK(BM_HeadlineDraw)->Unit(benchmark::kMillisecond);

void BM_HeadlineRelayoutAndDraw(benchmark::State& state) {
  auto g = Headline();
  Picture picture;
  bool other = false;
  for (auto _ : state) {
    // Flipping first makes the opening pass set "Compleanna", which differs from Headline()'s
    // text; later passes alternate, so SetText receives a changed letter each time.
    other = !other;
    g->SetText(other ? "Buon\r\nCompleanna" : "Buon\r\nCompleanno");
    g->Layout(kLayout);
    picture.Clear();
    g->Render(picture.surface, kDrawn, R2dTransform(), RIntRect(), RColor(kBlack));
  }
}
BENCHMARK(BM_HeadlineRelayoutAndDraw)->Unit(benchmark::kMillisecond);

// The graphic's paths (its model: one path per glyph or face) as a Cairo path,
// through the same device transform the graphic draws with.
void AddModel(cairo_t* cr, const RSingleGraphic& model, const std::vector<RRealPoint>& points,
              const R2dTransform& toDevice) {
  // These three indexes advance only for path operations. A path's operators run up to kEnd, and
  // kLine and kBezier are followed by a repeat count in the same array: kMoveTo, kLine, 3, kClose,
  // kEnd takes 1 + 3 = 4 points, while a kBezier count of 2 takes 6.
  size_t op = 0, point = 0, count = 0;
  auto at = [&](size_t i) { return points[i] * toDevice; };
  for (const int32_t operation : model.fOperations) {
    if (operation != RSingleGraphic::kPathOperation) continue;
    const size_t end = point + size_t(model.fCounts[count++]);
    while (op < model.fPathOperators.size() && model.fPathOperators[op] != kEnd) {
      const EPathOperator code = model.fPathOperators[op++];
      if (code == kMoveTo) {
        const RRealPoint p = at(point++);
        cairo_move_to(cr, p.x, p.y);
      } else if (code == kClose) {
        cairo_close_path(cr);
      } else if (code == kLine || code == kBezier) {
        const int n = int(model.fPathOperators[op++]);
        for (int i = 0; i < n; ++i) {
          if (code == kLine) {
            const RRealPoint p = at(point++);
            cairo_line_to(cr, p.x, p.y);
          } else {
            const RRealPoint a = at(point), b = at(point + 1), c = at(point + 2);
            point += 3;
            cairo_curve_to(cr, a.x, a.y, b.x, b.y, c.x, c.y);
          }
        }
      }
    }
    ++op;
    point = end;
  }
}

void SetColour(cairo_t* cr, const RSolidColor& c) {
  cairo_set_source_rgb(cr, c.GetRed() / 255.0, c.GetGreen() / 255.0, c.GetBlue() / 255.0);
}

void CairoDraw(benchmark::State& state, cairo_antialias_t antialias) {
  auto g = Headline();
  const R2dTransform toDevice = g->CalcHeadlineRenderXform(kDrawn, R2dTransform());
  // For a uniform scale s the determinant is s squared, so its root scales lengths: at 5/24, a pen
  // 24 local units wide becomes 5 pixels. fabs keeps the root real when the transform mirrors.
  const float unit = std::sqrt(std::fabs(toDevice.Determinant()));
  const RSingleGraphic& side = *g->GetSideGraphic();
  const float P = g->GetStrokeWidth(kDoubleOutline, 2) / float(RHeadlineGraphic::kPenUnitsPerLocalUnit) * unit;
  const float sidePen = g->GetStrokeWidth(kSimpleStrokeFillOutline, 2) / float(RHeadlineGraphic::kPenUnitsPerLocalUnit) * unit;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_antialias(cr, antialias);
  for (auto _ : state) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // The side faces, filled and stroked.
    cairo_new_path(cr);
    AddModel(cr, side, side.fPoints, toDevice);
    SetColour(cr, RSolidColor(120, 120, 120));
    cairo_set_line_width(cr, sidePen);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    // The double outline: a wide shadow ring, the stroke ring, then the fill.
    cairo_new_path(cr);
    // Points multiply from the left, so the effect transform acts first and toDevice second.
    // Coming after the sides, the front covers them.
    AddModel(cr, *g, g->fPoints, g->GetEffectTransforms()[0] * toDevice);
    // Strokes are centred on the outline: with P = 4 the shadow reaches 4 pixels either way and
    // the stroke 2. The fill then covers the inner halves, leaving 2 pixels of each outside, so
    // the wide pass must come first and the fill last.
    cairo_set_line_width(cr, 2 * P);
    SetColour(cr, g->GetShadowColor());
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, P);
    SetColour(cr, g->GetStrokeColor());
    cairo_stroke_preserve(cr);
    SetColour(cr, RSolidColor(40, 80, 200));
    cairo_fill(cr);
    cairo_surface_flush(surface);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
void BM_CairoDraw(benchmark::State& state) { CairoDraw(state, CAIRO_ANTIALIAS_NONE); }
BENCHMARK(BM_CairoDraw)->Unit(benchmark::kMillisecond);

void BM_CairoDrawAntialiased(benchmark::State& state) { CairoDraw(state, CAIRO_ANTIALIAS_DEFAULT); }
BENCHMARK(BM_CairoDrawAntialiased)->Unit(benchmark::kMillisecond);

}  // namespace
