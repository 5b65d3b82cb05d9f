// Timers. A timer is not queued: when its time has come, the owning thread's
// queue reports one WM_TIMER for it (once nothing else waits), and taking that
// message arms the next period.
#include <algorithm>

#include "wm.h"

namespace win::wm {

bool DueTimerLocked(ThreadQueue& q, HWND filter, bool remove, MSG* out) {
  // Without timers the clock is not read: a search peeks at every find.
  if (S().timers.empty()) return false;
  uint64_t now = NowMs();
  for (Timer& t : S().timers) {
    if (t.threadId != q.threadId || t.due > now || !HwndMatchesLocked(filter, t.hwnd)) continue;
    *out = MSG{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), static_cast<DWORD>(now),
               S().cursorPos};
    if (remove) t.due = now + t.interval;
    return true;
  }
  return false;
}

uint64_t NextTimerDueLocked(ThreadQueue& q) {
  uint64_t due = UINT64_MAX;
  for (const Timer& t : S().timers)
    if (t.threadId == q.threadId) due = std::min(due, t.due);
  return due;
}

void RemoveTimersOfLocked(HWND hwnd) {
  auto& timers = S().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
               timers.end());
}

void RemoveThreadTimersLocked(DWORD threadId) {
  auto& timers = S().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [threadId](const Timer& t) { return t.threadId == threadId; }),
               timers.end());
}

bool IsTimerProcLocked(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
  for (const Timer& t : S().timers)
    if (t.hwnd == hwnd && t.id == id && t.proc == proc) return true;
  return false;
}

}  // namespace win::wm

using namespace win::wm;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  Guard g(Mutex());
  State& s = S();
  DWORD threadId = ThreadId();
  ThreadQueue* q = &Queue();
  if (hwnd) {
    Window* w = Find(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    threadId = w->threadId;
    q = w->queue;
    if (!q) {
      SetLastError(ERROR_INVALID_THREAD_ID);
      return 0;
    }
  }
  UINT interval = std::clamp<UINT>(elapseMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  auto it = std::find_if(s.timers.begin(), s.timers.end(), [&](const Timer& t) {
    return t.hwnd == hwnd && t.id == id && (hwnd || t.threadId == threadId);
  });
  if (it == s.timers.end()) {
    if (!hwnd) {
      // A thread timer gets a fresh id unless it replaces one of its own.
      do {
        id = s.nextTimerId++;
      } while (std::any_of(s.timers.begin(), s.timers.end(),
                           [&](const Timer& t) { return !t.hwnd && t.id == id; }));
    }
    s.timers.push_back(Timer{hwnd, id, threadId, interval, 0, proc});
    it = s.timers.end() - 1;
  }
  it->interval = interval;
  it->proc = proc;
  it->due = NowMs() + interval;
  Wake(*q, QS_TIMER);  // a sleeping thread recomputes its deadline
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  Guard g(Mutex());
  auto& timers = S().timers;
  DWORD threadId = ThreadId();
  auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) {
    return t.hwnd == hwnd && t.id == id && (hwnd || t.threadId == threadId);
  });
  if (it == timers.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  timers.erase(it);
  return TRUE;
}
