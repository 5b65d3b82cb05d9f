// Banner graphics: an end piece at each end of a strip and two bands repeated side by
// side between them, the first in the strip's first half, the second in its second.
// The horizontal banner's strip runs along the width, the vertical one's along the
// height.
//
// Data (little-endian): piece mask byte (1 start, 2 end, 4 first band, 8 second band),
// three unread bytes, options byte (1: the start piece mirrored at the end, only
// without an end piece), 51 unread bytes, then the present pieces' single-graphic
// records.
#pragma once

#include <memory>

#include "RGraphic.h"
#include "RZyl3Graphic.h"
#include "RZyl3SingleGraphic.h"

class RZyl3BannerGraphicBase : public RBannerGraphic, public RZyl3Graphic {
 public:
  void Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform, const RIntRect& clip,
              const RColor& monochromeColor, bool highResolution = false) override;
  // Banners have no outline.
  bool GetOutlinePath(RPath& path, const RRealSize& size, const R2dTransform& transform) override;
  bool IsMonochrome() const override { return GetMonochromeFlag(); }
  void Undefine() override;

  bool Load(const uint8_t* data, uint32_t length, uint8_t loadOption, bool monochrome) override;
  bool UsesGradients() const override;
  uint8_t GetLoadOption() const override { return 0; }

  const RZyl3SingleGraphic* GetStartPiece() const { return fStart.get(); }
  const RZyl3SingleGraphic* GetEndPiece() const { return fEnd.get(); }
  const RZyl3SingleGraphic* GetFirstBand() const { return fFirstBand.get(); }
  const RZyl3SingleGraphic* GetSecondBand() const { return fSecondBand.get(); }
  bool GetMirror() const { return fMirror; }

 protected:
  explicit RZyl3BannerGraphicBase(bool horizontal) : fHorizontal(horizontal) {}

 private:
  std::unique_ptr<RZyl3SingleGraphic> fStart;
  std::unique_ptr<RZyl3SingleGraphic> fEnd;
  std::unique_ptr<RZyl3SingleGraphic> fFirstBand;
  std::unique_ptr<RZyl3SingleGraphic> fSecondBand;
  bool fMirror = false;
  bool fHorizontal;
};

class RZyl3HorizontalBannerGraphic : public RZyl3BannerGraphicBase {
 public:
  static constexpr uint32_t kChunkId = 0x02160003;
  RZyl3HorizontalBannerGraphic() : RZyl3BannerGraphicBase(true) {}
  uint32_t GetChunkId() const override { return kChunkId; }
};

class RZyl3VerticalBannerGraphic : public RZyl3BannerGraphicBase {
 public:
  static constexpr uint32_t kChunkId = 0x02160004;
  RZyl3VerticalBannerGraphic() : RZyl3BannerGraphicBase(false) {}
  uint32_t GetChunkId() const override { return kChunkId; }
};
