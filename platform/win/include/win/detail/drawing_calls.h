// The drawing calls the window manager makes: default erasing and control colours,
// update regions, CF_BITMAP and CF_DIB made from one another, CF_DIB made from "PNG". The drawing area sits
// above the window manager and registers them as it loads; until then the window
// manager draws nothing, converts no bitmaps and deletes no GDI objects.
#pragma once

#include "win/gdi/types.h"

namespace win::detail {

struct DrawingCalls {
  int (*getRgnBox)(HRGN region, LPRECT rect);
  BOOL (*setRectRgn)(HRGN region, int left, int top, int right, int bottom);
  int (*fillRect)(HDC dc, const RECT* rect, HBRUSH brush);
  HBRUSH (*getSysColorBrush)(int index);
  COLORREF (*setTextColor)(HDC dc, COLORREF color);
  COLORREF (*setBkColor)(HDC dc, COLORREF color);
  int (*getObject)(HANDLE object, int size, LPVOID buffer);
  int (*getDIBits)(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage);
  HBITMAP (*createDIBitmap)(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                            const BITMAPINFO* info, UINT usage);
  BOOL (*deleteObject)(HGDIOBJ object);
  // A picture file (PNG) as a new global block holding a packed DIB; NULL when it does
  // not decode.
  HGLOBAL (*dibFromPicture)(const void* bytes, size_t size);
};

// Stays registered until replaced; nullptr removes it. Not owned.
void SetDrawingCalls(const DrawingCalls* calls);

}  // namespace win::detail
