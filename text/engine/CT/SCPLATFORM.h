// The few operating-system services the engine uses, in one place.
#pragma once

#include <cstdint>

namespace scplatform {

void DebugOutput(const char* text) noexcept;
void Beep(uint32_t frequency, uint32_t milliseconds) noexcept;
uint32_t TickCount() noexcept;

// Tests read the engine's debug lines through a sink of their own; null gives
// the debugger output back.
typedef void (*DebugSink)(const char* text);
DebugSink SetDebugSink(DebugSink sink) noexcept;

}  // namespace scplatform
