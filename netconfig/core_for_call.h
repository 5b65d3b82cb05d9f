// Bringing up the communications core for the length of one export's call.
#pragma once

#include <cstdint>

#include "win/base.h"

namespace netweave {

// The library's own error reporter for the core: writes
// "*** Error: code = %d, p1 = 0x%lX, p2 = 0x%lX\n" (the code as a signed 16-bit value)
// to the core's trace and returns the code.
int reportCoreError(int code, uintptr_t firstValue, uintptr_t secondValue);

// Uses the running core when there is one; otherwise starts it with the library's
// instance and error reporter and stops it again when the call ends, whatever the
// result. ready() is false when the core could not be started; the export then
// returns 0 without touching its arguments.
class CoreForCall {
 public:
  explicit CoreForCall(HINSTANCE instance);
  CoreForCall(const CoreForCall&) = delete;
  CoreForCall& operator=(const CoreForCall&) = delete;
  ~CoreForCall();

  bool ready() const { return mReady; }

 private:
  bool mReady = false;
  bool mStarted = false;
};

}  // namespace netweave
