/*
 * Draws a view's content together with its effects, repeats tiles over an area and strokes frame
 * lines. RenderComposed renders the content on white, derives a mask from it, shapes the mask by
 * vignette and special edge, then lays shadow, glow, content and outline over a ground. On screen
 * that ground is a copy of the pixels behind; in print it is a white and a black picture from
 * which transparency is worked out. RRenderCache can lend content and mask between calls.
 * RenderTiled and RenderFrameLines work straight on the surface and put back the clip or pen they
 * changed.
 */
#include "RComponentRendering.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "RComponentView.h"
#include "ROffscreenDrawingSurface.h"
#include "RPictureWithOpacity.h"

namespace {

// Bitmaps larger than this are drawn for the visible part only and never kept.
constexpr int64_t kMaxCachedPixels = 16LL * 1024 * 1024;

// Rounds towards minus infinity, where a plain cast goes towards zero: -0.5 gives -1, so areas
// left of the origin still grow outward.
int32_t Floor(float value) { return shared::detail::TruncateToInteger<int32_t>(std::floor(value)); }
int32_t Ceil(float value) { return shared::detail::TruncateToInteger<int32_t>(std::ceil(value)); }

void FillWhite(RBitmapImage& image) { std::memset(image.GetRawData(), 255, image.GetImageDataSize()); }

// Blends `content` over `target` through the levels of `mask`, both placed at `at`.
void BlendThroughMask(RBitmapImage& target, const RBitmapImage& content, const RBitmapImage& mask,
                      const RIntPoint& at) {
  const int32_t width = std::min(content.GetWidthInPixels(), mask.GetWidthInPixels());
  const int32_t height = std::min(content.GetHeightInPixels(), mask.GetHeightInPixels());
  // Limits the loop to pixels inside the target. With content 100 wide, a target 60 wide and at.x
  // = -5, x runs from 5 to 64 and lands on target columns 0 to 59.
  const int32_t x0 = std::max(0, -at.x);
  const int32_t y0 = std::max(0, -at.y);
  const int32_t x1 = std::min(width, target.GetWidthInPixels() - at.x);
  const int32_t y1 = std::min(height, target.GetHeightInPixels() - at.y);
  for (int32_t y = y0; y < y1; ++y) {
    for (int32_t x = x0; x < x1; ++x) {
      // The green channel serves as the mask level: 0 leaves the target alone, 255 replaces it,
      // and 128 mixes in about half of the content.
      const uint8_t level = mask.GetPixelColor(x, y).GetGreen();
      if (level == 0) continue;
      const RSolidColor ink = content.GetPixelColor(x, y);
      if (level == 255) {
        target.SetPixelColor(at.x + x, at.y + y, ink);
      } else {
        const RSolidColor behind = target.GetPixelColor(at.x + x, at.y + y);
        target.SetPixelColor(at.x + x, at.y + y, behind.Blend(ink, level / 255.0));
      }
    }
  }
}

// Works out how many pixels the effects may spill past the view; the widest one counts, not the
// sum. With reach 100, shadow distance 0.25 and softness 0.5 give 75 + 2 = 77, and glow thickness
// 0.25 gives 50 + 2 = 52, so the margin is 77. The outline width is taken in pixels and does not
// scale with reach.
int32_t EffectMarginPixels(const framework::rendering::REffects& effects, int32_t reach) {
  int32_t margin = 0;
  if (effects.shadow.fOn) {
    const float extent = std::clamp(effects.shadow.fDistance, 0.0f, 1.0f) + std::clamp(effects.shadow.fSoftness, 0.0f, 1.0f);
    margin = std::max(margin, Ceil(extent * static_cast<float>(reach)) + 2);
  }
  if (effects.glow.fOn) {
    margin = std::max(margin, Ceil(std::clamp(effects.glow.fThickness, 0.0f, 1.0f) * static_cast<float>(reach) * 2.0f) + 2);
  }
  if (effects.edgeOutline.fOn) margin = std::max(margin, Ceil(std::max(1.0f, effects.edgeOutline.fWidth)) + 2);
  return margin;
}

// Lays an effect drawn in one colour over both grounds of a printed picture. It is
// drawn once, on the plain ground where its opacity reads best (white for a dark ink,
// black for a light one), and each pixel's opacity is read back from the channel the
// ink changes most.
void LayerOver(RBitmapImage& onWhite, RBitmapImage& onBlack, const RSolidColor& ink,
               const std::function<void(RBitmapImage&)>& draw) {
  const int inks[3] = {ink.GetBlue(), ink.GetGreen(), ink.GetRed()};  // in pixel byte order
  int darkest = 0, lightest = 0;
  for (int c = 1; c < 3; ++c) {
    if (inks[c] < inks[darkest]) darkest = c;
    if (inks[c] > inks[lightest]) lightest = c;
  }
  // For a red ink of 200, 0, 0 the darkest channel differs from white by 255 and the lightest from
  // black by 200, so white is chosen and blue is read. An ink of 255, 255, 200 differs from white
  // by only 55, so it is drawn on black and read from green.
  const bool onPaper = 255 - inks[darkest] >= inks[lightest];
  const int channel = onPaper ? darkest : lightest;
  // If the darkest channel is above 127, the lightest is too, so one of the two distances reaches
  // 128. The division below therefore never meets zero, and rounding errors in the opacity stay
  // small.
  const double range = onPaper ? 255 - inks[channel] : inks[channel];  // at least 128
  const int32_t width = onWhite.GetWidthInPixels(), height = onWhite.GetHeightInPixels();
  RBitmapImage layer;
  layer.Initialize(width, height, 24);
  std::memset(layer.GetRawData(), onPaper ? 255 : 0, layer.GetImageDataSize());
  draw(layer);
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* drawn = layer.GetRawData() + size_t(y) * size_t(layer.GetRowBytes());
    uint8_t* rows[2] = {onWhite.GetRawData() + size_t(y) * size_t(onWhite.GetRowBytes()),
                        onBlack.GetRawData() + size_t(y) * size_t(onBlack.GetRowBytes())};
    for (int32_t x = 0; x < width; ++x) {
      // On white, a blue value of 128 left by an ink without blue gives (255 - 128) / 255, an
      // opacity of about 0.5.
      const int level = drawn[3 * x + channel];
      const double alpha = std::clamp((onPaper ? 255 - level : level) / range, 0.0, 1.0);
      if (alpha <= 0.0) continue;
      // Both grounds move towards the ink by the same share, so the gap between them shrinks by 1
      // - alpha. That gap carries the transparency: black ink at 0.5 turns 255 into 128 and leaves
      // 0 at 0.
      for (uint8_t* row : rows)
        for (int c = 0; c < 3; ++c) {
          uint8_t& value = row[3 * x + c];
          value = static_cast<uint8_t>(std::lround(value + (inks[c] - value) * alpha));
        }
    }
  }
}

// The shadow and glow, the content through its mask and the edge outline, over `ground`.
void ComposeOver(RBitmapImage& ground, const RBitmapImage& content, const RBitmapImage& mask, const RIntPoint& at,
                 const framework::rendering::REffects& effects, int32_t reach) {
  // Shadow and glow go first so that the content covers them; the outline goes last so that it
  // stays on top of the content's edge.
  framework::effects::RenderSoftShadow(ground, mask, at, effects.shadow, reach);
  framework::effects::RenderSoftGlow(ground, mask, at, effects.glow, reach);
  BlendThroughMask(ground, content, mask, at);
  framework::effects::RenderEdgeOutline(ground, mask, at, effects.edgeOutline);
}

}  // namespace

// Only the fractions of the translation count, because a shift by whole pixels yields the same
// bitmap: 10.25 and 13.25 match, 10.25 and 10.5 do not. Scale, rotation and size must be exactly
// equal.
bool RRenderCache::SameKey(const R2dTransform& transform, const RRealSize& size) const {
  const float fx = transform.m4 - std::floor(transform.m4);
  const float fy = transform.m5 - std::floor(transform.m5);
  const float kx = m_Transform.m4 - std::floor(m_Transform.m4);
  const float ky = m_Transform.m5 - std::floor(m_Transform.m5);
  return transform.m0 == m_Transform.m0 && transform.m1 == m_Transform.m1 && transform.m2 == m_Transform.m2 &&
         transform.m3 == m_Transform.m3 && std::fabs(fx - kx) < 1e-3f && std::fabs(fy - ky) < 1e-3f &&
         size.width == m_Size.width && size.height == m_Size.height;
}

bool RRenderCache::Fits(const R2dTransform& transform, const RRealSize& size) const {
  return m_fValid && SameKey(transform, size);
}

void RRenderCache::Offer(const R2dTransform& transform, const RRealSize& size, const RBitmapImage& content,
                         const RBitmapImage& mask, const RIntPoint& origin) {
  if (m_RendersAlike > 0 && SameKey(transform, size)) {
    ++m_RendersAlike;
  } else {
    m_RendersAlike = 1;
    m_Transform = transform;
    m_Size = size;
  }
  // A threshold of 0 acts like 1, which stores the very first offer.
  if (m_RendersAlike < std::max<uint32_t>(m_Threshold, 1)) return;
  m_Content = content;
  m_Mask = mask;
  m_Origin = origin;
  m_fValid = true;
}

namespace framework::rendering {

// Returns true only when content and mask came from the cache; a fresh rendering and a view with
// nothing visible both give false.
bool RenderComposed(RComponentView& view, RDrawingSurface& surface, const R2dTransform& transform,
                    const RIntRect& rect, const REffects& effects, RRenderCache& cache, bool useCache,
                    const ContentRenderer& renderContent) {
  const RRealSize size = view.GetReferenceSize();
  const RRealVectorRect deviceRect(size, transform);
  const RRealSize deviceSize = deviceRect.GetTransformedSize();
  // The shorter side on the device, at least 1, is the unit for shadow and glow, so these grow
  // with the zoom.
  const int32_t reach = std::max(1, static_cast<int32_t>(std::lround(std::min(std::fabs(deviceSize.width),
                                                                              std::fabs(deviceSize.height)))));
  const int32_t margin = EffectMarginPixels(effects, reach);
  const RRealRect bounds = deviceRect.GetBoundingRect();
  // The bounds are rounded outward and widened by the margin; otherwise effects that spill past
  // the view would be cut off.
  const RIntRect full(Floor(bounds.left) - margin, Floor(bounds.top) - margin, Ceil(bounds.right) + margin,
                      Ceil(bounds.bottom) + margin);
  RIntRect onRect;
  onRect.IntersectRect(full, rect);
  RIntRect visible;
  visible.IntersectRect(onRect, surface.GetClipRect());
  if (visible.IsEmpty()) return false;

  // The product is formed in 64 bits, since 50000 by 50000 pixels would overflow 32. A picture of
  // 4096 by 4096 is exactly at the limit and may still be kept.
  const bool keep = useCache && static_cast<int64_t>(full.Width()) * full.Height() <= kMaxCachedPixels;
  const RIntPoint whole(Floor(transform.m4), Floor(transform.m5));
  bool fromCache = false;
  RBitmapImage ownContent;
  RBitmapImage ownMask;
  // Pointers let a cache hit draw straight from the cached images without copying them.
  const RBitmapImage* content = &ownContent;
  const RBitmapImage* mask = &ownMask;
  RIntPoint areaOrigin;
  if (keep && cache.Fits(transform, size)) {
    content = &cache.GetContent();
    mask = &cache.GetMask();
    // The cached origin is relative to the whole part of the translation. Stored at m4 = 10.25
    // with its left edge at 8, it holds -2; drawn at 13.25 it lands at -2 + 13 = 11.
    areaOrigin = RIntPoint(cache.GetOrigin().x + whole.x, cache.GetOrigin().y + whole.y);
    fromCache = true;
  } else {
    // A picture meant for keeping covers the full area, because a later call may show a part that
    // is clipped now.
    const RIntRect area = keep ? full : visible;
    ownContent.Initialize(area.Width(), area.Height(), 24);
    // The mask is taken against white, so pixels the content does not paint must start out white.
    FillWhite(ownContent);
    {
      // The inner block ends the offscreen surface before the pixels of ownContent are read for
      // the mask.
      ROffscreenDrawingSurface offscreen(surface.IsPrinting(), false, &surface);
      offscreen.SetImage(&ownContent);
      R2dTransform areaTransform = transform;
      // Moves the area's top left corner to pixel 0, 0 of the bitmap.
      areaTransform.PostTranslate(static_cast<float>(-area.left), static_cast<float>(-area.top));
      renderContent(offscreen, areaTransform, RIntRect(0, 0, area.Width(), area.Height()));
      offscreen.ReleaseImage();
    }
    ownMask = framework::effects::MaskFromImage(ownContent, RSolidColor(kWhite));
    // Vignette and special edge become part of the mask and so of what the cache is offered, while
    // shadow, glow and outline are drawn from the current settings on every visible call.
    if (effects.vignette.fOn) framework::effects::ApplyVignette(ownMask, effects.vignette);
    if (effects.specialEdge.fMask != nullptr) framework::effects::ApplySpecialEdge(ownMask, effects.specialEdge);
    areaOrigin = RIntPoint(area.left, area.top);
    if (keep) cache.Offer(transform, size, ownContent, ownMask, RIntPoint(area.left - whole.x, area.top - whole.y));
  }

  // Offset of the picture within the visible part, negative when the picture starts further left
  // or up: an area from 8 and a visible part from 20 give -12.
  const RIntPoint at(areaOrigin.x - visible.left, areaOrigin.y - visible.top);
  if (surface.IsPrinting()) {
    // A printer's pixels cannot be read: the composed picture keeps its transparency
    // and is laid over what the page holds.
    RBitmapImage onWhite, onBlack;
    onWhite.Initialize(visible.Width(), visible.Height(), 24);
    onBlack.Initialize(visible.Width(), visible.Height(), 24);
    FillWhite(onWhite);
    std::memset(onBlack.GetRawData(), 0, onBlack.GetImageDataSize());
    using namespace framework::effects;
    // Follows the order of ComposeOver. Effects go through LayerOver, which needs a single ink
    // colour; the content has many colours and is blended onto each ground directly.
    if (effects.shadow.fOn)
      LayerOver(onWhite, onBlack, effects.shadow.fColor,
                [&](RBitmapImage& layer) { RenderSoftShadow(layer, *mask, at, effects.shadow, reach); });
    if (effects.glow.fOn)
      LayerOver(onWhite, onBlack, effects.glow.fColor,
                [&](RBitmapImage& layer) { RenderSoftGlow(layer, *mask, at, effects.glow, reach); });
    BlendThroughMask(onWhite, *content, *mask, at);
    BlendThroughMask(onBlack, *content, *mask, at);
    if (effects.edgeOutline.fOn)
      LayerOver(onWhite, onBlack, effects.edgeOutline.fColor,
                [&](RBitmapImage& layer) { RenderEdgeOutline(layer, *mask, at, effects.edgeOutline); });
    RBitmapImage picture = PictureWithOpacity(onWhite, onBlack);
    BlendPicture(picture, surface, visible);
    return fromCache;
  }
  RBitmapImage behind;
  behind.Initialize(visible.Width(), visible.Height(), 24);
  {
    ROffscreenDrawingSurface behindSurface(false, false, &surface);
    behindSurface.SetImage(&behind);
    // Fetches what the surface already shows, so that soft edges and translucent effects mix with
    // it. The finished pixels then replace the visible part as a whole.
    BlitDrawingSurface(surface, visible, behindSurface, RIntRect(0, 0, visible.Width(), visible.Height()));
    behindSurface.ReleaseImage();
  }
  ComposeOver(behind, *content, *mask, at, effects, reach);

  ROffscreenDrawingSurface result(false, false, &surface);
  result.SetImage(&behind);
  BlitDrawingSurface(result, RIntRect(0, 0, visible.Width(), visible.Height()), surface, visible);
  result.ReleaseImage();
  return fromCache;
}

// An upper count of the tiles needed, with one extra each way for a shifted start. A size of 250
// by 100 with tiles of 100 by 100 gives (3 + 1) * (1 + 1) = 8; a tile size of zero or less gives
// 0.
double TileCount(const RRealSize& size, const RRealSize& tileSize) {
  if (tileSize.width <= 0.0f || tileSize.height <= 0.0f) return 0.0;
  const double across = std::ceil(std::max(0.0, double{size.width}) / tileSize.width) + 1.0;
  const double down = std::ceil(std::max(0.0, double{size.height}) / tileSize.height) + 1.0;
  return across * down;
}

void RenderTiled(RDrawingSurface& surface, const R2dTransform& transform, const RRealSize& size,
                 const RRealSize& tileSize, const RRealSize& tileOffset,
                 const std::function<void(const R2dTransform&)>& renderTile) {
  if (tileSize.width <= 0.0f || tileSize.height <= 0.0f) return;
  const RIntRect oldClip = surface.GetClipRect();
  const RRealRect device = RRealVectorRect(size, transform).GetBoundingRect();
  surface.IntersectClipRect(RIntRect(Floor(device.left), Floor(device.top), Ceil(device.right), Ceil(device.bottom)));
  const RIntRect clip = surface.GetClipRect();
  R2dTransform toLocal = transform;
  // A transform that cannot be inverted leaves no way to map the clip back to view coordinates, so
  // nothing is drawn. The clip is already narrowed here and has to be restored before leaving.
  if (clip.IsEmpty() || !toLocal.Invert()) {
    surface.SetClipRect(oldClip);
    return;
  }
  // The clip in view coordinates. Under rotation the bounding box is larger than the true area,
  // which costs some extra tiles but misses none.
  const RRealRect visible =
      RRealVectorRect(RRealSize(static_cast<float>(clip.Width()), static_cast<float>(clip.Height())),
                      R2dTransform::Translation(static_cast<float>(clip.left), static_cast<float>(clip.top)) * toLocal)
          .GetBoundingRect();
  // Brings the start to zero or left of it, so the first tile covers the edge. With tiles 100
  // wide, an offset of 30 starts at -70, -30 starts at -30, and 200 starts at -100, where the
  // column count then skips the tile lying wholly outside.
  const double startX =
      std::fmod(tileOffset.width, tileSize.width) - (tileOffset.width > 0.0f ? tileSize.width : 0.0f);
  const double startY =
      std::fmod(tileOffset.height, tileSize.height) - (tileOffset.height > 0.0f ? tileSize.height : 0.0f);
  // Only the columns and rows of tiles that meet the visible part, and never more
  // than a view may hold.
  const double firstColumn = std::max(0.0, std::floor((visible.left - startX) / tileSize.width));
  // For a fully visible width of 250, tiles of 100 and a start of -70, the columns run from 0 to
  // 3, at -70, 30, 130 and 230.
  const double lastColumn = std::floor((std::min<double>(visible.right, size.width) - startX) / tileSize.width);
  const double firstRow = std::max(0.0, std::floor((visible.top - startY) / tileSize.height));
  const double lastRow = std::floor((std::min<double>(visible.bottom, size.height) - startY) / tileSize.height);
  int drawn = 0;
  // Rows and columns are counted in doubles, since very small tiles could give numbers too large
  // for an int.
  for (double row = firstRow; row <= lastRow && drawn < kMaxTilesPerView; ++row) {
    const double y = startY + row * tileSize.height;
    if (y >= size.height) break;
    for (double column = firstColumn; column <= lastColumn && drawn < kMaxTilesPerView; ++column, ++drawn) {
      const double x = startX + column * tileSize.width;
      // Needed when the edge falls exactly on a tile boundary: at width 230 the last column of
      // that example would start at 230 and show nothing.
      if (x >= size.width) break;
      // The shift is applied before the view's transform, so tiles follow its scale and rotation.
      renderTile(R2dTransform::Translation(static_cast<float>(x), static_cast<float>(y)) * transform);
    }
  }
  surface.SetClipRect(oldClip);
}

void RenderFrameLines(RDrawingSurface& surface, const R2dTransform& transform, const RRealSize& size,
                      const RFrame& frame, const RColor& color) {
  // A double frame splits its width into line, gap and line. Width 6 gives lines of 2, centred at
  // 1 and 5, which cover 0 to 2 and 4 to 6.
  const float line = frame.GetType() == kDoubleLineFrame ? frame.GetLineWidth() / 3.0f : frame.GetLineWidth();
  if (line <= 0.0f) return;
  float rotation = 0.0f;
  float xScale = 1.0f;
  float yScale = 1.0f;
  transform.Decompose(rotation, xScale, yScale);
  const YPenWidth oldWidth = surface.GetPenWidth();
  const RColor oldColor = surface.GetPenColor();
  // The pen takes whole pixels, so a thin line is held at 1 and does not vanish when zoomed out.
  // The absolute value keeps a mirrored view from giving a negative width.
  surface.SetPenWidth(std::max(1, static_cast<int32_t>(std::lround(line * std::fabs(xScale)))));
  surface.SetPenColor(color);
  // The pen is centred on its path; half a line inward keeps the stroke inside the view.
  const float inset = line * 0.5f;
  surface.FrameRectangle(RRealRect(inset, inset, size.width - inset, size.height - inset), transform);
  if (frame.GetType() == kDoubleLineFrame) {
    const float inner = inset + 2.0f * line;
    surface.FrameRectangle(RRealRect(inner, inner, size.width - inner, size.height - inner), transform);
  }
  surface.SetPenWidth(oldWidth);
  surface.SetPenColor(oldColor);
}

}  // namespace framework::rendering
