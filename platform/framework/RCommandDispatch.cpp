/*
 * Routes MFC command notifications to a target's command map; a target without a map, or any other
 * code, reports unhandled.
 */
#include "RCommandDispatch.h"

#include "RCommandMapBase.h"
#include "mfc/CCmdUI.h"

namespace framework {

BOOL DispatchCommandMap(RCommandTarget& target, UINT commandId, int code, void* extra,
                        AFX_CMDHANDLERINFO* handlerInfo) {
  RCommandMapBase* map = target.GetRCommandMap();
  if (map == nullptr) return FALSE;
  if (code == CN_UPDATE_COMMAND_UI) {
    if (extra == nullptr) return FALSE;
    RMFCCommandUI commandUI(*static_cast<CCmdUI*>(extra));
    return map->UpdateCommand(commandUI, &target) ? TRUE : FALSE;
  }
  // In MFC a non-null handlerInfo only asks whether a handler exists, hence the flag.
  if (code == CN_COMMAND) return map->HandleCommand(commandId, &target, handlerInfo == nullptr) ? TRUE : FALSE;
  return FALSE;
}

}  // namespace framework
