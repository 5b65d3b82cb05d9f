/*
 * Passes debug text, beeps and tick counts to Windows, except that an installed sink takes the
 * debug text instead.
 */
#include "CT/SCPLATFORM.h"

#include "win/system.h"

namespace scplatform {
namespace {
DebugSink gSink = nullptr;
}

void DebugOutput(const char* text) noexcept {
  if (gSink)
    gSink(text);
  else
    OutputDebugStringA(text);
}

void Beep(uint32_t frequency, uint32_t milliseconds) noexcept { ::Beep(frequency, milliseconds); }

uint32_t TickCount() noexcept { return GetTickCount(); }

// Hands back the previous sink so that the caller can restore it.
DebugSink SetDebugSink(DebugSink sink) noexcept {
  DebugSink old = gSink;
  gSink = sink;
  return old;
}

}  // namespace scplatform
