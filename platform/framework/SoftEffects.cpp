#include "SoftEffects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "RArchive.h"

namespace {

void WriteColor(RArchive& archive, const RSolidColor& color) {
  archive << uint16_t(color.GetRed() * 257) << uint16_t(color.GetGreen() * 257) << uint16_t(color.GetBlue() * 257);
}

RSolidColor ReadColor(RArchive& archive) {
  uint16_t r = 0, g = 0, b = 0;
  archive >> r >> g >> b;
  return RSolidColor(uint8_t(r >> 8), uint8_t(g >> 8), uint8_t(b >> 8));
}

// The row of pixel y (from the top) and the bytes per pixel of a 24- or 32-bit image.
uint8_t* RowOf(RBitmapImage& image, int32_t y) {
  return image.GetRawData() + size_t(image.GetHeightInPixels() - 1 - y) * size_t(image.GetRowBytes());
}
const uint8_t* RowOf(const RBitmapImage& image, int32_t y) {
  return image.GetRawData() + size_t(image.GetHeightInPixels() - 1 - y) * size_t(image.GetRowBytes());
}
bool Direct(const RBitmapImage& image) { return image.GetBitDepth() == 24 || image.GetBitDepth() == 32; }

// Mask levels as a plain array, row by row from the top.
struct Levels {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> values;
  explicit Levels(const RBitmapImage& mask) : width(mask.GetWidthInPixels()), height(mask.GetHeightInPixels()) {
    values.resize(size_t(width) * size_t(height));
    const int depth = mask.GetBitDepth();
    std::vector<uint8_t> greens;
    if (depth == 8)
      for (const RGBQUAD& entry : mask.GetColorTable()) greens.push_back(entry.rgbGreen);
    for (int32_t y = 0; y < height; ++y) {
      uint8_t* out = row(y);
      if (Direct(mask)) {
        const uint8_t* in = RowOf(mask, y) + 1;
        for (int32_t x = 0, step = depth / 8; x < width; ++x) out[x] = in[size_t(x) * size_t(step)];
      } else if (depth == 8 && greens.size() == 256) {
        const uint8_t* in = RowOf(mask, y);
        for (int32_t x = 0; x < width; ++x) out[x] = greens[in[x]];
      } else {
        for (int32_t x = 0; x < width; ++x) out[x] = mask.GetPixelColor(x, y).GetGreen();
      }
    }
  }
  Levels(int32_t w, int32_t h) : width(w), height(h), values(size_t(w) * size_t(h), 0) {}
  uint8_t* row(int32_t y) { return values.data() + size_t(y) * size_t(width); }
  const uint8_t* row(int32_t y) const { return values.data() + size_t(y) * size_t(width); }
  uint8_t& at(int32_t x, int32_t y) { return values[size_t(y) * size_t(width) + size_t(x)]; }
  uint8_t get(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return values[size_t(y) * size_t(width) + size_t(x)];
  }
  RBitmapImage ToImage() const {
    RBitmapImage image;
    image.Initialize(width, height, 8);  // a grey ramp: index = level
    for (int32_t y = 0; y < height; ++y) std::memcpy(RowOf(image, y), row(y), size_t(width));
    return image;
  }
};

// Grows the levels by `margin` on every side and spreads them by `radius`: each
// level becomes the largest within the square of side 2 × radius + 1 around it, the
// outside counting as 0. Rows first, then columns; each line is cut into blocks of
// 2 × radius + 1 that keep their running maxima from both ends, so that every window,
// spanning two blocks at most, is one comparison whatever the radius.
Levels MaxFilter(const Levels& source, int32_t margin, int32_t radius) {
  const int32_t w = source.width + 2 * margin, h = source.height + 2 * margin, r = radius, k = 2 * r + 1;
  if (r <= 0) {
    Levels grown(w, h);
    for (int32_t y = 0; y < source.height; ++y)
      std::memcpy(grown.row(y + margin) + margin, source.row(y), size_t(source.width));
    return grown;
  }
  // Rows: each source row padded by margin + r zeros, filtered into w values.
  Levels across(w, source.height);
  std::vector<uint8_t> padded(size_t(w + 2 * r)), fore(padded.size()), back(padded.size());
  for (int32_t y = 0; y < source.height; ++y) {
    std::fill(padded.begin(), padded.end(), 0);
    std::memcpy(padded.data() + margin + r, source.row(y), size_t(source.width));
    const int32_t total = w + 2 * r;
    for (int32_t t = 0; t < total; ++t)
      fore[size_t(t)] = t % k == 0 ? padded[size_t(t)] : std::max(fore[size_t(t - 1)], padded[size_t(t)]);
    for (int32_t t = total - 1; t >= 0; --t)
      back[size_t(t)] = t % k == k - 1 || t == total - 1 ? padded[size_t(t)]
                                                        : std::max(back[size_t(t + 1)], padded[size_t(t)]);
    uint8_t* out = across.row(y);
    for (int32_t x = 0; x < w; ++x) out[x] = std::max(back[size_t(x)], fore[size_t(x + k - 1)]);
  }
  // Columns, a whole row of them at a time: row t of the padded column block is
  // row t - margin - r of `across`, zeros outside.
  const int32_t total = h + 2 * r;
  Levels ahead(w, total), behind(w, total), grown(w, h);
  const auto input = [&](int32_t t) -> const uint8_t* {
    const int32_t y = t - margin - r;
    return y >= 0 && y < source.height ? across.row(y) : nullptr;
  };
  const auto combine = [w](uint8_t* out, const uint8_t* other, const uint8_t* in) {
    if (!in) {
      if (other) std::memcpy(out, other, size_t(w));
      return;
    }
    if (!other) {
      std::memcpy(out, in, size_t(w));
      return;
    }
    for (int32_t x = 0; x < w; ++x) out[x] = std::max(other[x], in[x]);
  };
  for (int32_t t = 0; t < total; ++t) combine(ahead.row(t), t % k == 0 ? nullptr : ahead.row(t - 1), input(t));
  for (int32_t t = total - 1; t >= 0; --t)
    combine(behind.row(t), t % k == k - 1 || t == total - 1 ? nullptr : behind.row(t + 1), input(t));
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t *a = behind.row(y), *b = ahead.row(y + k - 1);
    uint8_t* out = grown.row(y);
    for (int32_t x = 0; x < w; ++x) out[x] = std::max(a[x], b[x]);
  }
  return grown;
}

// The rounded mean of `count` bytes from their sum: (2 sum + count) / (2 count). The
// division is a multiplication by 2^40 / (2 count) rounded up, exact while
// (2 sum + count) × 2 count stays below 2^40; wider boxes divide.
class Mean {
 public:
  explicit Mean(uint32_t count)
      : count_(count), factor_(((uint64_t(1) << 40) + 2 * uint64_t(count) - 1) / (2 * uint64_t(count))),
        exact_(511 * uint64_t(count) * 2 * uint64_t(count) < (uint64_t(1) << 40)) {}
  uint8_t operator()(uint32_t sum) const {
    const uint64_t twice = 2 * uint64_t(sum) + count_;
    return uint8_t(exact_ ? (twice * factor_) >> 40 : twice / (2 * uint64_t(count_)));
  }

 private:
  uint32_t count_;
  uint64_t factor_;
  bool exact_;
};

// Box passes with running sums: each pass averages the rows, then the columns, over
// 2r + 1 values, the ends repeating outward.
void BoxBlur(Levels& levels, int32_t r, int32_t passes) {
  const int32_t w = levels.width, h = levels.height;
  const Mean mean(uint32_t(2 * r + 1));
  // A row with r + 1 copies of its end values on either side.
  std::vector<uint8_t> line(size_t(w) + 2 * size_t(r) + 2);
  std::vector<uint32_t> sums(static_cast<size_t>(w));
  Levels copy(w, h);
  for (int32_t pass = 0; pass < passes; ++pass) {
    for (int32_t y = 0; y < h; ++y) {
      uint8_t* row = levels.row(y);
      std::fill_n(line.begin(), r + 1, row[0]);
      std::memcpy(line.data() + r + 1, row, size_t(w));
      std::fill_n(line.begin() + r + 1 + w, r + 1, row[w - 1]);
      const uint8_t* at = line.data() + r + 1;  // at[i] is the value at i, i in [-r - 1, w + r]
      uint32_t sum = 0;
      for (int32_t i = -r; i <= r; ++i) sum += at[i];
      for (int32_t x = 0; x < w; ++x) {
        row[x] = mean(sum);
        sum += uint32_t(at[x + r + 1]) - uint32_t(at[x - r]);
      }
    }
    copy.values = levels.values;
    const auto rowAt = [&](int32_t y) { return copy.row(std::clamp(y, 0, h - 1)); };
    std::fill(sums.begin(), sums.end(), 0);
    for (int32_t i = -r; i <= r; ++i) {
      const uint8_t* row = rowAt(i);
      for (int32_t x = 0; x < w; ++x) sums[size_t(x)] += row[x];
    }
    for (int32_t y = 0; y < h; ++y) {
      uint8_t* out = levels.row(y);
      const uint8_t *enter = rowAt(y + r + 1), *leave = rowAt(y - r);
      for (int32_t x = 0; x < w; ++x) {
        out[x] = mean(sums[size_t(x)]);
        sums[size_t(x)] += uint32_t(enter[x]) - uint32_t(leave[x]);
      }
    }
  }
}

// Grows the levels by `margin` on every side, then spreads them by `radius` (a max
// filter) and softens them by `blur` (two box passes).
Levels Spread(const Levels& source, int32_t margin, int32_t radius, int32_t blur) {
  Levels grown = MaxFilter(source, margin, radius);
  if (blur > 0) BoxBlur(grown, blur, 2);
  return grown;
}

void BlendLevels(RBitmapImage& target, const Levels& levels, const RIntPoint& at, const RSolidColor& color,
                 float opacity) {
  double alphas[256];
  for (int level = 0; level < 256; ++level) alphas[level] = level / 255.0 * std::clamp(opacity, 0.0f, 1.0f);
  const int32_t x0 = std::max(0, -at.x), x1 = std::min(levels.width, target.GetWidthInPixels() - at.x);
  const int32_t y0 = std::max(0, -at.y), y1 = std::min(levels.height, target.GetHeightInPixels() - at.y);
  if (!Direct(target)) {
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x) {
        const double alpha = alphas[levels.row(y)[x]];
        if (alpha > 0)
          target.SetPixelColor(at.x + x, at.y + y, target.GetPixelColor(at.x + x, at.y + y).Blend(color, alpha));
      }
    return;
  }
  // Each channel's blend of every value with the colour at every level, worked out
  // once as `RSolidColor::Blend` does it.
  const uint8_t to[3] = {color.GetBlue(), color.GetGreen(), color.GetRed()};
  std::vector<uint8_t> blended(3 * 256 * 256);
  for (int c = 0; c < 3; ++c)
    for (int level = 0; level < 256; ++level)
      for (int from = 0; from < 256; ++from)
        blended[(size_t(c) * 256 + size_t(level)) * 256 + size_t(from)] =
            uint8_t(from + (to[c] - from) * alphas[level] + 0.5);
  const size_t step = size_t(target.GetBitDepth() / 8);
  for (int32_t y = y0; y < y1; ++y) {
    const uint8_t* in = levels.row(y);
    uint8_t* p = RowOf(target, at.y + y) + size_t(at.x + x0) * step;
    for (int32_t x = x0; x < x1; ++x, p += step) {
      const size_t level = in[x];
      if (alphas[level] <= 0) continue;
      for (size_t c = 0; c < 3; ++c) p[c] = blended[(c * 256 + level) * 256 + p[c]];
    }
  }
}

}  // namespace

void RSoftShadowSettings::Write(RArchive& archive) const {
  archive << uint8_t(fOn ? 1 : 0) << fDistance << fAngle << fOpacity;
  WriteColor(archive, fColor);
  archive << fSoftness;
}

void RSoftShadowSettings::Read(RArchive& archive) {
  uint8_t on = 0;
  RSoftShadowSettings read;
  archive >> on >> read.fDistance >> read.fAngle >> read.fOpacity;
  read.fColor = ReadColor(archive);
  archive >> read.fSoftness;
  read.fOn = on != 0;
  *this = read;
}

void RSoftGlowSettings::Write(RArchive& archive) const {
  archive << uint8_t(fOn ? 1 : 0) << fOpacity;
  WriteColor(archive, fColor);
  archive << fThickness;
}

void RSoftGlowSettings::Read(RArchive& archive) {
  uint8_t on = 0;
  RSoftGlowSettings read;
  archive >> on >> read.fOpacity;
  read.fColor = ReadColor(archive);
  archive >> read.fThickness;
  read.fOn = on != 0;
  *this = read;
}

namespace framework::effects {

RBitmapImage MaskFromImage(const RBitmapImage& image, const RSolidColor& ground) {
  Levels levels(image.GetWidthInPixels(), image.GetHeightInPixels());
  const uint8_t b = ground.GetBlue(), g = ground.GetGreen(), r = ground.GetRed();
  for (int32_t y = 0; y < levels.height; ++y) {
    uint8_t* out = levels.row(y);
    if (!Direct(image)) {
      for (int32_t x = 0; x < levels.width; ++x) out[x] = image.GetPixelColor(x, y) == ground ? 0 : 255;
      continue;
    }
    const uint8_t* in = RowOf(image, y);
    const size_t step = size_t(image.GetBitDepth() / 8);
    for (int32_t x = 0; x < levels.width; ++x, in += step) out[x] = in[0] == b && in[1] == g && in[2] == r ? 0 : 255;
  }
  return levels.ToImage();
}

void RenderSoftShadow(RBitmapImage& target, const RBitmapImage& mask, const RIntPoint& origin,
                      const RSoftShadowSettings& settings, int32_t reach) {
  if (!settings.fOn || !mask.IsInitialized()) return;
  const double distance = std::clamp(settings.fDistance, 0.0f, 1.0f) * reach;
  const RIntPoint offset(RoundToLong(static_cast<float>(distance * std::cos(settings.fAngle))),
                         RoundToLong(static_cast<float>(distance * std::sin(settings.fAngle))));
  const int32_t blur = RoundToLong(std::clamp(settings.fSoftness, 0.0f, 1.0f) * reach / 2.0f);
  const Levels shadow = Spread(Levels(mask), 2 * blur, 0, blur);
  BlendLevels(target, shadow, RIntPoint(origin.x + offset.x - 2 * blur, origin.y + offset.y - 2 * blur),
              settings.fColor, settings.fOpacity);
}

void RenderSoftGlow(RBitmapImage& target, const RBitmapImage& mask, const RIntPoint& origin,
                    const RSoftGlowSettings& settings, int32_t reach) {
  if (!settings.fOn || !mask.IsInitialized()) return;
  const int32_t spread = RoundToLong(std::clamp(settings.fThickness, 0.0f, 1.0f) * reach);
  const int32_t blur = std::max(0, spread / 2);
  const Levels glow = Spread(Levels(mask), spread + 2 * blur, spread, blur);
  BlendLevels(target, glow, RIntPoint(origin.x - spread - 2 * blur, origin.y - spread - 2 * blur), settings.fColor,
              settings.fOpacity);
}

void RenderEdgeOutline(RBitmapImage& target, const RBitmapImage& mask, const RIntPoint& origin,
                       const REdgeOutlineSettings& settings) {
  if (!settings.fOn || !mask.IsInitialized()) return;
  const int32_t width = std::max(1, RoundToLong(settings.fWidth));
  const Levels inside(mask);
  Levels ring = Spread(inside, width, width, 0);
  for (int32_t y = 0; y < ring.height; ++y)
    for (int32_t x = 0; x < ring.width; ++x)
      ring.at(x, y) = static_cast<uint8_t>(std::max(0, ring.at(x, y) - inside.get(x - width, y - width)));
  BlendLevels(target, ring, RIntPoint(origin.x - width, origin.y - width), settings.fColor, 1.0f);
}

void ApplyVignette(RBitmapImage& mask, const RSoftVignetteSettings& settings) {
  if (!settings.fOn || !mask.IsInitialized()) return;
  const int32_t radius = std::max(1, RoundToLong(std::clamp(settings.fWidth, 0.0f, 1.0f) *
                                                 std::min(mask.GetWidthInPixels(), mask.GetHeightInPixels()) / 2.0f));
  // Blurring against the transparent outside darkens the edge; stretching the levels
  // above one half back to full keeps the middle solid.
  Levels original(mask);
  Levels padded = Spread(original, radius, 0, radius);
  Levels result(original.width, original.height);
  for (int32_t y = 0; y < result.height; ++y)
    for (int32_t x = 0; x < result.width; ++x) {
      const int level = std::clamp(2 * padded.get(x + radius, y + radius) - 255, 0, 255);
      result.at(x, y) = static_cast<uint8_t>(std::min<int>(original.get(x, y), level));
    }
  mask = result.ToImage();
}

void ApplySpecialEdge(RBitmapImage& mask, const RSpecialEdgeSettings& settings) {
  if (!settings.fMask || !settings.fMask->IsInitialized() || !mask.IsInitialized()) return;
  const RBitmapImage& edge = *settings.fMask;
  Levels levels(mask);
  for (int32_t y = 0; y < levels.height; ++y)
    for (int32_t x = 0; x < levels.width; ++x) {
      const uint8_t e = edge.GetPixelColor(int32_t(int64_t(x) * edge.GetWidthInPixels() / levels.width),
                                           int32_t(int64_t(y) * edge.GetHeightInPixels() / levels.height))
                            .GetGreen();
      levels.at(x, y) = static_cast<uint8_t>(levels.at(x, y) * e / 255);
    }
  mask = levels.ToImage();
}

}  // namespace framework::effects
