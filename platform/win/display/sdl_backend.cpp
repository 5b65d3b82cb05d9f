#include "sdl_backend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "../window/input.h"
#include "x11_window_watch.h"
#include "win/codepage.h"
#include "win/detail/cursor.h"
#include "win/window.h"

namespace win::detail {
void SetSoundPlayer(SoundPlayer* player) __attribute__((weak));
SoundPlayer* GetSoundPlayer() __attribute__((weak));
}  // namespace win::detail

namespace win::display {

namespace {

// Input waits wake this often to take SDL's events.
constexpr uint32_t kEventPollMs = 10;
constexpr int kAudioRate = 22050;

RECT Union(const RECT& a, const RECT& b) {
  if (a.right <= a.left || a.bottom <= a.top) return b;
  if (b.right <= b.left || b.bottom <= b.top) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

SDL_SystemCursor SdlCursorOf(int systemId) {
  switch (systemId) {
    case 32513: return SDL_SYSTEM_CURSOR_IBEAM;
    case 32514: return SDL_SYSTEM_CURSOR_WAIT;
    case 32515: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case 32642: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case 32643: return SDL_SYSTEM_CURSOR_SIZENESW;
    case 32644: return SDL_SYSTEM_CURSOR_SIZEWE;
    case 32645: return SDL_SYSTEM_CURSOR_SIZENS;
    case 32646: return SDL_SYSTEM_CURSOR_SIZEALL;
    case 32648: return SDL_SYSTEM_CURSOR_NO;
    case 32649: return SDL_SYSTEM_CURSOR_HAND;
    case 32650: return SDL_SYSTEM_CURSOR_WAITARROW;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

// The asked values kept per window: enough for a fast drag between two reports.
constexpr size_t kAskedLimit = 64;

// True when `reported` answers one of the asked values (dropped with those before
// it). A report of something not asked is the desktop's own, and ends what was asked.
template <typename T, typename Same>
bool IsEcho(std::deque<T>& asked, const T& reported, Same same) {
  for (auto it = asked.begin(); it != asked.end(); ++it)
    if (same(*it, reported)) {
      asked.erase(asked.begin(), it + 1);
      return true;
    }
  asked.clear();
  return false;
}

template <typename T>
void Remember(std::deque<T>& asked, const T& value) {
  asked.push_back(value);
  if (asked.size() > kAskedLimit) asked.pop_front();
}

wm::MouseButton ButtonOf(Uint8 button) {
  return button == SDL_BUTTON_RIGHT ? wm::MouseButton::Right
         : button == SDL_BUTTON_MIDDLE ? wm::MouseButton::Middle
                                       : wm::MouseButton::Left;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Start() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Showing a window gives it no keys: the foreground window has them (FollowForeground).
  SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
  // Without a Wayland desktop named only X11 can show the windows.
  if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland == nullptr || *wayland == '\0')
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  // Only a desktop shows windows: SDL's drivers that draw off the screen do not count.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool desktop = driver != nullptr && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
  // Under X11 the pixels go straight to each window: one X window for each, kept
  // from the first picture on, and no drawing threads. Wayland needs its texture.
  if (driver != nullptr && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_DisplayMode mode{};
  if (!desktop || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<SdlBackend> backend(new SdlBackend);
  // A 24-bit desktop counts as 32 bits, as the pixels are kept in 32-bit words.
  const int depth = SDL_BITSPERPIXEL(mode.format) >= 24 ? 32 : static_cast<int>(SDL_BITSPERPIXEL(mode.format));
  backend->stores_.SetScreen(mode.w, mode.h, depth);
  x11::InstallErrorHandler();
  // To hear of windows another client destroys, and of the keys as typed.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  backend->keys_.emplace(x11::ReportsKeys(), wm::InjectKey);
  SDL_StartTextInput();
  char* text = SDL_HasClipboardText() ? SDL_GetClipboardText() : nullptr;
  if (text != nullptr) {
    backend->lastClipboard_ = text;  // what was there before the program counts as seen
    SDL_free(text);
  }
  if (detail::GetSoundPlayer && detail::SetSoundPlayer) {
    backend->previousPlayer_ = detail::GetSoundPlayer();
    detail::SetSoundPlayer(backend.get());
  }
  return backend;
}

SdlBackend::~SdlBackend() {
  if (detail::GetSoundPlayer && detail::SetSoundPlayer && detail::GetSoundPlayer() == this)
    detail::SetSoundPlayer(previousPlayer_);
}

void SdlBackend::WindowCreated(HWND top, SIZE size) {
  stores_.WindowCreated(top, size);
  std::lock_guard lock(mutex_);
  Window& w = windows_[top];
  w.size = size;
  w.changed = true;
}

void SdlBackend::WindowDestroyed(HWND top) {
  stores_.WindowDestroyed(top);
  std::lock_guard lock(mutex_);
  auto it = windows_.find(top);
  if (it == windows_.end()) return;
  if (it->second.sdl != nullptr) closing_.push_back(it->second.sdl);
  windows_.erase(it);
}

void SdlBackend::WindowResized(HWND top, SIZE size) {
  stores_.WindowResized(top, size);
  std::lock_guard lock(mutex_);
  Window& w = windows_[top];
  w.size = size;
  w.changed = true;
  w.dirty = RECT{0, 0, size.cx, size.cy};
}

void SdlBackend::WindowMoved(HWND top, POINT) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(top);
  if (it != windows_.end()) it->second.changed = true;
}

void SdlBackend::WindowShown(HWND top, bool shown) {
  std::lock_guard lock(mutex_);
  Window& w = windows_[top];
  w.shown = shown;
  w.changed = true;
  if (shown) w.dirty = RECT{0, 0, w.size.cx, w.size.cy};
}

void SdlBackend::Damage(HWND top, const RECT& area) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(top);
  if (it != windows_.end()) it->second.dirty = Union(it->second.dirty, area);
}

void SdlBackend::CursorChanged(HCURSOR cursor) {
  std::lock_guard lock(mutex_);
  cursorId_ = detail::SystemCursorId(cursor);
}

// The main thread's id is the process's.
bool SdlBackend::OnDisplayThread() const { return gettid() == getpid(); }

uint32_t SdlBackend::MaxWaitMs() const { return OnDisplayThread() ? kEventPollMs : 0xFFFFFFFF; }

void SdlBackend::Poll() {
  if (!OnDisplayThread()) return;
  ApplyChanges();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void SdlBackend::ApplyChanges() {
  std::vector<SDL_Window*> closing;
  std::vector<std::pair<HWND, Window>> work;
  int cursorId;
  std::vector<std::pair<DWORD, DWORD>> tones;
  std::string published;
  bool publish;
  {
    std::lock_guard lock(mutex_);
    closing.swap(closing_);
    for (auto& [top, w] : windows_) {
      if (!w.changed && (w.dirty.right <= w.dirty.left || w.dirty.bottom <= w.dirty.top) && !w.shown) continue;
      work.emplace_back(top, w);
      w.changed = false;
      w.dirty = RECT{};
    }
    cursorId = cursorId_;
    tones.swap(tones_);
    published = published_;
    publish = publishPending_;
    publishPending_ = false;
  }
  for (SDL_Window* sdl : closing) {
    if (HWND top = WindowOf(SDL_GetWindowID(sdl))) asked_.erase(top);
    bySdlId_.erase(SDL_GetWindowID(sdl));
    SDL_DestroyWindow(sdl);
  }
  for (auto& [top, w] : work) {
    Show(top, w);
    if (w.sdl == nullptr) continue;
    bool gone;
    {
      std::lock_guard lock(mutex_);
      auto it = windows_.find(top);
      gone = it == windows_.end();
      if (!gone) it->second.sdl = w.sdl;
    }
    if (gone) {  // destroyed by its own thread meanwhile
      bySdlId_.erase(SDL_GetWindowID(w.sdl));
      SDL_DestroyWindow(w.sdl);
    }
  }
  FollowForeground();
  SetCursorShape(cursorId);
  for (auto [frequency, duration] : tones) Beep(frequency, duration);
  if (publish) {
    lastClipboard_ = published;
    SDL_SetClipboardText(published.c_str());
  }
}

// Brings the SDL window in line with the window manager's: made when first shown,
// placed, sized, titled, and the changed pixels put on it.
void SdlBackend::Show(HWND top, Window& w) {
  RECT rect{};
  if (!::GetWindowRect(top, &rect)) return;
  if (w.sdl == nullptr) {
    if (!w.shown) return;
    w.sdl = SDL_CreateWindow("", rect.left, rect.top, std::max<LONG>(w.size.cx, 1), std::max<LONG>(w.size.cy, 1),
                             SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (w.sdl == nullptr) return;
    bySdlId_[SDL_GetWindowID(w.sdl)] = top;
    w.changed = true;
    w.dirty = RECT{0, 0, w.size.cx, w.size.cy};
  }
  char title[512] = {};
  ::GetWindowTextA(top, title, sizeof title);
  const std::string utf8 = Utf8FromAnsi(title);
  if (utf8 != SDL_GetWindowTitle(w.sdl)) SDL_SetWindowTitle(w.sdl, utf8.c_str());
  if (w.changed) {
    int x = 0, y = 0, cx = 0, cy = 0;
    SDL_GetWindowPosition(w.sdl, &x, &y);
    SDL_GetWindowSize(w.sdl, &cx, &cy);
    Asked& asked = asked_[top];
    if (x != rect.left || y != rect.top) {
      Remember(asked.places, POINT{rect.left, rect.top});
      SDL_SetWindowPosition(w.sdl, rect.left, rect.top);
    }
    if (cx != w.size.cx || cy != w.size.cy) {
      Remember(asked.sizes, SIZE{std::max<LONG>(w.size.cx, 1), std::max<LONG>(w.size.cy, 1)});
      SDL_SetWindowSize(w.sdl, std::max<LONG>(w.size.cx, 1), std::max<LONG>(w.size.cy, 1));
      w.dirty = RECT{0, 0, w.size.cx, w.size.cy};
    }
    const Uint32 flags = SDL_GetWindowFlags(w.sdl);
    if (w.shown) {
      if (flags & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(w.sdl);
      if (!(flags & SDL_WINDOW_SHOWN)) SDL_ShowWindow(w.sdl);
    } else if (::IsIconic(top)) {
      if (!(flags & SDL_WINDOW_MINIMIZED)) SDL_MinimizeWindow(w.sdl);
    } else if (flags & SDL_WINDOW_SHOWN) {
      SDL_HideWindow(w.sdl);
    }
  }
  if (w.shown) Upload(top, w, w.dirty);
}

void SdlBackend::Upload(HWND top, Window& w, RECT area) {
  std::shared_ptr<Store> store = stores_.Surface(top);
  if (!store || store->width <= 0 || store->height <= 0) return;
  area.left = std::max<LONG>(area.left, 0);
  area.top = std::max<LONG>(area.top, 0);
  area.right = std::min<LONG>(area.right, store->width);
  area.bottom = std::min<LONG>(area.bottom, store->height);
  if (area.right <= area.left || area.bottom <= area.top) return;
  SDL_Surface* target = SDL_GetWindowSurface(w.sdl);
  if (target == nullptr) return;
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(store->pixels.data(), store->width, store->height, 32,
                                                           store->width * 4, SDL_PIXELFORMAT_RGB888);
  if (source == nullptr) return;
  SDL_Rect rect{area.left, area.top, area.right - area.left, area.bottom - area.top};
  SDL_Rect to = rect;
  SDL_BlitSurface(source, &rect, target, &to);
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurfaceRects(w.sdl, &rect, 1);
}

HWND SdlBackend::WindowOf(Uint32 sdlId) const {
  auto it = bySdlId_.find(sdlId);
  return it == bySdlId_.end() ? nullptr : it->second;
}

POINT SdlBackend::ToScreen(HWND top, int x, int y) const {
  RECT rect{};
  ::GetWindowRect(top, &rect);
  return POINT{rect.left + x, rect.top + y};
}

// Where the pointer of an event is on the screen. While the mouse is captured the
// window may be on its way (a drag that moves or sizes it): the desktop's own
// pointer position counts then, not one relative to where the window was.
POINT SdlBackend::PointerAt(HWND top, int x, int y) const {
  int screenX = 0, screenY = 0;
  if (::GetCapture() != nullptr) {
    SDL_GetGlobalMouseState(&screenX, &screenY);
    return POINT{screenX, screenY};
  }
  return ToScreen(top, x, y);
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (HWND top = WindowOf(event.window.windowID)) HandleWindowEvent(top, event.window);
      break;
    case SDL_MOUSEMOTION:
      if (HWND top = WindowOf(event.motion.windowID))
        wm::InjectMouseMove(PointerAt(top, event.motion.x, event.motion.y), top);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (HWND top = WindowOf(event.button.windowID)) {
        const POINT at = PointerAt(top, event.button.x, event.button.y);
        // The window the desktop showed under the pointer takes the press.
        wm::InjectMouseMove(at, top);
        wm::InjectMouseButton(at, ButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN, top,
                              ButtonTime(event.button.timestamp));
      }
      break;
    case SDL_MOUSEWHEEL: {
      POINT at{};
      ::GetCursorPos(&at);
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (notches != 0) wm::InjectMouseWheel(at, notches * WHEEL_DELTA);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      keys_->Key(event.key.keysym.sym, event.key.keysym.mod, event.type == SDL_KEYDOWN);
      break;
    case SDL_SYSWMEVENT:
      if (event.syswm.msg != nullptr) {
        if (const unsigned long destroyed = x11::DestroyedWindow(*event.syswm.msg)) LoseWindow(destroyed);
        XKeyNews key;
        XKeymap down{};
        if (x11::KeyEventOf(*event.syswm.msg, key)) keys_->XKey(key);
        else if (x11::KeysDownOf(*event.syswm.msg, down)) keys_->XKeysDown(down);
        else keys_->XOther();
        // SDL passes each X event on just before the SDL event made of it.
        bool button = false;
        serverButtonTime_ = 0;
        if (const unsigned long time = x11::InputTime(*event.syswm.msg, button)) {
          const DWORD local = serverClock_.Local(static_cast<Uint32>(time));
          if (button) serverButtonTime_ = local;
        }
      }
      break;
    case SDL_TEXTINPUT: {
      if (!keys_->TakesText()) break;
      // The layout's characters, whatever keys made them ("è" on an Italian keyboard).
      const std::string ansi = AnsiFromUtf8(event.text.text);
      for (char c : ansi) wm::InjectCharacter(static_cast<BYTE>(c));
      break;
    }
    default:
      break;
  }
}

void SdlBackend::HandleWindowEvent(HWND top, const SDL_WindowEvent& event) {
  RECT rect{};
  ::GetWindowRect(top, &rect);
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED: {
      // Repainted from the store, without the program.
      std::lock_guard lock(mutex_);
      auto it = windows_.find(top);
      if (it != windows_.end()) it->second.dirty = RECT{0, 0, it->second.size.cx, it->second.size.cy};
      break;
    }
    case SDL_WINDOWEVENT_MOVED:
      if (IsEcho(asked_[top].places, POINT{event.data1, event.data2},
                 [](const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }))
        break;
      if (event.data1 != rect.left || event.data2 != rect.top)
        ::SetWindowPos(top, nullptr, event.data1, event.data2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (IsEcho(asked_[top].sizes, SIZE{event.data1, event.data2},
                 [](const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }))
        break;
      if (event.data1 != rect.right - rect.left || event.data2 != rect.bottom - rect.top)
        ::SetWindowPos(top, nullptr, 0, 0, event.data1, event.data2, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      if (top == focused_) focused_ = nullptr;  // the desktop's focus went with it
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (top == focused_) focused_ = nullptr;
      if (!::IsIconic(top)) ::ShowWindow(top, SW_MINIMIZE);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      if (::IsIconic(top)) ::ShowWindow(top, SW_RESTORE);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // Without a desktop manager the keyboard follows the pointer: a list or menu
      // that drops down, or a tool window, is not activated by it.
      if (::GetForegroundWindow() != top && ::IsWindowEnabled(top) && Activatable(top)) ::SetForegroundWindow(top);
      else if (::GetForegroundWindow() != top) focused_ = nullptr;  // the keys go back to the foreground window
      break;
    case SDL_WINDOWEVENT_CLOSE:
      ::PostMessageA(top, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    default:
      break;
  }
}

// The desktop's keyboard focus and stacking follow the program's foreground window:
// without a desktop manager nobody else gives the keys to a window or raises it.
void SdlBackend::FollowForeground() {
  const HWND foreground = ::GetForegroundWindow();
  if (foreground == focused_) return;
  SDL_Window* sdl = SdlWindowOf(foreground);
  if (foreground != nullptr && (sdl == nullptr || !(SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN))) return;
  focused_ = foreground;
  if (sdl == nullptr) return;
  if (foreground != raised_) {
    raised_ = foreground;
    RaiseInOrder(foreground);
  }
  SDL_SetWindowInputFocus(sdl);
}

SDL_Window* SdlBackend::SdlWindowOf(HWND top) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(top);
  return it != windows_.end() ? it->second.sdl : nullptr;
}

// `top` goes above the windows below it on the desktop, and the program's windows
// above it in its own order (lists, menus, topmost windows) go back above it.
void SdlBackend::RaiseInOrder(HWND top) {
  std::vector<SDL_Window*> above;
  for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h != nullptr && h != top; h = ::GetWindow(h, GW_HWNDNEXT))
    if (SDL_Window* sdl = SdlWindowOf(h); sdl != nullptr && (SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN))
      above.push_back(sdl);
  x11::Raise(SdlWindowOf(top));
  for (auto it = above.rbegin(); it != above.rend(); ++it) x11::Raise(*it);
}

// A button's time on the message clock: the server's when X said it (the time the
// user pressed, however late the program reads it), else SDL's. Never before the
// last button's, so a double click cannot seem to go back in time.
DWORD SdlBackend::ButtonTime(Uint32 sdlTimestamp) {
  DWORD time = serverButtonTime_ != 0 ? serverButtonTime_ : sdlClock_.Local(sdlTimestamp);
  serverButtonTime_ = 0;
  if (lastButtonTime_ != 0 && static_cast<int32_t>(time - lastButtonTime_) < 0) time = lastButtonTime_;
  lastButtonTime_ = time;
  return time;
}

// The smallest distance between the two clocks seen so far is the one of an event
// taken at once.
DWORD SdlBackend::Clock::Local(Uint32 remote) {
  const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch()).count();  // the message clock
  const int64_t distance = static_cast<int64_t>(static_cast<DWORD>(now)) - remote;
  if (!known || distance < this->distance) this->distance = distance;
  known = true;
  const DWORD time = static_cast<DWORD>(remote + this->distance);
  return time != 0 ? time : 1;
}

bool SdlBackend::Activatable(HWND top) {
  const LONG style = ::GetWindowLongA(top, GWL_STYLE);
  const LONG exStyle = ::GetWindowLongA(top, GWL_EXSTYLE);
  if (exStyle & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW)) return false;
  return !(style & WS_POPUP) || (style & WS_CAPTION) == WS_CAPTION || (style & WS_DLGFRAME);
}

// Another client destroyed one of the windows: its window is made again when next
// shown, and the loss counts as the desktop's close request.
void SdlBackend::LoseWindow(unsigned long xWindow) {
  for (auto it = bySdlId_.begin(); it != bySdlId_.end(); ++it) {
    SDL_Window* sdl = SDL_GetWindowFromID(it->first);
    if (sdl == nullptr || x11::WindowOf(sdl) != xWindow) continue;
    const HWND top = it->second;
    bySdlId_.erase(it);
    if (focused_ == top) focused_ = nullptr;  // its new window gets the keys again
    if (raised_ == top) raised_ = nullptr;
    asked_.erase(top);
    {
      std::lock_guard lock(mutex_);
      auto w = windows_.find(top);
      if (w != windows_.end() && w->second.sdl == sdl) {
        w->second.sdl = nullptr;
        w->second.changed = true;
      }
    }
    SDL_DestroyWindow(sdl);
    ::PostMessageA(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    return;
  }
}

void SdlBackend::SetCursorShape(int systemId) {
  SDL_Cursor*& cursor = cursors_[systemId];
  if (cursor == nullptr) cursor = SDL_CreateSystemCursor(SdlCursorOf(systemId));
  if (cursor != nullptr && SDL_GetCursor() != cursor) SDL_SetCursor(cursor);
}

// SDL's clipboard carries text only.
void SdlBackend::Publish(const detail::DesktopContent& content) {
  if (content.text.empty()) return;
  std::lock_guard lock(mutex_);
  published_ = content.text;
  publishPending_ = true;
}

bool SdlBackend::TakeNew(detail::DesktopContent& content) {
  // Only the display thread may ask the desktop; other threads see what it saw.
  if (!OnDisplayThread()) return false;
  {
    std::lock_guard lock(mutex_);
    if (publishPending_) return false;  // ours is about to be the desktop's
  }
  if (!SDL_HasClipboardText()) return false;
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return false;
  std::string current = text;
  SDL_free(text);
  if (current.empty() || current == lastClipboard_) return false;
  lastClipboard_ = current;
  content = {current, {}, {}};
  return true;
}

void SdlBackend::PlayAlert(UINT type) {
  if (previousPlayer_ != nullptr) previousPlayer_->PlayAlert(type);
  std::lock_guard lock(mutex_);
  tones_.emplace_back(880, 120);
}

void SdlBackend::PlayTone(DWORD frequency, DWORD durationMs) {
  if (previousPlayer_ != nullptr) previousPlayer_->PlayTone(frequency, durationMs);
  std::lock_guard lock(mutex_);
  tones_.emplace_back(frequency, std::min<DWORD>(durationMs, 2000));
}

// A square wave through SDL's audio; a machine without sound stays silent.
void SdlBackend::Beep(DWORD frequency, DWORD durationMs) {
  if (audioFailed_ || frequency == 0) return;
  if (audio_ == 0) {
    SDL_AudioSpec want{}, have{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        (audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0)) == 0) {
      audioFailed_ = true;
      return;
    }
    SDL_PauseAudioDevice(audio_, 0);
  }
  const size_t count = static_cast<size_t>(kAudioRate) * durationMs / 1000;
  std::vector<int16_t> samples(count);
  const double period = static_cast<double>(kAudioRate) / frequency;
  for (size_t i = 0; i < count; ++i) samples[i] = std::fmod(i, period) < period / 2 ? 6000 : -6000;
  SDL_QueueAudio(audio_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
}

}  // namespace win::display
