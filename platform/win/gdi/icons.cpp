// Icons: the system icons, drawing through mask or alpha, destruction.
#include <algorithm>
#include <cstring>

#include "icon_internal.h"

namespace win::gdi {

// The result has no handle yet: whoever hands the icon out registers it, as LoadIconA does. Both
// bitmaps get the same size, because DrawIconEx reads them with the same coordinates.
std::shared_ptr<Icon> NewIcon(int width, int height) {
  auto icon = std::make_shared<Icon>();
  icon->color = NewBitmap(width, height, 32);
  icon->mask = NewBitmap(width, height, 1);
  std::memset(icon->mask->storage.data(), 0xFF, icon->mask->storage.size());
  return icon;
}

namespace {

// The system icons, drawn once: a round sign with a letter, a triangle for warnings,
// a window for the application.
std::shared_ptr<Icon> DrawSystemIcon(int id) {
  auto icon = NewIcon(32, 32);
  HDC dc = CreateCompatibleDC(nullptr);
  // SelectObject takes handles, so the two bitmaps are registered just for the drawing.
  // Unregistering them at the end leaves them alive through the icon's own pointers.
  HBITMAP color = HBITMAP(Register(icon->color));
  HBITMAP mask = HBITMAP(Register(icon->mask));
  COLORREF fill = RGB(255, 255, 255), ink = RGB(0, 0, 0);
  const char* letter = nullptr;
  bool triangle = false, window = false;
  switch (id) {
    case 32513: fill = RGB(220, 0, 0), ink = RGB(255, 255, 255), letter = "X"; break;
    case 32514: fill = RGB(0, 64, 200), ink = RGB(255, 255, 255), letter = "?"; break;
    case 32515: fill = RGB(255, 220, 0), letter = "!", triangle = true; break;
    case 32516: fill = RGB(0, 64, 200), ink = RGB(255, 255, 255), letter = "i"; break;
    default: window = true; break;
  }
  const POINT triangleShape[] = {{16, 1}, {31, 30}, {1, 30}};
  // Draws one outline into either bitmap, so that mask and colour cover the same pixels. Colour
  // outside the mask's hole would be XORed into the destination.
  auto shape = [&](HDC target, HBRUSH brush, HPEN pen) {
    SelectObject(target, brush);
    SelectObject(target, pen);
    if (triangle) {
      Polygon(target, triangleShape, 3);
    } else if (window) {
      Rectangle(target, 2, 4, 30, 28);
    } else {
      Ellipse(target, 1, 1, 31, 31);
    }
  };
  // The mask: 0 inside the shape.
  SelectObject(dc, mask);
  // The pen is black too, so that the outline is cleared along with the inside.
  shape(dc, HBRUSH(GetStockObject(BLACK_BRUSH)), HPEN(GetStockObject(BLACK_PEN)));
  SelectObject(dc, color);
  HBRUSH brush = CreateSolidBrush(fill);
  shape(dc, brush, HPEN(GetStockObject(BLACK_PEN)));
  if (window) {
    HBRUSH title = CreateSolidBrush(RGB(0, 0, 128));
    // Right and bottom are exclusive: the bar covers columns 3 to 28 and rows 5 to 9, just inside
    // the frame, which runs along column 2, row 4 and column 29.
    RECT bar{3, 5, 29, 10};
    FillRect(dc, &bar, title);
    DeleteObject(title);
  }
  if (letter) {
    HFONT font = CreateFontA(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink);
    // Under the triangle's tip there is little room, so its letter is centred on row 19, (6 + 32)
    // / 2, instead of row 16.
    RECT all{0, triangle ? 6 : 0, 32, 32};
    DrawTextA(dc, letter, 1, &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    DeleteObject(font);
  }
  // The DC goes first, so that the brush and the bitmaps are no longer selected anywhere when they
  // are released.
  DeleteDC(dc);
  DeleteObject(brush);
  Unregister(color);
  Unregister(mask);
  return icon;
}

}  // namespace

}  // namespace win::gdi

using namespace win::gdi;

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  ZYL_GDI_LOCK;
  if (instance) return LoadIconResource(instance, name, false, 0, 0);
  auto id = reinterpret_cast<uintptr_t>(name);
  // Without a module only the integer names 32512 to 32517 are accepted; a pointer to a string
  // fails the first test.
  if (!IS_INTRESOURCE(name) || id < 32512 || id > 32517) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  static HICON system[6] = {};
  // Each id is drawn on its first request and keeps its handle: 32514 uses slot 2 and gets the
  // question mark, while 32512 and 32517 both get the window.
  HICON& slot = system[id - 32512];
  if (!slot) {
    auto icon = DrawSystemIcon(int(id));
    // Marked before the handle is given out: DestroyIcon then leaves it registered, and the cached
    // handle stays valid.
    icon->stock = true;
    slot = HICON(Register(icon));
  }
  return slot;
}

BOOL DrawIconEx(HDC dcHandle, int x, int y, HICON iconHandle, int width, int height, UINT, HBRUSH, UINT flags) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(dcHandle);
  auto icon = FindAs<Icon>(iconHandle, kObjIcon);
  if (!dc || !icon) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Surface* d = dc->Target();
  if (!d) return TRUE;
  const Surface& color = icon->color->surface;
  const Surface& mask = icon->mask->surface;
  if (flags == 0) flags = DI_NORMAL;
  // A size of 0 means 32 with DI_DEFAULTSIZE, otherwise the icon's own size.
  if (width == 0) width = (flags & DI_DEFAULTSIZE) ? 32 : color.width;
  if (height == 0) height = (flags & DI_DEFAULTSIZE) ? 32 : color.height;
  POINT origin = ToDevice(dc->state, {x, y});
  int w = ToDeviceWidth(dc->state, width), h = ToDeviceHeight(dc->state, height);
  RegionData area = dc->DrawableArea().Intersect(RegionData::Rect(origin.x, origin.y, origin.x + w, origin.y + h));
  for (const Band& band : area.Bands()) {
    for (int py = band.y0; py < band.y1; ++py) {
      // Nearest-pixel scaling: a 32-row icon drawn 16 high takes its row 5 * 32 / 16 = 10 for the
      // destination's row 5.
      int sy = (py - origin.y) * color.height / h;
      for (const Span& span : band.spans) {
        for (int px = span.x0; px < span.x1; ++px) {
          int sx = (px - origin.x) * color.width / w;
          // The area is in the DC's coordinates; the surface's are shifted by the DC's origin.
          int tx = px + dc->origin.x, ty = py + dc->origin.y;
          COLORREF under = d->ToColor(d->Get(tx, ty));
          uint32_t c = color.Get(sx, sy);
          COLORREF image = RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
          COLORREF out;
          // Alpha counts only when image and mask are both asked for; either one alone follows the
          // mask rule below.
          if (icon->hasAlpha && (flags & DI_IMAGE) == DI_IMAGE && (flags & DI_MASK)) {
            int a = int(c >> 24);
            // Colours are not premultiplied, and 127 rounds to nearest: 200 below and 100 above
            // with alpha 128 give (25400 + 12800 + 127) / 255 = 150.
            auto mix = [&](int below, int above) { return BYTE((below * (255 - a) + above * a + 127) / 255); };
            out = RGB(mix(GetRValue(under), GetRValue(image)), mix(GetGValue(under), GetGValue(image)),
                      mix(GetBValue(under), GetBValue(image)));
          } else {
            // AND, then XOR: mask 1 keeps the destination, which a white image pixel then inverts;
            // mask 0 leaves black, so the image replaces it. Without DI_MASK the image is XORed
            // with 0, which copies it.
            COLORREF kept = (flags & DI_MASK) ? (mask.Get(sx, sy) ? under : 0) : 0;
            out = (flags & DI_IMAGE) ? (kept ^ image) : kept;
          }
          d->Set(tx, ty, d->FromColor(out));
        }
      }
    }
  }
  return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

BOOL DestroyIcon(HICON handle) {
  ZYL_GDI_LOCK;
  auto icon = FindAs<Icon>(handle, kObjIcon);
  if (!icon) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Shared (system and loaded) icons stay valid, as on Windows.
  if (!icon->stock) Unregister(handle);
  // A shared icon also reports success, though its handle lives on.
  return TRUE;
}

// Cursors are Icon objects of the same private type, so one function serves both.
BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }
