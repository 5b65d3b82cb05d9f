/*
 * Supplies a drawing surface with a device context in three ways: one passed in by the caller,
 * which DetachDCs merely lets go, one obtained for a window, and one created in memory. The last
 * two are given back in their destructors, after the surface's own handle has been cleared.
 */
#include "RDcDrawingSurface.h"

#include "win/window.h"

bool RDcDrawingSurface::Initialize(HDC dc, HDC attributeDc) {
  if (!dc) return false;
  SetSurfaceDC(dc);
  // Without a separate attribute context, the drawing context also answers questions about
  // resolution.
  fAttributeDC = attributeDc ? attributeDc : dc;
  return true;
}

void RDcDrawingSurface::DetachDCs() {
  SetSurfaceDC(nullptr);
  fAttributeDC = nullptr;
}

RIntSize RDcDrawingSurface::GetDPI() const {
  if (!fAttributeDC) return RDrawingSurface::GetDPI();
  return RIntSize(GetDeviceCaps(fAttributeDC, LOGPIXELSX), GetDeviceCaps(fAttributeDC, LOGPIXELSY));
}

RViewDrawingSurface::RViewDrawingSurface(HWND window) : fWindow(window) { SetSurfaceDC(GetDC(window)); }

RViewDrawingSurface::~RViewDrawingSurface() {
  HDC dc = GetSurfaceDC();
  SetSurfaceDC(nullptr);
  // A context from GetDC must be released for the same window, which is why the window handle is
  // kept.
  if (dc) ReleaseDC(fWindow, dc);
}

RDefaultDrawingSurface::RDefaultDrawingSurface() : fMemoryDC(CreateCompatibleDC(nullptr)) {
  SetSurfaceDC(fMemoryDC);
}

RDefaultDrawingSurface::~RDefaultDrawingSurface() {
  SetSurfaceDC(nullptr);
  if (fMemoryDC) DeleteDC(fMemoryDC);
}
