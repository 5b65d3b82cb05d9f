// The undoable changes of a calendar: a cell's contents (set, paste, clear, cut), a
// cell's colour, the start date; and the copy of a cell, which is not undoable. The
// cell actions undo by swapping the cell's contents with theirs again.
#pragma once

#include <cstdint>
#include <memory>

#include "RAction.h"
#include "RCellContents.h"
#include "RColor.h"
#include "RDate.h"
#include "RUndoableAction.h"

class RCalendarDocument;

// Holds contents for one cell and swaps them with the cell's.
class RCellSwapAction : public RUndoableAction {
 public:
  RCellSwapAction(const RMBCString& name, YStringID undoId, YStringID redoId, RCalendarDocument* document,
                  int32_t cell, RCellContents* contents);
  ~RCellSwapAction() override;
  bool Do() override;
  void Undo() override;
  RCellContents* GetContents() const { return m_pContents.get(); }

 protected:
  void Swap();
  RCalendarDocument* GetDocument() const { return m_pDocument; }

 private:
  RCalendarDocument* m_pDocument;
  std::unique_ptr<RCellContents> m_pContents;
  int32_t m_Cell;
};

class RChangeCellContentsAction : public RCellSwapAction {
 public:
  // Takes `contents` (null empties the cell).
  RChangeCellContentsAction(RCalendarDocument* document, int32_t cell, RCellContents* contents);
  bool Do() override;
  bool WriteScript(RScript& script) const override;
};

class RPasteCalendarCellAction : public RCellSwapAction {
 public:
  RPasteCalendarCellAction(RCalendarDocument* document, int32_t cell, RCellContents* contents);
  bool WriteScript(RScript&) const override { return false; }
};

class RClearCalendarCellAction : public RCellSwapAction {
 public:
  RClearCalendarCellAction(RCalendarDocument* document, int32_t cell);
  bool WriteScript(RScript&) const override { return false; }
};

// Copies the cell to the clipboard first and clears it only when that worked.
class RCutCalendarCellAction : public RUndoableAction {
 public:
  RCutCalendarCellAction(RCalendarDocument* document, int32_t cell);
  bool Do() override;
  void Undo() override;
  bool WriteScript(RScript&) const override { return false; }

 private:
  RCalendarDocument* m_pDocument;
  int32_t m_Cell;
  RClearCalendarCellAction m_Clear;
};

class RCopyCalendarCellAction : public RAction {
 public:
  // Takes the copy of the contents.
  RCopyCalendarCellAction(RCalendarDocument* document, int32_t cell, RCellContents* copy);
  bool Do() override;
  bool WriteScript(RScript&) const override { return false; }

 private:
  RCalendarDocument* m_pDocument;
  std::unique_ptr<RCellContents> m_pContents;
  int32_t m_Cell;
};

class RChangeCellBackgroundColorAction : public RUndoableAction {
 public:
  RChangeCellBackgroundColorAction(RCalendarDocument* document, int32_t cell, const RColor& color);
  bool Do() override;
  void Undo() override;
  bool WriteScript(RScript& script) const override;

 private:
  void Swap();

  RCalendarDocument* m_pDocument;
  RColor m_Color;
  int32_t m_Cell;
};

class RSetDateTimeAction : public RUndoableAction {
 public:
  // `mode` is an EDateMoveMode.
  RSetDateTimeAction(RCalendarDocument* document, const RDateTime& dateTime, int32_t mode);
  bool Do() override;
  void Undo() override;
  bool WriteScript(RScript& script) const override;

 private:
  // Moves the calendar to the stored date and keeps the date it had instead.
  void Apply();
  void ReplaceDateTexts(const RDateTime& before, const RDateTime& after);

  RCalendarDocument* m_pDocument;
  RDateTime m_DateTime;
  int32_t m_Mode;
  RCellContentArray m_Contents;
};
