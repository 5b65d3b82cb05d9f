#include "trace_window.h"

namespace netcore {

// The window manager is not part of this build of the core yet, so no trace viewer
// window can exist and every trace goes to the debugger output.
bool sendToTraceWindow(const char*, size_t) { return false; }

}  // namespace netcore
