// Copying, cutting and pasting the text's selection.
#pragma once

#include "FrameworkErrors.h"
#include "RAction.h"
#include "RDataTransfer.h"
#include "RTextUndoableAction.h"
#include "StringIds.h"
#include "TextEngine.h"

// Not an undo step: the recorded selection into the target in the text's formats
// (0: every one).
class RCopyTextAction : public RAction {
 public:
  RCopyTextAction(RTextDocument* document, RDataTransferTarget* target);
  void SetFormat(YDataFormat format) { m_Format = format; }
  // Always true: a copy that fails leaves the target with what was written.
  bool Do() override;

 private:
  RTextDocument* m_pDocument;
  RDataTransferTarget* m_pTarget;
  scTextLocation m_Mark;
  scTextLocation m_Point;
  YDataFormat m_Format = 0;
};

class RCutTextAction : public RTextUndoableAction {
 public:
  static constexpr YStringID kUndoStringId = kStrTextCutUndo;
  static constexpr YStringID kRedoStringId = kStrTextCutRedo;

  explicit RCutTextAction(RTextDocument* document);
  ~RCutTextAction() override;
  bool Do() override;
  void Undo() override;

 private:
  scTextLocation m_Start;
  scTextLocation m_End;
  scContUnit* m_pSavedText = nullptr;
};

class RPasteTextAction : public RTextUndoableAction {
 public:
  static constexpr YStringID kUndoStringId = kStrTextPasteUndo;
  static constexpr YStringID kRedoStringId = kStrTextPasteRedo;
  static constexpr YException kDataUnavailable = kStrDataUnavailable;

  // `select` leaves the pasted text selected.
  RPasteTextAction(RTextDocument* document, RDataTransferSource* source, YDataFormat format, bool select);
  ~RPasteTextAction() override;
  // False (no undo step) when nothing was pasted.
  bool Do() override;
  void Undo() override;
  void Redo() override;

 private:
  void Swap();
  bool PasteData();

  RDataTransferSource* m_pSource;
  YDataFormat m_Format;
  scContUnit* m_pSavedText = nullptr;
  scTextLocation m_Start;
  scTextLocation m_End;
  bool m_fSelect;
  bool m_fRedoing = false;
};
