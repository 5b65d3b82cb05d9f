// MsgWaitForMultipleObjects: a wait on the system area's objects that also ends
// when input of the asked kinds arrives in the caller's queue.
//
// The wait itself is the system area's (win/detail/wait.h). Its waiters check the
// queue through an atomic copy of the queue's change bits, never through the
// window manager's lock, so the two locks are only ever taken in one order.
#include <algorithm>

#include "wm.h"
#include "win/detail/wait.h"

namespace {

std::atomic<int> gSystemWaiters{0};

struct WaitContext {
  win::wm::ThreadQueue* queue;
  DWORD mask;
};

bool QueueReady(void* context) {
  auto* c = static_cast<WaitContext*>(context);
  return (c->queue->wakeBits.load() & c->mask) != 0;
}

}  // namespace

namespace win::wm {

void NotifyMessageWaiters() {
  if (gSystemWaiters.load() > 0) win::detail::WakeWaiters();
}

}  // namespace win::wm

using namespace win::wm;

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD timeoutMs, DWORD wakeMask,
                                  DWORD flags) {
  const DWORD inputResult = WAIT_OBJECT_0 + count;
  ThreadQueue* q;
  {
    Guard g(Mutex());
    q = &Queue();
    if ((flags & MWMO_INPUTAVAILABLE) && (QueueStatusLocked(*q) & wakeMask)) return inputResult;
    if (q->changeBits & wakeMask) return inputResult;
  }
  const uint64_t end = timeoutMs == INFINITE ? UINT64_MAX : NowMs() + timeoutMs;
  WaitContext context{q, wakeMask};
  for (;;) {
    uint64_t now = NowMs();
    uint64_t until = end;
    if (wakeMask & QS_TIMER) {
      Guard g(Mutex());
      uint64_t due = NextTimerDueLocked(*q);
      if (due <= now) return inputResult;
      until = std::min(until, due);
    }
    if (until != UINT64_MAX && until <= now) return WAIT_TIMEOUT;
    DWORD slice = until == UINT64_MAX ? INFINITE : static_cast<DWORD>(std::min<uint64_t>(until - now, 0x7FFFFFFF));
    ++gSystemWaiters;
    DWORD r = win::detail::WaitForObjectsOr(count, handles, (flags & MWMO_WAITALL) != 0, slice, QueueReady,
                                            &context);
    --gSystemWaiters;
    if (r != WAIT_TIMEOUT) return r;
    if (NowMs() >= end) return WAIT_TIMEOUT;
  }
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs,
                                DWORD wakeMask) {
  return MsgWaitForMultipleObjectsEx(count, handles, timeoutMs, wakeMask, waitAll ? MWMO_WAITALL : 0);
}
