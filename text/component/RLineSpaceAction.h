// A line spacing applied to whole paragraphs, from the start of the first selected
// paragraph to the end of the last, as one undo step.
#pragma once

#include "RTextSettings.h"
#include "RTextUndoableAction.h"
#include "StringIds.h"
#include "TextEngine.h"

class RLineSpaceAction : public RTextUndoableAction {
 public:
  static constexpr YStringID kUndoStringId = kStrLineSpaceUndo;
  static constexpr YStringID kRedoStringId = kStrLineSpaceRedo;

  RLineSpaceAction(RTextDocument* document, const RLineSpaceSettings& settings);
  bool Do() override;
  // Undo and Redo leave the whole paragraphs selected.
  void Undo() override;
  void Redo() override;

 private:
  void Apply(scSpecList& paragraphs, const scSpecList& characters);

  RLineSpaceSettings m_Settings;
  scTextLocation m_Start;
  scTextLocation m_End;
  scSpecList m_ParagraphsBefore;
  scSpecList m_ParagraphsAfter;
  scSpecList m_CharactersBefore;
  scSpecList m_CharactersAfter;
  bool m_fRedoing = false;
};
