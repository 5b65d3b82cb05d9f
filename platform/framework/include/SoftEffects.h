// Soft effects drawn around or into an object from its coverage mask: an 8-bit image
// whose levels are the object's opacity (255 inside, 0 outside), placed in the target
// at `origin`. Effects that go behind the object (shadow, glow) are drawn before it.
//
// Rendering choices:
// - The shadow's offset is distance × `reach` pixels; angle 0 points right and angles
//   grow clockwise on screen, so the usual 0.7854 falls to the lower right. Softness
//   blurs the edge by up to half the reach (two box passes).
// - The glow spreads the mask by thickness × `reach` pixels and softens it by half of
//   that; the vignette fades the object's edge over width × half its smaller side;
//   the edge outline is a hard ring `width` pixels wide outside the object.
// - The special edge multiplies the object's mask by the edge's mask image (levels of
//   its green channel, stretched to the object's size).
#pragma once

#include <cstdint>

#include "RBitmapImage.h"
#include "RSolidColor.h"

class RArchive;

struct RSoftShadowSettings {
  bool fOn = false;
  float fDistance = 0.08f;
  float fAngle = 0.7854f;
  float fOpacity = 0.6f;
  RSolidColor fColor;
  float fSoftness = 0.1f;
  bool operator==(const RSoftShadowSettings& other) const {
    return fOn == other.fOn && fDistance == other.fDistance && fAngle == other.fAngle &&
           fOpacity == other.fOpacity && fColor == other.fColor && fSoftness == other.fSoftness;
  }
  bool operator!=(const RSoftShadowSettings& other) const { return !(*this == other); }
  // Stored form, 23 bytes: u8 on, f32 distance, f32 angle, f32 opacity, the colour as
  // three u16 (8-bit value × 257) R, G, B, f32 softness.
  void Write(RArchive& archive) const;
  void Read(RArchive& archive);
};

struct RSoftGlowSettings {
  bool fOn = false;
  float fOpacity = 0.3f;
  RSolidColor fColor = RSolidColor(kYellow);
  float fThickness = 0.3f;
  bool operator==(const RSoftGlowSettings& other) const {
    return fOn == other.fOn && fOpacity == other.fOpacity && fColor == other.fColor && fThickness == other.fThickness;
  }
  bool operator!=(const RSoftGlowSettings& other) const { return !(*this == other); }
  // Stored form, 15 bytes: u8 on, f32 opacity, the colour as for the shadow, f32 thickness.
  void Write(RArchive& archive) const;
  void Read(RArchive& archive);
};

struct RSoftVignetteSettings {
  explicit RSoftVignetteSettings(bool on = false) : fOn(on) {}
  bool fOn;
  float fWidth = 0.2f;
};

struct REdgeOutlineSettings {
  explicit REdgeOutlineSettings(bool on = false) : fOn(on) {}
  bool fOn;
  float fWidth = 2.0f;
  RSolidColor fColor;
  bool operator==(const REdgeOutlineSettings& other) const {
    return fOn == other.fOn && fWidth == other.fWidth && fColor == other.fColor;
  }
};

struct RSpecialEdgeSettings {
  RBitmapImage* fMask = nullptr;  // not owned
  uint32_t fMaskItemValue = 0;
  uint32_t fKind = 0;
  uint32_t fReserved = 0;
};

namespace framework::effects {

// The coverage mask of a picture drawn on a plain ground: 255 where a pixel differs
// from `ground`, 0 elsewhere.
RBitmapImage MaskFromImage(const RBitmapImage& image, const RSolidColor& ground);

void RenderSoftShadow(RBitmapImage& target, const RBitmapImage& mask, const RIntPoint& origin,
                      const RSoftShadowSettings& settings, int32_t reach);
void RenderSoftGlow(RBitmapImage& target, const RBitmapImage& mask, const RIntPoint& origin,
                    const RSoftGlowSettings& settings, int32_t reach);
void RenderEdgeOutline(RBitmapImage& target, const RBitmapImage& mask, const RIntPoint& origin,
                       const REdgeOutlineSettings& settings);
// These two change the mask the object is then drawn through.
void ApplyVignette(RBitmapImage& mask, const RSoftVignetteSettings& settings);
void ApplySpecialEdge(RBitmapImage& mask, const RSpecialEdgeSettings& settings);

}  // namespace framework::effects
