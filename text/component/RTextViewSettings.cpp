// The text view's settings operations: settings records applied to the text through
// undoable actions, and the block settings read from and written to the view.
#include "ConvertEngineStatus.h"
#include "RAlterFontAttributeAction.h"
#include "RAlterParaAttributeAction.h"
#include "RLineSpaceAction.h"
#include "RSetTextBlockAction.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextView.h"
#include "TextGlobals.h"

namespace {

constexpr int32_t kHyphenationChanged = 2;

// Sends the action that `make` builds over the selection (over all text of a block
// that is not being edited); the selection is kept.
template <class Make>
bool SendOverSelection(RTextDocument& document, Make make) {
  RLock engine(gEngineLock);
  RSelectionSaver saver(document.GetSelection());
  if (!document.IsActive()) document.SelectAllText();
  return make();
}

stSpecRecord RootRecord(stSpecMgr& specs) {
  stSpecRecord record("Times New Roman", 200);
  if (RefCountPtr<stSpec> root = specs.GetRoot()) root->Resolve(record, 0);
  return record;
}

}  // namespace

bool RTextView::ApplyCharacterSettings(const RCharacterSettings& settings) {
  RTextDocument& document = *GetTextDocument();
  return SendOverSelection(document, [&] {
    if (SelectionHasText(document.GetSelection()))
      return document.SendAction(new RAlterFontAttributeAction(&document, settings));
    EndPendingTyping(nullptr);
    document.SetPendingCharacterSettings(&settings);
    return true;
  });
}

bool RTextView::ApplyParagraphSettings(const RParagraphSettings& settings) {
  RTextDocument& document = *GetTextDocument();
  return SendOverSelection(document,
                           [&] { return document.SendAction(new RAlterParaAttributeAction(&document, settings)); });
}

bool RTextView::ApplyLineSpaceSettings(const RLineSpaceSettings& settings) {
  RTextDocument& document = *GetTextDocument();
  return SendOverSelection(document,
                           [&] { return document.SendAction(new RLineSpaceAction(&document, settings)); });
}

bool RTextView::ApplyTextBlockSettings(const RTextViewSettings& settings) {
  RTextDocument& document = *GetTextDocument();
  return SendOverSelection(document, [&] { return document.SendAction(new RSetTextBlockAction(this, settings)); });
}

void RTextView::GetTextBlockSettings(RTextViewSettings& settings) {
  RLock engine(gEngineLock);
  settings.m_Placement = m_VerticalPlacement;
  settings.m_Shape = static_cast<int16_t>(m_ShapeId);
  settings.m_HasBackground = m_fHasBackground;
  settings.m_BackgroundColor = m_BackgroundColor;
  settings.m_HasFrameColor = m_fHasFrameColor;
  settings.m_FrameColor = m_FrameColor;
  settings.m_WrapMode = m_WrapMode;
  settings.m_Hyphenation = RootRecord(*GetTextDocument()->GetSpecManager()).hyph != 0;
  settings.m_FlipHorizontal = m_fFlipHorizontal;
  settings.m_FlipVertical = m_fFlipVertical;
  settings.m_WrapDistance = m_WrapDistance;
  for (int32_t& state : settings.m_States) state = 1;
}

void RTextView::SetTextBlockSettings(const RTextViewSettings& settings) {
  using S = RTextViewSettings;
  RLock engine(gEngineLock);
  const uint32_t mask = settings.m_ChangeMask;
  if (mask & S::Bit(S::kPlacement)) m_VerticalPlacement = settings.m_Placement;
  if (mask & S::Bit(S::kShape)) SetShape(static_cast<uint16_t>(settings.m_Shape));
  if (mask & S::Bit(S::kHasBackground)) m_fHasBackground = settings.m_HasBackground != 0;
  if (mask & S::Bit(S::kBackgroundColor)) m_BackgroundColor = settings.m_BackgroundColor;
  if (mask & S::Bit(S::kHasFrameColor)) m_fHasFrameColor = settings.m_HasFrameColor != 0;
  if (mask & S::Bit(S::kFrameColor)) m_FrameColor = settings.m_FrameColor;
  if (mask & S::Bit(S::kWrapMode)) m_WrapMode = settings.m_WrapMode;
  if (mask & S::Bit(S::kHyphenation)) {
    stSpecMgr& specs = *GetTextDocument()->GetSpecManager();
    stSpecRecord record = RootRecord(specs);
    const int32_t hyphenation = settings.m_Hyphenation != 0 ? 1 : 0;
    if ((record.hyph != 0) != (hyphenation != 0)) {
      record.hyph = hyphenation;
      specs.SetDefaultRecord(record);
      ConvertEngineStatus(SCSpecChanged(RefCountPtr<stSpec>(), kHyphenationChanged, nullptr));
    }
  }
  if (mask & S::Bit(S::kFlipHorizontal)) m_fFlipHorizontal = settings.m_FlipHorizontal != 0;
  if (mask & S::Bit(S::kFlipVertical)) m_fFlipVertical = settings.m_FlipVertical != 0;
  if (mask & S::Bit(S::kWrapDistance)) m_WrapDistance = settings.m_WrapDistance;
  UndefineOutlinePath();
  UpdateAvoidanceAndLayout();
  Invalidate(true);
}
