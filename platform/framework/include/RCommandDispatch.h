// The one bridge from MFC's OnCmdMsg to a command target's RCommandMap, shared by the
// OnCmdMsg of views, documents and applications.
#pragma once

#include "RCommandTarget.h"
#include "mfc/CCmdTarget.h"

namespace framework {

// CN_UPDATE_COMMAND_UI (extra: the CCmdUI) goes to the map's UpdateCommand; CN_COMMAND
// to HandleCommand, with execute = false when MFC only asks whether a handler exists
// (handlerInfo given: then nothing runs). Other codes, and a target without a map,
// answer FALSE so that MFC's own routing goes on. Exceptions of handlers pass through.
BOOL DispatchCommandMap(RCommandTarget& target, UINT commandId, int code, void* extra,
                        AFX_CMDHANDLERINFO* handlerInfo);

}  // namespace framework
