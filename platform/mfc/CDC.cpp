/*
 * Wraps a device context handle in an object whose methods pass drawing, coordinate, clipping and
 * text calls on to GDI. State changes and drawing go to m_hDC, while many queries go to
 * m_hAttribDC; Attach, Detach and the map callback set both to the same value. A handle map for
 * each thread ties handles to objects, so a handle goes in through Attach and has to come out
 * through Detach before it is released. The paint, client and window contexts take their handle in
 * the constructor, throw when that fails, and return it in the destructor with the call that
 * matches how they got it.
 */
#include "mfc/CDC.h"

#include "handle_map.h"
#include "mfc/CWnd.h"
#include "mfc/Exceptions.h"
#include "safe_handle.h"

IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

namespace {

// Contexts live on the thread that draws with them.
zyl::mfc::HandleMap<CDC, HDC>& ContextMap() {
  // Being thread_local, the map on one thread knows nothing of a CDC attached on another. The
  // callback writes both members directly instead of calling Attach, which would try to add the
  // handle to this same map.
  thread_local zyl::mfc::HandleMap<CDC, HDC> map([](CDC& dc, HDC h) { dc.m_hDC = dc.m_hAttribDC = h; });
  return map;
}

// A null object turns into a null handle, so callers can pass nullptr through to GDI without a
// test of their own.
HGDIOBJ HandleOf(const CGdiObject* object) { return object != nullptr ? object->m_hObject : nullptr; }
HRGN RegionOf(const CRgn* region) { return region != nullptr ? static_cast<HRGN>(*region) : nullptr; }
HBRUSH BrushOf(const CBrush* brush) { return brush != nullptr ? static_cast<HBRUSH>(*brush) : nullptr; }

}  // namespace

CDC::~CDC() {
  // Contexts this object created are deleted; attached window contexts are the
  // business of the class that took them.
  if (m_hDC != nullptr) {
    // The handle leaves the map before it is deleted, because the system may reuse its value for a
    // later context. The derived classes detach in their own destructors, which run before this
    // one, so a handle from BeginPaint or GetDC does not reach DeleteDC here.
    HDC dc = Detach();
    ::DeleteDC(dc);
  }
}

HDC CDC::GetSafeHdc() const { return zyl::mfc::SafeHdcOf(this); }

CDC* PASCAL CDC::FromHandle(HDC dc) { return ContextMap().FromHandle(dc); }

// Touches the calling thread's map alone. A pointer that FromHandle made up for an unattached
// handle should not be kept beyond this call.
void PASCAL CDC::DeleteTempMap() { ContextMap().DeleteTemporaries(); }

// On TRUE the object owns the handle and its destructor will delete it. On FALSE both members are
// as they were and the caller still has to release the handle; that covers a null handle, an
// object that already holds one, and a refusal by the map.
BOOL CDC::Attach(HDC dc) {
  if (dc == nullptr || m_hDC != nullptr || !ContextMap().Add(dc, this)) return FALSE;
  m_hDC = m_hAttribDC = dc;
  return TRUE;
}

// Hands ownership back to the caller, who must now release the handle in the right way. On an
// empty object it skips the map and returns null.
HDC CDC::Detach() {
  HDC dc = m_hDC;
  if (dc != nullptr) ContextMap().Remove(dc, this);
  m_hDC = m_hAttribDC = nullptr;
  return dc;
}

// A null source asks GDI for a memory context that matches the screen. If this object already
// holds a context, Attach refuses, the new one is deleted and the old one stays in place. A new
// memory context starts with a one by one pixel bitmap, so a real bitmap has to be selected before
// drawing.
BOOL CDC::CreateCompatibleDC(CDC* dc) {
  HDC created = ::CreateCompatibleDC(dc != nullptr ? dc->m_hDC : nullptr);
  if (created != nullptr && Attach(created)) return TRUE;
  if (created != nullptr) ::DeleteDC(created);
  return FALSE;
}

BOOL CDC::CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData) {
  HDC created = ::CreateDCA(driver, device, output, initData);
  if (created != nullptr && Attach(created)) return TRUE;
  if (created != nullptr) ::DeleteDC(created);
  return FALSE;
}

// An information context answers queries such as GetDeviceCaps but cannot be drawn on. Ownership
// follows the same path as in CreateDC.
BOOL CDC::CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData) {
  HDC created = ::CreateICA(driver, device, output, initData);
  if (created != nullptr && Attach(created)) return TRUE;
  if (created != nullptr) ::DeleteDC(created);
  return FALSE;
}

BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) return FALSE;
  // Detach runs first as the argument, so the object is empty afterwards even if GDI reports
  // failure. This suits contexts made by the Create methods; those from GetDC or BeginPaint go
  // back through ReleaseDC or EndPaint.
  return ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
// Takes the number SaveDC returned, or a negative count back from the top, where -1 is the latest
// save. States saved after the restored one are lost.
BOOL CDC::RestoreDC(int savedDC) { return ::RestoreDC(m_hDC, savedDC); }
int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hAttribDC, index); }

// Returns the pen that was selected before. Callers keep it and select it back before they delete
// their own pen, since GDI objects must not be deleted while selected. The brush, font and bitmap
// overloads follow the same rule.
CPen* CDC::SelectObject(CPen* pen) {
  return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, HandleOf(pen))));
}
CBrush* CDC::SelectObject(CBrush* brush) {
  return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, HandleOf(brush))));
}
CFont* CDC::SelectObject(CFont* font) {
  return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, HandleOf(font))));
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, HandleOf(bitmap))));
}
// Unlike its siblings this returns a region complexity code, not the previous object. GDI copies
// the region, so the caller may delete it afterwards, and a null region removes the clipping.
int CDC::SelectObject(CRgn* region) { return ::SelectClipRgn(m_hDC, RegionOf(region)); }
CGdiObject* CDC::SelectObject(CGdiObject* object) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, HandleOf(object)));
}
CGdiObject* CDC::SelectStockObject(int index) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}
// Selecting alone does not map the colours; RealizePalette has to follow.
CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground) {
  return CPalette::FromHandle(
      ::SelectPalette(m_hDC, palette != nullptr ? static_cast<HPALETTE>(*palette) : nullptr, forceBackground));
}
UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }
CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
CBrush* CDC::GetCurrentBrush() const {
  return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
CBitmap* CDC::GetCurrentBitmap() const {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}
CPalette* CDC::GetCurrentPalette() const {
  return CPalette::FromHandle(static_cast<HPALETTE>(::GetCurrentObject(m_hDC, OBJ_PAL)));
}

COLORREF CDC::SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
// Asks m_hAttribDC although the setter writes m_hDC. The two agree as long as both members hold
// the same handle, which is how Attach leaves them.
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
COLORREF CDC::SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
int CDC::SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
int CDC::GetROP2() const { return ::GetROP2(m_hAttribDC); }
int CDC::SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
int CDC::SetPolyFillMode(int mode) { return ::SetPolyFillMode(m_hDC, mode); }
UINT CDC::SetTextAlign(UINT flags) { return ::SetTextAlign(m_hDC, flags); }
UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
int CDC::SetTextCharacterExtra(int extra) { return ::SetTextCharacterExtra(m_hDC, extra); }

// GDI writes the old origin into the local point, so a caller can undo the change by passing the
// returned value back in.
CPoint CDC::SetBrushOrg(int x, int y) {
  CPoint previous;
  ::SetBrushOrgEx(m_hDC, x, y, &previous);
  return previous;
}
CPoint CDC::SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }
CPoint CDC::GetBrushOrg() const {
  CPoint origin;
  ::GetBrushOrgEx(m_hDC, &origin);
  return origin;
}

int CDC::SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
int CDC::GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
// Names the logical point that lands on the viewport origin. In MM_TEXT with a viewport origin of
// 0, an origin of x = 10 puts logical 10 at device 0, so drawing shifts left.
CPoint CDC::SetWindowOrg(int x, int y) {
  CPoint previous;
  ::SetWindowOrgEx(m_hDC, x, y, &previous);
  return previous;
}
CPoint CDC::SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
CPoint CDC::GetWindowOrg() const {
  CPoint origin;
  ::GetWindowOrgEx(m_hAttribDC, &origin);
  return origin;
}
// Works in device units and the other way round from the window origin: in MM_TEXT with a window
// origin of 0, x = 10 puts logical 0 at device 10, so drawing shifts right.
CPoint CDC::SetViewportOrg(int x, int y) {
  CPoint previous;
  ::SetViewportOrgEx(m_hDC, x, y, &previous);
  return previous;
}
CPoint CDC::SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
CPoint CDC::GetViewportOrg() const {
  CPoint origin;
  ::GetViewportOrgEx(m_hAttribDC, &origin);
  return origin;
}
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
  CPoint previous;
  ::OffsetWindowOrgEx(m_hDC, dx, dy, &previous);
  return previous;
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  CPoint previous;
  ::OffsetViewportOrgEx(m_hDC, dx, dy, &previous);
  return previous;
}
// Extents take effect only in MM_ISOTROPIC or MM_ANISOTROPIC, so SetMapMode has to come first. In
// the isotropic mode the window extent is set before the viewport extent, because GDI adjusts the
// latter to keep the units square.
CSize CDC::SetWindowExt(int cx, int cy) {
  CSize previous;
  ::SetWindowExtEx(m_hDC, cx, cy, &previous);
  return previous;
}
CSize CDC::SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
CSize CDC::SetViewportExt(int cx, int cy) {
  CSize previous;
  ::SetViewportExtEx(m_hDC, cx, cy, &previous);
  return previous;
}
CSize CDC::SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
void CDC::LPtoDP(LPPOINT points, int count) const { ::LPtoDP(m_hAttribDC, points, count); }
// A RECT has the layout of two POINTs, left and top followed by right and bottom, hence the cast
// and the count of 2. In a map mode whose y axis points up, top and bottom may come out in swapped
// order.
void CDC::LPtoDP(LPRECT rect) const { ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(rect), 2); }
void CDC::DPtoLP(LPPOINT points, int count) const { ::DPtoLP(m_hAttribDC, points, count); }
void CDC::DPtoLP(LPRECT rect) const { ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(rect), 2); }

int CDC::SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, RegionOf(region)); }
// A null region is accepted only with RGN_COPY, where it resets the clipping; the other modes need
// a real region.
int CDC::SelectClipRgn(CRgn* region, int mode) { return ::ExtSelectClipRgn(m_hDC, RegionOf(region), mode); }
// Can only shrink the clipping. To widen it again, select a new region or restore a saved state.
int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  return ::IntersectClipRect(m_hDC, left, top, right, bottom);
}
int CDC::IntersectClipRect(LPCRECT rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
  return ::ExcludeClipRect(m_hDC, left, top, right, bottom);
}
int CDC::ExcludeClipRect(LPCRECT rect) { return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom); }
int CDC::OffsetClipRgn(int dx, int dy) { return ::OffsetClipRgn(m_hDC, dx, dy); }
int CDC::GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::PtVisible(POINT point) const { return ::PtVisible(m_hDC, point.x, point.y); }
BOOL CDC::RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }

CPoint CDC::MoveTo(int x, int y) {
  CPoint previous;
  ::MoveToEx(m_hDC, x, y, &previous);
  return previous;
}
CPoint CDC::MoveTo(POINT point) { return MoveTo(point.x, point.y); }
CPoint CDC::GetCurrentPosition() const {
  CPoint position;
  ::GetCurrentPositionEx(m_hDC, &position);
  return position;
}
// Draws from the current position up to but not including the end point, then makes that point the
// current position, so calls can be chained after one MoveTo.
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
BOOL CDC::LineTo(POINT point) { return ::LineTo(m_hDC, point.x, point.y); }
BOOL CDC::Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
BOOL CDC::Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
// The point lists lie end to end in one array, and counts holds one entry for each polygon. With
// counts {3, 4} and polygons 2, GDI reads 7 points.
BOOL CDC::PolyPolygon(const POINT* points, const INT* counts, int polygons) {
  return ::PolyPolygon(m_hDC, points, counts, polygons);
}
BOOL CDC::PolyBezier(const POINT* points, int count) {
  // The sign test comes before the cast, since -1 would turn into a count of 4294967295. A valid
  // count is one start point plus three for each curve: 4, 7, 10 and so on.
  return count >= 0 && ::PolyBezier(m_hDC, points, static_cast<DWORD>(count));
}
BOOL CDC::Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(m_hDC, left, top, right, bottom); }
BOOL CDC::Rectangle(LPCRECT rect) { return ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom); }
BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height) {
  return ::RoundRect(m_hDC, left, top, right, bottom, width, height);
}
BOOL CDC::RoundRect(LPCRECT rect, POINT corner) {
  // The corner's x and y serve as the width and height of the rounding ellipse, not as a position.
  return ::RoundRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom, corner.x, corner.y);
}
BOOL CDC::Ellipse(int left, int top, int right, int bottom) { return ::Ellipse(m_hDC, left, top, right, bottom); }
BOOL CDC::Ellipse(LPCRECT rect) { return ::Ellipse(m_hDC, rect->left, rect->top, rect->right, rect->bottom); }
BOOL CDC::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  return ::Arc(m_hDC, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}
BOOL CDC::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  return ::Pie(m_hDC, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}
BOOL CDC::Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  return ::Chord(m_hDC, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}
void CDC::FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, BrushOf(brush)); }
void CDC::FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, BrushOf(brush)); }
void CDC::InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
// Drawn by XOR, so a second call with the same rectangle erases the first.
void CDC::DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
// The rectangle is not const because BF_ADJUST in the flags makes GDI shrink it to the area inside
// the edge.
BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  // With no characters and ETO_OPAQUE, the text call just fills the rectangle in the background
  // colour, so no brush has to be created. The old colour is put back so later text keeps its
  // background.
  COLORREF previous = ::SetBkColor(m_hDC, color);
  ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, previous);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  // Turns a size into edges: x 10 and cx 5 give left 10 and right 15. A negative size gives
  // reversed edges, which Draw3dRect uses for its right and bottom strips.
  CRect rect(x, y, x + cx, y + cy);
  FillSolidRect(&rect, color);
}
void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
  Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}
// Paints four strips one pixel thick. For 0, 0, 10, 5 the top one covers x 0 to 8 and the left one
// y 0 to 3; the right one runs from x 10 back to 9 and the bottom one from y 5 back to 4, both at
// full length. The top right and bottom left corners therefore take the bottomRight colour.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  FillSolidRect(x, y, cx - 1, 1, topLeft);
  FillSolidRect(x, y, 1, cy - 1, topLeft);
  FillSolidRect(x + cx, y, -1, cy, bottomRight);
  FillSolidRect(x, y + cy, cx, -1, bottomRight);
}
BOOL CDC::FillRgn(CRgn* region, CBrush* brush) { return ::FillRgn(m_hDC, RegionOf(region), BrushOf(brush)); }
BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height) {
  return ::FrameRgn(m_hDC, RegionOf(region), BrushOf(brush), width, height);
}
BOOL CDC::PaintRgn(CRgn* region) { return ::PaintRgn(m_hDC, RegionOf(region)); }
BOOL CDC::InvertRgn(CRgn* region) { return ::InvertRgn(m_hDC, RegionOf(region)); }
COLORREF CDC::SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
COLORREF CDC::SetPixel(POINT point, COLORREF color) { return ::SetPixel(m_hDC, point.x, point.y, color); }
// Reports only success, whereas SetPixel returns the colour that was really drawn.
BOOL CDC::SetPixelV(int x, int y, COLORREF color) { return ::SetPixelV(m_hDC, x, y, color); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::GetPixel(POINT point) const { return ::GetPixel(m_hDC, point.x, point.y); }
BOOL CDC::FloodFill(int x, int y, COLORREF color) { return ::FloodFill(m_hDC, x, y, color); }
BOOL CDC::ExtFloodFill(int x, int y, COLORREF color, UINT type) { return ::ExtFloodFill(m_hDC, x, y, color, type); }
BOOL CDC::DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
BOOL CDC::DrawIcon(POINT point, HICON icon) { return ::DrawIcon(m_hDC, point.x, point.y, icon); }

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }
BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop) {
  // A null source is passed on as a null handle, which fits raster operations that read no source,
  // such as BLACKNESS.
  return ::BitBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr, xSource, ySource, rop);
}
BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
                     int sourceHeight, DWORD rop) {
  // The stretch mode of this destination context decides how pixels are merged. Source and
  // destination widths of opposite sign mirror the image.
  return ::StretchBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr, xSource, ySource,
                      sourceWidth, sourceHeight, rop);
}

BOOL CDC::TextOut(int x, int y, LPCSTR text, int count) { return ::TextOutA(m_hDC, x, y, text, count); }
// Passes the stored length, so the text is not cut at an embedded zero.
BOOL CDC::TextOut(int x, int y, const CString& text) { return ::TextOutA(m_hDC, x, y, text, text.GetLength()); }
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count, LPINT widths) {
  return ::ExtTextOutA(m_hDC, x, y, options, rect, text, count, widths);
}
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT widths) {
  return ::ExtTextOutA(m_hDC, x, y, options, rect, text, static_cast<UINT>(text.GetLength()), widths);
}
// A count of -1 means the text ends at its zero. With DT_CALCRECT nothing is drawn and the
// rectangle is resized to fit.
int CDC::DrawText(LPCSTR text, int count, LPRECT rect, UINT format) {
  return ::DrawTextA(m_hDC, text, count, rect, format);
}
int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
  return ::DrawTextA(m_hDC, text, text.GetLength(), rect, format);
}
CSize CDC::GetTextExtent(LPCSTR text, int count) const {
  // Measures with the font now selected, so select the font first. The text counts as a single
  // line; line breaks do not add height.
  CSize size;
  ::GetTextExtentPoint32A(m_hAttribDC, text, count, &size);
  return size;
}
CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const { return ::GetTextMetricsA(m_hAttribDC, metrics); }
int CDC::GetTextFace(int count, LPSTR faceName) const { return ::GetTextFaceA(m_hAttribDC, count, faceName); }
int CDC::GetTextFace(CString& faceName) const {
  // The buffer starts zeroed, so if GDI writes nothing the caller gets an empty name rather than
  // stray bytes.
  char buffer[LF_FACESIZE] = {};
  int result = ::GetTextFaceA(m_hAttribDC, LF_FACESIZE, buffer);
  faceName = buffer;
  return result;
}
BOOL CDC::GetCharWidth(UINT first, UINT last, LPINT widths) const {
  // The caller's array needs last - first + 1 entries: 26 for 'A' to 'Z'.
  return ::GetCharWidth32A(m_hAttribDC, first, last, widths);
}

CPaintDC::CPaintDC(CWnd* wnd) : m_ps{}, m_hWnd(zyl::mfc::SafeHwndOf(wnd)) {
  // BeginPaint also validates the update region, so this class belongs in a WM_PAINT handler. If
  // Attach refuses, EndPaint is called before the throw, because the destructor of an object whose
  // constructor threw does not run.
  HDC dc = ::BeginPaint(m_hWnd, &m_ps);
  if (dc == nullptr || !Attach(dc)) {
    if (dc != nullptr) ::EndPaint(m_hWnd, &m_ps);
    AfxThrowResourceException();
  }
}

CPaintDC::~CPaintDC() {
  // Detaching leaves m_hDC null, so the base destructor will not delete the context. EndPaint
  // finds the handle in m_ps and does not need the detached value.
  Detach();
  ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(zyl::mfc::SafeHwndOf(wnd)) {
  // With a null window handle GetDC returns a context for the whole screen.
  HDC dc = ::GetDC(m_hWnd);
  if (dc == nullptr || !Attach(dc)) {
    if (dc != nullptr) ::ReleaseDC(m_hWnd, dc);
    AfxThrowResourceException();
  }
}

// The argument is evaluated first, which empties the object before the base destructor looks at
// it.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(zyl::mfc::SafeHwndOf(wnd)) {
  // Covers the whole window with its caption and borders, so 0, 0 is the window's corner and not
  // the client area's.
  HDC dc = ::GetWindowDC(m_hWnd);
  if (dc == nullptr || !Attach(dc)) {
    if (dc != nullptr) ::ReleaseDC(m_hWnd, dc);
    AfxThrowResourceException();
  }
}

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
