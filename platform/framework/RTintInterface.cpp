/*
 * Reads the tint of the view's component and changes it by sending an action to the component's
 * document.
 */
#include "RTintInterface.h"

#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RSelectionActions.h"

uint32_t RTintInterface::GetTint() const {
  const RComponentDocument* component = m_View.GetComponentDocument();
  return component != nullptr ? component->GetTint() : RComponentDocument::kNoTint;
}

bool RTintInterface::SetTint(uint32_t tint) {
  RComponentDocument* component = m_View.GetComponentDocument();
  // Setting the tint it already has sends no action and returns false, as does a view without a
  // component.
  if (component == nullptr || component->GetTint() == tint) return false;
  return component->SendAction(new RTintSelectionAction({const_cast<RComponentView*>(&m_View)}, tint));
}
