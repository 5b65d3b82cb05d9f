/*
 * Swaps a view's text block settings with a held copy, so Do and Undo are the same exchange run in
 * turn.
 */
#include "RSetTextBlockAction.h"

#include "RTextView.h"

RSetTextBlockAction::RSetTextBlockAction(RTextView* view, const RTextViewSettings& settings)
    : RTextUndoableAction(view->GetTextDocument(), "RSetTextBlockAction", kUndoStringId, kRedoStringId),
      m_pView(view),
      m_Settings(settings) {}

void RSetTextBlockAction::Exchange() {
  RTextViewSettings previous;
  m_pView->GetTextBlockSettings(previous);
  m_pView->SetTextBlockSettings(m_Settings);
  // The mask moves to the new held copy so the next exchange covers the same values.
  previous.m_ChangeMask = m_Settings.m_ChangeMask;
  m_Settings = previous;
}

bool RSetTextBlockAction::Do() {
  Exchange();
  return RUndoableAction::Do();
}

void RSetTextBlockAction::Undo() {
  Exchange();
  RUndoableAction::Undo();
}
