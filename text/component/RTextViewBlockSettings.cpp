// The text view's block settings, read from and written to the view, and character
// settings applied to its text.
#include <algorithm>
#include <iterator>

#include "ConvertEngineStatus.h"
#include "RAlterFontAttributeAction.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextView.h"
#include "TextGlobals.h"

namespace {

constexpr int32_t kHyphenationChanged = 2;

// Resolves the root style over a fallback record; without a root style the fallback itself is
// returned.
stSpecRecord RootRecord(stSpecMgr& specs) {
  stSpecRecord record("Times New Roman", 200);
  if (RefCountPtr<stSpec> root = specs.GetRoot()) root->Resolve(record, 0);
  return record;
}

}  // namespace

void RTextView::ApplyCharacterSettings(const RCharacterSettings& settings) {
  RTextDocument& document = *GetTextDocument();
  RLock engine(gEngineLock);
  // The saver has to be made before SelectAllText, so that it holds the user's own selection and
  // not the temporary one over the whole text.
  RSelectionSaver saver(document.GetSelection());
  if (!document.IsActive()) document.SelectAllText();
  if (SelectionHasText(document.GetSelection())) {
    document.SendAction(new RAlterFontAttributeAction(&document, settings));
    return;
  }
  // Reached without selected text, which includes an inactive block that is empty. The typing run
  // ends first, so text typed with the new settings starts a run of its own.
  EndPendingTyping(nullptr);
  document.SetPendingCharacterSettings(&settings);
}

void RTextView::GetTextBlockSettings(RTextViewSettings& settings) const {
  RLock engine(gEngineLock);
  settings.m_Placement = m_VerticalPlacement;
  settings.m_Shape = static_cast<int16_t>(m_ShapeId);
  settings.m_HasBackground = m_fHasBackground ? 1 : 0;
  settings.m_BackgroundColor = m_BackgroundColor;
  settings.m_HasFrameColor = m_fHasFrameColor ? 1 : 0;
  settings.m_FrameColor = m_FrameColor;
  settings.m_WrapMode = m_WrapMode;
  // Hyphenation belongs to the document's root style and not to the view, so it is resolved here
  // and reduced to 0 or 1.
  settings.m_Hyphenation = RootRecord(*GetTextDocument()->GetSpecManager()).hyph != 0 ? 1 : 0;
  settings.m_FlipHorizontal = m_fFlipHorizontal ? 1 : 0;
  settings.m_FlipVertical = m_fFlipVertical ? 1 : 0;
  settings.m_WrapDistance = m_WrapDistance;
  // A single view has one value per setting, so none can be reported as mixed.
  std::fill(std::begin(settings.m_States), std::end(settings.m_States), 1);
}

void RTextView::SetTextBlockSettings(const RTextViewSettings& settings) {
  using S = RTextViewSettings;
  RLock engine(gEngineLock);
  const uint32_t mask = settings.m_ChangeMask;
  if (mask & S::Bit(S::kPlacement)) m_VerticalPlacement = settings.m_Placement;
  if (mask & S::Bit(S::kShape)) SetShape(static_cast<uint16_t>(settings.m_Shape));
  // Switch and colour have separate mask bits, so a background can be turned off while its colour
  // is kept for later.
  if (mask & S::Bit(S::kHasBackground)) m_fHasBackground = settings.m_HasBackground != 0;
  if (mask & S::Bit(S::kBackgroundColor)) m_BackgroundColor = settings.m_BackgroundColor;
  if (mask & S::Bit(S::kHasFrameColor)) m_fHasFrameColor = settings.m_HasFrameColor != 0;
  if (mask & S::Bit(S::kFrameColor)) m_FrameColor = settings.m_FrameColor;
  if (mask & S::Bit(S::kWrapMode)) m_WrapMode = settings.m_WrapMode;
  if (mask & S::Bit(S::kHyphenation)) {
    stSpecMgr& specs = *GetTextDocument()->GetSpecManager();
    stSpecRecord record = RootRecord(specs);
    const int32_t hyphenation = settings.m_Hyphenation != 0 ? 1 : 0;
    // Both sides are compared as on or off, so a stored value of 2 and a requested 1 count as
    // equal. This spares the engine a style change when nothing would differ.
    if ((record.hyph != 0) != (hyphenation != 0)) {
      record.hyph = hyphenation;
      // The new default record must be in place before the engine is told of the change, since
      // that notice makes it look at the styles again. An engine error throws here, after the
      // settings above have been applied but before the layout below.
      specs.SetDefaultRecord(record);
      ConvertEngineStatus(SCSpecChanged(RefCountPtr<stSpec>(), kHyphenationChanged, nullptr));
    }
  }
  if (mask & S::Bit(S::kFlipHorizontal)) m_fFlipHorizontal = settings.m_FlipHorizontal != 0;
  if (mask & S::Bit(S::kFlipVertical)) m_fFlipVertical = settings.m_FlipVertical != 0;
  if (mask & S::Bit(S::kWrapDistance)) m_WrapDistance = settings.m_WrapDistance;
  // The outline depends on shape and flips, so it is dropped before the new layout, and the
  // repaint follows once the layout is done. These steps run whatever the mask holds, even when it
  // is zero.
  UndefineOutlinePath();
  UpdateAvoidanceAndLayout();
  Invalidate(true);
}
