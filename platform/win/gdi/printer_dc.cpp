// Printer device contexts and the spool calls. The context draws on a 32-bit bitmap of
// the page's printable part, made and painted with the calls kept so far when
// something first needs it; EndPage hands the page's vector record, and the pixels of
// a page that is a picture, to the printer device.
#include <algorithm>
#include <cstring>
#include <new>

#include "gdi_internal.h"

namespace win::detail {

namespace {
PrinterDeviceOpener gOpener = nullptr;
}

// NewPrinterDc asks for the opener on each call and returns null while none is set, so it has to
// be installed before the first printer context is made.
void SetPrinterDeviceOpener(PrinterDeviceOpener opener) { gOpener = opener; }
PrinterDeviceOpener GetPrinterDeviceOpener() { return gOpener; }

}  // namespace win::detail

namespace win::gdi {

namespace {

constexpr int kMillimetresPerTenInches = 254;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

void ClearPage(Bitmap& page) {
  Surface& s = page.surface;
  // 0xFF in every byte makes the paper white. The bitmap is reused from page to page, so this also
  // wipes what the last page drew.
  for (int y = 0; y < s.height; ++y) std::memset(s.Row(y), 0xFF, size_t(s.stride));
}

// Runs f under the GDI lock on a printer context. A bad handle or a context of another kind ends
// in SP_ERROR before f is called, and the shared pointer held here keeps the context alive until f
// returns.
template <class F>
int WithPrinterDc(HDC handle, F f) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc || dc->kind != DcKind::printer) {
    SetLastError(ERROR_INVALID_HANDLE);
    return SP_ERROR;
  }
  return f(*dc);
}

}  // namespace

std::shared_ptr<Dc> NewPrinterDc(const char* device, const DEVMODEA* mode) {
  auto opener = win::detail::GetPrinterDeviceOpener();
  if (!opener) return nullptr;
  auto printer = opener(device, mode);
  if (!printer) return nullptr;
  auto dc = std::make_shared<Dc>(DcKind::printer);
  InitDcState(dc->state);
  // The geometry is read before the move, which leaves printer empty.
  dc->page = printer->Geometry();
  dc->printer = std::move(printer);
  return dc;
}

int PrinterDeviceCaps(const Dc& dc, int index) {
  const win::detail::PageGeometry& g = dc.page;
  switch (index) {
    case TECHNOLOGY: return DT_RASPRINTER;
    // Pixels to whole millimetres, rounded down: 4800 pixels at 600 dpi give 4800 * 254 / 6000 =
    // 203.
    case HORZSIZE: return Width(g.printable) * kMillimetresPerTenInches / (g.dpi * 10);
    case VERTSIZE: return Height(g.printable) * kMillimetresPerTenInches / (g.dpi * 10);
    case HORZRES:
    case DESKTOPHORZRES: return Width(g.printable);
    case VERTRES:
    case DESKTOPVERTRES: return Height(g.printable);
    case PHYSICALWIDTH: return g.sheet.cx;
    case PHYSICALHEIGHT: return g.sheet.cy;
    case PHYSICALOFFSETX: return g.printable.left;
    case PHYSICALOFFSETY: return g.printable.top;
    case LOGPIXELSX:
    case LOGPIXELSY: return g.dpi;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case COLORRES: return 24;
    case CLIPCAPS: return 1;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case CURVECAPS:
    case LINECAPS:
    case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS: return 0x7807;
    case ASPECTX:
    case ASPECTY: return g.dpi;
    // The diagonal of a square of dpi by dpi, with 1.414 for the root of two: 600 gives 848.
    case ASPECTXY: return g.dpi * 1414 / 1000;
    default: return 0;
  }
}

void AbortPrinterJob(Dc& dc) {
  // Without an open document nothing happens, which also covers the time when EndDoc has taken the
  // printer out and dc.printer is null.
  if (dc.kind != DcKind::printer || !dc.docOpen) return;
  dc.printer->AbortDoc();
  dc.docOpen = false;
  dc.pageOpen = false;
  dc.deferredPaints.clear();
  dc.pageBitmap.reset();
}

SIZE PrinterPageSize(const Dc& dc) {
  const RECT& p = dc.page.printable;
  return {std::max(1, Width(p)), std::max(1, Height(p))};
}

Surface* PrinterPagePixels(Dc& dc) {
  if (!dc.pagePixelsMade) {
    // A failure holds until the next StartPage: the allocation is not tried again, and EndPage
    // aborts the job.
    if (dc.pagePixelsFailed) return nullptr;
    if (!dc.pageBitmap) {
      const SIZE size = PrinterPageSize(dc);
      try {
        dc.pageBitmap = NewBitmap(size.cx, size.cy, 32);
      } catch (const std::bad_alloc&) {
        dc.pageBitmap.reset();
      }
    }
    if (!dc.pageBitmap) {
      dc.pagePixelsFailed = true;
      return nullptr;
    }
    ClearPage(*dc.pageBitmap);
    // Set before the kept calls are painted: when they ask for the pixels themselves, they find
    // the page ready instead of clearing it again, and paintingDeferred keeps them from starting
    // PaintDeferred a second time.
    dc.pagePixelsMade = true;
  }
  if (!dc.deferredPaints.empty() && !dc.paintingDeferred) PaintDeferred(dc);
  return &dc.pageBitmap->surface;
}

bool DeferPainting(Dc& dc, bool recorded, std::function<void(Dc&)> paint) {
  // A call can wait only if it is in the vector record already and the page has neither pixels nor
  // become a picture. False means that nothing was kept.
  if (!recorded || dc.kind != DcKind::printer || !dc.pageOpen || dc.pagePixelsMade || dc.pagePicture) return false;
  // State, origin and clip are stored as they are now, since later calls may change them before
  // the paint runs.
  dc.deferredPaints.push_back({dc.state, dc.origin, dc.metaClip, std::move(paint)});
  return true;
}

void PaintDeferred(Dc& dc) {
  std::vector<DeferredPaint> paints;
  paints.swap(dc.deferredPaints);
  // Each kept call runs under the state it was made with, in the order of the calls, so the
  // present state is set aside here and put back at the end.
  DcState state = dc.state;
  const POINT origin = dc.origin;
  std::optional<RegionData> metaClip = dc.metaClip;
  dc.paintingDeferred = true;
  ++dc.vectorScopes;
  for (DeferredPaint& kept : paints) {
    dc.state = std::move(kept.state);
    dc.origin = kept.origin;
    dc.metaClip = std::move(kept.metaClip);
    kept.paint(dc);
  }
  --dc.vectorScopes;
  dc.paintingDeferred = false;
  dc.state = std::move(state);
  dc.origin = origin;
  dc.metaClip = std::move(metaClip);
}

}  // namespace win::gdi

using namespace win::gdi;

int StartDocA(HDC handle, const DOCINFOA* info) {
  static int lastJob = 0;
  return WithPrinterDc(handle, [info](Dc& dc) {
    if (dc.docOpen || !dc.printer) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return SP_ERROR;
    }
    std::string name = info && info->lpszDocName ? info->lpszDocName : "";
    std::string output = info && info->lpszOutput ? info->lpszOutput : "";
    if (!dc.printer->StartDoc(name, output)) {
      SetLastError(ERROR_PRINT_CANCELLED);
      return SP_ERROR;
    }
    dc.docOpen = true;
    // The counter is shared by all contexts and guarded by the lock that WithPrinterDc holds; the
    // first job gets 1.
    return ++lastJob;
  });
}

int StartPage(HDC handle) {
  return WithPrinterDc(handle, [](Dc& dc) {
    if (!dc.docOpen || dc.pageOpen) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return SP_ERROR;
    }
    // Only the flags and lists start afresh. pageBitmap stays, to be cleared and reused by
    // PrinterPagePixels.
    dc.pagePixelsMade = false;
    dc.pagePixelsFailed = false;
    dc.deferredPaints.clear();
    dc.pageItems.clear();
    dc.pagePicture = false;
    dc.pageOpen = true;
    return 1;
  });
}

int EndPage(HDC handle) {
  return WithPrinterDc(handle, [](Dc& dc) {
    if (!dc.pageOpen) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return SP_ERROR;
    }
    // Only a picture page hands over its pixels, painted first with what was kept.
    const Surface* s = dc.pagePicture ? dc.Target() : nullptr;
    // Target() has to come before this: emptying the list first would lose the kept paints of a
    // picture page.
    dc.pageOpen = false;
    dc.deferredPaints.clear();
    if (dc.pagePixelsFailed || (dc.pagePicture && !s)) {
      AbortPrinterJob(dc);
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return SP_ERROR;
    }
    win::detail::PageContent content;
    if (s) {
      content.pixels = reinterpret_cast<const uint32_t*>(s->Row(0));
      content.width = s->width;
      content.height = s->height;
      content.stride = s->stride;
    }
    // The device gets a pointer to the context's own list, which is emptied as soon as the call
    // returns.
    content.items = &dc.pageItems;
    content.pictureOnly = dc.pagePicture;
    const bool taken = dc.printer->EndPage(content);
    dc.pageItems.clear();
    if (!taken) {
      AbortPrinterJob(dc);
      SetLastError(ERROR_PRINT_CANCELLED);
      return SP_ERROR;
    }
    return 1;
  });
}

int EndDoc(HDC handle) {
  // Handing the job over may wait on a print server: that happens outside the lock, so
  // other threads draw meanwhile. The context is its thread's alone until then.
  std::unique_ptr<win::detail::PrinterDevice> device;
  const int checked = WithPrinterDc(handle, [&device](Dc& dc) {
    if (!dc.docOpen || !dc.printer) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return SP_ERROR;
    }
    if (dc.pageOpen) {
      AbortPrinterJob(dc);
      SetLastError(ERROR_INVALID_PARAMETER);
      return SP_ERROR;
    }
    dc.docOpen = false;
    dc.pageBitmap.reset();
    // With the printer moved out and docOpen false, StartDocA on this context fails until the
    // device is back.
    device = std::move(dc.printer);
    return 1;
  });
  if (checked != 1) return SP_ERROR;
  const bool delivered = device->EndDoc();
  {
    ZYL_GDI_LOCK;
    // The handle is looked up again because the context may have been deleted while the lock was
    // free; the device is then destroyed when this function returns.
    if (auto dc = FindDc(handle); dc && dc->kind == DcKind::printer) dc->printer = std::move(device);
  }
  if (!delivered) {
    SetLastError(ERROR_PRINT_CANCELLED);
    return SP_ERROR;
  }
  return 1;
}

int AbortDoc(HDC handle) {
  return WithPrinterDc(handle, [](Dc& dc) {
    if (!dc.docOpen) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return SP_ERROR;
    }
    AbortPrinterJob(dc);
    return 1;
  });
}
