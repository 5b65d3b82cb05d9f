// What the drawing area's sources share: the handle table, pixel surfaces, drawing
// objects and device contexts.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "region_data.h"
#include "win/detail/printer_device.h"
#include "win/gdi.h"

namespace win::gdi {

// Every call of the area runs under this lock: objects are shared between threads
// (a worker may draw font samples while the interface thread paints).
std::recursive_mutex& Mutex();
#define ZYL_GDI_LOCK std::lock_guard<std::recursive_mutex> gdiLock_(::win::gdi::Mutex())

struct Object {
  explicit Object(DWORD objectType) : type(objectType) {}
  virtual ~Object() = default;
  DWORD type;
  HANDLE handle = nullptr;
  bool stock = false;
};

// Handles are table keys, never pointers, so a stale or foreign handle is refused.
HANDLE Register(std::shared_ptr<Object> object);
std::shared_ptr<Object> Find(HANDLE handle);
void Unregister(HANDLE handle);

template <class T>
std::shared_ptr<T> FindAs(HANDLE handle, DWORD type) {
  auto object = Find(handle);
  if (!object || object->type != type) return nullptr;
  return std::static_pointer_cast<T>(object);
}

inline COLORREF ToRgb(const RGBQUAD& q) { return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue); }
inline RGBQUAD ToQuad(COLORREF c) { return RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0}; }

// Pixel memory of 1, 4, 8, 16, 24 or 32 bits per pixel. Raw values: colour-table
// indexes up to 8 bits; the packed word for 16 bits; 0xRRGGBB (and the fourth byte
// for 32 bits) otherwise.
struct Surface {
  uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  int bpp = 0;
  bool bottomUp = false;
  bool monoDdb = false;  // 1-bit bitmap not made from a DIB: text and background rules apply
  std::vector<RGBQUAD> colors;
  uint32_t masks[3] = {0, 0, 0};

  uint8_t* Row(int y) const { return bits + size_t(bottomUp ? height - 1 - y : y) * stride; }
  uint32_t Get(int x, int y) const;
  void Set(int x, int y, uint32_t raw);
  COLORREF ToColor(uint32_t raw) const;
  uint32_t FromColor(COLORREF color) const;
  uint32_t RawMask() const { return bpp >= 32 ? 0xFFFFFFFFu : (1u << bpp) - 1; }
  bool SameFormat(const Surface& other) const;
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  void ResetColorCache() const { lastColor_ = CLR_INVALID; }

 private:
  mutable COLORREF lastColor_ = CLR_INVALID;
  mutable uint32_t lastIndex_ = 0;
};

int StrideFor(int width, int bpp, int alignBytes);
void SetDefaultMasks(Surface& s);
std::vector<RGBQUAD> DefaultColorTable(int bpp);

struct Bitmap : Object {
  Bitmap() : Object(OBJ_BITMAP) {}
  ~Bitmap() override;
  Surface surface;
  std::vector<uint8_t> storage;  // pixels of a device-dependent bitmap
  uint8_t* dibBits = nullptr;    // pixels of a DIB section (given to the caller)
  bool dib = false;
  BITMAPINFOHEADER dibHeader{};
  int selectedCount = 0;
};
std::shared_ptr<Bitmap> NewBitmap(int width, int height, int bpp);

struct Pen : Object {
  Pen() : Object(OBJ_PEN) {}
  DWORD style = PS_SOLID;  // style, end cap, join and type bits
  int width = 1;
  COLORREF color = 0;
  std::vector<DWORD> userStyle;
  int Kind() const { return int(style & PS_STYLE_MASK); }
};

struct Brush : Object {
  Brush() : Object(OBJ_BRUSH) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  std::shared_ptr<Bitmap> pattern;  // a private copy, so deleting the source is harmless
};

struct Palette : Object {
  Palette() : Object(OBJ_PAL) {}
  std::vector<PALETTEENTRY> entries;
  UINT Nearest(COLORREF color) const;
};

struct Region : Object {
  Region() : Object(OBJ_REGION) {}
  RegionData data;
};

struct FontFace;
struct Font : Object {
  Font() : Object(OBJ_FONT) {}
  LOGFONTA logFont{};
};

struct DcState {
  std::shared_ptr<Pen> pen;
  std::shared_ptr<Brush> brush;
  std::shared_ptr<Font> font;
  std::shared_ptr<Palette> palette;
  std::shared_ptr<Bitmap> bitmap;
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  int polyFillMode = ALTERNATE;
  int mapMode = MM_TEXT;
  UINT textAlign = 0;
  int charExtra = 0;
  POINT windowOrg{0, 0};
  POINT viewportOrg{0, 0};
  SIZE windowExt{1, 1};
  SIZE viewportExt{1, 1};
  POINT position{0, 0};
  POINT brushOrg{0, 0};
  std::optional<RegionData> clip;  // device coordinates
};

enum class DcKind { memory, window, information, printer };

struct Dc;

// A drawing call of a printer page that its vector item says, its pixels painted
// later with the state it was drawn in (printer_dc.cpp).
struct DeferredPaint {
  DcState state;
  POINT origin;
  std::optional<RegionData> metaClip;
  std::function<void(Dc&)> paint;
};

struct Dc : Object {
  explicit Dc(DcKind k) : Object(k == DcKind::memory ? OBJ_MEMDC : OBJ_DC), kind(k) {}
  DcKind kind;
  DcState state;
  std::vector<DcState> saved;
  // Window contexts: the window's pixels, where device (0, 0) lies in them, and the
  // part of them this context may draw on (device coordinates).
  Surface windowSurface;
  POINT origin{0, 0};
  std::optional<RegionData> metaClip;
  HWND hwnd = nullptr;
  std::shared_ptr<Palette> realizedPalette;
  // Printer contexts: the job's device and the printable part of the page drawn on,
  // a target only between StartPage and EndPage.
  std::unique_ptr<win::detail::PrinterDevice> printer;
  win::detail::PageGeometry page;
  std::shared_ptr<Bitmap> pageBitmap;
  std::vector<win::detail::PageItem> pageItems;
  bool pagePicture = false;  // something was painted that the items do not say
  int vectorScopes = 0;
  bool docOpen = false;
  bool pageOpen = false;
  // A page's pixels are made (cleared to white) when something first needs them; the
  // pixels of the calls that its items say are painted only then, in drawing order,
  // and never for a page that ends as vectors alone.
  bool pagePixelsMade = false;
  bool pagePixelsFailed = false;  // no memory for the page's pixels
  std::vector<DeferredPaint> deferredPaints;
  bool paintingDeferred = false;

  // The pixels drawn on, or nullptr for an information context.
  Surface* Target();
  // True when there is something to draw on; asking makes no printer page's pixels.
  bool Drawable();
  // Device pixel (x, y) is surface pixel (x + origin.x, y + origin.y).
  RegionData DrawableArea();  // surface bounds ∩ meta clip ∩ clip, device coordinates
  // The drawable area within `area`: a small area is clipped at far less cost.
  RegionData DrawableArea(RegionData area);
  // The size of the pixels drawn on; false when there are none.
  bool SurfaceSize(SIZE& size);
};

std::shared_ptr<Dc> FindDc(HDC dc);
// The first selection of a new context: stock pen, brush, font, palette.
void InitDcState(DcState& state);
void SelectBitmapInto(Dc& dc, std::shared_ptr<Bitmap> bitmap);
void ReleaseDcObjects(Dc& dc);

// The vector record of printer pages (printer_vectors.cpp). A drawing call records
// itself when a vector says it exactly and paints its pixels inside a scope that says
// so; pixels painted outside any such scope make the page a picture.
void NotePixels(Dc& dc);
class VectorScope {
 public:
  VectorScope(Dc& dc, bool recorded) : dc_(recorded ? &dc : nullptr) {
    if (dc_) ++dc_->vectorScopes;
  }
  ~VectorScope() {
    if (dc_) --dc_->vectorScopes;
  }
  VectorScope(const VectorScope&) = delete;
  VectorScope& operator=(const VectorScope&) = delete;

 private:
  Dc* dc_;
};
bool RecordFill(Dc& dc, const std::vector<POINT>& device, const INT* counts, int polygons);
bool RecordStroke(Dc& dc, const std::vector<POINT>& device, bool closed, int width);
bool RecordTransfer(Dc& dest, RECT destRect, const Surface* source, RECT srcRect, uint8_t rop3);
bool RecordShading(Dc& dc, const std::vector<POINT>& device, const INT* counts, int polygons, bool winding,
                   const win::Shading& shading);
// A surface over an image item's pixels.
Surface ItemPixels(const win::detail::PageItem& item);
// `pixels` are premultiplied 0xAARRGGBB words, `width` × `height`, rows top-down.
bool RecordBlend(Dc& dest, RECT destRect, const std::vector<uint32_t>& pixels, int width, int height);
struct FontFace;
bool RecordText(Dc& dc, const FontFace& font, int x, int baseline, int width, const char* text, int length,
                const int* advances);

// While a printer page has no pixels, keeps the painting of a call that `recorded` as
// an item and gives true: the caller paints nothing now. False: the caller paints.
bool DeferPainting(Dc& dc, bool recorded, std::function<void(Dc&)> paint);
// Paints what the page kept, in order, with the state each call was drawn in.
void PaintDeferred(Dc& dc);

// Printer contexts (printer_dc.cpp).
std::shared_ptr<Dc> NewPrinterDc(const char* device, const DEVMODEA* mode);
// The open page's pixels, made on first use; nullptr without memory for them.
Surface* PrinterPagePixels(Dc& dc);
// The size of the open page's pixels.
SIZE PrinterPageSize(const Dc& dc);
int PrinterDeviceCaps(const Dc& dc, int index);
void AbortPrinterJob(Dc& dc);

// Coordinates.
POINT ToDevice(const DcState& s, POINT p);
POINT ToLogical(const DcState& s, POINT p);
RECT ToDeviceRect(const DcState& s, const RECT& r);  // normalised
int ToDeviceWidth(const DcState& s, int width);
int ToDeviceHeight(const DcState& s, int height);
int ToLogicalWidth(const DcState& s, int width);
int ToLogicalHeight(const DcState& s, int height);

// Colours as the context understands them (PALETTEINDEX, PALETTERGB).
COLORREF ResolveColor(const Dc& dc, COLORREF color);
uint32_t RawColor(const Dc& dc, const Surface& s, COLORREF color);

// Raster operations: rop2 is R2_BLACK..R2_WHITE; rop3 is the operation index (bits 16-23
// of a ternary raster operation code).
uint32_t ApplyRop2(int rop2, uint32_t pen, uint32_t dest);
uint32_t ApplyRop3(uint8_t rop3, uint32_t pattern, uint32_t source, uint32_t dest);
// dest[i] = ApplyRop3(rop3, pattern[i], source[i], dest[i]) over n 32-bit pixels;
// source may equal dest only for an operation that copies.
void ApplyRop3Row(uint8_t rop3, uint32_t* dest, const uint32_t* source, const uint32_t* pattern, int n);
inline bool RopUsesSource(uint8_t r) { return ((r >> 2) & 0x33) != (r & 0x33); }
inline bool RopUsesPattern(uint8_t r) { return ((r >> 4) & 0x0F) != (r & 0x0F); }

// A brush realised on a surface: the raw value of each device pixel, or no value
// where a hatched brush leaves the background alone.
class BrushSampler {
 public:
  BrushSampler(const Dc& dc, const Surface& s, const Brush* brush, bool forceOpaque = false);
  // A solid brush of one raw value.
  static BrushSampler OfRaw(const Surface& s, uint32_t raw);
  bool Hollow() const { return hollow_; }
  // A solid brush's one raw value.
  bool Solid(uint32_t& raw) const {
    if (hollow_ || style_ != BS_SOLID) return false;
    raw = solid_;
    return true;
  }
  bool Sample(int x, int y, uint32_t& raw) const;
  // Sample of the n pixels of row y from x on: raw values, and whether each is painted.
  void SampleRow(int x, int y, int n, uint32_t* raw, uint8_t* painted) const;

 private:
  BrushSampler() = default;
  bool hollow_ = true;
  uint32_t solid_ = 0;
  int style_ = BS_NULL;
  uint8_t hatch_[8] = {};
  uint32_t fore_ = 0, back_ = 0;
  bool transparentBack_ = false;
  const Surface* pattern_ = nullptr;
  const Surface* dest_ = nullptr;
  POINT org_{0, 0};
};

// Paints the device pixels of `shape` (clipped to the drawable area) through `rop2`.
void PaintRegion(Dc& dc, const RegionData& shape, int rop2, const BrushSampler& brush);
void PaintRegionSolid(Dc& dc, const RegionData& shape, int rop2, uint32_t raw);
// Paints, as PaintRegion paints their region, the rows that `rows` hands to its sink.
void PaintRows(Dc& dc, const std::function<void(const SpanRowSink&)>& rows, int rop2, const BrushSampler& brush);
// Paints one device pixel if the drawable area holds it.
void PaintPixel(Dc& dc, const RegionData& area, int x, int y, int rop2, uint32_t raw);

// Lines with the selected pen; device coordinates; the last point is not drawn.
void StrokePolyline(Dc& dc, const std::vector<POINT>& points, bool closed);
void StrokeRegionOutline(Dc& dc, const RegionData& outline);

// DIB helpers shared by the bitmap calls and the picture readers.
struct DibFormat {
  int width = 0;
  int height = 0;  // absolute
  bool bottomUp = true;
  int bpp = 0;
  DWORD compression = BI_RGB;
  std::vector<RGBQUAD> colors;
  uint32_t masks[3] = {0, 0, 0};
  int stride = 0;
  size_t headerBytes = 0;  // header, masks and colour table
};
// Reads a BITMAPINFO (or BITMAPCOREINFO) header; false for what cannot be drawn.
bool ParseDibHeader(const BITMAPINFO* info, UINT usage, const Dc* dc, DibFormat& out,
                    size_t headerBytesAvailable = SIZE_MAX);
// A surface over `bits`; RLE data is expanded into `scratch`. `bitsSize` bounds RLE.
bool DibSurface(const DibFormat& f, const void* bits, size_t bitsSize, std::vector<uint8_t>& scratch, Surface& out);
bool DecodeRle(const uint8_t* data, size_t size, int width, int height, int bpp, std::vector<uint8_t>& out, int stride);

// Copies a rectangle of pixels between surfaces, converting colours.
struct BlitSource {
  const Surface* surface;
  COLORREF sourceBk;            // background colour of the source context (colour → monochrome)
  bool matchBackground = true;  // false for DIBs: colour → monochrome by nearest colour
};
void TransferPixels(Dc& dest, RECT destRect /*device*/, const BlitSource* src, RECT srcRect, uint8_t rop3,
                    int stretchMode);

}  // namespace win::gdi
