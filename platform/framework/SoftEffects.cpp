#include "SoftEffects.h"

#include <algorithm>
#include <cmath>

#include "RArchive.h"
#include "RImageLibrary.h"

namespace {

void WriteColor(RArchive& archive, const RSolidColor& color) {
  archive << uint16_t(color.GetRed() * 257) << uint16_t(color.GetGreen() * 257) << uint16_t(color.GetBlue() * 257);
}

RSolidColor ReadColor(RArchive& archive) {
  uint16_t r = 0, g = 0, b = 0;
  archive >> r >> g >> b;
  return RSolidColor(uint8_t(r >> 8), uint8_t(g >> 8), uint8_t(b >> 8));
}

// Mask levels as a plain array, row by row from the top.
struct Levels {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> values;
  explicit Levels(const RBitmapImage& mask) : width(mask.GetWidthInPixels()), height(mask.GetHeightInPixels()) {
    values.resize(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) values[size_t(y) * size_t(width) + size_t(x)] = mask.GetPixelColor(x, y).GetGreen();
  }
  Levels(int32_t w, int32_t h) : width(w), height(h), values(size_t(w) * size_t(h), 0) {}
  uint8_t& at(int32_t x, int32_t y) { return values[size_t(y) * size_t(width) + size_t(x)]; }
  uint8_t get(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return values[size_t(y) * size_t(width) + size_t(x)];
  }
  RBitmapImage ToImage() const {
    RBitmapImage image;
    image.Initialize(width, height, 8);  // a grey ramp: index = level
    for (int32_t y = 0; y < height; ++y) {
      uint8_t* row = image.GetRawData() + size_t(height - 1 - y) * size_t(image.GetRowBytes());
      for (int32_t x = 0; x < width; ++x) row[x] = get(x, y);
    }
    return image;
  }
};

// Grows the levels by `margin` on every side, then spreads them by `radius` (a max
// filter) and softens them by `blur` (box passes).
Levels Spread(const Levels& source, int32_t margin, int32_t radius, int32_t blur) {
  Levels grown(source.width + 2 * margin, source.height + 2 * margin);
  for (int32_t y = 0; y < grown.height; ++y)
    for (int32_t x = 0; x < grown.width; ++x) {
      uint8_t best = 0;
      for (int32_t dy = -radius; dy <= radius; ++dy)
        for (int32_t dx = -radius; dx <= radius; ++dx)
          best = std::max(best, source.get(x - margin + dx, y - margin + dy));
      grown.at(x, y) = best;
    }
  if (blur <= 0) return grown;
  RBitmapImage image = grown.ToImage(), blurred;
  RImageLibrary::Blur(image, blurred, blur, 2);
  return Levels(blurred);
}

void BlendLevels(RBitmapImage& target, const Levels& levels, const RIntPoint& at, const RSolidColor& color,
                 float opacity) {
  for (int32_t y = 0; y < levels.height; ++y)
    for (int32_t x = 0; x < levels.width; ++x) {
      const double alpha = levels.get(x, y) / 255.0 * std::clamp(opacity, 0.0f, 1.0f);
      const int32_t tx = at.x + x, ty = at.y + y;
      if (alpha <= 0 || tx < 0 || ty < 0 || tx >= target.GetWidthInPixels() || ty >= target.GetHeightInPixels())
        continue;
      target.SetPixelColor(tx, ty, target.GetPixelColor(tx, ty).Blend(color, alpha));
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
  for (int32_t y = 0; y < levels.height; ++y)
    for (int32_t x = 0; x < levels.width; ++x) levels.at(x, y) = image.GetPixelColor(x, y) == ground ? 0 : 255;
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
