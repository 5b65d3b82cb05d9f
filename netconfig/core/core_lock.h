// The one lock of the core: socket state is changed by the event procedure on the
// worker thread and by the operations on the caller's thread, each under this lock.
// It is never held while messages are pumped; it is recursive because a callback
// delivered on the caller's thread may call back into the core.
#pragma once

#include <mutex>

namespace netcore {

std::recursive_mutex& coreLock();
using CoreGuard = std::lock_guard<std::recursive_mutex>;

}  // namespace netcore
