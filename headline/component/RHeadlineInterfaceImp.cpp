/*
 * Reads and edits the headline's attributes through a private copy of its record. The constructor
 * fills m_Data from the headline, attribute setters change that copy, and CommitAttributes writes
 * the whole record back and redraws. Changes made to the headline elsewhere in between are
 * therefore overwritten by a commit. Shadow colour, direction and depth also go to the active view
 * at once through ApplyShadow, without waiting for the commit.
 */
#include "RHeadlineInterfaceImp.h"

#include <cmath>
#include <new>

#include "HeadlineColors.h"
#include "RComponentView.h"
#include "RHeadlineDocument.h"
#include "RHeadlineView.h"

namespace {

// The fill colour turned the other way up: a transform of its own mirrored, a
// gradient's angle negated.
RColor Flipped(const RColor& color) {
  // Applying this twice gives the original colour, so the getter and the setter can share it: a
  // gradient angle of 30 is stored as -30 and read as 30.
  RColor flipped = color;
  if (flipped.GetColorType() == RColor::kTransformedGradient) flipped.GetTransform().PreScale(1.0f, -1.0f);
  if (flipped.GetColorType() == RColor::kGradient) flipped.SetGradientAngle(-flipped.GetGradientAngle());
  return flipped;
}

// A NaN fails both comparisons and gives 0.
float DepthInRange(float depth) { return depth > 1.0f ? 1.0f : depth >= 0.0f ? depth : 0.0f; }

}  // namespace

void RHeadlineHolderImp::Read(RArchive& archive) { ReadHeadlineRecord(archive, m_Data, false); }

void RHeadlineHolderImp::Write(RArchive& archive) { WriteHeadlineRecord(archive, m_Data); }

RHeadlineInterfaceImp::RHeadlineInterfaceImp(RHeadlineView& view)
    : m_pDocument(view.GetHeadlineDocument()),
      m_Headline(m_pDocument->GetPersistantObject()),
      m_Shadow(view.GetShadowSettings()) {
  m_Headline.GetData(m_Data);
}

RComponentDataHolder* RHeadlineInterfaceImp::CreateDataHolder() {
  // Taken from the live headline, not from m_Data, so setter changes not yet committed are left
  // out.
  YHeadlineData data;
  m_Headline.GetData(data);
  return new (std::nothrow) RHeadlineHolderImp(data);
}

void RHeadlineInterfaceImp::ConvertData() {}

void RHeadlineInterfaceImp::SetDataFromHolder(RComponentDataHolder* holder) {
  auto* headline = dynamic_cast<RHeadlineHolderImp*>(holder);
  // A null or foreign holder is ignored; a matching one is committed at once, replacing pending
  // setter changes.
  if (headline == nullptr) return;
  m_Data = headline->GetData();
  CommitAttributes();
}

void RHeadlineInterfaceImp::ClearData() {}

void RHeadlineInterfaceImp::ReadData(RArchive&) {}

void RHeadlineInterfaceImp::WriteData(RArchive&) {}

void RHeadlineInterfaceImp::RenderData(RDrawingSurface&, const R2dTransform&, const RIntRect&, const RIntRect&) {}

void RHeadlineInterfaceImp::CommitAttributes() {
  m_Headline.SetData(m_Data);
  m_pDocument->InvalidateAllViews(true);
}

int32_t RHeadlineInterfaceImp::GetFontStyle() const {
  // Bold with underline gives 1 + 4 = 5.
  return (m_Data.face.bold ? 1 : 0) | (m_Data.face.italic ? 2 : 0) | (m_Data.face.underline ? 4 : 0);
}

void RHeadlineInterfaceImp::SetFontStyle(int32_t style) {
  m_Data.face.bold = (style & 1) != 0;
  m_Data.face.italic = (style & 2) != 0;
  m_Data.face.underline = (style & 4) != 0;
}

RColor RHeadlineInterfaceImp::GetFillColor() const { return Flipped(m_Data.outline.fillColor); }

void RHeadlineInterfaceImp::SetFillColor(const RColor& color) { m_Data.outline.fillColor = Flipped(color); }

int32_t RHeadlineInterfaceImp::GetShadowMode() const {
  if (!m_Shadow.fOn) return 0;
  return m_Shadow.fSoftness > 0.0f ? 2 : 1;
}

void RHeadlineInterfaceImp::SetEffectColor(const RColor& color) {
  // A gradient is rebuilt from its colours at 0 and 100, so colours set in between are lost.
  if (color.GetColorType() == RColor::kGradient)
    m_Data.effects.effectColor = MakeTwoColorGradient(color.GetSolidColor(0), color.GetSolidColor(100), 4);
  else
    m_Data.effects.effectColor = color;
}

void RHeadlineInterfaceImp::ApplyShadow() {
  if (auto* view = dynamic_cast<RComponentView*>(m_pDocument->GetActiveView())) view->SetShadowSettings(m_Shadow);
}

void RHeadlineInterfaceImp::SetShadowColor(const RColor& color) {
  m_Shadow.fColor = color.GetSolidColor(0);
  ApplyShadow();
}

void RHeadlineInterfaceImp::SetShadowMode(int32_t mode) {
  if (mode == 0) {
    m_Shadow.fOn = false;
  } else if (mode == 1) {
    m_Shadow.fOn = true;
    m_Shadow.fOpacity = 1.0f;
    m_Shadow.fSoftness = 0.0f;
  } else {
    // Any mode but 0 and 1 lands here; the softness above 0 is what GetShadowMode reads back as 2.
    m_Shadow.fOn = true;
    m_Shadow.fOpacity = 0.65f;
    m_Shadow.fSoftness = 0.4f;
  }
}

void RHeadlineInterfaceImp::SetShadowDirection(const RIntPoint& direction) {
  // The angle is in radians and negated: (1, 1) gives about -0.785.
  m_Shadow.fAngle = static_cast<float>(-std::atan2(static_cast<double>(direction.y), static_cast<double>(direction.x)));
  ApplyShadow();
  m_Data.effects.shadowVanishingPoint = direction;
}

void RHeadlineInterfaceImp::SetEffectDepth(float depth) { m_Data.effects.effectDepth = DepthInRange(depth); }

void RHeadlineInterfaceImp::SetShadowDepth(float depth) {
  depth = DepthInRange(depth);
  // Compared as doubles: 0.333f itself lies above 0.333.
  const double value = depth;
  // The view gets one of three distances while the record keeps the clamped depth: a depth of 0.5
  // gives distance 0.47 and is recorded as 0.5.
  m_Shadow.fDistance = value > 0.666 ? 0.86f : value > 0.333 ? 0.47f : 0.25f;
  ApplyShadow();
  m_Data.effects.shadowDepth = depth;
}
