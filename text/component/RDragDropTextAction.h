// Dropping text into a text block as one undo step: the paste at the drop location
// and, for text moved out of a text block, the deletion there, chained so that
// Undo and Redo take both.
#pragma once

#include <memory>

#include "FrameworkErrors.h"
#include "RChainedUndoableAction.h"
#include "RDataTransfer.h"
#include "StringIds.h"
#include "TextEngine.h"

class RTextDocument;

class RDragDropTextAction : public RChainedUndoableAction {
 public:
  static constexpr YStringID kUndoStringId = kStrDragDropTextUndo;
  static constexpr YStringID kRedoStringId = kStrDragDropTextRedo;
  static constexpr YException kDropFailed = 61466;

  // The target side. A move whose source block can no longer be found (its drag
  // ended or its view went) is refused: IsRefused answers true and Do does nothing.
  RDragDropTextAction(RTextDocument* target, RDataTransferSource& source, const scTextLocation& location,
                      uint32_t effect, YDataFormat format);
  ~RDragDropTextAction() override;

  bool IsRefused() const { return m_fRefused; }
  bool Do() override;
  void Undo() override;
  void Redo() override;

 protected:
  // The source side: deletes the dragged selection of `source`.
  RDragDropTextAction(RTextDocument* source, RDragDropTextAction* partner, RTextDocument* target);

 private:
  RTextDocument* m_pTarget;
  RTextDocument* m_pSource = nullptr;
  std::unique_ptr<RUndoableAction> m_pInner;
  bool m_fTargetSide;
  bool m_fRefused = false;
  bool m_fRedoing = false;
  scTextLocation m_DropLocation;
};
