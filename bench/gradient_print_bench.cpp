// A letter page whose halves are filled with gradients, printed to the framework's
// "PDF" printer: radial and square ones (drawn as rings) against linear ones (drawn as
// bands) over the same areas.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "RColor.h"
#include "RGradientFill.h"
#include "RPrinter.h"
#include "RPrinterDrawingSurface.h"

namespace {

void UseScratchDocuments() {
  static const bool done = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "gradient-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) ::setenv("XDG_DOCUMENTS_DIR", pattern.c_str(), 1);
    return true;
  }();
  (void)done;
}

RColor Gradient(EGradientType kind, const RSolidColor& from, const RSolidColor& to, const RRealRect& area) {
  const RSolidColor ends[] = {from, to};
  RGradientRamp ramp(ends, 2);
  ramp.SetType(kind);
  return RColor(RGradientFill(ramp, 0.3f)).FittedTo(area);
}

void PrintPage(benchmark::State& state, EGradientType upper, EGradientType lower) {
  UseScratchDocuments();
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
}

void BM_RadialAndSquareGradients(benchmark::State& state) { PrintPage(state, kRadialGradient, kSquareGradient); }
BENCHMARK(BM_RadialAndSquareGradients)->Unit(benchmark::kMillisecond);

void BM_LinearGradients(benchmark::State& state) { PrintPage(state, kLinearGradient, kLinearGradient); }
BENCHMARK(BM_LinearGradients)->Unit(benchmark::kMillisecond);

}  // namespace
