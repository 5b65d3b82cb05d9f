/*
 * Moves a headline's attributes between a flat YHeadlineData record and the live graphic that
 * draws them. SetData pushes the record in part by part and invalidates once at the end; GetData
 * collects the same parts again, for saving or editing. The font is held as an index into the
 * document's font list, so a document must be bound by Initialize before a font can be registered
 * or a layout made. Layout is lazy: changes clear a flag, and the next GetGraphic(true) lays the
 * graphic out for the document's views.
 */
#include "RHeadlinePersistantObject.h"

#include <cstring>

#include "ComponentTypes.h"
#include "RConfiguration.h"
#include "RFontList.h"
#include "RHeadlineDocument.h"
#include "RResourceManager.h"
#include "RView.h"
#include "StringIds.h"

namespace {

constexpr uint32_t kDefaultTextStringId = kStrDefaultText;
constexpr uint32_t kDefaultFaceStringId = kStrHeadlineDefaultFace;
// Headline fonts are registered at this one height, so two headlines' entries differ by name and
// style and not by size.
constexpr int32_t kHeadlineFontHeight = 1440;
constexpr float kFollowPathFillRatio = 0.9f;
// Both limits are exclusive: 30 is the highest follow-path id and 99 the highest warp id passed on
// to the graphic.
constexpr int16_t kFollowPathIdLimit = 31;
constexpr int16_t kWarpIdLimit = 100;

// Tries the user's preference, then the resource string, then a fixed name, moving on when a
// result is empty. The caller therefore gets a usable name even with no preference and no
// resource.
RMBCString DefaultFaceName() {
  RMBCString face;
  {
    RCalimorUserPreferences preferences;
    preferences.GetStringValue(RCalimorUserPreferences::kDefaultFont, face);
  }
  if (face.IsEmpty()) face = RResourceManager::GetResourceManager().GetResourceString(kDefaultFaceStringId);
  if (face.IsEmpty()) face = "Techno";
  return face;
}

// Equal for the list's purpose: the width is the list's own measure.
bool SameDescription(const YFontInfo& a, const YFontInfo& b) {
  // The name comparison is case-sensitive and stops after kFontNameSize characters, so a name that
  // fills its buffer without a terminator is not read past that length.
  return a.attributes == b.attributes && a.height == b.height && a.isSymbol == b.isSymbol &&
         std::strncmp(a.sbName, b.sbName, kFontNameSize) == 0;
}

}  // namespace

// No document is known yet, so the font index stays -1 and no font is registered; Initialize does
// that for a new headline.
RHeadlinePersistantObject::RHeadlinePersistantObject()
    : m_pGraphic(std::make_unique<RHeadlineGraphic>()), m_pFramePath(std::make_unique<RPath>()) {
  m_Text = RResourceManager::GetResourceManager().GetResourceString(kDefaultTextStringId);
  m_pGraphic->SetText(m_Text);
}

// Does not touch the font list: the entry is given back by ReleaseData, while the document is
// still there to ask.
RHeadlinePersistantObject::~RHeadlinePersistantObject() = default;

void RHeadlinePersistantObject::Initialize(RHeadlineDocument* document, bool loading) {
  m_pDocument = document;
  // Done before the loading test, so a headline about to be read from an archive is marked as
  // well.
  if (document->GetComponentType() == kSpecialHeadlineComponent) m_pGraphic->SetSpecialHeadline(true);
  // A loading headline gets its attributes from ReadData. Applying defaults here would register a
  // default font just for the record to replace it.
  if (loading) return;
  YHeadlineData data;
  // The round trip looks idle but is not: with no font yet, GetData fills in the default face
  // name, and SetData then registers that font and hands it to the graphic.
  GetData(data);
  SetData(data);
}

// Safe to repeat as far as the list is concerned: the index becomes -1, so a second call does not
// remove another owner's entry. The text and the graphic are kept.
void RHeadlinePersistantObject::ReleaseData() {
  if (m_FontIndex != -1 && m_pDocument != nullptr) m_pDocument->GetFontList().RemoveFont(m_FontIndex);
  m_FontIndex = -1;
  Invalidate();
}

void RHeadlinePersistantObject::ReadData(RArchive& archive) {
  YHeadlineData data;
  ReadHeadlineRecord(archive, data, true);
  // Follow-path shapes and orientations 4 to 7 are held to justification 1. For example,
  // orientation 5 with justification 2 becomes 1, while orientation 3 with a plain shape keeps 2.
  // This must precede SetData, which applies justification as it finds it.
  if (data.face.justification != 1 && (data.shape.shapeType == kFollowPathShape || (data.face.orientation >= 4 &&
                                                                                      data.face.orientation <= 7)))
    data.face.justification = 1;
  SetData(data);
}

void RHeadlinePersistantObject::WriteData(RArchive& archive) {
  YHeadlineData data;
  // Gathered from the graphic at the moment of writing, so no separate record has to be kept in
  // step.
  GetData(data);
  WriteHeadlineRecord(archive, data);
}

void RHeadlinePersistantObject::GetData(YHeadlineData& data) {
  GetFaceData(data.face);
  GetShapeData(data.shape);
  GetOutlineData(data.outline);
  GetEffectsData(data.effects);
  GetBehindData(data.behind);
  data.readyMadeNumber = m_ReadyMadeNumber;
  data.text = m_Text;
}

void RHeadlinePersistantObject::SetData(const YHeadlineData& data) {
  // Face precedes shape because some shapes take their default size from the graphic's
  // IsHorizontal, and the face part sets the orientation. Each part is told not to invalidate,
  // leaving one invalidation at the end.
  SetFaceData(data.face, false);
  SetShapeData(data.shape, false);
  SetOutlineData(data.outline, false);
  SetEffectsData(data.effects, false);
  SetBehindData(data.behind, false);
  m_ReadyMadeNumber = data.readyMadeNumber;
  SetText(data.text, false);
  Invalidate();
}

void RHeadlinePersistantObject::GetFaceData(YHeadlineFaceData& face) {
  // Without a registered font the face still gets a name, the default one, with the three styles
  // off.
  if (m_FontIndex == -1 || m_pDocument == nullptr) {
    face.fontName = DefaultFaceName();
    face.bold = face.italic = face.underline = false;
  } else {
    const YFontInfo info = m_pDocument->GetFontList().GetFontInfo(m_FontIndex);
    face.fontName = info.sbName;
    // The list packs the styles into one attribute word; bold plus underline comes out as true,
    // false, true across the three flags.
    face.bold = (info.attributes & kFontBold) != 0;
    face.italic = (info.attributes & kFontItalic) != 0;
    face.underline = (info.attributes & kFontUnderline) != 0;
  }
  face.orientation = m_pGraphic->GetOrientation();
  face.justification = m_pGraphic->GetJustification();
  face.compensation = m_pGraphic->GetCompensation();
  face.compensationDegree = m_pGraphic->GetCompensationDegree();
  face.kerning = m_pGraphic->GetKerning();
  face.leading = m_pGraphic->GetLeading();
  m_pGraphic->GetLineScales(face.lineScales[0], face.lineScales[1], face.lineScales[2]);
  face.hideEmptyFrame = m_pGraphic->GetHideEmptyFrame();
}

void RHeadlinePersistantObject::GetShapeData(YHeadlineShapeData& shape) const {
  shape.shapeType = m_pGraphic->GetShapeType();
  // The record holds whole angles, so the cast drops a fraction: 12.7 becomes 12.
  shape.shearAngle = static_cast<int32_t>(m_pGraphic->GetShearAngle());
  shape.shearRotation = static_cast<int32_t>(m_pGraphic->GetShearRotation());
  shape.alternationAmount = m_pGraphic->GetAlternationAmount();
  shape.distort = m_pGraphic->GetDistort();
  shape.textPlacement = m_pGraphic->GetTextPlacement();
  shape.pathFillRatio = m_pGraphic->GetPathFillRatio();
  // A plain shape reports id 1 whatever id was last set; a leftover m_ShapeId of 12 would read as
  // 1.
  shape.shapeId = shape.shapeType == kNonDistortShape ? 1 : m_ShapeId;
}

void RHeadlinePersistantObject::GetOutlineData(YHeadlineOutlineData& outline) const {
  outline.fillColor = m_pGraphic->GetFillColor();
  outline.outlineStyle = m_pGraphic->GetOutlineStyle();
  outline.lineWeight = m_pGraphic->GetLineWeight();
  outline.strokeColor = m_pGraphic->GetStrokeColor();
  outline.shadowColor = m_pGraphic->GetShadowColor();
  outline.highlightColor = m_pGraphic->GetHighlightColor();
  outline.effectOutlineColor = m_pGraphic->GetEffectOutlineColor();
}

void RHeadlinePersistantObject::GetEffectsData(YHeadlineEffectsData& effects) const {
  effects.effectColor = m_pGraphic->GetEffectColor();
  effects.effect = m_pGraphic->GetEffect();
  effects.stageCount = m_pGraphic->GetStageCount();
  effects.effectVanishingPoint = m_pGraphic->GetEffectVanishingPoint();
  effects.effectDepth = m_pGraphic->GetEffectDepth();
  // The blend flags are derived from the colour type, true for a gradient, and not stored.
  // SetEffectsData accordingly ignores them, so changing a flag without changing its colour has no
  // effect.
  effects.effectBlend = effects.effectColor.GetColorType() == RColor::kGradient;
  // The drop shadow's fill, separate from the GetShadowColor value that goes into the outline
  // part.
  effects.shadowColor = m_pGraphic->GetShadowFillColor();
  effects.shadowType = m_pGraphic->GetShadowType();
  effects.shadowVanishingPoint = m_pGraphic->GetShadowVanishingPoint();
  effects.shadowDepth = m_pGraphic->GetShadowDepth();
  effects.shadowBlendColor = m_pGraphic->GetShadowBlendColor();
  effects.shadowBlend = effects.shadowColor.GetColorType() == RColor::kGradient;
}

void RHeadlinePersistantObject::GetBehindData(YHeadlineBehindData& behind) const {
  behind.behindColor = m_pGraphic->GetBehindColor();
  behind.behindEffect = m_pGraphic->GetBehindEffect();
  behind.behindShadowColor = m_pGraphic->GetShadowColor();
  behind.behindHighlightColor = m_pGraphic->GetHighlightColor();
}

// Applies the face and swaps the font list entry if the description changed. Without a document
// the font step is skipped and the remaining attributes still take effect.
void RHeadlinePersistantObject::SetFaceData(const YHeadlineFaceData& face, bool invalidate) {
  m_pGraphic->SetOrientation(face.orientation);
  m_pGraphic->SetJustification(face.justification);
  m_pGraphic->SetCompensation(face.compensation);
  m_pGraphic->SetKerning(face.kerning);
  m_pGraphic->SetLeading(face.leading);
  m_pGraphic->SetLineScales(face.lineScales[0], face.lineScales[1], face.lineScales[2]);
  m_pGraphic->SetHideEmptyFrame(face.hideEmptyFrame);

  YFont font;
  font.info.attributes = (face.bold ? kFontBold : 0) | (face.italic ? kFontItalic : 0) |
                         (face.underline ? kFontUnderline : 0);
  font.info.height = kHeadlineFontHeight;
  font.info.SetName(face.fontName);
  // The list entry is always black, and colour plays no part in the comparison below; the visible
  // colour is set by the outline part's fill.
  font.color = RSolidColor(kBlack);
  if (m_pDocument != nullptr) {
    RFontList& fonts = m_pDocument->GetFontList();
    // An unchanged description keeps its entry, so a change of kerning alone leaves both the index
    // and the graphic's font as they were.
    if (m_FontIndex == -1 || !SameDescription(fonts.GetFontInfo(m_FontIndex), font.info)) {
      // The old entry is given back before the new one is added, so the headline holds at most
      // one. The comparison above has to come first, since it still reads the old index.
      if (m_FontIndex != -1) fonts.RemoveFont(m_FontIndex);
      m_FontIndex = fonts.AddFont(font);
      m_pGraphic->SetFont(fonts.GetRFont(m_FontIndex));
    }
  }
  m_pGraphic->SetCompensationDegree(face.compensationDegree);
  if (invalidate) Invalidate();
}

// Ids 1 and 2 are plain shapes in the default size for the current direction; other ids below the
// limit go to the graphic as paths. False, as for id 31, makes SetShapeData fall back to the
// default frame.
bool RHeadlinePersistantObject::ApplyFollowPathShape(int16_t id) {
  if (id == 1 || id == 2) {
    const bool applied = m_pGraphic->SetPlainShape(GetDefaultHeadlineSize(m_pGraphic->IsHorizontal()));
    // Id 2 differs from id 1 by having distortion off. It is set here because SetShapeData leaves
    // distortion alone for follow-path shapes.
    if (applied && id == 2) m_pGraphic->SetDistort(false);
    return applied;
  }
  // The fill ratio is the constant 0.9; the record's pathFillRatio is not consulted.
  if (id < kFollowPathIdLimit) return m_pGraphic->SetFollowPathShape(id, kFollowPathFillRatio);
  return false;
}

// Id 1 is the plain shape and other ids below 100 are warps. Id 100 returns false and so ends in
// the default frame.
bool RHeadlinePersistantObject::ApplyWarpShape(int16_t id) {
  if (id == 1) return m_pGraphic->SetPlainShape(GetDefaultHeadlineSize(m_pGraphic->IsHorizontal()));
  if (id < kWarpIdLimit) return m_pGraphic->SetWarpShape(id);
  return false;
}

// The fallback for a shape that cannot be applied. It uses the horizontal default size whatever
// the orientation, and gives the frame path and the graphic the same size.
void RHeadlinePersistantObject::ApplyDefaultFrame() {
  const RPoint<int32_t> size = GetDefaultHeadlineSize(true);
  // Clears the earlier frame first, so that a repeated fallback starts from an empty path.
  m_pFramePath->Undefine();
  m_pFramePath->Define(RIntRect(0, 0, size.x, size.y));
  m_pGraphic->SetPlainShape(size);
}

void RHeadlinePersistantObject::SetShapeData(const YHeadlineShapeData& shape, bool invalidate) {
  // Stored before the shape is tried and kept even if it fails and the default frame is used
  // instead.
  m_ShapeId = static_cast<int16_t>(shape.shapeId);
  bool applied = true;
  switch (shape.shapeType) {
    case kNonDistortShape:
      m_pGraphic->SetPlainShape(GetDefaultHeadlineSize(true));
      break;
    case kFollowPathShape:
      applied = ApplyFollowPathShape(m_ShapeId);
      // Placement is passed on after success only; ids 1 and 2 count as success although their
      // shape is plain.
      if (applied) m_pGraphic->SetTextPlacement(shape.textPlacement);
      break;
    case kWarpShape:
      applied = ApplyWarpShape(m_ShapeId);
      break;
    case kAlternateBaselineShape:
      m_pGraphic->SetAlternateBaselineShape(shape.alternationAmount);
      break;
    case kShearShape:
      m_pGraphic->SetShearShape(static_cast<float>(shape.shearAngle));
      break;
    case kAlternateShearRotateShape:
      m_pGraphic->SetAlternateShearRotateShape(static_cast<float>(shape.shearAngle),
                                               static_cast<float>(shape.shearRotation));
      break;
    case kAlternateShearShearShape:
      m_pGraphic->SetAlternateShearShape(static_cast<float>(shape.shearAngle));
      break;
    default:
      // An unknown type is handled like a failed shape, so a record with an unexpected value still
      // gives a drawable frame.
      applied = false;
      break;
  }
  if (!applied) ApplyDefaultFrame();
  // Follow-path and warp shapes are left out so their own setting survives: follow-path id 2 with
  // distort true in the record stays undistorted.
  if (shape.shapeType != kFollowPathShape && shape.shapeType != kWarpShape) m_pGraphic->SetDistort(shape.distort);
  if (invalidate) Invalidate();
}

void RHeadlinePersistantObject::SetOutlineData(const YHeadlineOutlineData& outline, bool invalidate) {
  m_pGraphic->SetLineWeight(outline.lineWeight);
  m_pGraphic->SetOutlineStyle(outline.outlineStyle);
  m_pGraphic->SetOutlineStyleAndColor(outline.outlineStyle, outline.fillColor);
  m_pGraphic->SetStrokeColor(outline.strokeColor);
  m_pGraphic->SetShadowColor(outline.shadowColor);
  m_pGraphic->SetHighlightColor(outline.highlightColor);
  m_pGraphic->SetEffectOutlineColor(outline.effectOutlineColor);
  if (invalidate) Invalidate();
}

void RHeadlinePersistantObject::SetEffectsData(const YHeadlineEffectsData& effects, bool invalidate) {
  // Kind, stage count, depth and vanishing point go in together, so the graphic is not left with a
  // new effect and the old one's depth.
  m_pGraphic->SetEffect(effects.effect, effects.stageCount, effects.effectDepth, effects.effectVanishingPoint);
  m_pGraphic->SetEffectColor(effects.effectColor);
  m_pGraphic->SetShadow(effects.shadowType, effects.shadowDepth, effects.shadowVanishingPoint);
  m_pGraphic->SetShadowFillColor(effects.shadowColor);
  m_pGraphic->SetShadowBlendColor(effects.shadowBlendColor);
  if (invalidate) Invalidate();
}

void RHeadlinePersistantObject::SetBehindData(const YHeadlineBehindData& behind, bool invalidate) {
  m_pGraphic->SetBehindEffect(behind.behindEffect);
  // The effect is passed along with each behind colour, so the effect and its colours must come
  // from the same record.
  m_pGraphic->SetBehindEffectAndColor(behind.behindEffect, behind.behindColor);
  m_pGraphic->SetBehindShadowColor(behind.behindEffect, behind.behindShadowColor);
  m_pGraphic->SetBehindHighlightColor(behind.behindEffect, behind.behindHighlightColor);
  if (invalidate) Invalidate();
}

// Keeps the typed text and the graphic's text in step; changing one without the other would make a
// saved record differ from what is drawn.
void RHeadlinePersistantObject::SetText(const RMBCString& text, bool invalidate) {
  m_Text = text;
  m_pGraphic->SetText(RMBCString(text));
  if (invalidate) Invalidate();
}

// Drops the graphic's own results and marks the layout stale, but lays nothing out. Several
// changes in a row therefore cost one layout, at the next GetGraphic(true).
void RHeadlinePersistantObject::Invalidate() {
  m_pGraphic->Invalidate();
  m_fLayoutValid = false;
}

// With false the graphic may still have an outdated layout, which suits setting attributes but not
// drawing or measuring. The pointer remains owned by this object.
RHeadlineGraphic* RHeadlinePersistantObject::GetGraphic(bool layOut) {
  if (layOut && !m_fLayoutValid) {
    LayOutForViews();
    m_fLayoutValid = true;
  }
  return m_pGraphic.get();
}

// Lays out once per view, for that view's reference size, and neither checks nor sets the valid
// flag, so a direct call always does the work. Nothing happens while layout is disabled or no
// document is bound.
void RHeadlinePersistantObject::LayOutForViews() {
  if (!m_fLayoutEnabled || m_pDocument == nullptr) return;
  for (RDocument::YViewIterator view = m_pDocument->GetViewCollectionStart();
       view != m_pDocument->GetViewCollectionEnd(); ++view)
    m_pGraphic->LayoutForView((*view)->GetReferenceSize());
}
