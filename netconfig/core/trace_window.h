// Delivery of trace texts to a trace viewer window.
#pragma once

#include <cstddef>

namespace netcore {

// Sends the text to the window of class "MfxTraceWindow" as copy-data with the
// identifier 0x6E697774; false when there is no such window, and the trace then goes
// to the debugger output.
bool sendToTraceWindow(const char* text, size_t length);

}  // namespace netcore
