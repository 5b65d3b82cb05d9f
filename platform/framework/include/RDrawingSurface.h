// Drawing surfaces: one drawing state (pen, fill, foreground mode, tint, font, clip)
// over a GDI device context. Integer forms take device units; float forms take local
// points and the transform that maps them to device units.
//
// Rendering choices:
// - Pen widths are device pixels; a width below 1 draws 1 pixel.
// - Gradient fills are evaluated per device pixel (pixel centres) in the space before
//   the drawing transform, and laid down in runs of equal colour; GDI gives no
//   antialiasing, so shapes have hard edges on every surface.
// - Gradient pens draw with the colour at the gradient's start.
// - Tint (percent) moves every colour towards white before it is drawn: 100 is the
//   colour itself, 0 white.
// - Foreground mode 7 (exclusive-or) affects pens and fills alike, so drawing the same
//   thing twice restores the pixels.
// - Curves are flattened to within a quarter of a device pixel.
// - Colouring-book mode (printing outlines to colour in): fills are drawn white and
//   pens and text black, whatever colours are set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "R2dTransform.h"
#include "RColor.h"
#include "RRect.h"
#include "RVectorRect.h"
#include "YFont.h"
#include "win/gdi.h"

class RVectorImage;

using YDrawMode = int;
using YPenStyle = int;
using YPenWidth = int32_t;
using YTint = int;

// Foreground modes are the binary raster operations; these two are the ones drawn with.
inline constexpr YDrawMode kNormal = R2_COPYPEN;  // 13
inline constexpr YDrawMode kXOR = R2_XORPEN;      // 7

// Pen styles by their numbers.
enum EPenStyles : YPenStyle {
  kSolidPen = 0,
  kDashPen = 1,
  kDotPen = 2,
  kDashDotPen = 3,
  kDashDotDotPen = 4,
  kNullPen = 5,
  kInsideFramePen = 6
};

inline constexpr YTint kMaxTint = 100;

class RDrawingSurface {
 public:
  explicit RDrawingSurface(bool isPrinting = false);
  virtual ~RDrawingSurface();
  RDrawingSurface(const RDrawingSurface&) = delete;
  RDrawingSurface& operator=(const RDrawingSurface&) = delete;

  // The device context drawn into; null before the surface is set up.
  HDC GetSurfaceDC() const { return fDC; }
  // Device pixels per inch on each axis.
  virtual RIntSize GetDPI() const;
  bool IsPrinting() const { return fIsPrinting; }
  virtual bool IsPrintingCanceled() const { return false; }
  // Set while a whole panel is printed as one bitmap (for colours a printer cannot
  // draw directly); screen-only outlines are left out then.
  void SetFullPanelBitmapPrintingMode(bool on) { fFullPanelBitmapPrinting = on; }
  bool GetFullPanelBitmapPrintingMode() const { return fFullPanelBitmapPrinting; }

  // Pen black, 1 pixel, solid; fill white; foreground mode normal; tint 100; no font.
  // The clip is left alone.
  void RestoreDefaults();

  void SetPenColor(const RColor& color) { fPenColor = color; }
  const RColor& GetPenColor() const { return fPenColor; }
  void SetPenWidth(YPenWidth width) { fPenWidth = width; }
  YPenWidth GetPenWidth() const { return fPenWidth; }
  void SetPenStyle(YPenStyle style) { fPenStyle = style; }
  YPenStyle GetPenStyle() const { return fPenStyle; }
  void SetFillColor(const RColor& color) { fFillColor = color; }
  const RColor& GetFillColor() const { return fFillColor; }
  // Any binary raster operation 1 to 16; others are ignored.
  void SetForegroundMode(YDrawMode mode);
  YDrawMode GetForegroundMode() const { return fForegroundMode; }
  // 0 to 100; values outside are clamped.
  void SetTint(YTint tint);
  YTint GetTint() const { return fTint; }

  // Lines in device units, and the float forms through a transform (rounded by
  // RoundToLong after the transform).
  void MoveTo(const RIntPoint& point);
  void LineTo(const RIntPoint& point);
  void MoveTo(const RRealPoint& point, const R2dTransform& transform);
  void LineTo(const RRealPoint& point, const R2dTransform& transform);
  void Polyline(const RIntPoint* points, int count);

  // Polygons (device units) framed with the pen or filled with the fill colour.
  void FramePolygon(const RIntPoint* points, int count);
  void FillPolygon(const RIntPoint* points, int count) { FillPolyPolygon(points, &count, 1, R2dTransform()); }
  // Several polygons filled as one shape (alternate rule, or the winding rule while it
  // is set); `colorTransform` maps the fill colour's space to device units, for
  // gradients.
  void FillPolyPolygon(const RIntPoint* points, const int* counts, int polygons, const R2dTransform& colorTransform);
  // The winding rule fills overlapping polygons of one turning sense as their union.
  // RestoreDefaults sets the alternate rule again.
  void SetWindingFill(bool on) { fWindingFill = on; }
  bool GetWindingFill() const { return fWindingFill; }

  void FrameRectangle(const RIntRect& rect);
  void FillRectangle(const RIntRect& rect);
  void FrameRectangle(const RRealRect& rect, const R2dTransform& transform);
  void FillRectangle(const RRealRect& rect, const R2dTransform& transform);
  void FrameVectorRect(const RRealVectorRect& rect, const R2dTransform& transform);
  void FillVectorRect(const RRealVectorRect& rect, const R2dTransform& transform);
  void FrameEllipse(const RIntRect& rect);
  void FillEllipse(const RIntRect& rect);
  void FrameEllipse(const RRealRect& rect, const R2dTransform& transform);
  void FillEllipse(const RRealRect& rect, const R2dTransform& transform);
  // Inverts every pixel of the rectangle (drawing it twice restores them).
  void InvertRectangle(const RIntRect& rect);
  void InvertRectangle(const RRealRect& rect, const R2dTransform& transform);

  // Clipping, device units. SetClipRect replaces the clip; the Intersect forms narrow
  // it; RemoveClip draws everywhere again. A region is copied, the caller keeps it.
  void SetClipRect(const RIntRect& rect);
  void IntersectClipRect(const RIntRect& rect);
  void SetClipRegion(HRGN region);
  void IntersectClipRegion(HRGN region);
  void RemoveClip();
  // The clip's bounding box (the whole surface when there is no clip).
  RIntRect GetClipRect() const;
  // True when some part of the rectangle (device units) is inside the clip.
  bool IsVisible(const RIntRect& rect) const;

  // Text in the font set last, in the pen colour, with its baseline's left end at the
  // point. `advances` (device units, one per character) replace the font's own.
  void SetFont(const LOGFONTA& font);
  void DrawString(const RIntPoint& point, const std::string& text, const int* advances = nullptr);
  RIntSize GetTextExtent(const std::string& text) const;

  void SetColoringBookMode(bool on) { fColoringBook = on; }
  bool GetColoringBookMode() const { return fColoringBook; }

  // Vertical metrics of the font set last, in device units (height, ascent, descent,
  // external leading); zeros without a context.
  YFontDimensions GetActualFontDimensions() const;

  // A colour as it is drawn here: tinted.
  RSolidColor GetDrawingColor(const RSolidColor& color) const;

  // A frame drawn with the pen, wholly inside the rectangle (the float form's corners
  // pass through the transform first): the pen's width grows inwards.
  void FrameRectangleInside(const RIntRect& rect);
  void FrameRectangleInside(const RRealRect& rect, const R2dTransform& transform);

  // A recording surface puts what is drawn into a vector picture instead of its
  // context: fills and pens (in the colours drawn, tint applied) become shapes,
  // bitmaps stretched copies. Gradients record the colour at their start; text,
  // inversions, exclusive-or drawing and the clip are not recorded.
  RVectorImage* GetRecordingImage() const { return fRecording; }
  // Device units to the recorded picture's frame units.
  RRealRect RecordedRect(const RIntRect& device) const;

  // Set on surfaces that must show no selection (printers, previews, thumbnails).
  void SetSuppressSelection(bool suppress) { fSuppressSelection = suppress; }
  bool IsSelectionSuppressed() const { return fSuppressSelection || fIsPrinting; }

 protected:
  // Makes `dc` the context drawn into (null for none); the surface never deletes it.
  void SetSurfaceDC(HDC dc);
  // Records into `image` (null stops) with device units scaled into its frame units.
  void SetRecordingImage(RVectorImage* image, const RRealSize& framePerDevice);

 private:
  class ScopedPen;
  class ScopedBrush;
  RSolidColor PenColor() const;
  RSolidColor FillColor(const RSolidColor& color) const;
  void StrokePoints(const std::vector<POINT>& points, bool closed);
  void FillGradient(const RIntPoint* points, const int* counts, int polygons, const R2dTransform& colorTransform);
  // A linear gradient over `box` (clipped to the shape already) as bands of one colour
  // each; false when the fill colour is not linear or the drawing mode needs pixels.
  bool FillLinearBands(const RECT& box, const R2dTransform& toColor);
  // A radial or square gradient over `box` as nested rings of one colour each, drawn
  // with the colour's space mapped to the device by `colorTransform`; false for other
  // colours, singular transforms, or a drawing mode that needs pixels.
  bool FillRingBands(const RECT& box, const R2dTransform& colorTransform);
  std::vector<POINT> TransformedPolygon(const std::vector<RRealPoint>& points, const R2dTransform& transform) const;
  bool Records() const { return fRecording != nullptr && fForegroundMode == kNormal; }
  void RecordFill(const RIntPoint* points, const int* counts, int polygons);
  void RecordStroke(const std::vector<POINT>& points, bool closed);
  std::vector<RRealPoint> FlattenedEllipse(const RRealRect& rect, const R2dTransform& transform) const;

  HDC fDC = nullptr;
  bool fIsPrinting = false;
  bool fFullPanelBitmapPrinting = false;
  RColor fPenColor;
  YPenWidth fPenWidth = 1;
  YPenStyle fPenStyle = kSolidPen;
  RColor fFillColor;
  YDrawMode fForegroundMode = kNormal;
  YTint fTint = kMaxTint;
  bool fColoringBook = false;
  bool fWindingFill = false;
  HFONT fFont = nullptr;
  HGDIOBJ fOriginalFont = nullptr;
  bool fSuppressSelection = false;
  RVectorImage* fRecording = nullptr;
  RRealSize fFramePerDevice{1, 1};
};

// The pen width in device pixels of a line `width` local units wide under `transform`
// (the mean of the two axes' scales), rounded, at least 1.
YPenWidth TransformedPenWidth(float width, const R2dTransform& transform);
