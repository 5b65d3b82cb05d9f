// The seam for waits that also end on something outside the system area's objects,
// such as the window manager's message queues (MsgWaitForMultipleObjects).
#pragma once

#include "win/base.h"

namespace win::detail {

// As WaitForMultipleObjects, but the wait also ends when `ready(context)` answers
// true; it is asked with the waiters' lock held, after each WakeWaiters, and must be
// quick and must not call back into the system area. Then the result is
// WAIT_OBJECT_0 + count. `count` may be 0 when `ready` is given.
DWORD WaitForObjectsOr(DWORD count, const HANDLE* objects, bool waitAll, DWORD milliseconds,
                       bool (*ready)(void* context), void* context);

// Makes every waiter look again; call it after the condition behind a `ready` changed.
void WakeWaiters();

}  // namespace win::detail
