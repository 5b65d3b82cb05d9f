// The seam between the window manager and the drawing area: the window manager owns
// the pixels of each top-level window, the drawing area makes device contexts on them.
#pragma once

#include "win/base.h"

namespace win::detail {

// Backing store of a top-level window: 32-bit words 0x00RRGGBB (the upper byte is
// unused), rows top-down, `stride` bytes apart.
struct PixelTarget {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

class DcProvider {
 public:
  virtual ~DcProvider() = default;
  // A device context of `hwnd` that draws into `target`. Logical (0, 0) lies at
  // `origin` in target coordinates; drawing is clipped to the union of `clipRects`
  // (target coordinates). Returns nullptr on failure.
  virtual HDC CreateWindowDc(HWND hwnd, const PixelTarget& target, POINT origin,
                             const RECT* clipRects, size_t clipCount) = 0;
  virtual void ReleaseWindowDc(HDC dc) = 0;
};

// Installed once by the drawing area when it is loaded; the window manager asks it
// for every GetDC, GetWindowDC and BeginPaint. Without a provider those return nullptr.
void SetDcProvider(DcProvider* provider);
DcProvider* GetDcProvider();

}  // namespace win::detail
