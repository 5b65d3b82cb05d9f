// The module handles the classes load resources from. The instance handle is the
// program's unless the application object says otherwise; the resource handle is the
// instance handle until AfxSetResourceHandle names another module (a resource
// library). Both are process-wide.
#pragma once

#include "win/base.h"

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// A null handle returns to the instance handle.
void AfxSetResourceHandle(HINSTANCE resourceHandle);
HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);

namespace zyl::mfc {

// Set by the application object as it starts.
void SetInstanceHandle(HINSTANCE instance);

}  // namespace zyl::mfc
