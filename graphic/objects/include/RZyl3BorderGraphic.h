// Border graphics: a frame of pieces around an area. A corner piece at the four
// corners; along the top and bottom sides, and along the left and right ones, pieces
// next to the corners (extensions), pieces repeated or stretched along the side (a
// side piece, or the pieces A and B of a pair drawn in turn) and a centre piece
// stretched over the gap left in the middle. The bottom side is the top one turned
// over, the right side the left one; options decide which copies are mirror images.
//
// Data (little-endian): u16 piece mask, two unread bytes, option bytes 4, 5 and 6, 49
// unread bytes, then the pieces' single-graphic records, corner first.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "RGraphic.h"
#include "RZyl3Graphic.h"
#include "RZyl3SingleGraphic.h"

class RZyl3BorderGraphic : public RGraphic, public RZyl3Graphic {
 public:
  static constexpr uint32_t kChunkId = 0x02160006;
  static constexpr float kDefaultThickness = 200.0f;

  enum ESlot {
    kCorner,
    kTopBottomExtension,
    kTopBottomCentre,
    kTopBottomSide,
    kTopBottomPairA,
    kTopBottomPairB,
    kLeftRightExtension,
    kLeftRightCentre,
    kLeftRightSide,
    kLeftRightPairA,
    kLeftRightPairB,
    kSlotCount
  };
  // Whether a slot's copies reflected left to right, and top to bottom, stay mirror
  // images (else they are turned back to the piece's own orientation).
  struct YMirror {
    bool leftRight = false;
    bool topBottom = false;
  };

  void Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform, const RIntRect& clip,
              const RColor& monochromeColor, bool highResolution = false) override;
  bool GetOutlinePath(RPath& path, const RRealSize& size, const R2dTransform& transform) override;
  void OnXDisplayChange() override;
  bool IsMonochrome() const override { return GetMonochromeFlag(); }
  void Undefine() override;

  bool Load(const uint8_t* data, uint32_t length, uint8_t loadOption, bool monochrome) override;
  bool UsesGradients() const override;
  uint8_t GetLoadOption() const override { return 1; }
  uint32_t GetChunkId() const override { return kChunkId; }

  // The width of the band, in the caller's units.
  void SetThickness(float thickness) { fThickness = thickness; }
  float GetThickness() const { return fThickness; }

  const RZyl3SingleGraphic* GetPiece(ESlot slot) const { return fSlots[slot]; }
  YMirror GetMirror(ESlot slot) const { return fMirrors[slot]; }
  bool StretchesTopBottomSide() const { return fStretchTopBottom; }
  bool StretchesLeftRightSide() const { return fStretchLeftRight; }

 private:
  class Layout;

  RZyl3SingleGraphic* AddPiece(std::unique_ptr<RZyl3SingleGraphic> piece);
  void SetOptions(const uint8_t options[3], bool pairLayout);

  std::vector<std::unique_ptr<RZyl3SingleGraphic>> fPieces;  // each piece once
  std::array<RZyl3SingleGraphic*, kSlotCount> fSlots{};
  std::array<YMirror, kSlotCount> fMirrors{};
  bool fStretchTopBottom = false;
  bool fStretchLeftRight = false;
  float fThickness = kDefaultThickness;
};
