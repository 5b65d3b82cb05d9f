// The soft shadow (softness 0.3 and 0.64) and the glow (spread 40 pixels) of a
// 1,500 × 600 object at 300 dpi, drawn into a picture, against the plain work they
// need written here: two running-sum box passes over the padded mask, and for the
// glow a max filter in linear time before them. Goal: within 2 × those.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "RBitmapImage.h"
#include "SoftEffects.h"

namespace {

// Times the framework's soft shadow and glow against plain filters on the same mask. The framework
// side draws into a white picture, while the peer side copies the mask into a padded plane and
// filters it in place. Both sides derive their radii and margins from the same constants, so a
// change to one must be carried to the other. The mask is built once and shared by every
// benchmark.
constexpr int32_t kWidth = 1500, kHeight = 600, kReach = 600;

// An ellipse crossed by bars, as an 8-bit mask.
const RBitmapImage& Mask() {
  static const RBitmapImage mask = [] {
    RBitmapImage image;
    image.Initialize(kWidth, kHeight, 8);
    for (int32_t y = 0; y < kHeight; ++y) {
      uint8_t* row = image.GetRawData() + size_t(y) * size_t(image.GetRowBytes());
      for (int32_t x = 0; x < kWidth; ++x) {
        // Coordinates are scaled so that the ellipse is the unit circle. The bars repeat every 120
        // pixels: x from 0 to 79 is kept and 80 to 119 is cleared.
        const double u = (x - kWidth / 2.0) / (kWidth / 2.0), v = (y - kHeight / 2.0) / (kHeight / 2.0);
        row[x] = u * u + v * v <= 1 && (x / 40) % 3 != 2 ? 255 : 0;
      }
    }
    return image;
  }();
  return mask;
}

// The levels of the mask in a zeroed plane grown by `margin` on every side.
struct Plane {
  int32_t width, height;
  std::vector<uint8_t> values;
  Plane(const RBitmapImage& mask, int32_t margin)
      : width(mask.GetWidthInPixels() + 2 * margin), height(mask.GetHeightInPixels() + 2 * margin),
        values(size_t(width) * size_t(height), 0) {
    // Rows are copied one at a time because the image steps by its own row size while the plane is
    // packed at exactly its width.
    for (int32_t y = 0; y < mask.GetHeightInPixels(); ++y)
      std::memcpy(&values[size_t(y + margin) * size_t(width) + size_t(margin)],
                  mask.GetRawData() + size_t(y) * size_t(mask.GetRowBytes()), size_t(mask.GetWidthInPixels()));
  }
  uint8_t* Row(int32_t y) { return &values[size_t(y) * size_t(width)]; }
};

// Averages over 2r + 1 pixels along rows, then along columns, with edge pixels repeated beyond the
// border. The cost per pixel does not depend on r, since each step adds one entering value and
// drops one leaving value.
void BoxPass(Plane& p, int32_t r) {
  const uint32_t n = uint32_t(2 * r + 1);
  std::vector<uint8_t> line(size_t(p.width));
  for (int32_t y = 0; y < p.height; ++y) {
    uint8_t* row = p.Row(y);
    // The row is overwritten as the window moves, so the sum has to read the old levels from a
    // copy.
    std::memcpy(line.data(), row, line.size());
    const auto at = [&](int32_t i) { return uint32_t(line[size_t(std::clamp(i, 0, p.width - 1))]); };
    uint32_t sum = 0;
    for (int32_t i = -r; i <= r; ++i) sum += at(i);
    // The sum is updated after x has advanced, so it adds the new right end and drops the old left
    // one. The division rounds to nearest: with r = 1, n is 3 and a sum of 257 gives (514 + 3) / 6
    // = 86.
    for (int32_t x = 0; x < p.width; ++x, sum += at(x + r) - at(x - r - 1)) row[x] = uint8_t((2 * sum + n) / (2 * n));
  }
  std::vector<uint8_t> copy = p.values;
  // One running sum per column lets the vertical pass go row by row through memory instead of down
  // each column.
  std::vector<uint32_t> sums(size_t(p.width), 0);
  const auto row = [&](int32_t y) { return &copy[size_t(std::clamp(y, 0, p.height - 1)) * size_t(p.width)]; };
  for (int32_t i = -r; i <= r; ++i)
    for (int32_t x = 0; x < p.width; ++x) sums[size_t(x)] += row(i)[x];
  for (int32_t y = 0; y < p.height; ++y) {
    uint8_t* out = p.Row(y);
    const uint8_t *in = row(y + r + 1), *out0 = row(y - r);
    for (int32_t x = 0; x < p.width; ++x) {
      out[x] = uint8_t((2 * sums[size_t(x)] + n) / (2 * n));
      sums[size_t(x)] += uint32_t(in[x]) - uint32_t(out0[x]);
    }
  }
}

// The largest level within r along one line (`step` apart), blocks of 2r + 1 keeping
// running maxima from both ends; the padding of the plane is wide enough.
void MaxLine(uint8_t* line, int32_t n, ptrdiff_t step, int32_t r, std::vector<uint8_t>& ahead,
             std::vector<uint8_t>& behind) {
  // A window of k values touches at most two blocks. With r = 1 and i = 3, behind[2] covers
  // position 2 and ahead[4] covers 3 and 4, which together make the window 2 to 4. The line is
  // overwritten only after both arrays are filled.
  const int32_t k = 2 * r + 1;
  for (int32_t t = 0; t < n; ++t)
    ahead[size_t(t)] = t % k == 0 ? line[t * step] : std::max(ahead[size_t(t - 1)], line[t * step]);
  for (int32_t t = n - 1; t >= 0; --t)
    behind[size_t(t)] = t % k == k - 1 || t == n - 1 ? line[t * step] : std::max(behind[size_t(t + 1)], line[t * step]);
  for (int32_t i = 0; i < n; ++i)
    line[i * step] = std::max(i >= r ? behind[size_t(i - r)] : uint8_t(0), i + r < n ? ahead[size_t(i + r)] : ahead[size_t(n - 1)]);
}

void MaxFilter(Plane& p, int32_t r) {
  // The scratch arrays fit the longer side, so rows and columns can share them. Filtering rows and
  // then columns gives the maximum over a square of side 2r + 1.
  std::vector<uint8_t> ahead(size_t(std::max(p.width, p.height))), behind(ahead.size());
  for (int32_t y = 0; y < p.height; ++y) MaxLine(p.Row(y), p.width, 1, r, ahead, behind);
  for (int32_t x = 0; x < p.width; ++x) MaxLine(p.Row(0) + x, p.height, p.width, r, ahead, behind);
}

RBitmapImage Picture(int32_t margin) {
  RBitmapImage picture;
  picture.Initialize(kWidth + 2 * margin, kHeight + 2 * margin, 24);
  std::memset(picture.GetRawData(), 255, picture.GetImageDataSize());
  return picture;
}

void Shadow(benchmark::State& state, float softness) {
  RSoftShadowSettings shadow;
  shadow.fOn = true;
  shadow.fDistance = 0;
  shadow.fSoftness = softness;
  // Softness 0.3 gives a blur of 90 and 0.64 gives 192. Two box passes of that radius spread the
  // mask by twice as much, hence the margin of 2 * blur, which is 180 or 384 pixels.
  const int32_t blur = int32_t(std::lround(softness * kReach / 2));
  RBitmapImage picture = Picture(2 * blur);
  for (auto _ : state) framework::effects::RenderSoftShadow(picture, Mask(), RIntPoint(2 * blur, 2 * blur), shadow, kReach);
}

void PeerShadow(benchmark::State& state, float softness) {
  const int32_t blur = int32_t(std::lround(softness * kReach / 2));
  for (auto _ : state) {
    // The passes work in place, so every iteration needs a fresh plane; its allocation and copy
    // are part of the measured time.
    Plane plane(Mask(), 2 * blur);
    BoxPass(plane, blur);
    BoxPass(plane, blur);
    benchmark::DoNotOptimize(plane.values.data());
  }
}

constexpr int32_t kGlow = 40;

void BM_Glow40(benchmark::State& state) {
  RSoftGlowSettings glow;
  glow.fOn = true;
  // Expressed as a fraction of kReach, 40 / 600, with kReach itself passed to the call below.
  glow.fThickness = float(kGlow) / kReach;
  RBitmapImage picture = Picture(2 * kGlow);
  for (auto _ : state) framework::effects::RenderSoftGlow(picture, Mask(), RIntPoint(2 * kGlow, 2 * kGlow), glow, kReach);
}

void BM_PeerGlow40(benchmark::State& state) {
  for (auto _ : state) {
    Plane plane(Mask(), 2 * kGlow);
    // The maximum widens the mask by 40 pixels and the two box passes of radius 20 add 40 more,
    // which just fills the margin of 80.
    MaxFilter(plane, kGlow);
    BoxPass(plane, kGlow / 2);
    BoxPass(plane, kGlow / 2);
    benchmark::DoNotOptimize(plane.values.data());
  }
}

void BM_Shadow030(benchmark::State& state) { Shadow(state, 0.3f); }
void BM_PeerShadow030(benchmark::State& state) { PeerShadow(state, 0.3f); }
void BM_Shadow064(benchmark::State& state) { Shadow(state, 0.64f); }
void BM_PeerShadow064(benchmark::State& state) { PeerShadow(state, 0.64f); }

}  // namespace

// Benchmarks run in registration order, so each framework result is printed directly above its
// peer.
BENCHMARK(BM_Shadow030)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerShadow030)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shadow064)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerShadow064)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Glow40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerGlow40)->Unit(benchmark::kMillisecond);
