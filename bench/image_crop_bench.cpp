// The image editor's pixel work on a 4000 x 3000 photo: a quarter turn
// (RImageLibrary::Rotate) against pixman's same transform, and the photo drawn clipped
// to the "Cerchio" outline (RBitmapImage::RenderAsObject) against pixman compositing
// through a mask of the same flattened outline. Each pair is compared once.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "RBitmapImage.h"
#include "RImageLibrary.h"
#include "ROffscreenDrawingSurface.h"
#include "RPath.h"
#include "patterned_photo.h"

namespace {

constexpr int kWidth = 4000, kHeight = 3000;
const float kQuarter = static_cast<float>(-2.0 * std::asin(1.0) / 2);

const RBitmapImage& SharedPhoto() {
  static const RBitmapImage photo = PatternedPhoto(kWidth, kHeight);
  return photo;
}

// The photo's pixels as pixman's x8r8g8b8 rows, top row first.
std::vector<uint32_t> PixmanPixels(const RBitmapImage& image) {
  const int w = image.GetWidthInPixels(), h = image.GetHeightInPixels();
  std::vector<uint32_t> pixels(size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = image.GetRawData() + size_t(h - 1 - y) * size_t(image.GetRowBytes());
    for (int x = 0; x < w; ++x)
      pixels[size_t(y) * w + x] = 0xFF000000u | uint32_t(row[3 * x + 2]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x];
  }
  return pixels;
}

// The circle as the crop shape holds it, filling the photo; pixels, y upwards.
RPath Circle() {
  const float c = 0.2763f, w = kWidth, h = kHeight;
  const std::vector<EPathOperator> operators = {kMoveTo, kBezier, static_cast<EPathOperator>(4), kClose, kEnd};
  auto at = [&](float x, float y) { return RRealPoint(x * w, (1 - y) * h); };
  const std::vector<RRealPoint> points = {
      at(1, 0.5f),     at(1, 0.5f - c), at(0.5f + c, 0), at(0.5f, 0), at(0.5f - c, 0), at(0, 0.5f - c), at(0, 0.5f),
      at(0, 0.5f + c), at(0.5f - c, 1), at(0.5f, 1),     at(0.5f + c, 1), at(1, 0.5f + c), at(1, 0.5f)};
  RPath path;
  path.Define(operators, points);
  return path;
}

const R2dTransform& FlipRows() {
  static const R2dTransform flip(1, 0, 0, -1, 0, float(kHeight));
  return flip;
}

struct PixmanTurn {
  std::vector<uint32_t> in = PixmanPixels(SharedPhoto()), out = std::vector<uint32_t>(size_t(kWidth) * kHeight);
  pixman_image_t* from = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, in.data(), kWidth * 4);
  pixman_image_t* to = pixman_image_create_bits(PIXMAN_x8r8g8b8, kHeight, kWidth, out.data(), kHeight * 4);
  PixmanTurn() {
    pixman_transform_t turn;
    pixman_transform_init_identity(&turn);
    turn.matrix[0][0] = 0;
    turn.matrix[0][1] = pixman_int_to_fixed(1);
    turn.matrix[1][0] = pixman_int_to_fixed(-1);
    turn.matrix[1][1] = 0;
    turn.matrix[1][2] = pixman_int_to_fixed(kHeight);
    pixman_image_set_transform(from, &turn);
    pixman_image_set_filter(from, PIXMAN_FILTER_NEAREST, nullptr, 0);
  }
  ~PixmanTurn() {
    pixman_image_unref(from);
    pixman_image_unref(to);
  }
  void Run() { pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, kHeight, kWidth); }
};

struct PixmanClip {
  std::vector<uint32_t> in = PixmanPixels(SharedPhoto()), out = std::vector<uint32_t>(size_t(kWidth) * kHeight);
  pixman_image_t* photo = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, in.data(), kWidth * 4);
  pixman_image_t* target = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, out.data(), kWidth * 4);
  std::vector<pixman_triangle_t> fan;
  PixmanClip() {
    // The same flattened outline, as a fan from the centre (the circle is convex).
    std::vector<RIntPoint> points;
    std::vector<int> counts;
    Circle().CalcPath(FlipRows(), points, counts);
    const pixman_fixed_t cx = pixman_int_to_fixed(kWidth / 2), cy = pixman_int_to_fixed(kHeight / 2);
    for (size_t i = 0; i < points.size(); ++i) {
      const RIntPoint& a = points[i];
      const RIntPoint& b = points[(i + 1) % points.size()];
      fan.push_back({{cx, cy}, {pixman_int_to_fixed(a.x), pixman_int_to_fixed(a.y)},
                     {pixman_int_to_fixed(b.x), pixman_int_to_fixed(b.y)}});
    }
  }
  ~PixmanClip() {
    pixman_image_unref(photo);
    pixman_image_unref(target);
  }
  void Run() {
    pixman_composite_triangles(PIXMAN_OP_OVER, photo, target, PIXMAN_a1, 0, 0, 0, 0, int(fan.size()), fan.data());
  }
};

void BM_Rotate(benchmark::State& state) {
  for (auto _ : state) {
    RBitmapImage turned, mask;
    benchmark::DoNotOptimize(RImageLibrary::Rotate(SharedPhoto(), turned, mask, kQuarter));
  }
}
BENCHMARK(BM_Rotate)->Unit(benchmark::kMillisecond);

void BM_PixmanRotate(benchmark::State& state) {
  PixmanTurn turn;
  for (auto _ : state) turn.Run();
}
BENCHMARK(BM_PixmanRotate)->Unit(benchmark::kMillisecond);

// Like for like with BM_Rotate, which makes a new picture each time: pixman turning
// into a picture it allocates, and the new picture and mask alone (on a virtual
// machine the first touch of fresh pages can cost more than the turn).
void BM_PixmanRotateIntoNewPicture(benchmark::State& state) {
  PixmanTurn turn;
  for (auto _ : state) {
    pixman_image_t* to = pixman_image_create_bits(PIXMAN_x8r8g8b8, kHeight, kWidth, nullptr, kHeight * 4);
    pixman_image_composite32(PIXMAN_OP_SRC, turn.from, nullptr, to, 0, 0, 0, 0, 0, 0, kHeight, kWidth);
    benchmark::DoNotOptimize(pixman_image_get_data(to));
    pixman_image_unref(to);
  }
}
BENCHMARK(BM_PixmanRotateIntoNewPicture)->Unit(benchmark::kMillisecond);

void BM_NewPictureAndMaskOnly(benchmark::State& state) {
  for (auto _ : state) {
    RBitmapImage turned, mask;
    turned.Initialize(kHeight, kWidth, 24);
    mask.Initialize(kHeight, kWidth, 1, std::vector<RGBQUAD>{{0, 0, 0, 0}, {255, 255, 255, 0}});
    benchmark::DoNotOptimize(turned.GetRawData());
  }
}
BENCHMARK(BM_NewPictureAndMaskOnly)->Unit(benchmark::kMillisecond);

void BM_RenderClippedToCircle(benchmark::State& state) {
  RBitmapImage target;
  target.Initialize(kWidth, kHeight, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&target);
  const RPath circle = Circle();
  RBitmapImage photo = SharedPhoto();
  for (auto _ : state) photo.RenderAsObject(surface, RIntRect(0, 0, kWidth, kHeight), nullptr, circle, FlipRows());
  surface.ReleaseImage();
}
BENCHMARK(BM_RenderClippedToCircle)->Unit(benchmark::kMillisecond);

void BM_PixmanClippedToCircle(benchmark::State& state) {
  PixmanClip clip;
  for (auto _ : state) clip.Run();
}
BENCHMARK(BM_PixmanClippedToCircle)->Unit(benchmark::kMillisecond);

// Once: the same pixels come out of both sides (the clipped one inside the circle's
// edge band, where the two rasterisers may differ by a pixel).
void BM_CompareOnce(benchmark::State& state) {
  RBitmapImage turned, mask;
  RImageLibrary::Rotate(SharedPhoto(), turned, mask, kQuarter);
  PixmanTurn turn;
  turn.Run();
  const bool sameTurn = PixmanPixels(turned) == turn.out;

  RBitmapImage target;
  target.Initialize(kWidth, kHeight, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&target);
  RBitmapImage photo = SharedPhoto();
  photo.RenderAsObject(surface, RIntRect(0, 0, kWidth, kHeight), nullptr, Circle(), FlipRows());
  surface.ReleaseImage();
  PixmanClip clip;
  for (uint32_t& p : clip.out) p = 0xFF000000u;
  clip.Run();
  const std::vector<uint32_t> ours = PixmanPixels(target);
  int64_t differ = 0;
  for (size_t i = 0; i < ours.size(); ++i) differ += ours[i] != clip.out[i];
  for (auto _ : state) benchmark::DoNotOptimize(differ);
  state.counters["turn_same"] = sameTurn ? 1 : 0;
  state.counters["clip_differ_px"] = double(differ);
}
BENCHMARK(BM_CompareOnce)->Iterations(1);

}  // namespace
