// Paragraph settings (alignment, drop capital, bullets) applied to the selected
// paragraphs as one undo step; each paragraph keeps its other attributes.
#pragma once

#include "RTextSettings.h"
#include "RTextUndoableAction.h"
#include "StringIds.h"
#include "TextEngine.h"

class RAlterParaAttributeAction : public RTextUndoableAction {
 public:
  static constexpr YStringID kUndoStringId = kStrAlterParaAttributeUndo;
  static constexpr YStringID kRedoStringId = kStrAlterParaAttributeRedo;

  RAlterParaAttributeAction(RTextDocument* document, const RParagraphSettings& settings);
  // False (no undo step) when the engine refuses the new specs.
  bool Do() override;
  void Undo() override;
  void Redo() override;

 private:
  void Apply(scSpecList& paragraphs);

  RParagraphSettings m_Settings;
  scTextLocation m_Start;
  scTextLocation m_End;
  scSpecList m_Before;
  scSpecList m_After;
  bool m_fRedoing = false;
};
