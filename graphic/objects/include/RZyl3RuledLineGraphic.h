// Ruled lines: a cap at each end and a middle piece repeated between them, drawn along
// the width, or along the height turned by a quarter turn.
//
// Data (little-endian): u16 piece mask (1 left cap, 2 right cap, 4 middle piece), two
// unread bytes, u16 options (1: mirror the left cap at the right end when there is no
// right cap), 50 unread bytes, then the present pieces' single-graphic records.
#pragma once

#include <memory>

#include "RGraphic.h"
#include "RZyl3Graphic.h"
#include "RZyl3SingleGraphic.h"

class RZyl3RuledLineGraphic : public RGraphic, public RZyl3Graphic {
 public:
  static constexpr uint32_t kChunkId = 0x02160005;
  static constexpr uint32_t kLeftMask = 1;
  static constexpr uint32_t kRightMask = 2;
  static constexpr uint32_t kMiddleMask = 4;

  void Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform, const RIntRect& clip,
              const RColor& monochromeColor, bool highResolution = false) override;
  bool GetOutlinePath(RPath& path, const RRealSize& size, const R2dTransform& transform) override;
  bool IsMonochrome() const override { return GetMonochromeFlag(); }
  void Undefine() override;

  bool Load(const uint8_t* data, uint32_t length, uint8_t loadOption, bool monochrome) override;
  bool UsesGradients() const override;
  uint8_t GetLoadOption() const override { return 1; }
  uint32_t GetChunkId() const override { return kChunkId; }

  void SetHorizontal() { fHorizontal = true; }
  void SetVertical() { fHorizontal = false; }
  bool IsHorizontal() const { return fHorizontal; }

  const RZyl3SingleGraphic* GetLeftCap() const { return fLeft.get(); }
  const RZyl3SingleGraphic* GetRightCap() const { return fRight.get(); }
  const RZyl3SingleGraphic* GetMiddlePiece() const { return fMiddle.get(); }
  bool GetMirror() const { return fMirror; }

  // How many copies of a piece of `naturalWidth` fill `length` best: 0 for a length or
  // width that is not above 0; a tie goes to the larger count.
  static int GetRepeatCount(float length, float naturalWidth);

 private:
  // Draws on `surface` or adds outlines to `path`, whichever is given.
  void Lay(RDrawingSurface* surface, RPath* path, const RRealSize& size, const R2dTransform& transform,
           const RIntRect& clip, const RColor& monochromeColor);

  std::unique_ptr<RZyl3SingleGraphic> fLeft;
  std::unique_ptr<RZyl3SingleGraphic> fRight;
  std::unique_ptr<RZyl3SingleGraphic> fMiddle;
  bool fMirror = false;
  bool fHorizontal = true;
};
