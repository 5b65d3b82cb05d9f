// AlphaBlend: a source with opacity laid over a context, stretched by nearest pixels.
#include "win/gdi/alpha_blend.h"

#include <algorithm>
#include <cstdlib>

#include "gdi_internal.h"

namespace win::gdi {

namespace {

// Premultiplied 0xAARRGGBB words of `rect` of the source, rows top-down.
std::vector<uint32_t> SourceWords(const Surface& s, const RECT& rect, BLENDFUNCTION blend) {
  // The caller has checked that the rectangle is not empty and lies wholly inside the surface, so
  // no pixel is tested here.
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  const bool ownAlpha = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
  const uint32_t constant = blend.SourceConstantAlpha;
  std::vector<uint32_t> words(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t raw = s.Get(rect.left + x, rect.top + y);
      uint32_t a = 255, r, g, b;
      if (ownAlpha) {
        a = raw >> 24;
        // A premultiplied channel cannot exceed its alpha, so larger ones are cut down to it:
        // 0x80FF2010 gives a 128, r 128, g 32, b 16.
        r = std::min(a, (raw >> 16) & 0xFF), g = std::min(a, (raw >> 8) & 0xFF), b = std::min(a, raw & 0xFF);
      } else {
        const COLORREF c = s.ToColor(raw);
        r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
      }
      if (constant != 255) {
        // All four values shrink together, so the word stays premultiplied. Adding 127 rounds to
        // the nearest: 100 at constant 128 is 12927 / 255 = 50.
        a = (a * constant + 127) / 255, r = (r * constant + 127) / 255;
        g = (g * constant + 127) / 255, b = (b * constant + 127) / 255;
      }
      words[size_t(y) * size_t(w) + size_t(x)] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  return words;
}

// Source over destination for premultiplied words: each channel is s + d * (255 - a) / 255, and
// the top byte of the result is 0. Half-opaque red 0x80800000 over white gives red 128 + 127 =
// 255, green and blue 127.
uint32_t Over(uint32_t source, uint32_t behind) {
  const uint32_t a = source >> 24;
  const auto channel = [&](int shift) {
    const uint32_t s = (source >> shift) & 0xFF, d = (behind >> shift) & 0xFF;
    // While channels stay within their alpha the sum cannot pass 255; the cap keeps any other word
    // from spilling into the next channel.
    return std::min<uint32_t>(255, s + (d * (255 - a) + 127) / 255) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

// Lays the words over the context's pixels in `destRect` (device units).
void BlendPixels(Dc& dc, const RECT& destRect, const std::vector<uint32_t>& words, int width, int height) {
  Surface* s = dc.Target();
  if (!s) return;
  NotePixels(dc);
  const int dw = destRect.right - destRect.left, dh = destRect.bottom - destRect.top;
  const RegionData area = dc.DrawableArea(RegionData::Rect(destRect.left, destRect.top, destRect.right, destRect.bottom));
  for (const RECT& r : area.Rects()) {
    for (int y = r.top; y < r.bottom; ++y) {
      // Offsets count from the unclipped rectangle, so clipping hides parts of the picture without
      // shifting it. Two source rows on four destination rows are taken as 0, 0, 1, 1.
      const int sy = int((long long)(y - destRect.top) * height / dh);
      const uint32_t* row = words.data() + size_t(sy) * size_t(width);
      for (int x = r.left; x < r.right; ++x) {
        const uint32_t word = row[(long long)(x - destRect.left) * width / dw];
        // With alpha 0 the colour channels are 0 too, so the pixel behind would not change.
        if ((word >> 24) == 0) continue;
        const int px = x + dc.origin.x, py = y + dc.origin.y;
        const COLORREF behind = s->ToColor(s->Get(px, py));
        const uint32_t mixed = Over(word, uint32_t(GetRValue(behind)) << 16 | uint32_t(GetGValue(behind)) << 8 |
                                              GetBValue(behind));
        s->Set(px, py, s->FromColor(RGB((mixed >> 16) & 0xFF, (mixed >> 8) & 0xFF, mixed & 0xFF)));
      }
    }
  }
}

}  // namespace

}  // namespace win::gdi

using namespace win::gdi;

BOOL AlphaBlend(HDC destHandle, int x, int y, int width, int height, HDC srcHandle, int xSrc, int ySrc, int srcWidth,
                int srcHeight, BLENDFUNCTION blend) {
  ZYL_GDI_LOCK;
  auto dest = FindDc(destHandle);
  auto src = FindDc(srcHandle);
  if (!dest || !src) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Surface* s = src->Target();
  // Alpha of a pixel's own is read from the top byte of its raw value, which only a 32-bit surface
  // has.
  if (!s || blend.BlendOp != AC_SRC_OVER || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0 ||
      ((blend.AlphaFormat & AC_SRC_ALPHA) && s->bpp != 32)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A mapping may flip an axis, so the two corners are put in order before the bounds are checked.
  // Adding the origin turns device units into pixels of the surface.
  const POINT s0 = ToDevice(src->state, {xSrc, ySrc}), s1 = ToDevice(src->state, {xSrc + srcWidth, ySrc + srcHeight});
  const RECT srcRect{std::min(s0.x, s1.x) + src->origin.x, std::min(s0.y, s1.y) + src->origin.y,
                     std::max(s0.x, s1.x) + src->origin.x, std::max(s0.y, s1.y) + src->origin.y};
  if (srcRect.left < 0 || srcRect.top < 0 || srcRect.right > s->width || srcRect.bottom > s->height ||
      srcRect.right <= srcRect.left || srcRect.bottom <= srcRect.top) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Having nowhere to draw counts as success, but only after the source has passed its checks.
  if (!dest->Drawable()) return TRUE;
  const RECT destRect = ToDeviceRect(dest->state, {x, y, x + width, y + height});
  if (destRect.right <= destRect.left || destRect.bottom <= destRect.top) return TRUE;
  const int w = srcRect.right - srcRect.left, h = srcRect.bottom - srcRect.top;
  // The source is read in full before the destination is written, so both contexts may share one
  // surface.
  const std::vector<uint32_t> words = SourceWords(*s, srcRect, blend);
  const bool recorded = RecordBlend(*dest, destRect, words, w, h);
  // Painted later, from the item's copy of the words.
  const size_t item = dest->pageItems.size() - 1;
  if (DeferPainting(*dest, recorded, [destRect, item](Dc& target) {
        const win::detail::PageItem& kept = target.pageItems[item];
        BlendPixels(target, destRect, kept.pixels, kept.imageWidth, kept.imageHeight);
      }))
    return TRUE;
  VectorScope scope(*dest, recorded);
  BlendPixels(*dest, destRect, words, w, h);
  return TRUE;
}
