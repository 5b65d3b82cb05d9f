/*
 * Routes a command of a view to the settings interface that the view gives for it. Both paths,
 * running a command and updating its state in the user interface, look the interface up afresh
 * through SettingsFor and free it on return. A false result says that the view has no settings for
 * the command.
 */
#include "RSettingsCommandTarget.h"

#include <memory>

#include "RCommandMapBase.h"
#include "RComponentView.h"
#include "RSettingsInterface.h"

namespace {

// The settings interface the view gives for the command, or null.
std::unique_ptr<RSettingsInterface> SettingsFor(RComponentView& view, YCommandID commandId) {
  uint32_t interfaceId = 0;
  if (!view.GetInterfaceId(commandId, interfaceId)) return nullptr;
  std::unique_ptr<RInterface> found(view.GetInterface(interfaceId));
  auto* settings = dynamic_cast<RSettingsInterface*>(found.get());
  if (settings == nullptr) return nullptr;
  // Ownership moves on after the cast has succeeded; on failure found still deletes the object.
  found.release();
  return std::unique_ptr<RSettingsInterface>(settings);
}

class RSettingsCommandMap final : public RCommandMapBase {
 public:
  bool HandleCommand(YCommandID commandId, RCommandTarget* target, bool execute) override {
    RComponentView& view = static_cast<RSettingsCommandTarget*>(target)->GetView();
    std::unique_ptr<RSettingsInterface> settings = SettingsFor(view, commandId);
    if (!settings) return false;
    // A DoCommand that returns false applies nothing, yet the command still counts as handled.
    if (execute && settings->DoCommand(commandId)) settings->ApplySettings(&view);
    return true;
  }
  bool UpdateCommand(RMFCCommandUI& commandUI, RCommandTarget* target) override {
    RComponentView& view = static_cast<RSettingsCommandTarget*>(target)->GetView();
    std::unique_ptr<RSettingsInterface> settings = SettingsFor(view, commandUI.GetCommandId());
    if (!settings) return false;
    settings->UpdateCommandUI(commandUI);
    return true;
  }
};

}  // namespace

RCommandMapBase* RSettingsCommandTarget::GetRCommandMap() {
  static RSettingsCommandMap map;
  return &map;
}
