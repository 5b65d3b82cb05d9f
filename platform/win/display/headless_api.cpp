// The headless display's test API (win/detail/headless.h) and the modal seam.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

#include "../window/input.h"
#include "../window/wm.h"
#include "headless_backend.h"
#include "win/detail/headless.h"
#include "win/detail/screen.h"

namespace {

// The mutex guards the other three members. Answers in queued are used up one per modal, front
// first; handler stays and answers when the queue is empty; seen grows until ClearModalAnswers.
struct ModalScript {
  std::mutex mutex;
  win::detail::ModalHandler handler;
  std::deque<win::detail::ModalHandler> queued;
  std::vector<win::headless::SeenModal> seen;
};

// Allocated on first use and never deleted, so no destructor at process exit can take it from a
// thread still using it.
ModalScript& Script() {
  static ModalScript* s = new ModalScript;
  return *s;
}

POINT ToScreen(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  return p;
}

win::wm::MouseButton ToWm(win::headless::Button b) {
  switch (b) {
    case win::headless::Button::Right: return win::wm::MouseButton::Right;
    case win::headless::Button::Middle: return win::wm::MouseButton::Middle;
    default: return win::wm::MouseButton::Left;
  }
}

// The low four bits of a message box type pick its button set, the higher bits icons and options.
// MB_YESNO with a question icon is 0x24, which masks to 4 and gives IDNO; sets without a case here
// give IDCANCEL.
INT_PTR DeclineAnswer(const win::detail::ModalRequest& r) {
  if (r.kind == win::detail::ModalKind::Dialog) return IDCANCEL;
  switch (r.type & 0x0F) {
    case 0: return IDOK;            // MB_OK
    case 2: return IDABORT;         // MB_ABORTRETRYIGNORE
    case 4: return IDNO;            // MB_YESNO
    default: return IDCANCEL;
  }
}

// The store area of a window: its rectangle inside its top-level's store.
bool StoreArea(HWND hwnd, bool whole, std::shared_ptr<win::display::Store>& store, RECT& area) {
  using namespace win::wm;
  // The lock covers the lookups only. After the return it is the caller's shared pointer that
  // keeps the pixels alive, even if the window is resized or destroyed.
  Guard g(Mutex());
  Window* w = Find(hwnd);
  if (!w || w->messageOnly) return false;
  Window* top = TopLevelOf(w);
  store = Backend().Surface(top->handle);
  if (!store) return false;
  POINT off = StoreOffset(w);
  POINT o = whole ? WindowOriginScreen(w) : ClientOriginScreen(w);
  RECT r = whole ? RECT{0, 0, w->window.right - w->window.left, w->window.bottom - w->window.top}
                 : ClientRectLocal(w);
  // Local coordinates plus screen origin plus store offset give store coordinates: a 200 by 100
  // client area whose origin and offset add up to (4, 23) becomes {4, 23, 204, 123}. Cutting it to
  // the store lets callers index pixels by it.
  area = RectIntersection(RECT{r.left + o.x + off.x, r.top + o.y + off.y, r.right + o.x + off.x,
                               r.bottom + o.y + off.y},
                          RECT{0, 0, store->width, store->height});
  return true;
}

[[noreturn]] void Hang(const char* what, DWORD limitMs) {
  std::fprintf(stderr, "%s after %u ms: a hang, not a slow machine\n", what, static_cast<unsigned>(limitMs));
  std::fflush(stderr);
  std::abort();
}

constexpr uint64_t kUntilPollMs = 10;

}  // namespace

namespace win::detail {

SIZE ScreenSize() { return display::Current().ScreenSize(); }
int ScreenColorDepth() { return display::Current().ColorDepth(); }

// Records the request, then takes the first answer there is: a queued one, the standing handler,
// the declining default of the headless display, or 0 on another display.
INT_PTR NotifyModalLoopStart(const ModalRequest& request) {
  ModalHandler handler;
  {
    ModalScript& s = Script();
    std::lock_guard lock(s.mutex);
    // A null caption or text is recorded as an empty string, since a std::string must not be built
    // from null.
    s.seen.push_back(headless::SeenModal{request.kind, request.window, request.owner,
                                         request.caption ? request.caption : "",
                                         request.text ? request.text : "", request.type});
    if (!s.queued.empty()) {
      // An empty function in the queue still uses up its turn, and falls through to the default
      // below rather than to the standing handler.
      handler = std::move(s.queued.front());
      s.queued.pop_front();
    } else {
      handler = s.handler;
    }
  }
  // Called after the lock is released, so a handler may queue answers or start another modal; the
  // mutex is not recursive and would deadlock.
  if (handler) return handler(request);
  if (&display::Current() == &display::Headless()) return DeclineAnswer(request);
  return 0;
}

}  // namespace win::detail

namespace win::headless {

void SetScreen(int width, int height, int bitsPerPixel) {
  // The new values are stored before the broadcast, so a window that asks for them while handling
  // WM_DISPLAYCHANGE gets the new ones.
  display::Headless().SetScreen(width, height, bitsPerPixel);
  SendNotifyMessageA(HWND_BROADCAST, WM_DISPLAYCHANGE, static_cast<WPARAM>(bitsPerPixel),
                     MAKELPARAM(width, height));
}

void MouseMove(HWND hwnd, int x, int y) { wm::InjectMouseMove(ToScreen(hwnd, x, y)); }

void MouseDown(HWND hwnd, int x, int y, Button button) {
  POINT p = ToScreen(hwnd, x, y);
  wm::InjectMouseMove(p);
  wm::InjectMouseButton(p, ToWm(button), true);
}

void MouseUp(HWND hwnd, int x, int y, Button button) {
  POINT p = ToScreen(hwnd, x, y);
  wm::InjectMouseMove(p);
  wm::InjectMouseButton(p, ToWm(button), false);
}

// The client point is converted again for the release, so if the window has moved in between, the
// release follows it.
void Click(HWND hwnd, int x, int y, Button button) {
  MouseDown(hwnd, x, y, button);
  MouseUp(hwnd, x, y, button);
}

void DoubleClick(HWND hwnd, int x, int y, Button button) {
  Click(hwnd, x, y, button);
  Click(hwnd, x, y, button);
}

void Drag(HWND hwnd, POINT from, POINT to, int steps, Button button) {
  // Screen points are taken once, so that a window that scrolls while dragged
  // does not move the path.
  POINT a = ToScreen(hwnd, from.x, from.y), b = ToScreen(hwnd, to.x, to.y);
  wm::InjectMouseMove(a);
  wm::InjectMouseButton(a, ToWm(button), true);
  // Zero or negative steps would skip the loop, and the button would come up without a move to the
  // end point.
  steps = steps < 1 ? 1 : steps;
  // Multiplying before dividing makes the last step land exactly on b: from 10 to 20 in 4 steps, x
  // goes 12, 15, 17, 20.
  for (int i = 1; i <= steps; ++i)
    wm::InjectMouseMove(POINT{a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps});
  wm::InjectMouseButton(b, ToWm(button), false);
}

void Wheel(HWND hwnd, int x, int y, int delta) { wm::InjectMouseWheel(ToScreen(hwnd, x, y), delta); }

void AdvanceInputClock(DWORD ms) { wm::AdvanceInputClock(ms); }

void KeyDown(UINT vk) { wm::InjectKey(vk, true); }
void KeyUp(UINT vk) { wm::InjectKey(vk, false); }

void Key(UINT vk) {
  KeyDown(vk);
  KeyUp(vk);
}

// Modifiers go up in reverse order, as fingers would: for Control, Shift and S, Shift is released
// before Control.
void Chord(std::initializer_list<UINT> modifiers, UINT vk) {
  for (UINT m : modifiers) KeyDown(m);
  Key(vk);
  for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) KeyUp(*it);
}

void TypeText(const std::string& text) {
  for (char c : text) {
    // Through BYTE, so that characters above 127 do not turn negative where char is signed.
    auto ch = static_cast<BYTE>(c);
    UINT vk;
    bool shift;
    // A character without a key on the layout is injected directly, with no key press or release
    // around it.
    if (!wm::KeyForCharacter(ch, vk, shift)) {
      wm::InjectCharacter(ch);
      continue;
    }
    if (shift) KeyDown(VK_SHIFT);
    Key(vk);
    if (shift) KeyUp(VK_SHIFT);
  }
}

// Dispatches until the queue is empty and returns how many messages were dispatched, WM_QUIT not
// counted.
int PumpMessages(DWORD hangLimitMs) {
  uint64_t limit = wm::NowMs() + hangLimitMs;
  int count = 0;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // PeekMessageA has already removed the quit message; posting it again lets an outer loop see
      // it too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    ++count;
    // Tested between messages, so a single handler that never returns is not caught here.
    if (wm::NowMs() > limit) Hang("PumpMessages: the queue was still busy", hangLimitMs);
  }
  return count;
}

void PumpMessagesUntil(const std::function<bool()>& done, DWORD hangLimitMs) {
  uint64_t limit = wm::NowMs() + hangLimitMs;
  for (;;) {
    PumpMessages(hangLimitMs);
    // Tested after a pump and before the time limit, so a state already reached counts even when
    // the limit has passed.
    if (done()) return;
    uint64_t now = wm::NowMs();
    if (now > limit) Hang("PumpMessagesUntil: the awaited state never came", hangLimitMs);
    // A short wait also sees a state that another thread changes without a message.
    wm::Guard g(wm::Mutex());
    // Waits until the limit or 10 ms from now, whichever is sooner. The guard ends with each turn,
    // so pumping and done() run without this lock.
    wm::WaitLocked(g, wm::Queue(), std::min(limit, now + kUntilPollMs));
  }
}

// Takes client coordinates. A point outside the visible area, or a window without a store, gives
// 0, which a black pixel can give as well; ReadPixels tells the two apart.
uint32_t GetPixel(HWND hwnd, int x, int y) {
  std::shared_ptr<display::Store> store;
  RECT area;
  if (!StoreArea(hwnd, false, store, area)) return 0;
  int sx = area.left + x, sy = area.top + y;
  if (x < 0 || y < 0 || sx >= area.right || sy >= area.bottom) return 0;
  return store->pixels[static_cast<size_t>(sy) * store->width + sx];
}

// Fills pixels row by row without gaps, (x, y) at y * width + x. On false the outputs are
// untouched; an empty area gives true and no pixels.
bool ReadPixels(HWND hwnd, std::vector<uint32_t>& pixels, int& width, int& height) {
  std::shared_ptr<display::Store> store;
  RECT area;
  if (!StoreArea(hwnd, false, store, area)) return false;
  width = area.right - area.left;
  height = area.bottom - area.top;
  // Negative extents are raised to 0 before the multiplication, as they would turn into huge
  // unsigned sizes.
  pixels.resize(static_cast<size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<size_t>(y) * width + x] =
          store->pixels[static_cast<size_t>(area.top + y) * store->width + area.left + x];
  return true;
}

bool SavePng(HWND hwnd, const char* path, bool wholeWindow) {
  std::shared_ptr<display::Store> store;
  RECT area;
  if (!StoreArea(hwnd, wholeWindow, store, area)) return false;
  return display::WritePng(path, *store, area);
}

// Replaces the standing handler; an empty function removes it.
void SetModalHandler(detail::ModalHandler handler) {
  ModalScript& s = Script();
  std::lock_guard lock(s.mutex);
  s.handler = std::move(handler);
}

void QueueModalAnswer(detail::ModalHandler handler) {
  ModalScript& s = Script();
  std::lock_guard lock(s.mutex);
  s.queued.push_back(std::move(handler));
}

// Forgets queued answers and recorded requests, but leaves the standing handler in place.
void ClearModalAnswers() {
  ModalScript& s = Script();
  std::lock_guard lock(s.mutex);
  s.queued.clear();
  s.seen.clear();
}

std::vector<SeenModal> ModalRequests() {
  ModalScript& s = Script();
  std::lock_guard lock(s.mutex);
  return s.seen;
}

int BeepCount() {
  wm::Guard g(wm::Mutex());
  return wm::S().beeps;
}

}  // namespace win::headless
