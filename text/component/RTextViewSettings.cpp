// The text view's settings records applied to the text through undoable actions.
#include "RAlterParaAttributeAction.h"
#include "RLineSpaceAction.h"
#include "RSetTextBlockAction.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextView.h"
#include "TextGlobals.h"

namespace {

// Sends the action that `make` builds over the selection (over all text of a block
// that is not being edited); the selection is kept.
template <class Make>
bool SendOverSelection(RTextDocument& document, Make make) {
  RLock engine(gEngineLock);
  RSelectionSaver saver(document.GetSelection());
  if (!document.IsActive()) document.SelectAllText();
  return make();
}

}  // namespace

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
