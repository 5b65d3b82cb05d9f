/*
 * Keeps a 32-bit pixel store in memory for each top-level window, so that drawing needs no
 * desktop. Creation puts a blank store in the table, a resize swaps in a new one, and destruction
 * drops the entry. Stores are handed out as shared pointers: a holder keeps its pixels after a
 * swap, but must call Surface again to reach the current ones. The mutex guards the table and the
 * screen values, not the pixels.
 */
#include "headless_backend.h"

#include <algorithm>

namespace win::display {

namespace {

constexpr uint32_t kFreshPixel = 0x00FFFFFF;

std::shared_ptr<Store> MakeStore(SIZE size) {
  auto store = std::make_shared<Store>();
  // Negative sizes become 0, which gives a store without pixels.
  store->width = std::max<LONG>(size.cx, 0);
  store->height = std::max<LONG>(size.cy, 0);
  store->pixels.assign(static_cast<size_t>(store->width) * store->height, kFreshPixel);
  return store;
}

}  // namespace

HeadlessBackend& Headless() {
  static HeadlessBackend* backend = new HeadlessBackend;  // lives as long as the process
  return *backend;
}

SIZE HeadlessBackend::ScreenSize() const {
  std::lock_guard lock(mutex_);
  return SIZE{width_, height_};
}

int HeadlessBackend::ColorDepth() const {
  std::lock_guard lock(mutex_);
  return depth_;
}

void HeadlessBackend::SetScreen(int width, int height, int bitsPerPixel) {
  std::lock_guard lock(mutex_);
  width_ = width;
  height_ = height;
  depth_ = bitsPerPixel;
  // The next DesktopSurface call makes a blank one of the new size; window stores stay as they
  // are.
  desktop_.reset();
}

void HeadlessBackend::WindowCreated(HWND top, SIZE size) {
  std::lock_guard lock(mutex_);
  stores_[top] = MakeStore(size);
}

void HeadlessBackend::WindowDestroyed(HWND top) {
  std::lock_guard lock(mutex_);
  stores_.erase(top);
}

void HeadlessBackend::WindowResized(HWND top, SIZE size) {
  std::lock_guard lock(mutex_);
  // A window not yet in the table gets an empty slot here, and so a blank store.
  auto& slot = stores_[top];
  auto fresh = MakeStore(size);
  if (slot) {
    // Keep what was drawn where the old and new stores overlap.
    int w = std::min(slot->width, fresh->width), h = std::min(slot->height, fresh->height);
    for (int y = 0; y < h; ++y)
      std::copy_n(slot->pixels.begin() + static_cast<size_t>(y) * slot->width, w,
                  fresh->pixels.begin() + static_cast<size_t>(y) * fresh->width);
  }
  slot = fresh;
}

std::shared_ptr<Store> HeadlessBackend::Surface(HWND top) {
  std::lock_guard lock(mutex_);
  auto it = stores_.find(top);
  return it == stores_.end() ? nullptr : it->second;
}

std::shared_ptr<Store> HeadlessBackend::DesktopSurface() {
  std::lock_guard lock(mutex_);
  if (!desktop_) desktop_ = MakeStore(SIZE{width_, height_});
  return desktop_;
}

}  // namespace win::display
