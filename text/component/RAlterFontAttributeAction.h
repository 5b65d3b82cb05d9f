// Character settings (font, size, colour, style) applied to the selected text as one
// undo step; each run keeps its own other attributes. A new size rebuilds the
// paragraph specs of the selected paragraphs too.
#pragma once

#include "RTextSettings.h"
#include "RTextUndoableAction.h"
#include "StringIds.h"
#include "TextEngine.h"

class RAlterFontAttributeAction : public RTextUndoableAction {
 public:
  static constexpr YStringID kUndoStringId = kStrAlterFontAttributeUndo;
  static constexpr YStringID kRedoStringId = kStrAlterFontAttributeRedo;

  RAlterFontAttributeAction(RTextDocument* document, const RCharacterSettings& settings);
  bool Do() override;
  void Undo() override;
  void Redo() override;

 private:
  void Apply(scSpecList& paragraphs, const scSpecList& characters);

  RCharacterSettings m_Settings;
  scTextLocation m_Start;
  scTextLocation m_End;
  scSpecList m_ParagraphsBefore;
  scSpecList m_ParagraphsAfter;
  scSpecList m_CharactersBefore;
  scSpecList m_CharactersAfter;
  bool m_fRedoing = false;
};
