// Drawing surfaces over device contexts that someone else owns or that come from a
// window, the screen or a printer's page.
#pragma once

#include "RDrawingSurface.h"

// A surface on a device context the caller owns. The attribute context answers
// queries (resolution); it is the drawing context unless another one is given.
class RDcDrawingSurface : public RDrawingSurface {
 public:
  explicit RDcDrawingSurface(bool isPrinting = false) : RDrawingSurface(isPrinting) {}
  // False, and nothing to draw into, when `dc` is null.
  bool Initialize(HDC dc, HDC attributeDc = nullptr);
  void DetachDCs();
  RIntSize GetDPI() const override;

 private:
  HDC fAttributeDC = nullptr;
};

// A surface on a window's client area for the surface's lifetime (GetDC/ReleaseDC).
class RViewDrawingSurface : public RDrawingSurface {
 public:
  explicit RViewDrawingSurface(HWND window);
  ~RViewDrawingSurface() override;

 private:
  HWND fWindow;
};

// A surface compatible with the screen that draws nowhere: for measuring text and
// reading the screen's resolution.
class RDefaultDrawingSurface : public RDrawingSurface {
 public:
  RDefaultDrawingSurface();
  ~RDefaultDrawingSurface() override;

 private:
  HDC fMemoryDC;
};

// The printer's surface, for the callers that look for it beside the other surfaces.
#include "RPrinterDrawingSurface.h"
