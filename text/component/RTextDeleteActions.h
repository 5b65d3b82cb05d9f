// Deleting text: characters one key at a time (merged into a run while the caret
// stays where the run left it) and a whole selection.
#pragma once

#include <vector>

#include "RTextUndoableAction.h"
#include "StringIds.h"
#include "TextEngine.h"

class RDeleteCharactersAction : public RTextUndoableAction {
 public:
  static constexpr YStringID kUndoStringId = kStrDeleteCharacterUndo;
  static constexpr YStringID kRedoStringId = kStrDeleteCharacterRedo;

  RDeleteCharactersAction(RTextDocument* document, bool forward);
  ~RDeleteCharactersAction() override;

  bool Do() override;
  void Undo() override;
  void Redo() override;
  bool WriteScript(RScript& script) const override;
  void EndTypingRun() override;

  // Deletes one more character of the run at the document's selection.
  void DeleteCharacter(bool forward);
  bool IsAtRunSelection() const;

 private:
  void ReadSelection();

  scTextLocation m_SelectionMark;
  scTextLocation m_SelectionPoint;
  scTextLocation m_Start;
  scTextLocation m_End;
  scTextLocation m_First;
  scContUnit* m_pSavedText = nullptr;
  std::vector<scKeyRecord> m_Keys;
  std::vector<bool> m_KeyForward;
  bool m_fForward;
  bool m_fRedoing = false;
};

class RDeleteTextSelectionAction : public RTextUndoableAction {
 public:
  static constexpr YStringID kUndoStringId = kStrDeleteSelectionUndo;
  static constexpr YStringID kRedoStringId = kStrDeleteSelectionRedo;

  explicit RDeleteTextSelectionAction(RTextDocument* document);
  ~RDeleteTextSelectionAction() override;

  bool Do() override;
  void Undo() override;

 private:
  scTextLocation m_Start;
  scTextLocation m_End;
  scTextLocation m_Anchor;
  scContUnit* m_pSavedText = nullptr;
};
