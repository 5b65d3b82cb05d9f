/*
 * Serves the link commands of a text view by passing them to its document. Inserting and removing
 * a link both go through RInsertHTMLLinkAction, while finding, listing and recolouring work on the
 * document directly.
 */
#include "RTextHTMLLinkInterface.h"

#include "RInsertHTMLLinkAction.h"
#include "RTextDocument.h"
#include "RTextLinks.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextView.h"
#include "TextGlobals.h"

bool RTextHTMLLinkInterfaceImp::HasLink() { return SelectionHasLink(*m_View.GetTextDocument()); }

RURL* RTextHTMLLinkInterfaceImp::GetLink() {
  RLock engine(gEngineLock);
  RTextDocument& document = *m_View.GetTextDocument();
  RTextSelection& selection = document.GetSelectionRecord();
  // Each BeginChange needs its EndChange, so the catch block closes the change too before passing
  // the exception on.
  selection.BeginChange(false);
  RURL* link = nullptr;
  try {
    link = SelectLinkRun(document);
  } catch (...) {
    selection.EndChange();
    throw;
  }
  selection.EndChange();
  return link;
}

bool RTextHTMLLinkInterfaceImp::InsertLink(RURL& link, RSolidColor& colour) {
  RTextDocument& document = *m_View.GetTextDocument();
  return document.SendAction(new RInsertHTMLLinkAction(&document, link, &colour));
}

void RTextHTMLLinkInterfaceImp::RemoveLink() {
  RTextDocument& document = *m_View.GetTextDocument();
  const RSolidColor none;
  // Removal is an insertion of a link with an empty address and a default colour.
  document.SendAction(new RInsertHTMLLinkAction(&document, RURL(0, RMBCString()), &none));
}

void RTextHTMLLinkInterfaceImp::GetURLList(RURLList& urls) { m_View.GetTextDocument()->CollectSelectionURLs(urls); }

void RTextHTMLLinkInterfaceImp::ColourLinks(RSolidColor& colour) {
  RLock engine(gEngineLock);
  RTextDocument& document = *m_View.GetTextDocument();
  // Declared after the lock, so it is destroyed first, while the engine is still locked. It is
  // needed because SelectAllText replaces the user's selection.
  RSelectionSaver saver(document.GetSelection());
  document.SelectAllText();
  document.RecolourLinks(colour);
}
