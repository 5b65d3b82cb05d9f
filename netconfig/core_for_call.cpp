/*
 * Starts the communications core for the lifetime of one object unless it already runs, and traces
 * the errors it reports.
 */
#include "core_for_call.h"

#include "cObject.h"
#include "comm.h"

namespace netweave {

int reportCoreError(int code, uintptr_t firstValue, uintptr_t secondValue) {
  netcore::traceText("*** Error: code = %d, p1 = 0x%lX, p2 = 0x%lX\n", static_cast<int16_t>(code),
                     static_cast<unsigned long>(firstValue), static_cast<unsigned long>(secondValue));
  return code;
}

CoreForCall::CoreForCall(HINSTANCE instance) {
  if (commIsInitialized()) {
    mReady = true;
    return;
  }
  mReady = commInit(reportCoreError, instance) == 0;
  // Only the object that started the core stops it; with a running core or a failed start this
  // stays false.
  mStarted = mReady;
}

CoreForCall::~CoreForCall() {
  if (mStarted) commShutdown();
}

}  // namespace netweave
