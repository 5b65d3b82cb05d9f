// Timepiece graphics: a clock face with an hour hand and a minute hand that show a
// time, and a placement record that tells where on the face the hands turn.
//
// Data (little-endian): u16 kind (3 face only, 15 face and hands), 54 unread bytes,
// then single-graphic records: the placement graphic (whose first rectangle gives the
// placement), the face, and for kind 15 the hour hand and the minute hand.
#pragma once

#include <memory>

#include "RDate.h"
#include "RGraphic.h"
#include "RTimepiecePlacementInterface.h"
#include "RZyl3Graphic.h"
#include "RZyl3SingleGraphic.h"

class RZyl3TimepieceGraphic : public RGraphic, public RZyl3Graphic {
 public:
  static constexpr uint32_t kChunkId = 0x02160007;
  static constexpr uint16_t kFaceOnly = 3;
  static constexpr uint16_t kFaceAndHands = 15;

  void Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform, const RIntRect& clip,
              const RColor& monochromeColor, bool highResolution = false) override;
  // The face's outline; false without a face.
  bool GetOutlinePath(RPath& path, const RRealSize& size, const R2dTransform& transform) override;
  bool IsMonochrome() const override { return GetMonochromeFlag(); }
  void Undefine() override;

  bool Load(const uint8_t* data, uint32_t length, uint8_t loadOption, bool monochrome) override;
  bool UsesGradients() const override;
  uint8_t GetLoadOption() const override { return 0; }
  uint32_t GetChunkId() const override { return kChunkId; }

  // Hours are used as stored: 15:00 shows as 3:00.
  void SetTime(const RTime& time) { fTime = time; }
  const RTime& GetTime() const { return fTime; }
  const YTimepiecePlacement& GetPlacement() const { return fPlacement; }
  YTimepiecePlacement& GetPlacement() { return fPlacement; }
  bool HasNoHands() const { return !fHourHand && !fMinuteHand; }

  const RZyl3SingleGraphic* GetFace() const { return fFace.get(); }

 private:
  std::unique_ptr<RZyl3SingleGraphic> fFace;
  std::unique_ptr<RZyl3SingleGraphic> fMinuteHand;
  std::unique_ptr<RZyl3SingleGraphic> fHourHand;
  YTimepiecePlacement fPlacement;
  RTime fTime;
};
