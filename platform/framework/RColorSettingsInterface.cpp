/*
 * Connects a colour control to one component view: reads come straight from the view, while
 * changes are sent to its component document as a selection action.
 */
#include "RColorSettingsInterface.h"

#include "CommandIds.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RSelectionActions.h"

RInterface* RColorSettingsInterface::CreateInterface(const RComponentView* view) {
  return view != nullptr ? new RColorSettingsInterface(*view) : nullptr;
}

RColor RColorSettingsInterface::GetColor() const { return m_View.GetColor(); }

bool RColorSettingsInterface::SetColor(const RColor& color) {
  RComponentDocument* component = m_View.GetComponentDocument();
  // An unchanged colour sends no action.
  if (component == nullptr || m_View.GetColor() == color) return false;
  // The view is held as const, but the action takes views it can modify.
  return component->SendAction(new RColorSelectionAction({const_cast<RComponentView*>(&m_View)}, color));
}

bool RColorSettingsInterface::GetFixedColor(uint32_t commandId, RSolidColor& color) {
  static const RSolidColor kFixed[] = {
      RSolidColor(0, 0, 0),       RSolidColor(255, 255, 255), RSolidColor(255, 255, 0),   RSolidColor(255, 0, 255),
      RSolidColor(255, 0, 0),     RSolidColor(0, 255, 255),   RSolidColor(0, 255, 0),     RSolidColor(0, 0, 255),
      RSolidColor(192, 192, 192), RSolidColor(128, 128, 128), RSolidColor(64, 64, 64)};
  if (commandId < kCmdFixedColorFirst || commandId > kCmdFixedColorLast) return false;
  // The table has eleven entries in command id order, so the id range must not outgrow it.
  color = kFixed[commandId - kCmdFixedColorFirst];
  return true;
}
