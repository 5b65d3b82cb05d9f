/*
 * Turns the interface calls into actions sent to the view's document, so that they take the same
 * path as the view's commands. Paste and DragDrop first ask the view for a format it accepts and
 * stop if there is none.
 */
#include "RTextClipBoardInterface.h"

#include "CommandIds.h"
#include "RClipboardDataSource.h"
#include "RClipboardDataTarget.h"
#include "RDragDropTextAction.h"
#include "RTextDocument.h"
#include "RTextEditActions.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextView.h"
#include "TextGlobals.h"

bool RTextClipBoardInterfaceImp::Copy() {
  RTextDocument& document = *m_View.GetTextDocument();
  // The action gets the address of this local target, which is valid only until SendAction
  // returns.
  RClipboardDataTarget clipboard;
  return document.SendAction(new RCopyTextAction(&document, &clipboard));
}

bool RTextClipBoardInterfaceImp::Cut() {
  RTextDocument& document = *m_View.GetTextDocument();
  return document.SendAction(new RCutTextAction(&document));
}

bool RTextClipBoardInterfaceImp::DragDrop(RDataTransferSource* source, uint32_t, uint32_t effect) {
  YDataFormat format = 0;
  if (!source || !m_View.FindDropFormat(*source, format)) return false;
  RTextDocument& document = *m_View.GetTextDocument();
  RLock engine(gEngineLock);
  scTextLocation mark, point;
  // The start of the selection is read before the change begins and handed to the action along
  // with the source.
  GetSelectionRange(document.GetSelection(), mark, point);
  RTextSelection& record = document.GetSelectionRecord();
  record.BeginChange(false);
  bool sent = false;
  try {
    sent = document.SendAction(new RDragDropTextAction(&document, *source, mark, effect, format));
  } catch (...) {
    // BeginChange needs its EndChange on the throwing path too, or the record would stay in the
    // middle of a change.
    record.EndChange();
    throw;
  }
  record.EndChange();
  return sent;
}

bool RTextClipBoardInterfaceImp::Paste() {
  RTextDocument& document = *m_View.GetTextDocument();
  RClipboardDataSource clipboard;
  YDataFormat format = 0;
  if (!m_View.FindDropFormat(clipboard, format)) return false;
  return document.SendAction(new RPasteTextAction(&document, &clipboard, format, false));
}

bool RThesaurusInterfaceImp::ShowThesaurus() {
  return m_View.GetRCommandMap()->HandleCommand(kCmdThesaurus, &m_View, true);
}
