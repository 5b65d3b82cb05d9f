// How a component view is drawn through a bitmap: its content rendered on white at
// device resolution, its coverage mask taken from that, the vignette and special edge
// applied to the mask, then the shadow and glow laid onto what lies behind, the
// content blended over it through the mask, and the edge outline around it. The
// render cache keeps the content and its mask while the view's scale and rotation
// stay the same and nothing changed.
#pragma once

#include <cstdint>
#include <functional>

#include "R2dTransform.h"
#include "RBitmapImage.h"
#include "RDrawingSurface.h"
#include "RFrame.h"
#include "SoftEffects.h"

class RComponentView;

class RRenderCache {
 public:
  void Clear() {
    m_fValid = false;
    m_RendersAlike = 0;
  }
  // Renders with the same key before the bitmaps are kept (1: kept at once).
  void SetThreshold(uint32_t renders) { m_Threshold = renders; }
  uint32_t GetThreshold() const { return m_Threshold; }

  // True when the kept bitmaps fit a render through `transform` of `size`.
  bool Fits(const R2dTransform& transform, const RRealSize& size) const;
  // Keeps the bitmaps when the threshold is reached; `origin` is the bitmaps' device
  // corner minus the transform's whole-pixel translation.
  void Offer(const R2dTransform& transform, const RRealSize& size, const RBitmapImage& content,
             const RBitmapImage& mask, const RIntPoint& origin);
  const RBitmapImage& GetContent() const { return m_Content; }
  const RBitmapImage& GetMask() const { return m_Mask; }
  const RIntPoint& GetOrigin() const { return m_Origin; }

 private:
  bool SameKey(const R2dTransform& transform, const RRealSize& size) const;

  bool m_fValid = false;
  uint32_t m_Threshold = 1;
  uint32_t m_RendersAlike = 0;
  R2dTransform m_Transform;
  RRealSize m_Size;
  RBitmapImage m_Content;
  RBitmapImage m_Mask;
  RIntPoint m_Origin;
};

namespace framework::rendering {

struct REffects {
  const RSoftShadowSettings& shadow;
  const RSoftGlowSettings& glow;
  const RSoftVignetteSettings& vignette;
  const REdgeOutlineSettings& edgeOutline;
  const RSpecialEdgeSettings& specialEdge;
};

using ContentRenderer = std::function<void(RDrawingSurface&, const R2dTransform&, const RIntRect&)>;

// Draws the view's content through a bitmap with its effects; true when the content
// came from the cache.
bool RenderComposed(RComponentView& view, RDrawingSurface& surface, const R2dTransform& transform,
                    const RIntRect& rect, const REffects& effects, RRenderCache& cache, bool useCache,
                    const ContentRenderer& renderContent);

// The most tiles a view holds; a stored tile size that would give more is damaged.
inline constexpr double kMaxTilesPerView = 4096.0;

// Tiles of `tileSize` (with an offset less than a tile) that cover `size`.
double TileCount(const RRealSize& size, const RRealSize& tileSize);

// Draws the content once per tile over the view's size, for the tiles that meet the
// surface's clip only.
void RenderTiled(RDrawingSurface& surface, const R2dTransform& transform, const RRealSize& size,
                 const RRealSize& tileSize, const RRealSize& tileOffset,
                 const std::function<void(const R2dTransform&)>& renderTile);

// The frame's lines just inside the component's rectangle.
void RenderFrameLines(RDrawingSurface& surface, const R2dTransform& transform, const RRealSize& size,
                      const RFrame& frame, const RColor& color);

// Sets a surface's tint for a scope.
class ScopedTint {
 public:
  ScopedTint(RDrawingSurface& surface, YTint tint) : m_Surface(surface), m_Old(surface.GetTint()) {
    surface.SetTint(tint * m_Old / kMaxTint);
  }
  ~ScopedTint() { m_Surface.SetTint(m_Old); }
  ScopedTint(const ScopedTint&) = delete;
  ScopedTint& operator=(const ScopedTint&) = delete;

 private:
  RDrawingSurface& m_Surface;
  YTint m_Old;
};

}  // namespace framework::rendering
