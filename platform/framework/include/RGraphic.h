// Graphics: pictures held as drawing models that render at any size.
//
// RSingleGraphic's model is a list of operations with their operands in separate
// lists, each operation taking the next unused operands of its lists:
//   0 pen width (one 32-bit value, graphic units)      1 line flags (one 16-bit value)
//   2 fill colour (one colour)                         3 outline colour (one colour)
//   4 a polyline (count, points)                       5 a polygon (kind, count, points)
//   6 a path (kind, count, operators, points)          7 end of the graphic
//   8 gradient fill (one index into the fills; fills refer to ramps by index)
// Kinds are the fill methods: 0 outline, 1 fill, 2 both.
//
// Rendering choices:
// - The graphic size is stretched to the size given to Render, then the transform.
// - Pens start 1 graphic unit wide and black, fills black; a width below one device
//   pixel draws one pixel. Line flags are kept with the state; GDI pens have fixed
//   caps and joins, so they change nothing drawn.
// - Operation 2 ends a gradient and operation 8 starts one: the fill evaluates the
//   gradient in graphic units through the fill's own transform.
// - Polylines (4) are always stroked; a polygon or path closes its figures for filling.
// - Monochrome graphics drawn with a monochrome colour keep their shading: each colour
//   becomes the monochrome colour weighted by its darkness (white stays white;
//   gradients use their middle colour).
// - Render cache: a graphic of at least its threshold's points (kRenderCacheThreshold
//   unless set), with its cache enabled, drawn on a
//   screen surface, is drawn once into a bitmap and a mask (the model on white and on
//   black: pixels that agree are the graphic's) and then copied through the mask while
//   the size, the transform's scale and rotation and the monochrome colour stay the
//   same; a new translation only moves the copy. The latest eight such drawings are
//   kept. Printing always draws the model.
//   Changing the model's lists calls for InvalidateRenderCache.
// - Defaults: a graphic made with `usesDefaults` set starts every drawing from its
//   default fill and pen colours and pen width (SetDefaultColors, SetDefaultPenWidth)
//   instead of black and 1 unit. SetFillMethods overrides the kind of every figure.
//   Either change drops the render cache, so that passes with other colours, pens or
//   methods draw their own picture.
// - Working copy: once RefreshWorkingPoints has copied the points, the graphic draws
//   the working copy (which a caller may move, as for a temporary transform) until the
//   next Undefine.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "EPathOperator.h"
#include "RBitmapImage.h"
#include "R2dTransform.h"
#include "RColor.h"
#include "RGradientFill.h"
#include "RGradientRamp.h"
#include "RPath.h"
#include "RRect.h"

class RDrawingSurface;

class RGraphic {
 public:
  virtual ~RGraphic() = default;
  // Draws the graphic to fill `size` (caller's units) mapped by `transform`.
  // With `monochrome` set the graphic is drawn in `monochromeColor` alone.
  virtual void Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                      const RIntRect& clip, const RColor& monochromeColor, bool monochrome = false) = 0;
  // The graphic's outline for `size` through `transform`, appended to `path`; false
  // when there is nothing to outline.
  virtual bool GetOutlinePath(RPath& path, const RRealSize& size, const R2dTransform& transform) = 0;
  virtual void OnXDisplayChange() {}
  // Width over height; graphics without proportions of their own answer 1.
  virtual float GetAspectRatio() const { return 1.0f; }
  virtual bool IsMonochrome() const = 0;
  virtual void Undefine() = 0;

  const RColor& GetMonochromeColor() const { return fMonochromeColor; }
  void SetMonochromeColor(const RColor& color) { fMonochromeColor = color; }

 private:
  RColor fMonochromeColor = RColor(kBlack);
};

// A strip of repeated pieces; the graphic plug-in's horizontal and vertical banners
// derive from it.
class RBannerGraphic : public RGraphic {};

class RSingleGraphic : public RGraphic {
 public:
  enum EOperation : int32_t {
    kPenWidth = 0,
    kLineFlags = 1,
    kFillColor = 2,
    kPenColor = 3,
    kPolyline = 4,
    kPolygon = 5,
    kPathOperation = 6,
    kEndGraphic = 7,
    kGradientFill = 8
  };

  RSingleGraphic() = default;
  explicit RSingleGraphic(bool usesDefaults) : fUsesDefaults(usesDefaults) {}

  void Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform, const RIntRect& clip,
              const RColor& monochromeColor, bool monochrome = false) override;
  bool GetOutlinePath(RPath& path, const RRealSize& size, const R2dTransform& transform) override;
  float GetAspectRatio() const override;
  bool IsMonochrome() const override { return fMonochrome; }
  void Undefine() override;

  const RRealSize& GetGraphicSize() const { return fGraphicSize; }
  void SetGraphicSize(const RRealSize& size) { fGraphicSize = size; }
  void SetMonochrome(bool monochrome) { fMonochrome = monochrome; }
  uint8_t GetLoadOption() const { return fLoadOption; }
  void SetLoadOption(uint8_t option) { fLoadOption = option; }
  // The first box, when one was set.
  bool GetFirstBox(RRealRect& box) const;
  void SetFirstBox(const RRealRect& box);
  void ClearFirstBox() { fHasFirstBox = false; }
  void InvalidateRenderCache() { fCaches.clear(); }

  // The graphic's units to the device for a drawing at `size` through `transform`.
  R2dTransform CalcRenderXform(const RRealSize& size, const R2dTransform& transform) const;
  bool UsesDefaults() const { return fUsesDefaults; }
  void SetDefaultColors(const RColor& pen, const RColor& fill);
  void SetDefaultPenWidth(float width);
  // A fill method (0 outline, 1 fill, 2 both) for every figure; kFigureFillMethods
  // gives each figure its own again.
  static constexpr int16_t kFigureFillMethods = -1;
  void SetFillMethods(int16_t method);
  int16_t GetFillMethods() const { return fFillMethods; }
  // Copies the points into the working copy, which drawings use from then on.
  void RefreshWorkingPoints();
  bool HasWorkingPoints() const { return fHasWorkingPoints; }
  // Moves the working copy through the transform (from the points when
  // `fromPoints`, else from where the copy is); drops the render cache.
  void TransformWorkingPoints(const R2dTransform& transform, bool fromPoints);
  const std::vector<RRealPoint>& GetWorkingPoints() const { return fWorkingPoints; }

  static constexpr size_t kRenderCacheThreshold = 1000;
  // The render cache of this graphic: on, for graphics of at least
  // kRenderCacheThreshold points, unless changed here. Off for graphics drawn in
  // several passes of other colours, which would only fill the cache to throw it away.
  void EnableRenderCache(bool enable);
  bool IsRenderCacheEnabled() const { return fCacheEnabled; }
  void SetRenderCacheThreshold(size_t points) { fCacheThreshold = points; }
  size_t GetRenderCacheThreshold() const { return fCacheThreshold; }

  // The model's lists, appended to by loaders in their own order.
  std::vector<int32_t> fOperations;
  std::vector<RColor> fColors;
  std::vector<int32_t> fLongValues;
  std::vector<int16_t> fShortValues;
  std::vector<int16_t> fKinds;
  std::vector<int32_t> fCounts;
  std::vector<EPathOperator> fPathOperators;
  std::vector<RRealPoint> fPoints;
  std::vector<RGradientFill> fFills;
  std::vector<RGradientRamp> fRamps;
  std::vector<int32_t> fGradientSelections;

 private:
  // Walks the model; `shape` gets each figure with its kind and the fill and pen in
  // force. False when an operation runs past its operands.
  template <class Visitor>
  bool Walk(Visitor&& shape) const;
  void RenderModel(RDrawingSurface& surface, const R2dTransform& toDevice, const RIntRect& clip,
                   const RColor& monochromeColor, bool monochrome) const;
  bool RenderFromCache(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                       const RIntRect& clip, const RColor& monochromeColor, bool monochrome);

  struct RenderCache {
    RBitmapImage picture;
    RBitmapImage mask;
    RRealSize size;
    R2dTransform transform;
    RColor monochrome;
    bool monochromeDrawing = false;
    RIntRect deviceBounds;
  };
  // The latest drawings, oldest first: pieces drawn in several sizes and
  // reflections keep one each.
  std::list<RenderCache> fCaches;
  static constexpr size_t kRenderCacheEntries = 8;
  bool fCacheEnabled = true;
  size_t fCacheThreshold = kRenderCacheThreshold;

  const std::vector<RRealPoint>& DrawnPoints() const {
    return fHasWorkingPoints && fWorkingPoints.size() == fPoints.size() ? fWorkingPoints : fPoints;
  }

  RRealSize fGraphicSize;
  bool fUsesDefaults = false;
  RColor fDefaultPen = RColor(kBlack);
  RColor fDefaultFill = RColor(kBlack);
  float fDefaultPenWidth = 1.0f;
  int16_t fFillMethods = kFigureFillMethods;
  std::vector<RRealPoint> fWorkingPoints;
  bool fHasWorkingPoints = false;
  bool fMonochrome = false;
  uint8_t fLoadOption = 0;
  RRealRect fFirstBox;
  bool fHasFirstBox = false;
};
