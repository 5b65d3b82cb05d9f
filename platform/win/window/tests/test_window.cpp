/*
 * Creates windows whose shared procedure writes each message to one process-wide log before a
 * per-window handler answers it. Make passes the handler through the creation parameter,
 * RecordingProc stores it in the window's user data at WM_NCCREATE and looks it up there for later
 * messages. Tests then pump and query the log, and DestroyAllTopLevel empties windows, queue and
 * log between tests.
 */
#include "test_window.h"

#include <chrono>
#include <thread>

#include "win/detail/headless.h"

namespace wintest {

namespace {

// The handler of one window; the window frees it with its last message.
struct Box {
  Handler handler;
  bool* adopted;  // set at WM_NCCREATE, which comes while Make waits
};

}  // namespace

void Log::Add(const Entry& e) {
  std::lock_guard lock(mutex_);
  entries_.push_back(e);
}

void Log::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

std::vector<Entry> Log::All() {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<UINT> Log::Messages(std::set<UINT> which, HWND hwnd) {
  std::vector<UINT> out;
  // All returns a copy, so filtering runs unlocked; taking mutex_ here as well would deadlock,
  // since it is not recursive.
  for (const Entry& e : All())
    if ((which.empty() || which.count(e.msg)) && (!hwnd || e.hwnd == hwnd)) out.push_back(e.msg);
  return out;
}

std::vector<Entry> Log::Entries(UINT msg, HWND hwnd) {
  std::vector<Entry> out;
  for (const Entry& e : All())
    if (e.msg == msg && (!hwnd || e.hwnd == hwnd)) out.push_back(e);
  return out;
}

Log& TheLog() {
  static Log log;
  return log;
}

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TheLog().Add(Entry{hwnd, msg, wParam, lParam});
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
    if (auto* box = static_cast<Box*>(cs->lpCreateParams)) {
      *box->adopted = true;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(box));
    }
  }
  // Null until WM_NCCREATE has stored the box, so anything earlier is logged but goes to
  // DefWindowProcA.
  auto* box = reinterpret_cast<Box*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  LRESULT r = box && box->handler ? box->handler(hwnd, msg, wParam, lParam) : DefWindowProcA(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) delete box;
  return r;
}

void RegisterClasses() {
  static std::once_flag once;
  // Tests call Make from several threads, yet the classes must be registered once.
  std::call_once(once, [] {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "ZylTest";
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    RegisterClassA(&wc);
    wc.style = 0;
    wc.lpszClassName = "ZylTestPlain";
    RegisterClassA(&wc);
  });
}

HWND Make(DWORD style, HWND parent, RECT r, Handler handler, const char* cls, DWORD exStyle) {
  RegisterClasses();
  bool adopted = false;
  auto* box = new Box{std::move(handler), &adopted};
  // The rectangle holds edges, not a size: {100, 100, 400, 300} gives a 300 by 200 window.
  HWND hwnd = CreateWindowExA(exStyle, cls, "", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                              parent, nullptr, nullptr, box);
  // A null hwnd is no substitute for this test: once adopted, the box is freed at WM_NCDESTROY,
  // and deleting it here would free it twice.
  if (!adopted) delete box;  // refused before the window saw it
  return hwnd;
}

bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    MSG m;
    if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    } else {
      // The 10 ms limit lets done be checked again even when no message arrives.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  }
  return done();
}

void DestroyAllTopLevel() {
  // Starts from the top again each time because the destroyed window has left the list; a refusal
  // must break, or the same window would come back forever.
  for (HWND h = GetTopWindow(nullptr); h; h = GetTopWindow(nullptr)) {
    DWORD pid;
    if (GetWindowThreadProcessId(h, &pid) == 0 || !DestroyWindow(h)) break;
  }
  MSG m;
  // Removed without dispatch, so leftovers such as WM_QUIT cannot end a later test's loop.
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
  TheLog().Clear();
}

}  // namespace wintest
