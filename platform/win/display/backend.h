// What the window manager needs of a display: the screen, one pixel store per
// top-level window, and a place to show them. `headless` keeps everything in
// memory; a backend with real windows implements the same calls and feeds the
// window manager's input functions (window/input.h) from its own events.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "win/base.h"

namespace win::display {

// Pixels of one top-level window (its whole window rectangle): 0x00RRGGBB words,
// rows top-down. A DC that outlives a resize keeps the old store alive.
struct Store {
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual SIZE ScreenSize() const = 0;
  virtual int ColorDepth() const = 0;

  // Top-level windows. The window manager calls these under its own lock: a
  // backend must not call back into the window manager from them.
  virtual void WindowCreated(HWND top, SIZE size) = 0;
  virtual void WindowDestroyed(HWND top) = 0;
  virtual void WindowResized(HWND top, SIZE size) = 0;
  virtual void WindowMoved(HWND top, POINT position) = 0;
  virtual void WindowShown(HWND top, bool shown) = 0;
  virtual std::shared_ptr<Store> Surface(HWND top) = 0;
  // Screen-sized store behind GetDC(NULL).
  virtual std::shared_ptr<Store> DesktopSurface() = 0;
  // Pixels of `top` inside `area` (window coordinates) have changed.
  virtual void Damage(HWND top, const RECT& area) = 0;
  virtual void CursorChanged(HCURSOR cursor) = 0;
  // Gives a backend with outside events the chance to turn them into input; a
  // message wait calls it before it sleeps and sleeps at most `maxWaitMs`.
  virtual void Poll() {}
  virtual uint32_t MaxWaitMs() const { return 0xFFFFFFFF; }
};

// The backend of this process, chosen on first use (backend_choice.cpp).
Backend& Current();

// Writes `store` as an 8-bit RGB PNG. False when the file cannot be written.
bool WritePng(const char* path, const Store& store, const RECT& area);

}  // namespace win::display
