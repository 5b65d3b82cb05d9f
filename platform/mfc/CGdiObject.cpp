/*
 * Wraps GDI handles in objects and keeps the link between them both ways: object to handle through
 * m_hObject, handle to object through one map shared by all threads. The creation methods of pens,
 * brushes, fonts, bitmaps, palettes and regions pass the new handle to Attach, which enters it in
 * that map; Detach takes it out. FromHandle looks there first and otherwise gives a temporary
 * wrapper from a map of the calling thread, which DeleteTempMap empties. Whether an object is the
 * one entered for its handle decides if DeleteObject may free it.
 */
#include "mfc/CGdiObject.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "handle_map.h"
#include "mfc/CDC.h"
#include "mfc/Exceptions.h"
#include "mfc/ModuleState.h"
#include "win/codepage.h"
#include "win/window.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace {

// Objects that hold a handle, for every thread: drawing objects move between
// threads (a font made on one and drawn with on another).
struct PermanentObjects {
  std::mutex lock;
  // Holds at most one object per handle; read or change it only under lock.
  std::unordered_map<HGDIOBJ, CGdiObject*> objects;
};

PermanentObjects& Permanent() {
  static PermanentObjects* permanent = new PermanentObjects;  // outlives static objects
  return *permanent;
}

// Takes the lock itself, and a std::mutex cannot be locked twice by one thread, so do not call
// this while holding it. The lock covers just the lookup; keeping the returned object alive is up
// to the caller.
CGdiObject* PermanentObject(HGDIOBJ handle) {
  PermanentObjects& permanent = Permanent();
  std::lock_guard<std::mutex> guard(permanent.lock);
  auto it = permanent.objects.find(handle);
  return it != permanent.objects.end() ? it->second : nullptr;
}

// The temporary maps of the calling thread, one per class, emptied together.
std::vector<std::function<void()>>& TemporaryCleaners() {
  thread_local std::vector<std::function<void()>> cleaners;
  return cleaners;
}

// The thread_local variables below exist once per T and thread. A wrapper from the temporary map
// goes when DeleteTempMap runs on this thread, so callers must not store the result.
template <class T>
T* TypedFromHandle(HGDIOBJ handle) {
  if (handle == nullptr) return nullptr;
  CGdiObject* permanent = PermanentObject(handle);
  // The holder may be of a class that is no T: a handle attached to a plain CGdiObject and asked
  // for as a CPen fails this test, and a temporary CPen is given instead of a wrong cast.
  if (permanent != nullptr && permanent->IsKindOf(T::GetThisClass())) return static_cast<T*>(permanent);
  // The setter writes m_hObject directly and bypasses Attach, so the wrapper stays out of the
  // permanent map; DeleteObject relies on that to tell it from an owner.
  thread_local zyl::mfc::HandleMap<T, HGDIOBJ> temporaries([](T& object, HGDIOBJ h) { object.m_hObject = h; });
  thread_local bool registered = false;
  if (!registered) {
    TemporaryCleaners().push_back([] { temporaries.DeleteTemporaries(); });
    registered = true;
  }
  return temporaries.FromHandle(handle);
}

// A creation call's result, attached; FALSE when the drawing area refused.
BOOL AttachCreated(CGdiObject& object, HGDIOBJ handle) { return handle != nullptr && object.Attach(handle); }

void AttachOrThrow(CGdiObject& object, HGDIOBJ handle) {
  if (!AttachCreated(object, handle)) {
    // A handle that is not null here was created but not attached, so no object will free it; it
    // has to go before the throw leaves the constructor.
    if (handle != nullptr) ::DeleteObject(handle);
    AfxThrowResourceException();
  }
}

// Rounds to nearest, halves away from zero, by adding half the denominator before a truncating
// division. For 96 * 110 / 720 the product is 10560, plus 360 is 10920, which gives 15 where plain
// division gives 14. The denominator must be positive; the product is 64 bits wide so that two
// ints cannot overflow it.
int RoundedMulDiv(int value, int numerator, int denominator) {
  long long product = static_cast<long long>(value) * numerator;
  long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

HGDIOBJ CGdiObject::GetSafeHandle() const { return m_hObject; }

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ object) { return TypedFromHandle<CGdiObject>(object); }

void PASCAL CGdiObject::DeleteTempMap() {
  for (auto& clean : TemporaryCleaners()) clean();
}

// On FALSE the object is unchanged and the handle still belongs to the caller. An object that
// already holds a handle must be detached or deleted first, or the old handle would be lost.
BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (object == nullptr || m_hObject != nullptr) return FALSE;
  PermanentObjects& permanent = Permanent();
  std::lock_guard<std::mutex> guard(permanent.lock);
  auto [it, added] = permanent.objects.emplace(object, this);
  // emplace leaves an existing entry alone, so a handle held by another object is refused rather
  // than taken over.
  if (!added && it->second != this) return FALSE;
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ object = m_hObject;
  if (object != nullptr) {
    PermanentObjects& permanent = Permanent();
    std::lock_guard<std::mutex> guard(permanent.lock);
    auto it = permanent.objects.find(object);
    // A temporary wrapper can share its handle with a permanent object of another class; comparing
    // with this keeps its Detach from dropping that object's entry.
    if (it != permanent.objects.end() && it->second == this) permanent.objects.erase(it);
  }
  m_hObject = nullptr;
  return object;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  // Must be settled before Detach, which erases the very entry this test looks for.
  const bool temporary = PermanentObject(m_hObject) != this;
  HGDIOBJ object = Detach();
  // A temporary wrapper never owns its handle.
  return temporary ? FALSE : ::DeleteObject(object);
}

int CGdiObject::GetObject(int size, LPVOID buffer) const { return ::GetObjectA(m_hObject, size, buffer); }

UINT CGdiObject::GetObjectType() const { return ::GetObjectType(m_hObject); }

BOOL CGdiObject::CreateStockObject(int index) { return AttachCreated(*this, ::GetStockObject(index)); }

BOOL CGdiObject::UnrealizeObject() { return ::UnrealizeObject(m_hObject); }

CPen::CPen(int style, int width, COLORREF color) { AttachOrThrow(*this, ::CreatePen(style, width, color)); }
CPen* PASCAL CPen::FromHandle(HPEN pen) { return TypedFromHandle<CPen>(pen); }
BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  return AttachCreated(*this, ::CreatePen(style, width, color));
}
BOOL CPen::CreatePenIndirect(LPLOGPEN logPen) { return AttachCreated(*this, ::CreatePenIndirect(logPen)); }
int CPen::GetLogPen(LOGPEN* logPen) const { return GetObject(sizeof(LOGPEN), logPen); }

CBrush::CBrush(COLORREF color) { AttachOrThrow(*this, ::CreateSolidBrush(color)); }
CBrush::CBrush(int hatchIndex, COLORREF color) { AttachOrThrow(*this, ::CreateHatchBrush(hatchIndex, color)); }
CBrush::CBrush(CBitmap* bitmap) {
  // A null bitmap becomes a null handle, so it ends in the same exception as a failed creation.
  AttachOrThrow(*this, bitmap != nullptr ? ::CreatePatternBrush(*bitmap) : nullptr);
}
CBrush* PASCAL CBrush::FromHandle(HBRUSH brush) { return TypedFromHandle<CBrush>(brush); }
BOOL CBrush::CreateSolidBrush(COLORREF color) { return AttachCreated(*this, ::CreateSolidBrush(color)); }
BOOL CBrush::CreateHatchBrush(int index, COLORREF color) {
  return AttachCreated(*this, ::CreateHatchBrush(index, color));
}
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
  return bitmap != nullptr && AttachCreated(*this, ::CreatePatternBrush(*bitmap));
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush) {
  return AttachCreated(*this, ::CreateBrushIndirect(logBrush));
}
// Copies the present colour into a brush of its own, so a later change of the system colours does
// not show in it.
BOOL CBrush::CreateSysColorBrush(int index) { return AttachCreated(*this, ::CreateSolidBrush(GetSysColor(index))); }
int CBrush::GetLogBrush(LOGBRUSH* logBrush) const { return GetObject(sizeof(LOGBRUSH), logBrush); }

CFont* PASCAL CFont::FromHandle(HFONT font) { return TypedFromHandle<CFont>(font); }
BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) { return AttachCreated(*this, ::CreateFontIndirectA(logFont)); }
BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, LPCSTR faceName) {
  return AttachCreated(*this, ::CreateFontA(height, width, escapement, orientation, weight, italic, underline,
                                            strikeOut, charSet, outPrecision, clipPrecision, quality,
                                            pitchAndFamily, faceName));
}

BOOL CFont::CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc) {
  LOGFONT logFont = {};
  logFont.lfCharSet = DEFAULT_CHARSET;
  // Still tenths of a point, 120 for 12 points; CreatePointFontIndirect turns it into logical
  // units.
  logFont.lfHeight = pointSize;
  // lstrcpynA cuts a long name to fit and still ends it with a null.
  if (faceName != nullptr) lstrcpynA(logFont.lfFaceName, faceName, static_cast<int>(sizeof logFont.lfFaceName));
  return CreatePointFontIndirect(&logFont, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc) {
  if (logFont == nullptr) return FALSE;
  HDC hdc = dc != nullptr ? dc->m_hAttribDC : ::GetDC(nullptr);
  // Tenths of a point to device pixels (72 points an inch), then to logical units.
  POINT size = {0, RoundedMulDiv(GetDeviceCaps(hdc, LOGPIXELSY), logFont->lfHeight, 720)};
  POINT origin = {0, 0};
  DPtoLP(hdc, &size, 1);
  // DPtoLP also applies the origins of the DC, so a height has to be the distance between two
  // converted points, not one converted y.
  DPtoLP(hdc, &origin, 1);
  // The DC is needed until both conversions are done, and is released only if it was borrowed
  // here.
  if (dc == nullptr) ::ReleaseDC(nullptr, hdc);
  LOGFONT scaled = *logFont;
  // A negative lfHeight asks for character height instead of cell height. abs comes first because
  // the distance is negative in a mapping mode whose y axis points up. 12 points at 96 dots an
  // inch make 16 pixels, so MM_TEXT gives -16.
  scaled.lfHeight = -std::abs(size.y - origin.y);
  return CreateFontIndirect(&scaled);
}

int CFont::GetLogFont(LOGFONT* logFont) const { return GetObject(sizeof(LOGFONT), logFont); }

CBitmap* PASCAL CBitmap::FromHandle(HBITMAP bitmap) { return TypedFromHandle<CBitmap>(bitmap); }
BOOL CBitmap::LoadBitmap(LPCSTR resourceName) {
  return AttachCreated(*this, ::LoadBitmapA(AfxGetResourceHandle(), resourceName));
}
BOOL CBitmap::LoadBitmap(UINT resourceId) { return LoadBitmap(MAKEINTRESOURCEA(resourceId)); }
BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  return AttachCreated(*this, ::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}
BOOL CBitmap::CreateBitmapIndirect(LPBITMAP bitmap) { return AttachCreated(*this, ::CreateBitmapIndirect(bitmap)); }
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  // A fresh memory DC holds a monochrome bitmap, so passing one yields a monochrome bitmap too.
  return dc != nullptr && AttachCreated(*this, ::CreateCompatibleBitmap(dc->m_hDC, width, height));
}
int CBitmap::GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }
DWORD CBitmap::GetBitmapBits(DWORD count, LPVOID bits) const {
  return static_cast<DWORD>(::GetBitmapBits(*this, static_cast<LONG>(count), bits));
}
DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits) {
  return static_cast<DWORD>(::SetBitmapBits(*this, count, bits));
}

CPalette* PASCAL CPalette::FromHandle(HPALETTE palette) { return TypedFromHandle<CPalette>(palette); }
BOOL CPalette::CreatePalette(LPLOGPALETTE logPalette) { return AttachCreated(*this, ::CreatePalette(logPalette)); }
BOOL CPalette::CreateHalftonePalette(CDC* dc) {
  return dc != nullptr && AttachCreated(*this, ::CreateHalftonePalette(dc->m_hDC));
}
int CPalette::GetEntryCount() const {
  WORD count = 0;
  // For a palette, GetObject writes just a WORD with the number of entries; a failed call gives 0.
  return GetObject(sizeof count, &count) != 0 ? count : 0;
}
UINT CPalette::GetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY entries) const {
  return ::GetPaletteEntries(*this, start, count, entries);
}
UINT CPalette::SetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY entries) {
  return ::SetPaletteEntries(*this, start, count, entries);
}
UINT CPalette::GetNearestPaletteIndex(COLORREF color) const { return ::GetNearestPaletteIndex(*this, color); }

CRgn* PASCAL CRgn::FromHandle(HRGN region) { return TypedFromHandle<CRgn>(region); }
BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
  return AttachCreated(*this, ::CreateRectRgn(left, top, right, bottom));
}
BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect) { return AttachCreated(*this, ::CreateRectRgnIndirect(rect)); }
BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom) {
  return AttachCreated(*this, ::CreateEllipticRgn(left, top, right, bottom));
}
BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT rect) { return AttachCreated(*this, ::CreateEllipticRgnIndirect(rect)); }
BOOL CRgn::CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
  return AttachCreated(*this, ::CreateRoundRectRgn(left, top, right, bottom, width, height));
}
BOOL CRgn::CreatePolygonRgn(LPPOINT points, int count, int polyFillMode) {
  return AttachCreated(*this, ::CreatePolygonRgn(points, count, polyFillMode));
}
// Reshapes the region already held and keeps its handle, so a Create method must have run first.
void CRgn::SetRectRgn(int left, int top, int right, int bottom) { ::SetRectRgn(*this, left, top, right, bottom); }
void CRgn::SetRectRgn(LPCRECT rect) { ::SetRectRgn(*this, rect->left, rect->top, rect->right, rect->bottom); }
// This object receives the result and must already hold a region. A null operand is passed on as a
// null handle, which suits RGN_COPY, where the second one is not used.
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
  return ::CombineRgn(*this, a != nullptr ? static_cast<HRGN>(*a) : nullptr, b != nullptr ? static_cast<HRGN>(*b) : nullptr,
                      mode);
}
int CRgn::CopyRgn(const CRgn* source) { return CombineRgn(source, nullptr, RGN_COPY); }
BOOL CRgn::EqualRgn(const CRgn* other) const { return other != nullptr && ::EqualRgn(*this, *other); }
int CRgn::OffsetRgn(int dx, int dy) { return ::OffsetRgn(*this, dx, dy); }
int CRgn::OffsetRgn(POINT point) { return ::OffsetRgn(*this, point.x, point.y); }
int CRgn::GetRgnBox(LPRECT rect) const { return ::GetRgnBox(*this, rect); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
BOOL CRgn::PtInRegion(POINT point) const { return ::PtInRegion(*this, point.x, point.y); }
BOOL CRgn::RectInRegion(LPCRECT rect) const { return ::RectInRegion(*this, rect); }
