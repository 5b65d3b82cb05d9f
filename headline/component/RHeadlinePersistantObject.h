// The headline's data: its graphic, the text as typed, the font's entry in the
// document's font list, the shape id and the ready-made number. It turns the graphic
// into a YHeadlineData record and back, and stores the record.
#pragma once

#include <cstdint>
#include <memory>

#include "RHeadlineGraphic.h"
#include "RMBCString.h"
#include "RPath.h"
#include "RPersistantObject.h"
#include "YHeadlineData.h"

class RHeadlineDocument;

class RHeadlinePersistantObject : public RPersistantObject {
 public:
  RHeadlinePersistantObject();
  ~RHeadlinePersistantObject() override;

  // Binds the document; marks a "SpecialHeadline" graphic special and, unless
  // loading, applies the default attributes (registering the default font).
  void Initialize(RHeadlineDocument* document, bool loading);
  using RDataObject::Initialize;

  void ReleaseData() override;
  // Reads a record, corrects its justification, applies it. Nothing is applied when
  // reading fails.
  void ReadData(RArchive& archive) override;
  void WriteData(RArchive& archive) override;

  void GetData(YHeadlineData& data);
  void SetData(const YHeadlineData& data);
  void GetFaceData(YHeadlineFaceData& face);
  void GetShapeData(YHeadlineShapeData& shape) const;
  void GetOutlineData(YHeadlineOutlineData& outline) const;
  void GetEffectsData(YHeadlineEffectsData& effects) const;
  void GetBehindData(YHeadlineBehindData& behind) const;
  void SetFaceData(const YHeadlineFaceData& face, bool invalidate);
  void SetShapeData(const YHeadlineShapeData& shape, bool invalidate);
  void SetOutlineData(const YHeadlineOutlineData& outline, bool invalidate);
  void SetEffectsData(const YHeadlineEffectsData& effects, bool invalidate);
  void SetBehindData(const YHeadlineBehindData& behind, bool invalidate);
  void SetText(const RMBCString& text, bool invalidate);
  const RMBCString& GetText() const { return m_Text; }

  // The graphic, laid out for the document's views first when asked and out of date.
  RHeadlineGraphic* GetGraphic(bool layOut);
  void LayOutForViews();
  void Invalidate();
  void EnableLayout(bool enable) { m_fLayoutEnabled = enable; }
  bool IsLayoutEnabled() const { return m_fLayoutEnabled; }
  int32_t GetFontIndex() const { return m_FontIndex; }
  const RPath& GetFramePath() const { return *m_pFramePath; }

 private:
  bool ApplyFollowPathShape(int16_t id);
  bool ApplyWarpShape(int16_t id);
  void ApplyDefaultFrame();

  RHeadlineDocument* m_pDocument = nullptr;
  std::unique_ptr<RHeadlineGraphic> m_pGraphic;
  RMBCString m_Text;
  int32_t m_FontIndex = -1;
  int16_t m_ShapeId = 1;
  std::unique_ptr<RPath> m_pFramePath;
  uint32_t m_ReadyMadeNumber = 65535;
  bool m_fLayoutValid = false;
  bool m_fLayoutEnabled = true;
};
