// A 3000 x 2000 photo drawn by the picture document into 600 x 400 device pixels, the
// first time (the render cache made) and again (from the cache), against pixman
// scaling the same pixels bilinearly into the same size.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <vector>

#include "RImageDocument.h"
#include "ROffscreenDrawingSurface.h"
#include "patterned_photo.h"

namespace {

constexpr int kWidth = 3000, kHeight = 2000, kDeviceWidth = 600, kDeviceHeight = 400;

// The picture document with the photo and a surface over a 600 x 400 bitmap.
struct Scene {
  RImageDocument document{nullptr, RComponentAttributes(), "Image", 0};
  RBitmapImage target;
  ROffscreenDrawingSurface surface;
  const RRealSize size{kWidth * 15.0f, kHeight * 15.0f};
  const R2dTransform transform = R2dTransform::Scaling(kDeviceWidth / size.width, kDeviceHeight / size.height);

  Scene() {
    document.SetImage(PatternedPhoto(kWidth, kHeight), false, false);
    target.Initialize(kDeviceWidth, kDeviceHeight, 24);
    surface.SetImage(&target);
  }
  ~Scene() { surface.ReleaseImage(); }
  void Draw() { document.Render(surface, transform, RIntRect(0, 0, kDeviceWidth, kDeviceHeight), size); }
};

void BM_PixmanBilinear(benchmark::State& state) {
  std::vector<uint32_t> source(size_t(kWidth) * kHeight), destination(size_t(kDeviceWidth) * kDeviceHeight);
  for (size_t i = 0; i < source.size(); ++i) source[i] = uint32_t(i * 2654435761u);
  pixman_image_t* s = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, source.data(), kWidth * 4);
  pixman_image_t* d =
      pixman_image_create_bits(PIXMAN_x8r8g8b8, kDeviceWidth, kDeviceHeight, destination.data(), kDeviceWidth * 4);
  pixman_transform_t scale;
  pixman_transform_init_scale(&scale, pixman_double_to_fixed(double(kWidth) / kDeviceWidth),
                              pixman_double_to_fixed(double(kHeight) / kDeviceHeight));
  pixman_image_set_transform(s, &scale);
  pixman_image_set_filter(s, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, kDeviceWidth, kDeviceHeight);
    benchmark::DoNotOptimize(destination.data());
  }
  pixman_image_unref(s);
  pixman_image_unref(d);
}
BENCHMARK(BM_PixmanBilinear)->Unit(benchmark::kMillisecond);

void BM_ImageFirstDraw(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.document.ClearRenderCache();
    scene.Draw();
  }
}
BENCHMARK(BM_ImageFirstDraw)->Unit(benchmark::kMillisecond);

void BM_ImageDrawAgain(benchmark::State& state) {
  Scene scene;
  scene.Draw();
  for (auto _ : state) scene.Draw();
}
BENCHMARK(BM_ImageDrawAgain)->Unit(benchmark::kMillisecond);

}  // namespace
