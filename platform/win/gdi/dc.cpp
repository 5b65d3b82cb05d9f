// Device contexts: creation, saved states, attributes, mapping modes and capabilities.
#include <cmath>
#include <cstring>
#include <strings.h>

#include <utility>

#include "gdi_internal.h"
#include "win/detail/screen.h"

namespace win::gdi {

namespace {

// Keeps the state of device contexts and answers the calls that read or change it. Calls on a
// handle mostly run through WithDc, which takes the GDI lock and finds the Dc, and then a lambda
// works on dc.state; SaveDC and RestoreDC move whole copies of that state on and off dc.saved. The
// mapping fields set here feed ToDevice and ToLogical, while Target, SurfaceSize and DrawableArea
// tell where drawing may land. A bitmap that is not stock counts the current and saved states that
// hold it, so code that changes state.bitmap must go through SelectBitmapInto or correct the count
// itself.
constexpr int kScreenDpi = 96;

// The static initialiser runs once, so new memory contexts share this one bitmap. The stock flag
// keeps it out of selectedCount, where the holds of unrelated contexts would otherwise add up.
std::shared_ptr<Bitmap> StockMonoBitmap() {
  static std::shared_ptr<Bitmap> bitmap = [] {
    auto b = NewBitmap(1, 1, 1);
    b->stock = true;
    Register(b);
    return b;
  }();
  return bitmap;
}

// Looks the object up by its public stock handle, so a state shares the registered object instead
// of making its own.
template <class T>
std::shared_ptr<T> Stock(int index, DWORD type) {
  return FindAs<T>(GetStockObject(index), type);
}

// Evens out the two scales by shrinking one viewport extent and keeping its sign. With window 100
// by 100 and viewport 200 by -50, sx is 2 and sy is 0.5, so cx becomes 0.5 * 100 = 50 and cy stays
// -50. A zero window extent returns early because it would be a divisor.
void FixIsotropic(DcState& s) {
  if (s.mapMode != MM_ISOTROPIC || s.windowExt.cx == 0 || s.windowExt.cy == 0) return;
  double sx = std::fabs(double(s.viewportExt.cx) / s.windowExt.cx);
  double sy = std::fabs(double(s.viewportExt.cy) / s.windowExt.cy);
  // The axis with the larger scale is cut down, so the result fits inside the viewport that was
  // asked for.
  if (sx > sy) {
    long v = std::lround(sy * std::abs(s.windowExt.cx));
    s.viewportExt.cx = LONG(s.viewportExt.cx < 0 ? -v : v);
  } else if (sy > sx) {
    long v = std::lround(sx * std::abs(s.windowExt.cy));
    s.viewportExt.cy = LONG(s.viewportExt.cy < 0 ? -v : v);
  }
}

// The modes in which callers choose the extents. In the others the extent setters leave the fields
// alone and still report success.
bool ScaledMode(int mode) { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }

}  // namespace

// Gives a fresh state the objects it starts with. No bitmap is selected here; CreateCompatibleDC
// adds one afterwards.
void InitDcState(DcState& s) {
  s.pen = Stock<Pen>(BLACK_PEN, OBJ_PEN);
  s.brush = Stock<Brush>(WHITE_BRUSH, OBJ_BRUSH);
  s.font = Stock<Font>(SYSTEM_FONT, OBJ_FONT);
  s.palette = Stock<Palette>(DEFAULT_PALETTE, OBJ_PAL);
}

// Moves the hold from the old bitmap to the new one; either may be null. The old count drops
// before the assignment, which may release the last reference to that bitmap. Selecting the same
// bitmap again leaves its count as it was.
void SelectBitmapInto(Dc& dc, std::shared_ptr<Bitmap> bitmap) {
  if (dc.state.bitmap && !dc.state.bitmap->stock) --dc.state.bitmap->selectedCount;
  dc.state.bitmap = std::move(bitmap);
  if (dc.state.bitmap && !dc.state.bitmap->stock) ++dc.state.bitmap->selectedCount;
}

// Gives back the holds of the current state and of the saved ones, so that counts do not stay
// raised once the context is gone. Clearing the list keeps a second call from lowering them twice.
void ReleaseDcObjects(Dc& dc) {
  SelectBitmapInto(dc, nullptr);
  for (DcState& saved : dc.saved) {
    if (saved.bitmap && !saved.bitmap->stock) --saved.bitmap->selectedCount;
  }
  dc.saved.clear();
}

// Null means there is nothing to draw on: a memory context without a bitmap, a printer without an
// open page, or an information context. For a printer this asks for the page's pixels, so code
// that needs just the size should call SurfaceSize.
Surface* Dc::Target() {
  if (kind == DcKind::window) return &windowSurface;
  if (kind == DcKind::memory && state.bitmap) return &state.bitmap->surface;
  if (kind == DcKind::printer && pageOpen) return PrinterPagePixels(*this);
  return nullptr;
}

// A printer is judged by its open page, so this question does not reach PrinterPagePixels.
bool Dc::Drawable() { return kind == DcKind::printer ? pageOpen : Target() != nullptr; }

// The surface as seen from the context's origin: 100 pixels wide with origin.x 10 runs from -10 to
// 90.
RegionData Dc::DrawableArea() {
  SIZE size;
  if (!SurfaceSize(size)) return {};
  return DrawableArea(RegionData::Rect(-origin.x, -origin.y, size.cx - origin.x, size.cy - origin.y));
}

// Cuts the area to the surface first, then to metaClip and state.clip where they are set. The area
// and both clips count from the context's origin, not from the corner of the surface.
RegionData Dc::DrawableArea(RegionData area) {
  SIZE size;
  if (!SurfaceSize(size)) return {};
  area = area.Intersect(RegionData::Rect(-origin.x, -origin.y, size.cx - origin.x, size.cy - origin.y));
  if (metaClip && !area.Empty()) area = area.Intersect(*metaClip);
  if (state.clip && !area.Empty()) area = area.Intersect(*state.clip);
  return area;
}

// Returns false and leaves `size` untouched when there is nothing to draw on.
bool Dc::SurfaceSize(SIZE& size) {
  if (kind == DcKind::printer) {
    // Asking where to draw does not make the page's pixels.
    if (!pageOpen) return false;
    size = PrinterPageSize(*this);
    return true;
  }
  Surface* s = Target();
  if (!s) return false;
  size = {s->width, s->height};
  return true;
}

// Subtracts the window origin, scales by viewport over window extent and adds the viewport origin.
// In MM_LOENGLISH the extents are 100 against 96 and -96, so with zero origins (50, 50) becomes
// (48, -48). Halves round away from zero.
POINT ToDevice(const DcState& s, POINT p) {
  // The extents play no part in MM_TEXT, so whole-number shifts give the exact answer.
  if (s.mapMode == MM_TEXT) return {p.x - s.windowOrg.x + s.viewportOrg.x, p.y - s.windowOrg.y + s.viewportOrg.y};
  double x = double(p.x - s.windowOrg.x) * s.viewportExt.cx / s.windowExt.cx + s.viewportOrg.x;
  double y = double(p.y - s.windowOrg.y) * s.viewportExt.cy / s.windowExt.cy + s.viewportOrg.y;
  return {LONG(std::lround(x)), LONG(std::lround(y))};
}

// Undoes ToDevice, with the extents swapped and the origins applied the other way. Both directions
// round, so a round trip can lose detail: in MM_HIMETRIC x 10 becomes pixel 0 and comes back as 0.
POINT ToLogical(const DcState& s, POINT p) {
  if (s.mapMode == MM_TEXT) return {p.x - s.viewportOrg.x + s.windowOrg.x, p.y - s.viewportOrg.y + s.windowOrg.y};
  double x = double(p.x - s.viewportOrg.x) * s.windowExt.cx / s.viewportExt.cx + s.windowOrg.x;
  double y = double(p.y - s.viewportOrg.y) * s.windowExt.cy / s.viewportExt.cy + s.windowOrg.y;
  return {LONG(std::lround(x)), LONG(std::lround(y))};
}

// Converts two opposite corners and sorts them, because a negative scale swaps the edges. In
// MM_LOENGLISH y from 0 to 100 becomes top -96 and bottom 0.
RECT ToDeviceRect(const DcState& s, const RECT& r) {
  POINT a = ToDevice(s, {r.left, r.top});
  POINT b = ToDevice(s, {r.right, r.bottom});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Scales a length, so the origins are left out. The scaled path drops the sign, while MM_TEXT
// hands the value back as given. Small widths can vanish: 1 unit in MM_HIMETRIC is 96 / 2540 of a
// pixel and gives 0.
int ToDeviceWidth(const DcState& s, int width) {
  if (s.mapMode == MM_TEXT) return width;
  return int(std::lround(std::fabs(double(width) * s.viewportExt.cx / s.windowExt.cx)));
}

// The metric modes have y extents of opposite sign, which fabs keeps out of the height: 100 units
// in MM_LOENGLISH give 96, not -96.
int ToDeviceHeight(const DcState& s, int height) {
  if (s.mapMode == MM_TEXT) return height;
  return int(std::lround(std::fabs(double(height) * s.viewportExt.cy / s.windowExt.cy)));
}

// The inverse scale, for turning a length in pixels into logical units: 96 pixels in MM_TWIPS are
// 1440.
int ToLogicalWidth(const DcState& s, int width) {
  if (s.mapMode == MM_TEXT) return width;
  return int(std::lround(std::fabs(double(width) * s.windowExt.cx / s.viewportExt.cx)));
}

// Uses the y extents, whose scale may differ from that of x in MM_ANISOTROPIC.
int ToLogicalHeight(const DcState& s, int height) {
  if (s.mapMode == MM_TEXT) return height;
  return int(std::lround(std::fabs(double(height) * s.windowExt.cy / s.viewportExt.cy)));
}

// A high byte of 1 marks a palette index in the low 16 bits, the form PALETTEINDEX makes; without
// a palette or past its end the colour is black. Other values just lose their high byte, so a
// PALETTERGB colour is taken as its RGB part.
COLORREF ResolveColor(const Dc& dc, COLORREF color) {
  if ((color >> 24) == 0x01) {
    const Palette* p = dc.state.palette.get();
    UINT index = color & 0xFFFF;
    if (p && index < p->entries.size()) {
      const PALETTEENTRY& e = p->entries[index];
      return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    return RGB(0, 0, 0);
  }
  return color & 0xFFFFFF;
}

// The result fits the pixel format of `s` alone; another surface needs its own conversion.
uint32_t RawColor(const Dc& dc, const Surface& s, COLORREF color) { return s.FromColor(ResolveColor(dc, color)); }

}  // namespace win::gdi

using namespace win::gdi;

namespace {

// The context has no handle yet. Callers finish it first and then call Register.
std::shared_ptr<Dc> NewDc(DcKind kind) {
  auto dc = std::make_shared<Dc>(kind);
  InitDcState(dc->state);
  return dc;
}

// The type of `failure` is what `f` returns for a Dc&, and auto needs both returns to agree, which
// is why many lambdas spell out BOOL. The lock and the shared pointer are held until `f` has
// returned, so the Dc stays alive meanwhile.
template <class F>
auto WithDc(HDC handle, decltype(std::declval<F>()(std::declval<Dc&>())) failure, F f) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return failure;
  }
  return f(*dc);
}

bool IsDisplay(LPCSTR name) { return name && strcasecmp(name, "DISPLAY") == 0; }

}  // namespace

// A null handle is accepted. Another handle is just checked; nothing is copied from it. Until a
// larger bitmap is selected the context draws on one monochrome pixel, and CreateCompatibleBitmap
// on it makes 1-bit bitmaps.
HDC CreateCompatibleDC(HDC handle) {
  ZYL_GDI_LOCK;
  if (handle && !FindDc(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto dc = NewDc(DcKind::memory);
  SelectBitmapInto(*dc, StockMonoBitmap());
  return HDC(Register(dc));
}

// DISPLAY in either name gives an information context, which answers queries but has no Target.
// Otherwise `device` must name a printer, and the driver name has no further effect.
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR, const void* devMode) {
  ZYL_GDI_LOCK;
  if (IsDisplay(driver) || IsDisplay(device)) return HDC(Register(NewDc(DcKind::information)));
  if (!device) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto dc = NewPrinterDc(device, static_cast<const DEVMODEA*>(devMode));
  if (!dc) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return nullptr;
  }
  return HDC(Register(dc));
}

// A printer named here gets the same kind of context as from CreateDCA.
HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR port, const void* devMode) {
  return CreateDCA(driver, device, port, devMode);
}

// Window contexts are refused with the same error as a bad handle.
BOOL DeleteDC(HDC handle) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc || dc->kind == DcKind::window) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The print job ends while the context still has its objects, then the bitmap counts drop, and
  // the handle goes last. The local shared pointer keeps the Dc valid throughout.
  AbortPrinterJob(*dc);
  ReleaseDcObjects(*dc);
  Unregister(handle);
  return TRUE;
}

// Returns the level of the saved copy, counted from 1, for use with RestoreDC; 0 means failure.
// The copy shares the bitmap with the current state, so its count rises by one more.
int SaveDC(HDC handle) {
  return WithDc(handle, 0, [](Dc& dc) {
    dc.saved.push_back(dc.state);
    if (dc.state.bitmap && !dc.state.bitmap->stock) ++dc.state.bitmap->selectedCount;
    return int(dc.saved.size());
  });
}

BOOL RestoreDC(HDC handle, int level) {
  return WithDc(handle, BOOL(FALSE), [level](Dc& dc) -> BOOL {
    int count = int(dc.saved.size());
    // Negative levels count back from the newest: with three saved states -1 gives target 3 and -3
    // gives 1. Level 0 gives count + 1 only in the negative form, so here it stays 0 and fails,
    // with nothing changed.
    int target = level < 0 ? count + level + 1 : level;
    if (target < 1 || target > count) return FALSE;
    // Drop the newer saved states, then make state `target` current.
    while (int(dc.saved.size()) > target) {
      if (dc.saved.back().bitmap && !dc.saved.back().bitmap->stock) --dc.saved.back().bitmap->selectedCount;
      dc.saved.pop_back();
    }
    // The current bitmap is let go first. The hold that SaveDC counted then moves over along with
    // the saved state, so nothing is added after the move.
    SelectBitmapInto(dc, nullptr);
    dc.state = std::move(dc.saved.back());
    dc.saved.pop_back();
    return TRUE;
  });
}

int GetDeviceCaps(HDC handle, int index) {
  return WithDc(handle, 0, [index](Dc& dc) {
    if (dc.kind == DcKind::printer) return PrinterDeviceCaps(dc, index);
    // The display's screen, whatever the context draws on, as Windows answers for
    // memory contexts compatible with the screen.
    SIZE screen = win::detail::ScreenSize();
    int width = screen.cx, height = screen.cy;
    switch (index) {
      case DRIVERVERSION: return 0x4000;
      case TECHNOLOGY: return DT_RASDISPLAY;
      // Millimetres at 25.4 to the inch, with both sides multiplied by 10 to stay in whole
      // numbers: 1920 * 254 / 960 = 508.
      case HORZSIZE: return width * 254 / (kScreenDpi * 10);
      case VERTSIZE: return height * 254 / (kScreenDpi * 10);
      case HORZRES:
      case DESKTOPHORZRES: return width;
      case VERTRES:
      case DESKTOPVERTRES: return height;
      case BITSPIXEL: return win::detail::ScreenColorDepth();
      case PLANES: return 1;
      case NUMBRUSHES:
      case NUMPENS:
      case NUMCOLORS: return -1;
      case NUMFONTS: return 0;
      case CURVECAPS:
      case LINECAPS:
      case POLYGONALCAPS: return 0xFF;
      case TEXTCAPS: return 0x7807;
      case CLIPCAPS: return 1;
      case RASTERCAPS:
        // RC_PALETTE is absent, which agrees with the 0 given for SIZEPALETTE.
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_FLOODFILL |
               RC_STRETCHDIB;
      case ASPECTX:
      case ASPECTY: return 36;
      case ASPECTXY: return 51;
      case LOGPIXELSX:
      case LOGPIXELSY: return kScreenDpi;
      case SIZEPALETTE:
      case NUMRESERVED: return 0;
      case COLORRES: return 24;
      case VREFRESH: return 60;
      default: return 0;
    }
  });
}

// For fields that take any value: the setter stores it unchecked and returns the one before. A
// palette colour therefore stays in the field as given, and ResolveColor turns it into RGB when it
// is used.
#define ZYL_DC_ATTRIBUTE(Setter, Getter, Type, field, failure)                         \
  Type Setter(HDC handle, Type value) {                                                \
    return WithDc(handle, Type(failure), [value](Dc& dc) {                             \
      Type previous = Type(dc.state.field);                                            \
      dc.state.field = value;                                                          \
      return previous;                                                                 \
    });                                                                                \
  }                                                                                    \
  Type Getter(HDC handle) {                                                            \
    return WithDc(handle, Type(failure), [](Dc& dc) { return Type(dc.state.field); }); \
  }

// Zero cannot stand for failure in these calls, since it is black as a colour and a valid text
// alignment.
ZYL_DC_ATTRIBUTE(SetBkColor, GetBkColor, COLORREF, bkColor, CLR_INVALID)
ZYL_DC_ATTRIBUTE(SetTextColor, GetTextColor, COLORREF, textColor, CLR_INVALID)
ZYL_DC_ATTRIBUTE(SetTextAlign, GetTextAlign, UINT, textAlign, GDI_ERROR)
ZYL_DC_ATTRIBUTE(SetTextCharacterExtra, GetTextCharacterExtra, int, charExtra, 0x80000000)

#define ZYL_DC_MODE(Setter, Getter, field, low, high)                \
  int Setter(HDC handle, int value) {                                \
    return WithDc(handle, 0, [value](Dc& dc) {                       \
      if (value < (low) || value > (high)) return 0;                 \
      int previous = dc.state.field;                                 \
      dc.state.field = value;                                        \
      return previous;                                               \
    });                                                              \
  }                                                                  \
  int Getter(HDC handle) {                                           \
    return WithDc(handle, 0, [](Dc& dc) { return dc.state.field; }); \
  }

ZYL_DC_MODE(SetBkMode, GetBkMode, bkMode, TRANSPARENT, OPAQUE)
ZYL_DC_MODE(SetROP2, GetROP2, rop2, R2_BLACK, R2_WHITE)
ZYL_DC_MODE(SetStretchBltMode, GetStretchBltMode, stretchMode, BLACKONWHITE, HALFTONE)
ZYL_DC_MODE(SetPolyFillMode, GetPolyFillMode, polyFillMode, ALTERNATE, WINDING)

BOOL SetBrushOrgEx(HDC handle, int x, int y, LPPOINT previous) {
  return WithDc(handle, BOOL(FALSE), [=](Dc& dc) -> BOOL {
    // Read before the write below, so the caller gets the old origin; null means it is not wanted.
    if (previous) *previous = dc.state.brushOrg;
    dc.state.brushOrg = {x, y};
    return TRUE;
  });
}

BOOL GetBrushOrgEx(HDC handle, LPPOINT origin) {
  return WithDc(handle, BOOL(FALSE), [=](Dc& dc) -> BOOL {
    if (!origin) return FALSE;
    *origin = dc.state.brushOrg;
    return TRUE;
  });
}

// Sets the mode together with the extents that go with it and leaves both origins alone. A mode
// out of range returns 0 and changes nothing.
int SetMapMode(HDC handle, int mode) {
  return WithDc(handle, 0, [mode](Dc& dc) {
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    DcState& s = dc.state;
    int previous = s.mapMode;
    // Must be set before FixIsotropic runs, which does nothing in other modes.
    s.mapMode = mode;
    // Metric modes: logical units per inch against the screen's pixels per inch, y up.
    auto fixed = [&](int unitsPerInch) {
      s.windowExt = {unitsPerInch, unitsPerInch};
      s.viewportExt = {kScreenDpi, -kScreenDpi};
    };
    switch (mode) {
      case MM_TEXT:
        s.windowExt = {1, 1};
        s.viewportExt = {1, 1};
        break;
      case MM_LOMETRIC: fixed(254); break;
      case MM_HIMETRIC: fixed(2540); break;
      case MM_LOENGLISH: fixed(100); break;
      case MM_HIENGLISH: fixed(1000); break;
      // 1440 units against 96 pixels make 15 units to the pixel.
      case MM_TWIPS: fixed(1440); break;
      case MM_ISOTROPIC:
        // From a fixed mode the extents start at the MM_LOMETRIC scale. From MM_ANISOTROPIC the
        // caller's own extents stay, and FixIsotropic evens them out.
        if (!ScaledMode(previous)) fixed(254);
        FixIsotropic(s);
        break;
      default:
        // MM_ANISOTROPIC keeps the extents of a metric mode chosen before it, so a caller can
        // start from that scale.
        if (previous == MM_TEXT) {
          s.windowExt = {1, 1};
          s.viewportExt = {1, 1};
        }
        break;
    }
    return previous;
  });
}

int GetMapMode(HDC handle) {
  return WithDc(handle, 0, [](Dc& dc) { return dc.state.mapMode; });
}

// Offsets are added as they are, in the units of the field: logical units for windowOrg, device
// pixels for viewportOrg. The previous value is optional, but a getter without a place for its
// answer fails.
#define ZYL_DC_POINT(Setter, Getter, Offsetter, field)           \
  BOOL Setter(HDC handle, int x, int y, LPPOINT previous) {      \
    return WithDc(handle, BOOL(FALSE), [=](Dc& dc) -> BOOL {     \
      if (previous) *previous = dc.state.field;                  \
      dc.state.field = {x, y};                                   \
      return TRUE;                                               \
    });                                                          \
  }                                                              \
  BOOL Getter(HDC handle, LPPOINT value) {                       \
    return WithDc(handle, BOOL(FALSE), [=](Dc& dc) -> BOOL {     \
      if (!value) return FALSE;                                  \
      *value = dc.state.field;                                   \
      return TRUE;                                               \
    });                                                          \
  }                                                              \
  BOOL Offsetter(HDC handle, int dx, int dy, LPPOINT previous) { \
    return WithDc(handle, BOOL(FALSE), [=](Dc& dc) -> BOOL {     \
      if (previous) *previous = dc.state.field;                  \
      dc.state.field.x += dx;                                    \
      dc.state.field.y += dy;                                    \
      return TRUE;                                               \
    });                                                          \
  }

// Origins can be set in every mapping mode, because ToDevice and ToLogical apply them in MM_TEXT
// too.
ZYL_DC_POINT(SetWindowOrgEx, GetWindowOrgEx, OffsetWindowOrgEx, windowOrg)
ZYL_DC_POINT(SetViewportOrgEx, GetViewportOrgEx, OffsetViewportOrgEx, viewportOrg)

#define ZYL_DC_EXTENT(Setter, Getter, field)                 \
  BOOL Setter(HDC handle, int x, int y, LPSIZE previous) {   \
    return WithDc(handle, BOOL(FALSE), [=](Dc& dc) -> BOOL { \
      if (previous) *previous = dc.state.field;              \
      if (!ScaledMode(dc.state.mapMode)) return TRUE;        \
      if (x == 0 || y == 0) return FALSE;                    \
      dc.state.field = {x, y};                               \
      FixIsotropic(dc.state);                                \
      return TRUE;                                           \
    });                                                      \
  }                                                          \
  BOOL Getter(HDC handle, LPSIZE value) {                    \
    return WithDc(handle, BOOL(FALSE), [=](Dc& dc) -> BOOL { \
      if (!value) return FALSE;                              \
      *value = dc.state.field;                               \
      return TRUE;                                           \
    });                                                      \
  }

ZYL_DC_EXTENT(SetWindowExtEx, GetWindowExtEx, windowExt)
ZYL_DC_EXTENT(SetViewportExtEx, GetViewportExtEx, viewportExt)

BOOL LPtoDP(HDC handle, LPPOINT points, int count) {
  return WithDc(handle, BOOL(FALSE), [=](Dc& dc) -> BOOL {
    // Converts in place; a count of 0 or less touches no point and still succeeds.
    for (int i = 0; i < count; ++i) points[i] = ToDevice(dc.state, points[i]);
    return TRUE;
  });
}

BOOL DPtoLP(HDC handle, LPPOINT points, int count) {
  return WithDc(handle, BOOL(FALSE), [=](Dc& dc) -> BOOL {
    // Pixels 1 and 2 in MM_TWIPS become 15 and 30 when the origins are zero.
    for (int i = 0; i < count; ++i) points[i] = ToLogical(dc.state, points[i]);
    return TRUE;
  });
}
