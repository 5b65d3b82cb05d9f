// The display of real windows: each shown top-level window is a borderless SDL
// window that shows the window's pixel store (the window manager draws the frame
// and caption itself). SDL's input, the desktop's move, size, minimise and close
// requests, the desktop clipboard's text and the alert sound are bridged here.
//
// SDL is used from one thread, the process's main thread (the user-interface
// thread): Poll runs there and does all the SDL work; the window manager's calls from any thread only
// record what changed. Poll never holds this backend's lock while it calls the
// window manager, so the two locks are never taken in the other order.
#pragma once

#include <SDL.h>

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend.h"
#include "headless_backend.h"
#include "key_stream.h"
#include "win/detail/desktop_clipboard.h"
#include "win/detail/sound.h"

namespace win::display {

class SdlBackend final : public Backend, public detail::DesktopClipboard, public detail::SoundPlayer {
 public:
  // Null when SDL's video cannot start (no display).
  static std::unique_ptr<SdlBackend> Start();
  ~SdlBackend() override;

  SIZE ScreenSize() const override { return stores_.ScreenSize(); }
  int ColorDepth() const override { return stores_.ColorDepth(); }
  void WindowCreated(HWND top, SIZE size) override;
  void WindowDestroyed(HWND top) override;
  void WindowResized(HWND top, SIZE size) override;
  void WindowMoved(HWND top, POINT position) override;
  void WindowShown(HWND top, bool shown) override;
  std::shared_ptr<Store> Surface(HWND top) override { return stores_.Surface(top); }
  std::shared_ptr<Store> DesktopSurface() override { return stores_.DesktopSurface(); }
  void Damage(HWND top, const RECT& area) override;
  void CursorChanged(HCURSOR cursor) override;
  void Poll() override;
  uint32_t MaxWaitMs() const override;

  void Publish(const detail::DesktopContent& content) override;
  bool TakeNew(detail::DesktopContent& content) override;

  void PlayAlert(UINT type) override;
  void PlayTone(DWORD frequency, DWORD durationMs) override;

 private:
  SdlBackend() = default;

  struct Window {
    SDL_Window* sdl = nullptr;
    SIZE size{};
    bool shown = false;
    bool changed = true;  // shown state, size or position to apply
    RECT dirty{};         // window coordinates; empty when nothing to show
  };

  bool OnDisplayThread() const;
  void ApplyChanges();
  void Show(HWND top, Window& w);
  void Upload(HWND top, Window& w, RECT area);
  void HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(HWND top, const SDL_WindowEvent& event);
  HWND WindowOf(Uint32 sdlId) const;
  static bool Activatable(HWND top);
  void FollowForeground();
  DWORD ButtonTime(Uint32 sdlTimestamp);
  SDL_Window* SdlWindowOf(HWND top);
  void RaiseInOrder(HWND top);
  void LoseWindow(unsigned long xWindow);
  POINT ToScreen(HWND top, int x, int y) const;
  POINT PointerAt(HWND top, int x, int y) const;
  void SetCursorShape(int systemId);
  void Beep(DWORD frequency, DWORD durationMs);

  HeadlessBackend stores_;

  mutable std::mutex mutex_;  // guards what the window manager's calls record
  std::map<HWND, Window> windows_;
  std::vector<SDL_Window*> closing_;
  int cursorId_ = 0;
  std::vector<std::pair<DWORD, DWORD>> tones_;
  std::string published_;
  bool publishPending_ = false;

  // Places and sizes asked of SDL and not yet reported back: the desktop's reports
  // of them are echoes, not moves of its own.
  struct Asked {
    std::deque<POINT> places;
    std::deque<SIZE> sizes;
  };

  // The display thread's own.
  std::map<Uint32, HWND> bySdlId_;
  std::map<HWND, Asked> asked_;
  std::map<int, SDL_Cursor*> cursors_;
  std::optional<KeyStream> keys_;
  HWND focused_ = nullptr;  // the window the desktop's keyboard focus was given to
  HWND raised_ = nullptr;   // the foreground window last put on top
  // Another clock (the X server's, SDL's) put on the message clock.
  struct Clock {
    int64_t distance = 0;  // message clock minus the other
    bool known = false;
    DWORD Local(Uint32 remote);
  };
  Clock serverClock_;
  Clock sdlClock_;
  DWORD serverButtonTime_ = 0;  // of the X button event SDL passed on before its own
  DWORD lastButtonTime_ = 0;
  std::string lastClipboard_;
  SDL_AudioDeviceID audio_ = 0;
  bool audioFailed_ = false;
  detail::SoundPlayer* previousPlayer_ = nullptr;
};

}  // namespace win::display
