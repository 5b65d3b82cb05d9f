// One typing run: the keys typed at one place, merged batch by batch while the
// caret stays where the run left it, undone and redone as one step.
#pragma once

#include <vector>

#include "RTextUndoableAction.h"
#include "StringIds.h"
#include "TextEngine.h"

class RAddCharactersAction : public RTextUndoableAction {
 public:
  static constexpr YStringID kUndoStringId = kStrAddCharactersUndo;
  static constexpr YStringID kRedoStringId = kStrAddCharactersRedo;

  RAddCharactersAction(RTextDocument* document, const std::vector<scKeyRecord>& keys);
  ~RAddCharactersAction() override;

  bool Do() override;
  void Undo() override;
  void Redo() override;
  bool WriteScript(RScript& script) const override;
  void EndTypingRun() override;

  // Applies a further batch of the same run at the document's selection.
  void AddKeys(std::vector<scKeyRecord>& keys);
  // True while the document's selection is where the run left it.
  bool IsAtRunSelection() const;

 private:
  void SwapText();

  scTextLocation m_SelectionMark;
  scTextLocation m_SelectionPoint;
  scTextLocation m_Start;
  scTextLocation m_End;
  scContUnit* m_pSavedText = nullptr;
  std::vector<scKeyRecord> m_Keys;
  // Redo swaps the text back instead of typing again.
  bool m_fRedoing = false;
};

// A key record of one typed character.
scKeyRecord MakeKeyRecord(uint16_t character);
