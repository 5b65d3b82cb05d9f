// The text view's merge data and the frame change that lays its text out again.
#include "ConvertEngineStatus.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextView.h"
#include "TextEngine.h"
#include "TextGlobals.h"

bool RTextView::HasMergeFields() {
  RLock lock(gEngineLock);
  RTextDocument& document = *GetTextDocument();
  RSelectionSaver saver(document.GetSelection());
  if (!SelectAllText(document.GetSelection())) return false;
  return document.SelectionHasMergeField();
}

bool RTextView::Associate(RMergeEntry* entry) {
  RLock lock(gEngineLock);
  if (!RComponentView::Associate(entry)) return false;
  bool fits = false;
  try {
    SetMergePreview(true);
    ConvertEngineStatus(SCColumnRecompose(m_pColumn, nullptr));
    fits = GetReferenceSize().height >= static_cast<float>(GetTextHeight());
  } catch (...) {
    fits = false;
  }
  SetMergePreview(false);
  SCColumnRecompose(m_pColumn, nullptr);
  return fits;
}

void RTextView::SetFrame(EFrameType type) {
  RComponentView::SetFrame(type);
  if (m_pColumn != nullptr) UpdateAvoidanceAndLayout();
  EnableRenderCache(false);
}
