// The in-memory display: screen size and depth set by tests, stores in a table.
#pragma once

#include <map>
#include <mutex>

#include "backend.h"

namespace win::display {

class HeadlessBackend final : public Backend {
 public:
  SIZE ScreenSize() const override;
  int ColorDepth() const override;
  void SetScreen(int width, int height, int bitsPerPixel);

  void WindowCreated(HWND top, SIZE size) override;
  void WindowDestroyed(HWND top) override;
  void WindowResized(HWND top, SIZE size) override;
  // Position, visibility, damage and cursor changes need no work: a store records none of them,
  // and drawing is already in its final place.
  void WindowMoved(HWND, POINT) override {}
  void WindowShown(HWND, bool) override {}
  std::shared_ptr<Store> Surface(HWND top) override;
  std::shared_ptr<Store> DesktopSurface() override;
  void Damage(HWND, const RECT&) override {}
  void CursorChanged(HCURSOR) override {}

 private:
  // Mutable, so that the const getters can lock it too.
  mutable std::mutex mutex_;
  int width_ = 1024;
  int height_ = 768;
  int depth_ = 32;
  std::map<HWND, std::shared_ptr<Store>> stores_;
  // Null until DesktopSurface is first called, and again after each SetScreen.
  std::shared_ptr<Store> desktop_;
};

HeadlessBackend& Headless();

}  // namespace win::display
