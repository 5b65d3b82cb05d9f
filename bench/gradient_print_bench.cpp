// A letter page whose halves are filled with gradients, printed to the framework's
// "PDF" printer: radial and square ones, and linear ones, against Cairo's PDF surface
// drawing the same shadings (a radial pattern, a mesh for the square one). Goals: the
// radial and square page at most five times Cairo's time, its file at most three times
// Cairo's size (the "bytes" counters).
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "RColor.h"
#include "RGradientFill.h"
#include "RPrinter.h"
#include "RPrinterDrawingSurface.h"

namespace {

std::string ScratchDocuments() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "gradient-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return std::string("/tmp");
    ::setenv("XDG_DOCUMENTS_DIR", pattern.c_str(), 1);
    return pattern;
  }();
  return folder;
}

// The size of the newest file in the folder.
double NewestFileBytes(const std::string& folder) {
  auto newest = std::filesystem::file_time_type::min();
  double bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.last_write_time() < newest) continue;
    newest = entry.last_write_time();
    bytes = double(entry.file_size());
  }
  return bytes;
}

RColor Gradient(EGradientType kind, const RSolidColor& from, const RSolidColor& to, const RRealRect& area) {
  const RSolidColor ends[] = {from, to};
  RGradientRamp ramp(ends, 2);
  ramp.SetType(kind);
  return RColor(RGradientFill(ramp, 0.3f)).FittedTo(area);
}

void PrintPage(benchmark::State& state, EGradientType upper, EGradientType lower) {
  ScratchDocuments();
  RPrinter printer;
  for (auto _ : state) {
    RPrinterDrawingSurface* surface = printer.CreateDrawingSurface(nullptr);
    surface->GetDocumentInfo().fDocumentName = "Sfumature";
    surface->OpenDocument();
    surface->OpenPage();
    const RIntSize dpi = surface->GetDPI();
    const RIntRect halves[] = {RIntRect(0, 0, dpi.width * 8, dpi.height * 5),
                               RIntRect(0, dpi.height * 5, dpi.width * 8, dpi.height * 10)};
    surface->SetFillColor(Gradient(upper, RSolidColor(255, 255, 255), RSolidColor(200, 20, 40), RRealRect(halves[0])));
    surface->FillRectangle(halves[0]);
    surface->SetFillColor(Gradient(lower, RSolidColor(250, 230, 0), RSolidColor(0, 90, 160), RRealRect(halves[1])));
    surface->FillRectangle(halves[1]);
    surface->ClosePage();
    surface->CloseDocument();
    printer.DestroyDrawingSurface(surface);
  }
  state.counters["bytes"] = NewestFileBytes(ScratchDocuments());
}

void BM_RadialAndSquareGradients(benchmark::State& state) { PrintPage(state, kRadialGradient, kSquareGradient); }
BENCHMARK(BM_RadialAndSquareGradients)->Unit(benchmark::kMillisecond);

void BM_LinearGradients(benchmark::State& state) { PrintPage(state, kLinearGradient, kLinearGradient); }
BENCHMARK(BM_LinearGradients)->Unit(benchmark::kMillisecond);

void AddStop(cairo_pattern_t* pattern, double at, const RSolidColor& c) {
  cairo_pattern_add_color_stop_rgb(pattern, at, c.GetRed() / 255.0, c.GetGreen() / 255.0, c.GetBlue() / 255.0);
}

void SetCorner(cairo_pattern_t* mesh, unsigned corner, const RSolidColor& c) {
  cairo_mesh_pattern_set_corner_color_rgb(mesh, corner, c.GetRed() / 255.0, c.GetGreen() / 255.0, c.GetBlue() / 255.0);
}

// The same page in Cairo, in points: a radial pattern over the upper half, and a mesh
// of four patches from the centre out over the lower one.
void BM_CairoRadialAndSquare(benchmark::State& state) {
  const std::string path = ScratchDocuments() + "/cairo.pdf";
  const RSolidColor inner(250, 230, 0), outer(0, 90, 160);
  for (auto _ : state) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 8.5 * 72, 11 * 72);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* radial = cairo_pattern_create_radial(288, 180, 0, 288, 180, 340);
    AddStop(radial, 0, RSolidColor(255, 255, 255));
    AddStop(radial, 1, RSolidColor(200, 20, 40));
    cairo_rectangle(cr, 0, 0, 576, 360);
    cairo_set_source(cr, radial);
    cairo_fill(cr);
    cairo_pattern_destroy(radial);
    cairo_rectangle(cr, 0, 360, 576, 360);
    cairo_set_source_rgb(cr, outer.GetRed() / 255.0, outer.GetGreen() / 255.0, outer.GetBlue() / 255.0);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    cairo_pattern_t* mesh = cairo_pattern_create_mesh();
    const double cx = 288, cy = 540, r = 288;
    const double corners[5][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    for (int side = 0; side < 4; ++side) {
      cairo_mesh_pattern_begin_patch(mesh);
      cairo_mesh_pattern_move_to(mesh, cx, cy);
      cairo_mesh_pattern_line_to(mesh, cx, cy);
      cairo_mesh_pattern_line_to(mesh, cx + corners[side + 1][0] * r, cy + corners[side + 1][1] * r);
      cairo_mesh_pattern_line_to(mesh, cx + corners[side][0] * r, cy + corners[side][1] * r);
      for (unsigned corner = 0; corner < 4; ++corner) SetCorner(mesh, corner, corner < 2 ? inner : outer);
      cairo_mesh_pattern_end_patch(mesh);
    }
    cairo_set_source(cr, mesh);
    cairo_paint(cr);
    cairo_pattern_destroy(mesh);
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  state.counters["bytes"] = double(std::filesystem::file_size(path));
}
BENCHMARK(BM_CairoRadialAndSquare)->Unit(benchmark::kMillisecond);

}  // namespace
