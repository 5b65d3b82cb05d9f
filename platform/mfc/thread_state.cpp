/*
 * Builds each thread's own state on its first call.
 */
#include "thread_state.h"

namespace zyl::mfc {

ThreadState& CurrentThreadState() {
  thread_local ThreadState state;
  return state;
}

}  // namespace zyl::mfc
