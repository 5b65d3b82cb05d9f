// Listeners of OutputDebugStringA, for the tests of other areas and for a debug
// window: each receives the text as passed (Windows-1252).
#pragma once

namespace win::detail {

using DebugOutputListener = void (*)(const char* text, void* context);

// Returns an id for RemoveDebugOutputListener.
int AddDebugOutputListener(DebugOutputListener listener, void* context);
void RemoveDebugOutputListener(int id);

}  // namespace win::detail
