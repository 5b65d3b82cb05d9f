// Grouping: selected components move into a new "Group" component made through the
// component manager (their views keep their place on the page), and back out again.
#pragma once

#include <vector>

#include "RUndoableAction.h"
#include "RVectorRect.h"

class RComponentDocument;
class RComponentView;
class RCompositeSelection;
class RDocument;
class RView;

class RGroupSelectionAction : public RUndoableAction {
 public:
  // Groups the selected movable components of the selection's view. Needs two or more
  // and a plug-in that serves "Group"; otherwise Do answers false.
  RGroupSelectionAction(RDocument* document, RCompositeSelection* selection);
  ~RGroupSelectionAction() override;
  bool Do() override;
  void Undo() override;

 private:
  RDocument* m_pDocument;
  RCompositeSelection* m_pSelection;
  std::vector<RComponentView*> m_Members;
  RComponentDocument* m_pGroup = nullptr;
  bool m_fGroupOwned = false;
};

class RUngroupAction : public RUndoableAction {
 public:
  // Takes the members out of the selected group component.
  RUngroupAction(RDocument* document, RCompositeSelection* selection);
  ~RUngroupAction() override;
  bool Do() override;
  void Undo() override;

 private:
  RDocument* m_pDocument;
  RCompositeSelection* m_pSelection;
  RComponentView* m_pGroupView = nullptr;
  std::vector<RComponentView*> m_Members;
  bool m_fGroupOwned = false;
};

namespace framework {
// Moves member views (with their components) into or out of a group, keeping where
// they are on the page.
void MoveIntoGroup(RDocument& document, RComponentView& groupView, const std::vector<RComponentView*>& members);
void MoveOutOfGroup(RDocument& document, RComponentView& groupView, const std::vector<RComponentView*>& members);
// True for a component that groups others ("Group").
bool IsGroup(const RComponentView& view);
}  // namespace framework
