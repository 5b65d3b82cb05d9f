// The headline interface (id 70) that headline component views hand out. Getters and
// setters work on a snapshot of the headline's attributes taken when the object is
// made; CommitAttributes writes the whole snapshot back and invalidates the
// headline's document. The shadow setters are the exception: they change the view's
// soft shadow at once. The caller deletes the object. The order of the operations is
// a contract between modules.
#pragma once

#include <cstdint>

#include "RColor.h"
#include "RComponentDataInterface.h"
#include "RMBCString.h"
#include "RPoint.h"
#include "RSolidColor.h"

class __attribute__((visibility("default"))) RHeadlineInterface : public RComponentDataInterface {
 public:
  virtual void CommitAttributes() = 0;

  // Face. Orientations 0..3 are horizontal, 4..7 vertical; justifications 0 left,
  // 1 centre, 2 right, 3 full; style bits 1 bold, 2 italic, 4 underline.
  virtual RMBCString GetFontName() const = 0;
  virtual int32_t GetOrientation() const = 0;
  virtual int32_t GetFontStyle() const = 0;
  virtual int32_t GetJustification() const = 0;
  virtual int32_t GetCompensation() const = 0;
  virtual float GetCompensationDegree() const = 0;
  virtual bool GetKerning() const = 0;
  virtual bool GetLeading() const = 0;
  virtual int16_t GetLineScale1() const = 0;
  virtual int16_t GetLineScale2() const = 0;
  virtual int16_t GetLineScale3() const = 0;
  virtual bool GetHideEmptyFrame() const = 0;
  virtual void SetFontName(const RMBCString& name) = 0;
  virtual void SetOrientation(int32_t orientation) = 0;
  virtual void SetFontStyle(int32_t style) = 0;
  virtual void SetJustification(int32_t justification) = 0;
  virtual void SetCompensation(int32_t compensation) = 0;
  virtual void SetCompensationDegree(float degree) = 0;
  virtual void SetKerning(bool on) = 0;
  virtual void SetLeading(bool on) = 0;
  virtual void SetLineScale1(int16_t scale) = 0;
  virtual void SetLineScale2(int16_t scale) = 0;
  virtual void SetLineScale3(int16_t scale) = 0;
  virtual void SetHideEmptyFrame(bool hide) = 0;

  // Shape. Shape type 1 (follow path) allows only centred text.
  virtual int32_t GetShapeType() const = 0;
  virtual int32_t GetShearAngle() const = 0;
  virtual int32_t GetShearRotation() const = 0;
  virtual float GetAlternationAmount() const = 0;
  virtual bool GetDistort() const = 0;
  virtual int32_t GetShapeId() const = 0;
  virtual int32_t GetTextPlacement() const = 0;
  virtual void SetShapeType(int32_t type) = 0;
  virtual void SetShearAngle(int32_t angle) = 0;
  virtual void SetShearRotation(int32_t rotation) = 0;
  virtual void SetAlternationAmount(float amount) = 0;
  virtual void SetDistort(bool on) = 0;
  virtual void SetShapeId(int32_t id) = 0;
  virtual void SetTextPlacement(int32_t placement) = 0;

  // Outline. The fill colour is shown upright: a gradient's angle is negated both ways.
  virtual RColor GetFillColor() const = 0;
  virtual int32_t GetOutlineStyle() const = 0;
  virtual int32_t GetLineWeight() const = 0;
  virtual RSolidColor GetOutlineColor() const = 0;
  virtual RSolidColor GetOutlineSecondColor() const = 0;
  virtual RSolidColor GetHighlightColor() const = 0;
  virtual RSolidColor GetEffectOutlineColor() const = 0;
  virtual void SetFillColor(const RColor& color) = 0;
  virtual void SetOutlineStyle(int32_t style) = 0;
  virtual void SetLineWeight(int32_t weight) = 0;
  virtual void SetOutlineColor(const RSolidColor& color) = 0;
  virtual void SetOutlineSecondColor(const RSolidColor& color) = 0;
  virtual void SetHighlightColor(const RSolidColor& color) = 0;
  virtual void SetEffectOutlineColor(const RSolidColor& color) = 0;

  // Effects and shadow. Shadow modes: 0 off, 1 hard, 2 soft.
  virtual int32_t GetStageCount() const = 0;
  virtual RColor GetEffectColor() const = 0;
  virtual int32_t GetEffect() const = 0;
  virtual RIntPoint GetVanishingPoint() const = 0;
  virtual float GetEffectDepth() const = 0;
  virtual RColor GetShadowColor() const = 0;
  virtual int32_t GetShadowMode() const = 0;
  virtual RIntPoint GetShadowDirection() const = 0;
  virtual float GetShadowDepth() const = 0;
  virtual RSolidColor GetShadowBlendColor() const = 0;
  virtual void SetStageCount(int32_t stages) = 0;
  virtual void SetEffectColor(const RColor& color) = 0;
  virtual void SetEffect(int32_t effect) = 0;
  virtual void SetVanishingPoint(const RIntPoint& point) = 0;
  virtual void SetEffectDepth(float depth) = 0;
  virtual void SetShadowColor(const RColor& color) = 0;
  virtual void SetShadowMode(int32_t mode) = 0;
  virtual void SetShadowDirection(const RIntPoint& direction) = 0;
  virtual void SetShadowDepth(float depth) = 0;
  virtual void SetShadowBlendColor(const RSolidColor& color) = 0;

  // Behind effect.
  virtual RColor GetBehindColor() const = 0;
  virtual int32_t GetBehindEffect() const = 0;
  virtual RSolidColor GetBehindShadowColor() const = 0;
  virtual RSolidColor GetBehindHighlightColor() const = 0;
  virtual void SetBehindColor(const RColor& color) = 0;
  virtual void SetBehindEffect(int32_t effect) = 0;
  virtual void SetBehindShadowColor(const RSolidColor& color) = 0;
  virtual void SetBehindHighlightColor(const RSolidColor& color) = 0;

  // The low 16 bits name the ready-made headline it was made from; 65535 for none.
  virtual uint32_t GetReadyMadeNumber() const = 0;
  virtual void SetReadyMadeNumber(uint32_t number) = 0;
  virtual RMBCString GetHeadlineText() const = 0;
  virtual void SetHeadlineText(const RMBCString& text) = 0;
};

// The copy of a headline's data that CreateDataHolder gives: its stored form through
// an archive.
class __attribute__((visibility("default"))) RHeadlineHolder : public RComponentDataHolder {
 public:
  virtual void Read(RArchive& archive) = 0;
  virtual void Write(RArchive& archive) = 0;
};
