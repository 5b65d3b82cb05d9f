// The drawing area: device contexts, drawing objects, bitmaps, palettes, regions,
// fonts and text. Calls return what Windows returns and set the last error.
#pragma once

#include "win/base.h"
#include "win/gdi/constants.h"
#include "win/gdi/images.h"
#include "win/gdi/types.h"

// Device contexts. A memory context starts with a 1 × 1 monochrome bitmap; an
// information context (CreateIC) answers queries and draws nothing.
HDC CreateCompatibleDC(HDC dc);
// The context belongs to the caller and ends with DeleteDC; ReleaseDC is for contexts borrowed
// from a window.
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR port, const void* devMode);
HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR port, const void* devMode);
// Put the original objects back first: a bitmap still selected here cannot be selected into
// another context.
BOOL DeleteDC(HDC dc);
int SaveDC(HDC dc);
// A positive `savedDc` is a level that SaveDC returned, a negative one counts back from the newest
// (-1 is the last save). Levels above the restored one are dropped too: after three saves,
// RestoreDC(dc, 1) empties the stack and the next SaveDC gives 1 again.
BOOL RestoreDC(HDC dc, int savedDc);
int GetDeviceCaps(HDC dc, int index);
// Call it before touching the bits of a DIB section directly, since drawing calls may still be
// batched.
BOOL GdiFlush();

// Attributes.
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int rop2);
int GetROP2(HDC dc);
// After choosing HALFTONE, set the brush origin again with SetBrushOrgEx, or brush patterns may be
// misaligned.
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
// With TA_UPDATECP text output ignores its x and y, starts at the current position and moves it
// past the text.
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
int SetTextCharacterExtra(HDC dc, int extra);
int GetTextCharacterExtra(HDC dc);
BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetBrushOrgEx(HDC dc, LPPOINT origin);

// Coordinates.
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
// Device x = (x - window origin) * viewport extent / window extent + viewport origin. With window
// origin 10, extents 100 and 200 and viewport origin 5, logical 30 gives (30 - 10) * 200 / 100 + 5
// = 45.
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin);
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin);
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
// The extents take effect in MM_ISOTROPIC and MM_ANISOTROPIC; the fixed modes ignore them. In
// MM_ISOTROPIC set the window extent before the viewport extent, which is adjusted to keep both
// axes at one scale.
BOOL SetWindowExtEx(HDC dc, int x, int y, LPSIZE previous);
BOOL GetWindowExtEx(HDC dc, LPSIZE extent);
BOOL SetViewportExtEx(HDC dc, int x, int y, LPSIZE previous);
BOOL GetViewportExtEx(HDC dc, LPSIZE extent);
// Converts in place. A RECT passed as two points can come back with top below bottom when the
// mapping mode has y going up.
BOOL LPtoDP(HDC dc, LPPOINT points, int count);
BOOL DPtoLP(HDC dc, LPPOINT points, int count);

// Objects.
HGDIOBJ GetStockObject(int index);
// Returns the object it replaces, which the caller keeps to select back later; for a region the
// result is a complexity code, not a handle. A bitmap goes into a memory context, and into one at
// a time.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Fails for a pen, brush, font or bitmap still selected into a context, so select the old object
// back first.
BOOL DeleteObject(HGDIOBJ object);
// With a null buffer the result is the size needed, which varies for a pen made by ExtCreatePen.
int GetObjectA(HANDLE object, int size, LPVOID buffer);
DWORD GetObjectType(HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
BOOL UnrealizeObject(HGDIOBJ object);
// The width is in logical units, with 0 meaning one pixel at every scale. A dashed or dotted style
// needs a width of at most 1 pixel; wider pens draw solid.
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
// A monochrome bitmap has no colours of its own: the brush takes the text and background colours
// of the context it paints on.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage);

// Drawing.
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetCurrentPositionEx(HDC dc, LPPOINT position);
// Draws up to the end point but not the point itself, then makes it the current position, so
// joined lines do not paint a shared pixel twice.
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL PolylineTo(HDC dc, const POINT* points, DWORD count);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons);
// Needs 3n + 1 points for n curves (7 for two), as each curve starts where the last ended;
// PolyBezierTo starts at the current position and takes 3n (6 for two).
BOOL PolyBezier(HDC dc, const POINT* points, DWORD count);
BOOL PolyBezierTo(HDC dc, const POINT* points, DWORD count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// The start and end points need not lie on the curve: each gives a ray from the centre, and the
// arc runs between their crossings with the ellipse.
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC dc, const RECT* rect);
// Draws by XOR, so a second call with the same rectangle removes the frame; an unpaired call
// leaves a stray one.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL ExtFloodFill(HDC dc, int x, int y, COLORREF color, UINT type);
BOOL FloodFill(HDC dc, int x, int y, COLORREF color);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);

// Bitmaps. Bits given to CreateBitmap and Get/SetBitmapBits are rows top-down, each
// padded to 16 bits; DIB rows are padded to 32 bits and run bottom-up unless the
// height is negative.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateBitmapIndirect(const BITMAP* bitmap);
// Pass the window's context, not a fresh memory context: that one still holds its monochrome
// bitmap, and the result would be monochrome too.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// The memory returned through `bits` belongs to the bitmap when `section` is null and goes with
// DeleteObject.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage);
LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits);
// The bitmap must not be selected into a context during the call. Row padding differs from
// SetBitmapBits: 9 pixels of 8 bits take 12 bytes here and 10 there.
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
// With null `bits` it fills in the header of `info` instead, which lets a caller size the buffer
// first.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage);
// Works on the DIB section selected into `dc`, so select the bitmap before the call.
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors);
UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors);
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
// From monochrome to colour, 0 bits become the destination's text colour and 1 bits its background
// colour. From colour to monochrome, pixels of the source's background colour become 1 and the
// rest 0, which is how masks are made.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
// Source and destination widths of opposite sign mirror the picture left to right, heights of
// opposite sign top to bottom.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                DWORD rop);

// Palettes. The screen is true-colour: a palette maps colours of 8-bit pictures and
// PALETTEINDEX values; realising it never changes the screen.
HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE CreateHalftonePalette(HDC dc);
// Palettes are selected here, not with SelectObject; RealizePalette follows to put the selected
// one into use.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
COLORREF GetNearestColor(HDC dc, COLORREF color);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries);
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, LPPALETTEENTRY entries);

// Regions (device units; a rectangle covers its left and top edges, not its right and
// bottom ones).
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const RECT* rect);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
HRGN CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int fillMode);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// `dest` must already be a region, for instance an empty CreateRectRgn, and may also be one of the
// sources. The result tells empty, simple and complex apart; ERROR is 0.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, LPRECT box);
// Call with null `data` for the byte count, then again with a buffer of that size.
DWORD GetRegionData(HRGN region, DWORD size, LPRGNDATA data);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);
BOOL PaintRgn(HDC dc, HRGN region);
BOOL InvertRgn(HDC dc, HRGN region);
// The context takes a copy, so the caller still owns and deletes `region`. Null removes the clip
// region. Coordinates are device units, unlike those of IntersectClipRect, which are logical.
int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC dc, int dx, int dy);
int GetClipBox(HDC dc, LPRECT rect);
// Copies into an existing `region`: 1 when there is a clip region, 0 when none is set, -1 on
// failure. A 0 must be restored by selecting null, not the untouched region.
int GetClipRgn(HDC dc, HRGN region);
BOOL PtVisible(HDC dc, int x, int y);
BOOL RectVisible(HDC dc, const RECT* rect);

// Fonts. Text is Windows-1252 (symbol fonts: the symbol encoding).
HFONT CreateFontIndirectA(const LOGFONTA* font);
// A negative height asks for the em height, a positive one for the cell height with internal
// leading. 10 points at 96 dpi is 10 * 96 / 72 = 13.3, passed as -13.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR faceName);
BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics);
int GetTextFaceA(HDC dc, int size, LPSTR faceName);
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, LPSIZE size);
BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int length, LPSIZE size);
// `dx` needs room for `length` entries, each the width from the start of the text through that
// character. With null `fit`, `maxExtent` is ignored.
BOOL GetTextExtentExPointA(HDC dc, LPCSTR text, int length, int maxExtent, LPINT fit, LPINT dx, LPSIZE size);
BOOL GetCharWidth32A(HDC dc, UINT first, UINT last, LPINT widths);
BOOL GetCharWidthA(HDC dc, UINT first, UINT last, LPINT widths);
BOOL GetCharABCWidthsA(HDC dc, UINT first, UINT last, LPABC widths);
DWORD GetKerningPairsA(HDC dc, DWORD count, LPKERNINGPAIR pairs);
UINT GetOutlineTextMetricsA(HDC dc, UINT size, LPOUTLINETEXTMETRICA metrics);
DWORD GetGlyphOutlineA(HDC dc, UINT character, UINT format, LPGLYPHMETRICS metrics, DWORD size, LPVOID buffer,
                       const MAT2* matrix);
// The callback continues the enumeration by returning nonzero; 0 stops it, and the last value
// returned is the result.
int EnumFontFamiliesA(HDC dc, LPCSTR family, FONTENUMPROCA proc, LPARAM param);
int EnumFontFamiliesExA(HDC dc, LPLOGFONTA font, FONTENUMPROCA proc, LPARAM param, DWORD flags);
int EnumFontsA(HDC dc, LPCSTR face, FONTENUMPROCA proc, LPARAM param);

// Text output.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length);
// `dx` replaces the font's advances, one entry per character, so text can keep a layout measured
// elsewhere.
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx);
// length -1: the text ends at its NUL. Returns the height of the text drawn.
int DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format);
// With DT_CALCRECT nothing is drawn and `rect` is resized to the text. DT_MODIFYSTRING writes the
// shortened text back, so the buffer must be writable with room for four more characters.
int DrawTextExA(HDC dc, LPSTR text, int length, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params);

// System colours and units.
DWORD GetSysColor(int index);
// The system owns this brush; callers do not delete it.
HBRUSH GetSysColorBrush(int index);
// The low word is the horizontal unit, the high word the vertical.
LONG GetDialogBaseUnits();

// Plain macros replace these words in every scope, so a method named GetObject or TextOut is
// renamed wherever this header is included; declaration and callers must both see it.
#define CreateDC CreateDCA
#define CreateIC CreateICA
#define GetObject GetObjectA
#define CreateFontIndirect CreateFontIndirectA
#define CreateFont CreateFontA
#define GetTextMetrics GetTextMetricsA
#define GetTextFace GetTextFaceA
#define GetTextExtentPoint32 GetTextExtentPoint32A
#define GetTextExtentPoint GetTextExtentPointA
#define GetTextExtentExPoint GetTextExtentExPointA
#define GetCharWidth32 GetCharWidth32A
#define GetCharWidth GetCharWidthA
#define GetCharABCWidths GetCharABCWidthsA
#define GetKerningPairs GetKerningPairsA
#define GetOutlineTextMetrics GetOutlineTextMetricsA
#define GetGlyphOutline GetGlyphOutlineA
#define EnumFontFamilies EnumFontFamiliesA
#define EnumFontFamiliesEx EnumFontFamiliesExA
#define EnumFonts EnumFontsA
#define TextOut TextOutA
#define ExtTextOut ExtTextOutA
#define DrawText DrawTextA
#define DrawTextEx DrawTextExA
