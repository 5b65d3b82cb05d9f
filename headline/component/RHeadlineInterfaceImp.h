// The headline interface (70) over a snapshot of one headline, and the data holder it
// makes.
#pragma once

#include "RHeadlineInterface.h"
#include "SoftEffects.h"
#include "YHeadlineData.h"

class RHeadlineDocument;
class RHeadlinePersistantObject;
class RHeadlineView;

// Carries one record by value between components, so it stays valid after the interface that made
// it is gone and later edits of that interface's snapshot do not reach it.
class RHeadlineHolderImp : public RHeadlineHolder {
 public:
  explicit RHeadlineHolderImp(const YHeadlineData& data) : m_Data(data) {}
  // The stored run of the record, without the corrections of reading a document.
  void Read(RArchive& archive) override;
  void Write(RArchive& archive) override;
  // The reference points into the holder and lasts no longer than the holder does; copy the record
  // to keep it.
  const YHeadlineData& GetData() const { return m_Data; }

 private:
  YHeadlineData m_Data;
};

// Works on a private copy of the headline's record: the inline setters below change m_Data and
// leave the headline itself alone. Changes made to the headline elsewhere after the copy was taken
// do not show up in the getters.
class RHeadlineInterfaceImp : public RHeadlineInterface {
 public:
  explicit RHeadlineInterfaceImp(RHeadlineView& view);

  RComponentDataHolder* CreateDataHolder() override;
  void ConvertData() override;
  // A holder that is not a headline's changes nothing.
  void SetDataFromHolder(RComponentDataHolder* holder) override;
  void ClearData() override;
  void ReadData(RArchive& archive) override;
  void WriteData(RArchive& archive) override;
  void RenderData(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& renderRect,
                  const RIntRect& targetRect) override;
  // Ends a series of setter calls. RHeadlineView::ApplyColor shows the order: build the interface,
  // set the fill, commit. Without the commit the new value would vanish with the local interface
  // object.
  void CommitAttributes() override;

  // The getters answer from the snapshot, so after SetFontName this returns the new name even
  // before a commit.
  RMBCString GetFontName() const override { return m_Data.face.fontName; }
  int32_t GetOrientation() const override { return m_Data.face.orientation; }
  // Not a plain field read like its neighbours, because the face record keeps bold, italic and
  // underline as three separate flags.
  int32_t GetFontStyle() const override;
  int32_t GetJustification() const override { return m_Data.face.justification; }
  int32_t GetCompensation() const override { return m_Data.face.compensation; }
  float GetCompensationDegree() const override { return m_Data.face.compensationDegree; }
  bool GetKerning() const override { return m_Data.face.kerning; }
  bool GetLeading() const override { return m_Data.face.leading; }
  // The interface counts lines from 1 and the record from 0: scale 1 is lineScales[0] and scale 3
  // is lineScales[2]. The same order is used when the headline passes the three to its graphic.
  int16_t GetLineScale1() const override { return m_Data.face.lineScales[0]; }
  int16_t GetLineScale2() const override { return m_Data.face.lineScales[1]; }
  int16_t GetLineScale3() const override { return m_Data.face.lineScales[2]; }
  bool GetHideEmptyFrame() const override { return m_Data.face.hideEmptyFrame; }
  void SetFontName(const RMBCString& name) override { m_Data.face.fontName = name; }
  // Stored as given, with no range check and no effect on other fields. The rule that ties
  // orientations 4 to 7 to justification 1 is applied when a document is read, not here, so
  // orientation 5 with justification 2 stays so in the snapshot.
  void SetOrientation(int32_t orientation) override { m_Data.face.orientation = orientation; }
  void SetFontStyle(int32_t style) override;
  void SetJustification(int32_t justification) override { m_Data.face.justification = justification; }
  void SetCompensation(int32_t compensation) override { m_Data.face.compensation = compensation; }
  void SetCompensationDegree(float degree) override { m_Data.face.compensationDegree = degree; }
  void SetKerning(bool on) override { m_Data.face.kerning = on; }
  void SetLeading(bool on) override { m_Data.face.leading = on; }
  void SetLineScale1(int16_t scale) override { m_Data.face.lineScales[0] = scale; }
  void SetLineScale2(int16_t scale) override { m_Data.face.lineScales[1] = scale; }
  void SetLineScale3(int16_t scale) override { m_Data.face.lineScales[2] = scale; }
  void SetHideEmptyFrame(bool hide) override { m_Data.face.hideEmptyFrame = hide; }

  // The type decides which of the other shape fields count when the record is applied: the id for
  // follow-path and warp shapes, the alternation amount for the alternate baseline, the shear
  // angle for the three shear types, and the rotation for the alternate shear-rotate type.
  int32_t GetShapeType() const override { return m_Data.shape.shapeType; }
  int32_t GetShearAngle() const override { return m_Data.shape.shearAngle; }
  int32_t GetShearRotation() const override { return m_Data.shape.shearRotation; }
  float GetAlternationAmount() const override { return m_Data.shape.alternationAmount; }
  bool GetDistort() const override { return m_Data.shape.distort; }
  int32_t GetShapeId() const override { return m_Data.shape.shapeId; }
  int32_t GetTextPlacement() const override { return m_Data.shape.textPlacement; }
  void SetShapeType(int32_t type) override { m_Data.shape.shapeType = type; }
  void SetShearAngle(int32_t angle) override { m_Data.shape.shearAngle = angle; }
  void SetShearRotation(int32_t rotation) override { m_Data.shape.shearRotation = rotation; }
  void SetAlternationAmount(float amount) override { m_Data.shape.alternationAmount = amount; }
  void SetDistort(bool on) override { m_Data.shape.distort = on; }
  // The record has room for 32 bits, but the headline keeps the id as an int16_t, so an id has to
  // fit in that.
  void SetShapeId(int32_t id) override { m_Data.shape.shapeId = id; }
  void SetTextPlacement(int32_t placement) override { m_Data.shape.textPlacement = placement; }

  RColor GetFillColor() const override;
  int32_t GetOutlineStyle() const override { return m_Data.outline.outlineStyle; }
  int32_t GetLineWeight() const override { return m_Data.outline.lineWeight; }
  RSolidColor GetOutlineColor() const override { return m_Data.outline.strokeColor; }
  // This is the outline's own shadow colour, a different field from the drop shadow's colour that
  // GetShadowColor returns.
  RSolidColor GetOutlineSecondColor() const override { return m_Data.outline.shadowColor; }
  RSolidColor GetHighlightColor() const override { return m_Data.outline.highlightColor; }
  RSolidColor GetEffectOutlineColor() const override { return m_Data.outline.effectOutlineColor; }
  void SetFillColor(const RColor& color) override;
  void SetOutlineStyle(int32_t style) override { m_Data.outline.outlineStyle = style; }
  void SetLineWeight(int32_t weight) override { m_Data.outline.lineWeight = weight; }
  void SetOutlineColor(const RSolidColor& color) override { m_Data.outline.strokeColor = color; }
  void SetOutlineSecondColor(const RSolidColor& color) override { m_Data.outline.shadowColor = color; }
  void SetHighlightColor(const RSolidColor& color) override { m_Data.outline.highlightColor = color; }
  void SetEffectOutlineColor(const RSolidColor& color) override { m_Data.outline.effectOutlineColor = color; }

  int32_t GetStageCount() const override { return m_Data.effects.stageCount; }
  RColor GetEffectColor() const override { return m_Data.effects.effectColor; }
  int32_t GetEffect() const override { return m_Data.effects.effect; }
  RIntPoint GetVanishingPoint() const override { return m_Data.effects.effectVanishingPoint; }
  float GetEffectDepth() const override { return m_Data.effects.effectDepth; }
  // The colour comes from the soft shadow settings, while direction, depth and blend colour come
  // from the effects part of the record. Code that changes the shadow has to keep both places in
  // mind.
  RColor GetShadowColor() const override { return RColor(m_Shadow.fColor); }
  int32_t GetShadowMode() const override;
  RIntPoint GetShadowDirection() const override { return m_Data.effects.shadowVanishingPoint; }
  float GetShadowDepth() const override { return m_Data.effects.shadowDepth; }
  RSolidColor GetShadowBlendColor() const override { return m_Data.effects.shadowBlendColor; }
  void SetStageCount(int32_t stages) override { m_Data.effects.stageCount = stages; }
  void SetEffectColor(const RColor& color) override;
  void SetEffect(int32_t effect) override { m_Data.effects.effect = effect; }
  void SetVanishingPoint(const RIntPoint& point) override { m_Data.effects.effectVanishingPoint = point; }
  // Held from 0 to 1, the fraction of the line height the editor allows; NaN gives 0.
  void SetEffectDepth(float depth) override;
  void SetShadowColor(const RColor& color) override;
  void SetShadowMode(int32_t mode) override;
  void SetShadowDirection(const RIntPoint& direction) override;
  void SetShadowDepth(float depth) override;
  void SetShadowBlendColor(const RSolidColor& color) override { m_Data.effects.shadowBlendColor = color; }

  RColor GetBehindColor() const override { return m_Data.behind.behindColor; }
  int32_t GetBehindEffect() const override { return m_Data.behind.behindEffect; }
  RSolidColor GetBehindShadowColor() const override { return m_Data.behind.behindShadowColor; }
  RSolidColor GetBehindHighlightColor() const override { return m_Data.behind.behindHighlightColor; }
  void SetBehindColor(const RColor& color) override { m_Data.behind.behindColor = color; }
  void SetBehindEffect(int32_t effect) override { m_Data.behind.behindEffect = effect; }
  void SetBehindShadowColor(const RSolidColor& color) override { m_Data.behind.behindShadowColor = color; }
  void SetBehindHighlightColor(const RSolidColor& color) override { m_Data.behind.behindHighlightColor = color; }

  uint32_t GetReadyMadeNumber() const override { return m_Data.readyMadeNumber; }
  // The headline stores this number and hands it back with the record; applying a record derives
  // no shape, colour or font from it.
  void SetReadyMadeNumber(uint32_t number) override { m_Data.readyMadeNumber = number; }
  RMBCString GetHeadlineText() const override { return m_Data.text; }
  // Replaces the text in the snapshot alone; the headline's own text and its layout stay as they
  // are until the record is applied.
  void SetHeadlineText(const RMBCString& text) override { m_Data.text = text; }

 private:
  // The shadow settings on the document's active view; nothing without one.
  void ApplyShadow();

  RHeadlineDocument* m_pDocument;
  // A reference, bound at construction and fixed from then on, so the interface must not outlive
  // the headline it was made for.
  RHeadlinePersistantObject& m_Headline;
  // The working copy behind the getters and setters, covering face, shape, outline, effects,
  // behind, ready-made number and text.
  YHeadlineData m_Data;
  // Kept beside the record because YHeadlineData has its own shadow fields and not this structure.
  // A holder contains a YHeadlineData alone, so these settings are not part of what it carries.
  RSoftShadowSettings m_Shadow;
};
