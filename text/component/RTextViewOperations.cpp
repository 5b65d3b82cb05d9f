// What the framework's component commands ask of a text view: scaling the block
// (and with it the text), its colour, character settings and block settings.
#include <algorithm>
#include <cmath>

#include "ConvertEngineStatus.h"
#include "RAlterFontAttributeAction.h"
#include "RFontList.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSettings.h"
#include "RTextView.h"
#include "TextGlobals.h"

namespace {

// A null spec gives the starting record, Times New Roman at 200, so callers may read any field
// without testing the spec first.
stSpecRecord Resolved(const RefCountPtr<stSpec>& spec) {
  stSpecRecord record("Times New Roman", 200);
  if (spec) spec->Resolve(record, 0);
  return record;
}

bool Within(float value, float low, float high) { return value >= low && value <= high; }

// The view's limits as factors of its size; an axis of no size is not limited.
void FactorLimits(float current, float minimum, float maximum, float& low, float& high) {
  // A width of 200 with limits of 100 and 600 gives factors from 0.5 to 3. The test for zero also
  // keeps the division defined.
  low = current > 0 ? minimum / current : 0.0f;
  high = current > 0 ? maximum / current : 1e30f;
}

}  // namespace

// Gives back the rectangle only and leaves the view as it was; Scale and AlternateScale then set
// it in their own ways.
RRealVectorRect RTextView::ResizedAboutPoint(const RRealPoint& centre, const RRealSize& factors) const {
  // The scaled corners, with the scale moved out of the transform into the size: the
  // column then flows in the new size instead of being stretched.
  RRealVectorRect rect = GetBoundingRect();
  // Read before the scale is applied, because the new size below is the old size times the
  // factors.
  const RRealSize size = rect.GetUntransformedSize();
  rect.ScaleAboutPoint(centre, factors);
  R2dTransform transform = rect.GetTransform();
  // With factors of 2, the transform is shrunk by 0.5 while a width of 100 becomes 200, so the
  // corners land in the same place. A factor of zero has no inverse; then the transform keeps its
  // scale on both axes.
  if (factors.width != 0 && factors.height != 0) transform.PreScale(1.0f / factors.width, 1.0f / factors.height);
  rect.SetTransform(transform);
  rect.SetUntransformedSize(RRealSize(size.width * factors.width, size.height * factors.height));
  return rect;
}

// Resizes the block and lets the text flow anew at its present sizes; AlternateScale is the one
// that scales the text too. The factors are limited only when the view has a parent.
void RTextView::Scale(const RRealPoint& centre, const RRealSize& factors, bool maintainAspectRatio) {
  RRealSize scale = factors;
  if (GetParentView()) {
    const RRealSize current = GetReferenceSize(), minimum = GetMinimumSize(), maximum = GetMaximumSize();
    float lowX, highX, lowY, highY;
    FactorLimits(current.width, minimum.width, maximum.width, lowX, highX);
    FactorLimits(current.height, minimum.height, maximum.height, lowY, highY);
    // std::clamp needs its low bound not above its high one. The inner max ensures that, and where
    // the limits contradict each other the minimum wins.
    scale.width = std::clamp(scale.width, lowX, std::max(lowX, highX));
    scale.height = std::clamp(scale.height, lowY, std::max(lowY, highY));
    // The clamped width factor is tried for both axes first, then the height factor. Asked for 3
    // by 3 with the width limited to 2 and the height to 4, the width drops to 2 and the height
    // follows. If neither factor suits the other axis, the two stay different and the proportions
    // change.
    if (maintainAspectRatio) {
      if (Within(scale.width, lowY, highY))
        scale.height = scale.width;
      else if (Within(scale.height, lowX, highX))
        scale.width = scale.height;
    }
  }
  const RRealVectorRect old = GetBoundingRect();
  RComponentView::SetBoundingRect(ResizedAboutPoint(centre, scale));
  UndefineOutlinePath();
  // When the layout reports failure, the old rectangle is put back, so the block does not keep a
  // size its text was not laid out in.
  if (!UpdateAvoidanceAndLayout()) RComponentView::SetBoundingRect(old);
}

// Scales the block and then its text by the change in height. To keep the proportions it takes the
// smaller factor for both axes: 2 by 1.5 becomes 1.5 by 1.5. The size limits that Scale applies
// are not applied here.
void RTextView::AlternateScale(const RRealPoint& centre, const RRealSize& factors, bool maintainAspectRatio) {
  RLock lock(gEngineLock);
  RRealSize scale = factors;
  if (maintainAspectRatio) scale.width = scale.height = std::min(factors.width, factors.height);
  // Unchanged in size, the block keeps its layout.
  if (scale.width == 1.0f && scale.height == 1.0f) return;
  // The ratio comes from the height measured before and after, not from the factor, so the text
  // follows the height the block really got. A change in width alone leaves the text sizes as they
  // are.
  const float oldHeight = GetReferenceSize().height;
  SetBoundingRect(ResizedAboutPoint(centre, scale));
  const float newHeight = GetReferenceSize().height;
  if (newHeight == oldHeight || oldHeight == 0) return;
  ScaleTextSizes(newHeight / oldHeight);
}

// Reads the character specs of all the text, changes the size in each and sets the whole list back
// on the stream. The saver restores the user's selection afterwards. It takes no engine lock
// itself; AlternateScale holds it around the call.
void RTextView::ScaleTextSizes(float ratio) {
  RTextDocument& document = *GetTextDocument();
  try {
    RDataObjectLock data(document.GetTextObject());
    RSelectionSaver saver(document.GetSelection());
    document.SelectAllText();
    scSpecList list;
    ConvertEngineStatus(SCSelectionGetCharSpecs(document.GetSelection(), list));
    RFontList& fonts = document.GetFontList();
    for (int32_t i = 0; i < list.NumItems(); ++i) {
      RefCountPtr<stSpec>& spec = list[i].spec;
      if (!spec) continue;
      const YFont font = fonts.GetFont(static_cast<int32_t>(Resolved(spec).gcol));
      // The fraction is cut off, not rounded: a height of 250 at a ratio of 1.25 gives 312. Very
      // small results are raised to the minimum next.
      auto size = static_cast<uint16_t>(static_cast<int32_t>(static_cast<float>(font.info.height) * ratio));
      if (size < kMinScaledFontSize) size = kMinScaledFontSize;
      RCharacterSettings settings;
      settings.m_Size = size;
      settings.m_SizeState = 1;
      // The mask names the size alone, so the other fields of these fresh settings do not count as
      // changes.
      settings.m_ChangeMask = RCharacterSettings::kSize;
      // `spec` refers into the list, so the list handed to the stream below carries the new sizes.
      RTextDocument::ApplyCharacterSettingsToSpec(spec, fonts, settings);
    }
    scContUnit* stream = nullptr;
    ConvertEngineStatus(SCColumnGetStream(m_pColumn, stream));
    ConvertEngineStatus(SCStreamSetCharSpecs(stream, list, nullptr));
    Invalidate(true);
  } catch (...) {
    // The block keeps its new size; the text keeps the sizes it had.
  }
}

// The colour is written in either case; the result tells whether its state is 1. The engine lock
// is taken before the data lock, as in ApplyCharacterSettings, and that order has to stay the same
// everywhere.
bool RTextView::GetColor(RColor& colour) const {
  RTextDocument& document = *GetTextDocument();
  RLock lock(gEngineLock);
  RDataObjectLock data(document.GetTextObject());
  RCharacterSettings settings;
  document.GetSelectionCharacterSettings(settings);
  colour = RColor(settings.m_Color);
  return settings.m_ColorState == 1;
}

// Drops the state, so a caller that must know whether the colour counts needs the other overload.
RColor RTextView::GetColor() const {
  RColor colour;
  GetColor(colour);
  return colour;
}

void RTextView::ApplyColor(const RColor& colour) {
  RCharacterSettings settings;
  settings.m_Color = colour.GetSolidColor();
  settings.m_ColorState = 1;
  settings.m_ChangeMask = RCharacterSettings::kColor;
  ApplyCharacterSettings(settings);
}

// Takes one of two ways: a range of text is changed through an action, while a bare caret only
// stores the settings as pending. A block that is not being edited has all its text selected
// first, and the saver puts the selection back on each way out.
void RTextView::ApplyCharacterSettings(const RCharacterSettings& settings) {
  RTextDocument& document = *GetTextDocument();
  RLock lock(gEngineLock);
  RSelectionSaver saver(document.GetSelection());
  if (!document.IsActive()) {
    RDataObjectLock data(document.GetTextObject());
    document.SelectAllText();
  }
  // Compared after the selection may have been widened, so a select-all that yields an empty range
  // also takes the pending way.
  scTextLocation mark, point;
  ConvertEngineStatus(SCSelectionGetLocations(document.GetSelection(), mark, point));
  if (CompareLocations(mark, point) == 0) {
    EndPendingTyping(nullptr);
    document.SetPendingCharacterSettings(&settings);
    return;
  }
  document.SendAction(new RAlterFontAttributeAction(&document, settings));
}

// Fills a record from the view and marks every state as 1. The change mask is not set here, so a
// caller that passes the record to SetTextBlockSettings must choose the bits itself.
void RTextView::GetTextBlockSettings(RTextViewSettings& settings) const {
  settings.m_Placement = m_VerticalPlacement;
  settings.m_Shape = static_cast<int16_t>(m_ShapeId);
  settings.m_HasBackground = m_fHasBackground ? 1 : 0;
  settings.m_BackgroundColor = m_BackgroundColor;
  settings.m_HasFrameColor = m_fHasFrameColor ? 1 : 0;
  settings.m_FrameColor = m_FrameColor;
  settings.m_FlipHorizontal = m_fFlipHorizontal ? 1 : 0;
  settings.m_FlipVertical = m_fFlipVertical ? 1 : 0;
  settings.m_WrapMode = m_WrapMode;
  settings.m_WrapDistance = m_WrapDistance;
  {
    // Hyphenation is kept in the text's default spec and not in the view, so this value alone
    // needs the engine lock.
    RLock lock(gEngineLock);
    settings.m_Hyphenation = static_cast<uint8_t>(Resolved(GetTextDocument()->GetDefaultSpec()).hyph);
  }
  std::fill(std::begin(settings.m_States), std::end(settings.m_States), 1);
}

// Takes over only the values whose bit is set in the change mask; a filled field without its bit
// is ignored. It changes the view directly, and ApplyTextBlockSettings is the way that goes
// through an action.
void RTextView::SetTextBlockSettings(const RTextViewSettings& settings) {
  const auto changes = [&settings](RTextViewSettings::EValue value) {
    return (settings.m_ChangeMask & RTextViewSettings::Bit(value)) != 0;
  };
  if (changes(RTextViewSettings::kPlacement)) m_VerticalPlacement = settings.m_Placement;
  if (changes(RTextViewSettings::kShape)) SetShape(static_cast<uint16_t>(settings.m_Shape));
  if (changes(RTextViewSettings::kHasBackground)) m_fHasBackground = settings.m_HasBackground != 0;
  if (changes(RTextViewSettings::kBackgroundColor)) m_BackgroundColor = settings.m_BackgroundColor;
  if (changes(RTextViewSettings::kHasFrameColor)) m_fHasFrameColor = settings.m_HasFrameColor != 0;
  if (changes(RTextViewSettings::kFrameColor)) m_FrameColor = settings.m_FrameColor;
  if (changes(RTextViewSettings::kWrapMode)) m_WrapMode = settings.m_WrapMode;
  if (changes(RTextViewSettings::kHyphenation)) {
    RLock lock(gEngineLock);
    stSpecMgr& specs = *GetTextDocument()->GetSpecManager();
    stSpecRecord record = Resolved(specs.GetRoot());
    // An equal value skips the engine's spec change notice, which would otherwise go out for
    // nothing. The manager gets the new record before the engine is told.
    if (record.hyph != settings.m_Hyphenation) {
      record.hyph = settings.m_Hyphenation;
      specs.SetDefaultRecord(record);
      ConvertEngineStatus(SCSpecChanged(RefCountPtr<stSpec>(), 2, nullptr));
    }
  }
  if (changes(RTextViewSettings::kFlipHorizontal)) m_fFlipHorizontal = settings.m_FlipHorizontal != 0;
  if (changes(RTextViewSettings::kFlipVertical)) m_fFlipVertical = settings.m_FlipVertical != 0;
  if (changes(RTextViewSettings::kWrapDistance)) m_WrapDistance = settings.m_WrapDistance;
  UndefineOutlinePath();
  // Every text block of the panel wraps anew around this one.
  RView* parent = GetParentView();
  // A view without a parent has no neighbours to wrap, so it updates only itself.
  if (!parent) {
    OnXUpdateView(1, 0);
    return;
  }
  for (RView::YComponentViewIterator view = parent->GetViewCollectionStart(); view != parent->GetViewCollectionEnd(); ++view)
    if (auto* text = dynamic_cast<RTextView*>(*view)) text->OnXUpdateView(1, 0);
}
