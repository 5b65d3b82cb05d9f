// The colour behind the selected components (their background colour) changed as one
// undoable step; undo gives each its own colour back, none for those that had none.
#pragma once

#include <vector>

#include "RColor.h"
#include "RUndoableAction.h"

class RComponentView;

class RBehindColorSelectionAction : public RUndoableAction {
 public:
  RBehindColorSelectionAction(std::vector<RComponentView*> views, const RColor& color);
  bool Do() override;
  void Undo() override;

 private:
  std::vector<RComponentView*> m_Views;
  RColor m_Color;
  std::vector<RColor> m_Old;
};
