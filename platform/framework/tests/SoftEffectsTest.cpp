#include <gtest/gtest.h>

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
  EXPECT_FLOAT_EQ(readShadow.fAngle, 0.7854f);
  EXPECT_EQ(readGlow.fColor, RSolidColor(kYellow));
  EXPECT_FLOAT_EQ(readGlow.fThickness, 0.3f);
}

}  // namespace
