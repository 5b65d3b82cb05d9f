#include "core_for_call.h"

#include "cObject.h"

namespace netweave {

int reportCoreError(int code, uintptr_t firstValue, uintptr_t secondValue) {
  netcore::traceText("*** Error: code = %d, p1 = 0x%lX, p2 = 0x%lX\n", static_cast<int16_t>(code),
                     static_cast<unsigned long>(firstValue), static_cast<unsigned long>(secondValue));
  return code;
}

// The core's start-up and shut-down (its worker thread) are not part of this build
// yet. Nothing the exports do today needs the running core, so the call goes ahead
// and there is nothing to stop afterwards.
CoreForCall::CoreForCall(HINSTANCE) : mReady(true) {}

CoreForCall::~CoreForCall() = default;

}  // namespace netweave
