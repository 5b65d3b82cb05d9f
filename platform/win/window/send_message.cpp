// Sent messages. On the window's own thread a send is a call of its procedure.
// Across threads the message waits in the target queue's sent list until that
// thread looks at its queue; the sender sleeps meanwhile but serves messages
// that other threads send to it, so two threads sending to each other go on.
#include <algorithm>
#include <cassert>
#include <chrono>

#include "wm.h"

namespace win::wm {

// The procedure is looked up at the moment of the call, as the window may have been destroyed
// while the message waited; the result is then 0.
LRESULT CallProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  assert(!Mutex().HeldByCaller() && "window procedures are called with the lock released");
  WNDPROC proc;
  {
    Guard g(Mutex());
    Window* w = Find(hwnd);
    if (!w || !w->proc) return 0;
    proc = w->proc;
  }
  return proc(hwnd, msg, wParam, lParam);
}

// The lock is held on entry and again on return but free in between. Window pointers found before
// the call may be stale afterwards and must be looked up again.
LRESULT SendUnlocked(Guard& g, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  g.unlock();
  LRESULT r = SendMessageA(hwnd, msg, wParam, lParam);
  g.lock();
  return r;
}

// Serves the oldest waiting message and tells whether there was one, so a caller can loop until
// the list is empty.
bool ServeSentLocked(Guard& g, ThreadQueue& q) {
  if (q.sentIn.empty()) return false;
  auto sm = q.sentIn.front();
  q.sentIn.pop_front();
  // `serving` acts as a stack: a handler that sends across threads can serve another message
  // meanwhile, and InSendMessage and ReplyMessage look at the innermost one.
  q.serving.push_back(sm);
  g.unlock();
  LRESULT r = sm->action ? sm->action() : CallProcedure(sm->hwnd, sm->msg, sm->wParam, sm->lParam);
  g.lock();
  q.serving.erase(std::find(q.serving.begin(), q.serving.end(), sm));
  // After ReplyMessage the sender already has its answer, so the procedure's return value is
  // dropped.
  if (!sm->replied) {
    sm->result = r;
    sm->done = true;
    // There is no sender for notifications and queued work, or once the sender has timed out.
    if (sm->sender) sm->sender->cv.notify_all();
  }
  return true;
}

// On the owner's thread the work runs before this returns; otherwise it is only queued and runs
// later, so it must not refer to the caller's locals. Its result is not passed back.
void RunOnOwnerLocked(Guard& g, Window* w, std::function<LRESULT()> work) {
  if (w->threadId == ThreadId()) {
    g.unlock();
    work();
    g.lock();
    return;
  }
  if (!w->queue) return;
  auto sm = std::make_shared<SentMessage>();
  sm->hwnd = w->handle;
  sm->action = std::move(work);
  w->queue->sentIn.push_back(sm);
  Wake(*w->queue, QS_SENDMESSAGE);
}

}  // namespace win::wm

using namespace win::wm;

namespace {

// Sends to a window of another thread; false when the wait timed out.
bool SendAcrossLocked(Guard& g, Window* w, UINT msg, WPARAM wParam, LPARAM lParam, UINT timeoutMs,
                      LRESULT& result) {
  result = 0;
  ThreadQueue& self = Queue();
  ThreadQueue* target = w->queue;
  if (!target) return true;  // the owning thread has ended
  auto sm = std::make_shared<SentMessage>();
  sm->hwnd = w->handle;
  sm->msg = msg;
  sm->wParam = wParam;
  sm->lParam = lParam;
  sm->sender = &self;
  target->sentIn.push_back(sm);
  Wake(*target, QS_SENDMESSAGE);
  // A fixed end time, so being woken or serving other messages in between does not lengthen the
  // wait.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!sm->done) {
    // Incoming messages are served before each sleep. Without this, two threads sending to each
    // other would both wait forever.
    if (ServeSentLocked(g, self)) continue;
    if (timeoutMs == INFINITE) {
      self.cv.wait(g);
      continue;
    }
    if (self.cv.wait_until(g, deadline) == std::cv_status::timeout && !sm->done) {
      // Still waiting in the target's list, or being served: either way nobody
      // will wait for the answer. The queue is alive while the message is not done.
      auto& in = target->sentIn;
      // Removes the message if it is still waiting and does nothing if it is already being served.
      // In that case clearing the sender below keeps the target from notifying a queue that no
      // longer waits.
      in.erase(std::remove(in.begin(), in.end(), sm), in.end());
      sm->sender = nullptr;
      return false;
    }
  }
  result = sm->result;
  return true;
}

// A copy, because the lock is released between the sends and the desktop's child list may change.
std::vector<HWND> TopLevelWindowsLocked() {
  std::vector<HWND> out;
  for (HWND h : FindAny(S().desktop)->children) out.push_back(h);
  return out;
}

}  // namespace

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Guard g(Mutex());
  if (hwnd == HWND_BROADCAST) {
    for (HWND h : TopLevelWindowsLocked()) SendUnlocked(g, h, msg, wParam, lParam);
    return 0;
  }
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // A direct call that goes past the sent list, so messages already waiting there are not served
  // first.
  if (w->threadId == ThreadId()) {
    WNDPROC proc = w->proc;
    g.unlock();
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
  }
  LRESULT r;
  SendAcrossLocked(g, w, msg, wParam, lParam, INFINITE, r);
  return r;
}

// Returns 1 when the message was handled and 0 on an unknown window or a timeout; the procedure's
// own result goes to `result`. The timeout applies only across threads. INFINITE is lowered by
// one, so even that wait has an end time.
LRESULT SendMessageTimeoutA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT, UINT timeoutMs,
                            PDWORD_PTR result) {
  Guard g(Mutex());
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  LRESULT r;
  if (w->threadId == ThreadId()) {
    WNDPROC proc = w->proc;
    g.unlock();
    r = proc ? proc(hwnd, msg, wParam, lParam) : 0;
  } else if (!SendAcrossLocked(g, w, msg, wParam, lParam, timeoutMs == INFINITE ? INFINITE - 1 : timeoutMs, r)) {
    SetLastError(ERROR_TIMEOUT);
    return 0;
  }
  if (result) *result = static_cast<DWORD_PTR>(r);
  return 1;
}

BOOL SendNotifyMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Guard g(Mutex());
  std::vector<HWND> targets;
  if (hwnd == HWND_BROADCAST) {
    targets = TopLevelWindowsLocked();
  } else {
    if (!Find(hwnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    targets.push_back(hwnd);
  }
  for (HWND h : targets) {
    // Looked up again for each target, since a send to an own window released the lock and may
    // have destroyed others.
    Window* w = Find(h);
    if (!w) continue;
    if (w->threadId == ThreadId()) {
      SendUnlocked(g, h, msg, wParam, lParam);
      continue;
    }
    if (!w->queue) continue;
    // No sender is set, so nobody waits and the result is discarded.
    auto sm = std::make_shared<SentMessage>();
    sm->hwnd = h;
    sm->msg = msg;
    sm->wParam = wParam;
    sm->lParam = lParam;
    w->queue->sentIn.push_back(sm);
    Wake(*w->queue, QS_SENDMESSAGE);
  }
  return TRUE;
}

BOOL InSendMessage() {
  Guard g(Mutex());
  ThreadQueue& q = Queue();
  // False for notifications, which have no sender, and once ReplyMessage has answered.
  return !q.serving.empty() && q.serving.back()->sender && !q.serving.back()->replied;
}

DWORD InSendMessageEx(LPVOID) {
  Guard g(Mutex());
  ThreadQueue& q = Queue();
  if (q.serving.empty()) return ISMEX_NOSEND;
  auto& sm = q.serving.back();
  // A message whose sender has timed out is reported as a notification from then on.
  DWORD r = sm->sender ? ISMEX_SEND : ISMEX_NOTIFY;
  if (sm->replied) r |= ISMEX_REPLIED;
  return r;
}

// Lets the sender continue before the handler returns. It works once per message; a second reply,
// or a message without a sender, gives FALSE.
BOOL ReplyMessage(LRESULT result) {
  Guard g(Mutex());
  ThreadQueue& q = Queue();
  if (q.serving.empty()) return FALSE;
  auto sm = q.serving.back();
  if (sm->replied || !sm->sender) return FALSE;
  sm->result = result;
  sm->replied = true;
  sm->done = true;
  sm->sender->cv.notify_all();
  return TRUE;
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  return proc(hwnd, msg, wParam, lParam);
}
