// Icons and cursors: a colour picture with an AND mask (1 = transparent) or an
// alpha channel, and a hot spot.
#pragma once

#include "gdi_internal.h"

namespace win::gdi {

constexpr DWORD kObjIcon = 0x1001;  // private object type of icons and cursors

struct Icon : Object {
  Icon() : Object(kObjIcon) {}
  std::shared_ptr<Bitmap> color;  // 32 bits: blue, green, red, alpha
  std::shared_ptr<Bitmap> mask;   // 1 bit, 1 where the destination shows through
  bool hasAlpha = false;
  bool isIcon = true;
  POINT hotSpot{0, 0};
};

// A new icon of the given size, fully transparent.
std::shared_ptr<Icon> NewIcon(int width, int height);

// An icon or cursor of a module's resources nearest to the size (0: the system size).
HICON LoadIconResource(HINSTANCE instance, LPCSTR name, bool cursor, int width, int height);

}  // namespace win::gdi
