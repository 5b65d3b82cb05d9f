// Internal state of the window manager, shared by its sources.
//
// One mutex guards all of it. Functions named ...Locked expect it held; every
// call of a window procedure, hook or provider happens with it released, and a
// Window* is never kept across such a call (look the handle up again).
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "../display/backend.h"
#include "region.h"
#include "win/window.h"

namespace win::wm {

// The window manager's lock. Debug builds know the thread that holds it, so that
// the state and the ...Locked functions can check their rule.
class WmMutex {
 public:
  void lock() {
    mutex_.lock();
    Own();
  }
  bool try_lock() {
    if (!mutex_.try_lock()) return false;
    Own();
    return true;
  }
  void unlock() {
#ifndef NDEBUG
    owner_.store(std::thread::id());
#endif
    mutex_.unlock();
  }
  // True when the calling thread holds the lock (always true in release builds).
  bool HeldByCaller() const {
#ifndef NDEBUG
    return owner_.load() == std::this_thread::get_id();
#else
    return true;
#endif
  }

 private:
  void Own() {
#ifndef NDEBUG
    owner_.store(std::this_thread::get_id());
#endif
  }
  std::mutex mutex_;
#ifndef NDEBUG
  std::atomic<std::thread::id> owner_{};
#endif
};

using Guard = std::unique_lock<WmMutex>;
WmMutex& Mutex();

struct ThreadQueue;

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON iconSmall = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  LPCSTR menuName = nullptr;  // an integer resource id or a pointer into menuNameText
  std::string menuNameText;
  std::vector<BYTE> extra;
  int windowCount = 0;
  bool registered = true;
};

struct Window {
  HWND handle = nullptr;
  WindowClass* cls = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // the desktop for top-level windows
  HWND owner = nullptr;
  std::vector<HWND> children;  // z-order, topmost first
  // Both in the client coordinates of the parent (screen for top-level windows).
  RECT window{};
  RECT client{};
  std::string text;
  LONG_PTR userData = 0;
  LONG_PTR id = 0;  // child id, or the menu of a top-level window
  HINSTANCE instance = nullptr;
  std::vector<BYTE> extra;
  std::map<std::string, HANDLE> props;
  ThreadQueue* queue = nullptr;
  DWORD threadId = 0;
  Region update;  // client coordinates
  bool erase = false;
  bool internalPaint = false;
  bool redrawOff = false;  // WM_SETREDRAW FALSE: neither it nor its children paint
  bool destroying = false;
  bool messageOnly = false;
  bool isRoot = false;  // the desktop and the root of message-only windows
  HWND lastActivePopup = nullptr;
  RECT normalRect{};  // rectangle before maximising or minimising
};

// A message sent from one thread to a window of another, or a piece of work that
// must run on the owning thread (activation moved there by another thread).
struct SentMessage {
  HWND hwnd = nullptr;
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::function<LRESULT()> action;
  ThreadQueue* sender = nullptr;  // null: nobody waits (notify messages, abandoned sends)
  LRESULT result = 0;
  bool done = false;
  bool replied = false;
};

// Input as it happened; "cooked" into a message by the receiving thread, which
// asks the target for its hit test and recognises double clicks.
struct InputEvent {
  uint64_t seq = 0;
  bool mouse = false;
  UINT raw = 0;  // WM_MOUSEMOVE.. WM_MOUSEWHEEL, or WM_KEYDOWN / WM_KEYUP
  HWND target = nullptr;
  POINT pt{};  // screen
  DWORD time = 0;
  WPARAM wParam = 0;  // mouse key flags (wheel: with the delta in the high word)
  LPARAM lParam = 0;  // key flags
  UINT vk = 0;
  bool alt = false;
  bool ctrl = false;
  bool sys = false;  // keys: goes out as WM_SYSKEYDOWN / WM_SYSKEYUP
  bool cooked = false;
  MSG msg{};
  int hit = HTCLIENT;
};

struct Caret {
  HWND hwnd = nullptr;
  int width = 0;
  int height = 0;
  POINT pos{};
  int hideLevel = 1;  // created hidden
  int paintHide = 0;  // hidden between BeginPaint and EndPaint of its window
  bool drawn = false;
  uint64_t blinkDue = 0;
};

struct ThreadQueue {
  DWORD threadId = 0;
  std::condition_variable_any cv;
  std::deque<MSG> posted;
  std::deque<InputEvent> input;
  std::deque<std::shared_ptr<SentMessage>> sentIn;
  std::vector<std::shared_ptr<SentMessage>> serving;
  bool quit = false;
  int quitCode = 0;
  DWORD changeBits = 0;  // QS_ kinds that arrived since the queue was last looked at
  std::atomic<DWORD> wakeBits{0};  // the same, readable without the lock (message waits)
  HWND focus = nullptr;
  HWND active = nullptr;
  BYTE keys[256] = {};
  MSG last{};
  Caret caret;
};

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  DWORD threadId = 0;
  UINT interval = 0;
  uint64_t due = 0;
  TIMERPROC proc = nullptr;
};

struct DcRecord {
  HWND hwnd = nullptr;
  HWND top = nullptr;
  std::shared_ptr<display::Store> store;
  RECT bounds{};  // store coordinates
};

struct LastClick {
  HWND hwnd = nullptr;
  UINT msg = 0;
  DWORD time = 0;
  POINT pt{};
};

struct State {
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  uintptr_t nextHandle = 0x10020;
  HWND desktop = nullptr;
  HWND messageRoot = nullptr;
  HWND foreground = nullptr;
  HWND capture = nullptr;
  std::unordered_map<DWORD, ThreadQueue*> queues;
  std::vector<Timer> timers;
  UINT_PTR nextTimerId = 0x100;
  std::vector<std::unique_ptr<WindowClass>> classes;
  std::map<std::string, ATOM> atoms;  // lower-case names
  std::vector<std::string> atomNames;
  BYTE asyncKeys[256] = {};
  POINT cursorPos{};
  HCURSOR cursor = nullptr;
  int cursorShowCount = 0;
  LastClick lastClick;
  UINT doubleClickTime = 500;
  UINT caretBlinkTime = 530;
  uint64_t nextInputSeq = 1;
  int64_t inputSkewMs = 0;
  std::map<HDC, DcRecord> dcs;
  int beeps = 0;
  RECT clipCursor{};
  bool clipCursorSet = false;
};

// Everything below expects the lock held; debug builds check it in S() and in
// the changes of the window tree.
State& S();
// Debug builds check a window's children after each change of the tree or the
// z-order: each is a live window listed once and names `parent` as its parent.
void CheckChildrenLocked(const Window* parent);
Window* Find(HWND hwnd);  // nullptr for invalid handles and the roots
Window* FindAny(HWND hwnd);  // also the roots
ThreadQueue& Queue();     // the calling thread's queue, made on first use
ThreadQueue* QueueOf(DWORD threadId);
DWORD ThreadId();
uint64_t NowMs();   // monotonic milliseconds
DWORD TickNow();    // the same, as the 32-bit tick of messages
void Wake(ThreadQueue& q, DWORD bits);
// Lets MsgWaitForMultipleObjects callers waiting in the system area look again.
void NotifyMessageWaiters();
display::Backend& Backend();

// Tree queries.
Window* TopLevelOf(Window* w);  // the window below the desktop holding w
bool IsDescendant(Window* ancestor, Window* w);
bool VisibleChain(Window* w);
// Whether the window or one of its parents has its redrawing turned off.
bool RedrawOffChain(Window* w);
bool IsTopLevel(const Window* w);
POINT ClientOriginScreen(Window* w);
POINT WindowOriginScreen(Window* w);
RECT ClientRectLocal(const Window* w);  // 0, 0, width, height
// Store coordinates of the top-level store that w draws into.
POINT StoreOffset(Window* w);  // screen point (0,0) in store coordinates
Region VisibleRegionLocked(Window* w, bool wholeWindow);

// Non-client frame from styles.
RECT FrameInsets(DWORD style, DWORD exStyle, bool menu);

// Atoms (class names and registered messages share one table).
ATOM AddAtomLocked(const std::string& name);
ATOM FindAtomLocked(const std::string& name);
WindowClass* FindClassLocked(LPCSTR nameOrAtom);

// Sending with the lock released around the call; re-acquires before returning.
// MessageBeep of the system area; the headless sound player counts the beeps.
void Alert(UINT type);

LRESULT SendUnlocked(Guard& g, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Calls the window procedure on this thread (no checks of the owning thread).
LRESULT CallProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Serves one message sent from another thread, if any. True if one was served.
bool ServeSentLocked(Guard& g, ThreadQueue& q);
// Runs `work` on the thread that owns `w`: at once (lock released) on that
// thread, else queued there without waiting.
void RunOnOwnerLocked(Guard& g, Window* w, std::function<LRESULT()> work);

// The mouse's move and size loop for SC_MOVE / SC_SIZE with a part in the low bits,
// from the pointer's screen position at the press (move_size.cpp).
void TrackMoveSize(HWND hwnd, UINT command, POINT pointer);
// Holds the mouse until the press on a caption button ends; true when it ended over
// the same button (`hit`).
bool TrackCaptionButton(HWND hwnd, LRESULT hit);

// The default handling of WM_WINDOWPOSCHANGING: track sizes of resizable windows.
LRESULT DefWindowPosChanging(HWND hwnd, WINDOWPOS* wp);

// Painting.
void InvalidateLocked(Window* w, const Region& area, bool erase, bool children);
void InvalidateWholeLocked(Window* w, bool erase);
void InvalidateParentAreaLocked(Window* w);  // the area w covers in its parent
bool NeedsPaintLocked(Window* w);

// Focus and activation (focus.cpp).
HWND SetFocusLocked(Guard& g, HWND hwnd);
void ActivateLocked(Guard& g, HWND hwnd, int how);
void ActivateOtherLocked(Guard& g, Window* leaving);
void ReleaseCaptureLocked(Guard& g);

// Geometry (geometry.cpp).
BOOL SetWindowPosLocked(Guard& g, HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
void MinMaxInfoLocked(Guard& g, HWND hwnd, MINMAXINFO& info);
HWND WindowFromPointLocked(POINT screen, bool skipDisabled);
// The deepest visible child of `w` under the point (`w` itself when none).
HWND ChildFromPointLocked(Window* w, POINT screen, bool skipDisabled);
// The window under the point that `w` lets the mouse through to (it answered
// HTTRANSPARENT): the next sibling below it there, descended into, else its parent;
// null past the bottom-most top-level window.
HWND WindowBelowLocked(Window* w, POINT screen, bool skipDisabled);

// Timers.
bool DueTimerLocked(ThreadQueue& q, HWND filter, bool remove, MSG* out);
uint64_t NextTimerDueLocked(ThreadQueue& q);
void RemoveTimersOfLocked(HWND hwnd);
bool IsTimerProcLocked(HWND hwnd, UINT_PTR id, TIMERPROC proc);
void RemoveThreadTimersLocked(DWORD threadId);

// Caret.
void CaretBlinkLocked(ThreadQueue& q);
void CaretHideForPaintLocked(HWND hwnd, bool hide);
void DestroyCaretOfLocked(Window* w);

// Clipboard: promised formats are rendered or dropped when their owner goes (the
// window manager's lock not held).
void ClipboardOwnerDestroying(HWND hwnd);

// Input.
// Turns the queued event `seq` into its message (may release the lock).
void CookInputLocked(Guard& g, ThreadQueue& q, uint64_t seq);
// Key state, activation and cursor for an event just taken off the queue. False
// when the target's WM_MOUSEACTIVATE answer eats the message.
bool AfterInputRemovedLocked(Guard& g, ThreadQueue& q, InputEvent& e);
// A key goes to the focus as it is taken, not as it was typed: keys typed ahead of a
// click that moves the focus reach the window the click gave it to.
void RouteCookedKeyLocked(ThreadQueue& q, InputEvent& e);
bool PeekCoreLocked(Guard& g, ThreadQueue& q, MSG* out, HWND hwnd, UINT min, UINT max, UINT flags);
// Sleeps until something arrives in q, a timer of q is due, or `deadline` passes.
void WaitLocked(Guard& g, ThreadQueue& q, uint64_t deadline);
DWORD QueueStatusLocked(ThreadQueue& q);

// System metrics and colours.
int MetricLocked(int index);

// Matches for PeekMessage filters.
bool HwndMatchesLocked(HWND filter, HWND target);
inline bool MsgMatches(UINT msg, UINT min, UINT max) {
  if (min == 0 && max == 0) return true;
  if (min <= max) return msg >= min && msg <= max;
  return msg >= min || msg <= max;
}

}  // namespace win::wm
