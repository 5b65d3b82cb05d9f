/*
 * Draws soft shadows, glows, outlines, vignettes and special edges on small pictures and checks
 * the pixels. The first tests use a square whose covered pixels can be worked out by hand. A later
 * one compares shadow and glow with a slow reference filter that follows the definition directly.
 * Throughout, a mask level of 255 means fully object and 0 means nothing there, and the renderers
 * take the mask's position on the target. The last test checks the size and content of the stored
 * settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "RBufferStream.h"
#include "RStorage.h"
#include "SoftEffects.h"

namespace {

using namespace framework::effects;

// A 20 × 20 white target and the mask of a 6 × 6 square placed at (7, 7).
struct Scene {
  RBitmapImage target, mask;
  Scene() {
    target.Initialize(20, 20, 24);
    for (int32_t y = 0; y < 20; ++y)
      for (int32_t x = 0; x < 20; ++x) target.SetPixelColor(x, y, RSolidColor(kWhite));
    RBitmapImage square;
    square.Initialize(6, 6, 24);
    mask = MaskFromImage(square, RSolidColor(kWhite));  // all black: all object
  }
};

TEST(SoftEffectsTest, HardShadowFallsToTheLowerRight) {
  Scene scene;
  RSoftShadowSettings shadow;
  shadow.fOn = true;
  shadow.fDistance = 0.5f;
  shadow.fAngle = 0.7854f;
  shadow.fOpacity = 1.0f;
  shadow.fSoftness = 0.0f;
  // The distance is 0.5 × 6 = 3 pixels at 45 degrees, and 3 × 0.707 = 2.12 rounds to 2. The square
  // at 7 to 12 therefore throws its shadow on 9 to 14, so 8 and 15 must stay white.
  RenderSoftShadow(scene.target, scene.mask, RIntPoint(7, 7), shadow, 6);  // offset (2, 2)
  EXPECT_EQ(scene.target.GetPixelColor(9, 9), RSolidColor(kBlack));
  EXPECT_EQ(scene.target.GetPixelColor(14, 14), RSolidColor(kBlack));
  EXPECT_EQ(scene.target.GetPixelColor(15, 15), RSolidColor(kWhite));
  EXPECT_EQ(scene.target.GetPixelColor(8, 8), RSolidColor(kWhite));
  shadow.fOn = false;
  Scene off;
  RenderSoftShadow(off.target, off.mask, RIntPoint(7, 7), shadow, 6);
  EXPECT_EQ(off.target.GetPixelColor(10, 10), RSolidColor(kWhite));
}

TEST(SoftEffectsTest, GlowAndOutlineSurroundTheObject) {
  Scene glow;
  RSoftGlowSettings settings;
  settings.fOn = true;
  settings.fOpacity = 1.0f;
  settings.fColor = RSolidColor(kRed);
  settings.fThickness = 0.5f;
  RenderSoftGlow(glow.target, glow.mask, RIntPoint(7, 7), settings, 4);  // 2 pixels out
  EXPECT_EQ(glow.target.GetPixelColor(10, 10).GetRed(), 255);
  EXPECT_LT(glow.target.GetPixelColor(10, 6).GetGreen(), 255);  // just outside: tinted
  EXPECT_EQ(glow.target.GetPixelColor(0, 0), RSolidColor(kWhite));

  Scene outline;
  // The object covers 7 to 12, so an outline of width 1 is the ring at 6 and 13, corners included,
  // and 5 lies outside it.
  REdgeOutlineSettings edge(true);
  edge.fWidth = 1;
  edge.fColor = RSolidColor(kBlue);
  RenderEdgeOutline(outline.target, outline.mask, RIntPoint(7, 7), edge);
  EXPECT_EQ(outline.target.GetPixelColor(6, 10), RSolidColor(kBlue));
  EXPECT_EQ(outline.target.GetPixelColor(13, 13), RSolidColor(kBlue));
  EXPECT_EQ(outline.target.GetPixelColor(10, 10), RSolidColor(kWhite));  // inside left alone
  EXPECT_EQ(outline.target.GetPixelColor(5, 10), RSolidColor(kWhite));
}

TEST(SoftEffectsTest, VignetteAndSpecialEdgeShapeTheMask) {
  RBitmapImage object;
  object.Initialize(40, 40, 24);
  RBitmapImage mask = MaskFromImage(object, RSolidColor(kWhite));
  ApplyVignette(mask, RSoftVignetteSettings(true));
  EXPECT_EQ(mask.GetPixelColor(20, 20).GetGreen(), 255);  // the middle stays
  EXPECT_LT(mask.GetPixelColor(0, 20).GetGreen(), 40);    // the edge fades
  EXPECT_LT(mask.GetPixelColor(0, 20).GetGreen(), mask.GetPixelColor(3, 20).GetGreen());

  // Two pixels, black and then white, are stretched over the 40 × 40 mask: columns 0 to 19 are
  // cleared and 20 to 39 keep their level. The settings hold only the address of this picture, so
  // it must outlive the call.
  RBitmapImage half;
  half.Initialize(2, 1, 24);
  half.SetPixelColor(1, 0, RSolidColor(kWhite));
  RSpecialEdgeSettings special;
  special.fMask = &half;
  special.fKind = 2;
  ApplySpecialEdge(mask, special);
  EXPECT_EQ(mask.GetPixelColor(5, 20).GetGreen(), 0);
  EXPECT_EQ(mask.GetPixelColor(30, 20).GetGreen(), 255);
}

// The effects' levels worked out the direct way: each level the largest in the square
// around it, then box means over 2r + 1 values, the ends repeating, rows then columns.
struct DirectLevels {
  int32_t width, height;
  std::vector<int> values;
  // Places outside the picture count as 0, that is, no object, so callers can ask beyond the edges
  // without checking.
  int get(int32_t x, int32_t y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0 : values[size_t(y) * size_t(width) + size_t(x)];
  }
  // The result is larger by margin on each side, so its pixel (margin, margin) lies over (0, 0) of
  // the source. A margin of radius + 2 × blur is enough to cut nothing off: the square adds
  // radius, and each of the two blurs adds blur.
  DirectLevels Spread(int32_t margin, int32_t radius, int32_t blur) const {
    DirectLevels out{width + 2 * margin, height + 2 * margin, {}};
    for (int32_t y = 0; y < out.height; ++y)
      for (int32_t x = 0; x < out.width; ++x) {
        int best = 0;
        for (int32_t dy = -radius; dy <= radius; ++dy)
          for (int32_t dx = -radius; dx <= radius; ++dx) best = std::max(best, get(x - margin + dx, y - margin + dy));
        out.values.push_back(best);
      }
    // Four passes, rows and columns in turn, which makes two complete box blurs. A blur of 0 skips
    // them and leaves the spread levels as they are.
    for (int pass = 0; pass < 2 * 2 && blur > 0; ++pass) {
      // Each pass reads from a copy, since otherwise it would average values it had already
      // replaced.
      const std::vector<int> in = out.values;
      const bool rows = pass % 2 == 0;
      for (int32_t y = 0; y < out.height; ++y)
        for (int32_t x = 0; x < out.width; ++x) {
          int sum = 0;
          for (int32_t k = -blur; k <= blur; ++k) {
            const int32_t sx = rows ? std::clamp(x + k, 0, out.width - 1) : x;
            const int32_t sy = rows ? y : std::clamp(y + k, 0, out.height - 1);
            sum += in[size_t(sy) * size_t(out.width) + size_t(sx)];
          }
          // Rounding after each pass keeps the levels whole numbers. With blur 1 and the values
          // 255, 255, 0 the mean is 170.
          out.values[size_t(y) * size_t(out.width) + size_t(x)] = int(std::lround(double(sum) / (2 * blur + 1)));
        }
    }
    return out;
  }
};

// A mask with levels between 0 and 255, in odd shapes.
RBitmapImage OddMask(DirectLevels& levels) {
  levels = {23, 17, {}};
  RBitmapImage mask;
  mask.Initialize(levels.width, levels.height, 24);
  for (int32_t y = 0; y < levels.height; ++y)
    for (int32_t x = 0; x < levels.width; ++x) {
      // Mixes full levels with uneven ones in no regular shape: at (0, 0) the level is 255, at (2,
      // 0) it is 74. The same level goes into the mask and the reference, so both filters start
      // from equal input.
      const int level = (x * x + 3 * y) % 7 < 3 ? 255 : (x * 37 + y * 91) % 256;
      levels.values.push_back(level);
      mask.SetPixelColor(x, y, RSolidColor(uint8_t(level), uint8_t(level), uint8_t(level)));
    }
  return mask;
}

// Black at full opacity on white leaves 255 − level in each pixel.
void ExpectLevels(const RBitmapImage& target, const DirectLevels& expected, const RIntPoint& at) {
  // One level of difference is allowed for rounding. A failed ASSERT leaves only this helper, so a
  // wrong picture reports its first bad pixel and the caller goes on.
  for (int32_t y = 0; y < expected.height; ++y)
    for (int32_t x = 0; x < expected.width; ++x)
      ASSERT_NEAR(255 - target.GetPixelColor(at.x + x, at.y + y).GetGreen(), expected.get(x, y), 1) << x << "," << y;
}

TEST(SoftEffectsTest, ShadowAndGlowGiveTheLevelsOfTheDirectFilters) {
  DirectLevels levels{};
  const RBitmapImage mask = OddMask(levels);
  // White pictures of both direct depths.
  const auto white = [](int depth) {
    RBitmapImage target;
    target.Initialize(90, 80, depth);
    std::memset(target.GetRawData(), 255, target.GetImageDataSize());
    return target;
  };
  for (const float softness : {0.0f, 0.3f, 0.64f, 1.0f}) {
    RBitmapImage target = white(32);
    RSoftShadowSettings shadow;
    shadow.fOn = true;
    // With no distance the shadow lies exactly under the mask, so the angle has no influence and
    // only the blur is tested.
    shadow.fDistance = 0;
    shadow.fOpacity = 1;
    shadow.fSoftness = softness;
    // The four softness values give a blur of 0, 3, 6 and 10.
    const int32_t reach = 20, blur = RoundToLong(softness * reach / 2.0f);
    RenderSoftShadow(target, mask, RIntPoint(40, 35), shadow, reach);
    // The widest case, blur 10, starts at (20, 15) and is 63 × 57 pixels, which still fits the 90
    // × 80 target.
    ExpectLevels(target, levels.Spread(2 * blur, 0, blur), RIntPoint(40 - 2 * blur, 35 - 2 * blur));
  }
  for (const float thickness : {0.1f, 0.25f, 0.6f}) {
    RBitmapImage target = white(24);
    RSoftGlowSettings glow;
    glow.fOn = true;
    glow.fOpacity = 1;
    glow.fColor = RSolidColor(kBlack);
    glow.fThickness = thickness;
    // Thickness 0.1, 0.25 and 0.6 give a spread of 2, 5 and 12 with a blur of 1, 2 and 6; the
    // division drops the half of 5 / 2.
    const int32_t reach = 20, spread = RoundToLong(thickness * reach), blur = spread / 2;
    RenderSoftGlow(target, mask, RIntPoint(40, 35), glow, reach);
    ExpectLevels(target, levels.Spread(spread + 2 * blur, spread, blur),
                 RIntPoint(40 - spread - 2 * blur, 35 - spread - 2 * blur));
  }
}

TEST(SoftEffectsTest, SettingsStoredForms) {
  RSoftShadowSettings shadow;
  shadow.fOn = true;
  shadow.fColor = RSolidColor(0xB2, 0x10, 0x01);
  RSoftGlowSettings glow;
  RBufferStream stream;
  RStorage storage(&stream);
  shadow.Write(storage);
  glow.Write(storage);
  EXPECT_EQ(stream.GetSize(), 23u + 15u);
  stream.SeekAbsolute(0);
  // Room for both records, 23 and 15 bytes, which follow each other and must be read back in the
  // order they were written.
  uint8_t bytes[38];
  storage.Read(sizeof bytes, bytes);
  EXPECT_EQ(bytes[13], 0xB2);  // red as 0xB2B2
  EXPECT_EQ(bytes[14], 0xB2);
  stream.SeekAbsolute(0);
  RSoftShadowSettings readShadow;
  RSoftGlowSettings readGlow;
  readShadow.Read(storage);
  readGlow.Read(storage);
  EXPECT_TRUE(readShadow.fOn);
  EXPECT_EQ(readShadow.fColor, shadow.fColor);
  // The angle and the glow's values were never set above, so these are the constructors' defaults
  // after a round trip.
  EXPECT_FLOAT_EQ(readShadow.fAngle, 0.7854f);
  EXPECT_EQ(readGlow.fColor, RSolidColor(kYellow));
  EXPECT_FLOAT_EQ(readGlow.fThickness, 0.3f);
}

}  // namespace
