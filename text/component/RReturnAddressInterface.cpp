/*
 * Selects all of the block's text and sends the document a change action, holding the engine lock
 * until the views have been invalidated.
 */
#include "RReturnAddressInterface.h"

#include "RChangeReturnAddressAction.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextView.h"
#include "TextGlobals.h"

void RReturnAddressModifiedInterfaceImp::RefreshReturnAddress() {
  RLock engine(gEngineLock);
  RTextDocument& document = *m_View.GetTextDocument();
  RSelectionChange change(document.GetSelectionRecord());
  document.SelectAllText();
  document.SendAction(new RChangeReturnAddressAction(&document));
  document.InvalidateAllViews(true);
}
