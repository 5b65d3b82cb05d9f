// libFuzzer entry for graphic library files: any input is opened as a library, and
// every graphic it gives is loaded, drawn and outlined, within bounds. Seeds: the
// sample libraries and a library of records with every opcode, point format and path
// code, written by the graphic writer.
#include <cstddef>
#include <cstdint>

#include "FrameworkErrors.h"
#include "RBitmapImage.h"
#include "RBufferStream.h"
#include "ROffscreenDrawingSurface.h"
#include "RPath.h"
#include "RZyl3BorderGraphic.h"
#include "RZyl3GraphicLibrary.h"
#include "graphic_writer.h"
#include "sample_graphics.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

using namespace graphic_tool;

// One graphic that carries many kinds of record, for a seed that lets the fuzzer reach the less
// common ones at once.
Bytes EveryRecord() {
  SingleGraphicWriter w(200, 100);
  w.PenWidth(3).LineFlags(1).PenColor(1, 2, 3).FillColor(4, 5, 6).Skip(0);
  w.Ramps({{0, {{0, 0, 0, 0, 50}, {255, 0, 0, 100, 50}}}, {1, {{0, 255, 0, 0, 50}}}});
  w.Fills({{.ramp = 1, .angle = 30, .length = 50, .originX = 100, .originY = 50}});
  w.Gradient(0).Rectangle(EShapeKind::kGradientFillAndOutline, 0, 0, 200, 100);
  w.Polyline(EPointFormat::kByteDelta, {{1, 1}, {180, 1}, {170, 90}});
  w.Polygon(EShapeKind::kFill, EPointFormat::kNibbleDelta, {{10, 10}, {12, 14}, {90, 14}, {80, 60}});
  // The codes use up the points in order: 'M' takes one, 'L' with count 1 one, 'B' with count 1
  // three, which makes five; 'C' takes none.
  w.Path(EShapeKind::kFillAndOutline, EPointFormat::kAbsolute, {'M', 'L', 1, 'B', 1, 'C'},
         {{0, 0}, {50, 0}, {60, 10}, {70, 20}, {0, 50}});
  return w.Finish({.blockTableSize = 8, .skippedSize = 2});
}

void Draw(RGraphic& graphic, RDrawingSurface& surface) {
  if (auto* border = dynamic_cast<RZyl3BorderGraphic*>(&graphic)) border->SetThickness(6);
  const RRealSize size(64, 48);
  graphic.Render(surface, size, R2dTransform(), RIntRect(), RColor(kBlack));
  // The negative scale mirrors the graphic: x = 40 goes to -20 and, after the move by 60, to 40.
  graphic.Render(surface, size, R2dTransform::Scaling(-0.5f, 0.75f).PostTranslate(60, 4), RIntRect(0, 0, 20, 20),
                 RColor(RSolidColor(0, 0, 200)));
  RPath outline;
  graphic.GetOutlinePath(outline, size, R2dTransform());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Seeds are written only when asked for; an ordinary fuzzing run goes on without writing them.
  if (!zyl::testing::FuzzSeedsWanted()) return 0;
  for (const SampleLibrary& library : SampleLibraries())
    zyl::testing::WriteFuzzSeed(library.suffix, SampleLibraryFile(library));
  zyl::testing::WriteFuzzSeed("every-record", Library("KSG", "Tutto", {{"Tutto", 1, false, 0xFF, EveryRecord()}}));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RBufferStream stream(data, static_cast<YStreamLength>(size));
  RZyl3GraphicLibrary library;
  try {
    if (!library.Open(stream)) return 0;
  } catch (YException code) {
    // A file that ends too early is a normal refusal. Any other code traps, which libFuzzer
    // reports as a crash.
    if (code != kErrEndOfData) __builtin_trap();
    return 0;
  }
  RBitmapImage image;
  image.Initialize(64, 48, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&image);
  for (int16_t i = 0; i < library.GetCount(); ++i) {
    // Loading stands outside the try block, so an exception from it ends the run as a finding. A
    // null graphic is passed over.
    std::unique_ptr<RZyl3Graphic> graphic = library.LoadByIndex(stream, static_cast<uint16_t>(i));
    if (graphic) Draw(*graphic->GetGraphic(), surface);
  }
  // The surface only borrowed the image, so it lets go before both locals are destroyed.
  surface.ReleaseImage();
  return 0;
}
