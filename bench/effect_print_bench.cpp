// A sign printed to the framework's "PDF" printer: a 4 x 3 inch photo with a soft
// shadow and a soft edge, against the same sign with the plain photo. Goal: at most
// three times the plain sign's time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RPrinter.h"
#include "RPrinterDrawingSurface.h"
#include "patterned_photo.h"

namespace {

// One routine prints the sign for both benchmarks, and a flag decides whether the view gets its
// shadow and soft edge. The document, view and effects are set up once; each timed iteration then
// creates a surface, prints one page and destroys the surface. Positions are in units of 1440 to
// the inch until the transform turns them into device pixels.
constexpr float kInch = 1440.0f;

// The static makes this run once per process. If no folder can be made, the documents variable is
// left alone.
void UseScratchDocuments() {
  static const bool done = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "effect-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) ::setenv("XDG_DOCUMENTS_DIR", pattern.c_str(), 1);
    return true;
  }();
  (void)done;
}

// A component that draws its photo over its whole area.
class PhotoDocument : public RComponentDocument {
 public:
  PhotoDocument() : RComponentDocument(nullptr, RComponentAttributes(), "Photo", 0), m_Photo(PatternedPhoto(800, 600)) {}
  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&, const RRealSize& size) override {
    // Only two opposite corners are transformed, which is enough as long as the transform just
    // moves and scales.
    const RRealPoint a = RRealPoint(0, 0) * transform, b = RRealPoint(size.width, size.height) * transform;
    m_Photo.Render(surface, RRect<int32_t>(RIntPoint(a), RIntPoint(b)));
  }
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override {
    return new RComponentView(bounds, this, parent);
  }

 private:
  RBitmapImage m_Photo;
};

void PrintSign(benchmark::State& state, bool effects) {
  UseScratchDocuments();
  PhotoDocument document;
  // From 1 to 5 inches across and 1 to 4 down, so 4 by 3 inches, the proportions of the 800 by 600
  // photo.
  RComponentView* view = document.CreateView(RRealVectorRect(RRealRect(kInch, kInch, 5 * kInch, 4 * kInch)), nullptr);
  document.AddRView(view);
  if (effects) {
    RSoftShadowSettings shadow;
    shadow.fOn = true;
    view->SetShadowSettings(shadow);
    RSoftVignetteSettings edge(true);
    edge.fWidth = 0.3f;
    view->SetVignetteSettings(edge);
  }
  RPrinter printer;
  for (auto _ : state) {
    RPrinterDrawingSurface* surface = printer.CreateDrawingSurface(nullptr);
    surface->GetDocumentInfo().fDocumentName = "Cartello";
    surface->OpenDocument();
    surface->OpenPage();
    const RIntSize dpi = surface->GetDPI();
    const R2dTransform transform = R2dTransform::Scaling(dpi.width / kInch, dpi.height / kInch);
    // The left factor applies first: the view's own transform, then the scaling to pixels.
    view->Render(*surface, view->GetBoundingRect().GetTransform() * transform,
                 RIntRect(0, 0, dpi.width * 9, dpi.height * 11));
    surface->ClosePage();
    surface->CloseDocument();
    printer.DestroyDrawingSurface(surface);
  }
}

void BM_PlainSign(benchmark::State& state) { PrintSign(state, false); }
BENCHMARK(BM_PlainSign)->Unit(benchmark::kMillisecond);

void BM_ShadowedSoftEdgedSign(benchmark::State& state) { PrintSign(state, true); }
BENCHMARK(BM_ShadowedSoftEdgedSign)->Unit(benchmark::kMillisecond);

}  // namespace
