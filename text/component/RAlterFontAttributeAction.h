// Character settings (font, size, colour, style) applied to the selected text as one
// undo step; each run keeps its own other attributes.
#pragma once

#include <utility>
#include <vector>

#include "RTextSettings.h"
#include "RTextUndoableAction.h"
#include "TextEngine.h"

class RAlterFontAttributeAction : public RTextUndoableAction {
 public:
  static constexpr YStringID kUndoStringId = 15004;
  static constexpr YStringID kRedoStringId = 15005;

  RAlterFontAttributeAction(RTextDocument* document, const RCharacterSettings& settings);
  bool Do() override;
  void Undo() override;
  void Redo() override;

 private:
  using Run = std::pair<std::pair<int32_t, int32_t>, RefCountPtr<stSpec>>;
  // Sets each run's spec from its start to the next run's (the last to the end).
  void ApplyRuns(const std::vector<Run>& runs);

  RCharacterSettings m_Settings;
  scTextLocation m_Start;
  scTextLocation m_End;
  std::vector<Run> m_Before;
  std::vector<Run> m_After;
  bool m_fRedoing = false;
};
