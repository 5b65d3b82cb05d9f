// The headline's undoable actions: the editor sheet's change and a text change. Each
// run swaps the headline's state with the one the action holds.
#pragma once

#include "RMBCString.h"
#include "RUndoableAction.h"
#include "YHeadlineData.h"

class RHeadlineDocument;

class REditHeadlineAction : public RUndoableAction {
 public:
  // Runs the editor sheet. The headline is brought back to its state before the
  // sheet, whose tabs change it as they are left; a confirmed sheet's result is what
  // Do applies, a cancelled sheet leaves an action that does nothing.
  explicit REditHeadlineAction(RHeadlineDocument* document);
  ~REditHeadlineAction() override;

  bool Do() override;
  bool WriteScript(RScript& script) const override;
  void Undo() override;

  bool WasConfirmed() const { return m_fDone; }

 private:
  void Swap();

  RHeadlineDocument* m_pDocument;
  bool m_fDone = false;
  YHeadlineData m_Data;
};

class RSetHeadlineTextAction : public RUndoableAction {
 public:
  RSetHeadlineTextAction(RHeadlineDocument* document, const RMBCString& text);
  ~RSetHeadlineTextAction() override;

  bool Do() override;
  bool WriteScript(RScript& script) const override;
  void Undo() override;

 private:
  void Swap();

  RHeadlineDocument* m_pDocument;
  RMBCString m_Text;
};
