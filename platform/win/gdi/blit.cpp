// Block transfers: BitBlt, StretchBlt and PatBlt with any ternary raster operation.
// Operations work on raw pixel values of the destination's format, as Windows does:
// colour-table indexes for palette surfaces, bits for monochrome ones.
#include <algorithm>
#include <cstring>

#include "gdi_internal.h"

namespace win::gdi {
namespace {

// Source raw value → destination raw value.
class Converter {
 public:
  // The cases are tried in order: two 1-bit surfaces exchange raw bits even when a background
  // match was asked for, and what fits no case goes through a colour. Both surfaces are held by
  // reference and must outlive the converter.
  Converter(const Dc& dest, const Surface& d, const BlitSource& src) : d_(d), s_(*src.surface) {
    if (s_.bpp == 1 && d_.bpp == 1) {
      mode_ = Mode::same;
    } else if (s_.monoDdb) {
      // Monochrome to colour: 0 takes the text colour, 1 the background colour.
      mode_ = Mode::monoToColor;
      fore_ = RawColor(dest, d, dest.state.textColor);
      back_ = RawColor(dest, d, dest.state.bkColor);
    } else if (d_.monoDdb && src.matchBackground) {
      // Colour to monochrome: the source's background colour becomes 1, all else 0.
      mode_ = Mode::colorToMono;
      // The background is turned into the source's own raw format once, so each pixel needs only a
      // comparison of raw values.
      sourceBk_ = s_.FromColor(src.sourceBk & 0xFFFFFF);
    } else if (s_.SameFormat(d_)) {
      mode_ = Mode::same;
    }
  }

  bool Identity() const { return mode_ == Mode::same; }

  uint32_t operator()(uint32_t raw) const {
    switch (mode_) {
      case Mode::same: return raw;
      case Mode::monoToColor: return raw ? back_ : fore_;
      // The top byte is left out on both sides, so 0xFF00FF00 matches a background of 0x0000FF00.
      case Mode::colorToMono: return (raw & 0xFFFFFF) == (sourceBk_ & 0xFFFFFF) ? 1 : 0;
      default: return d_.FromColor(s_.ToColor(raw));
    }
  }

 private:
  enum class Mode { same, monoToColor, colorToMono, viaColor };
  const Surface& d_;
  const Surface& s_;
  Mode mode_ = Mode::viaColor;
  uint32_t fore_ = 0, back_ = 0, sourceBk_ = 0;
};

// For each destination index, the source indexes [first, last) that fall on it.
struct AxisMap {
  // Indexes may lie outside the source, below 0 or past its end; whoever reads the map has to
  // check them.
  std::vector<int> first, last;
};

// Builds the map of one axis, so rows and columns can stretch, shrink or mirror independently.
// Ranges longer than one index arise only when combining while shrinking; otherwise each
// destination index gets a single source index.
AxisMap MapAxis(int destLength, int srcStart, int srcLength, bool mirror, bool combine) {
  AxisMap m;
  m.first.resize(size_t(destLength));
  m.last.resize(size_t(destLength));
  if (srcLength == destLength && !mirror) {
    // One to one: the rules below give each index its own.
    for (int i = 0; i < destLength; ++i) {
      m.first[size_t(i)] = srcStart + i;
      m.last[size_t(i)] = srcStart + i + 1;
    }
    return m;
  }
  for (int i = 0; i < destLength; ++i) {
    // Mirroring counts from the far end, so the first destination index gets the last source
    // range.
    int k = mirror ? destLength - 1 - i : i;
    if (combine && srcLength > destLength) {
      // Neighbouring ranges share their boundary, so no source index is lost or used twice: 5 onto
      // 2 gives [0, 2) and [2, 5). The 64-bit product keeps large extents from overflowing.
      int a = int(int64_t(k) * srcLength / destLength);
      int b = int(int64_t(k + 1) * srcLength / destLength);
      m.first[size_t(i)] = srcStart + a;
      m.last[size_t(i)] = srcStart + std::max(b, a + 1);
    } else {
      // Takes the source index under the middle of the destination pixel: 4 onto 2 picks 1 and 3,
      // 2 onto 4 picks 0, 0, 1, 1.
      int a = int((int64_t(2 * k + 1) * srcLength) / (2 * int64_t(destLength)));
      m.first[size_t(i)] = srcStart + a;
      m.last[size_t(i)] = srcStart + a + 1;
    }
  }
  return m;
}

// The indexes i whose source index lies in [0, limit): one interval, as the
// map runs one way.
std::pair<int, int> InsideRange(const std::vector<int>& first, int limit) {
  // Closes in from both ends. When nothing lies inside, lo meets hi at the end of the map and the
  // interval is empty.
  int lo = 0, hi = int(first.size());
  while (lo < hi && (first[size_t(lo)] < 0 || first[size_t(lo)] >= limit)) ++lo;
  while (hi > lo && (first[size_t(hi - 1)] < 0 || first[size_t(hi - 1)] >= limit)) --hi;
  return {lo, hi};
}

// The operation on 32-bit destinations when every destination pixel takes
// at most one source pixel: whole rows of pattern and source values go
// through the operation at once. Pixels whose source lies outside the
// source surface are left alone, as the pixel loop leaves them.
void TransferRows32(Dc& dest, Surface& d, const RegionData& area, int dx0, int dy0, const Surface* source,
                    const AxisMap& xs, const AxisMap& ys, const Converter* convert, const BrushSampler* pattern,
                    uint8_t rop3) {
  RECT box = area.Box();
  // The buffers are as wide as the box around the area, so any span fits. They start at 0, which
  // is what the operation receives for an operand it was not given.
  const size_t widest = size_t(box.right - box.left);
  std::vector<uint32_t> sources(widest, 0), patterns(widest, 0);
  uint32_t solid = 0;
  // A brush of one colour fills its row once here and is not sampled again for each pixel.
  const bool solidPattern = pattern && pattern->Solid(solid);
  if (solidPattern) std::fill(patterns.begin(), patterns.end(), solid);
  std::pair<int, int> inside{0, 0};
  bool direct = false, unitStep = false;
  if (source) {
    inside = InsideRange(xs.first, source->width);
    direct = source->bpp == 32 && convert->Identity();
    unitStep = true;
    // One step that is not +1, as in a stretched 0, 0, 1 or a mirrored 3, 2, 1, rules out reading
    // the source row in place.
    for (size_t i = 1; i < xs.first.size() && unitStep; ++i) unitStep = xs.first[i] == xs.first[i - 1] + 1;
  }
  const bool copy = rop3 == 0xCC;
  for (const Band& band : area.Bands()) {
    const uint32_t* previousRow = nullptr;  // the row above in this band, when it is the same copy
    int previousSy = -1;
    for (int y = band.y0; y < band.y1; ++y) {
      int sy = 0;
      if (source) {
        sy = ys.first[size_t(y - dy0)];
        if (sy < 0 || sy >= source->height) {
          // This row was not written, so the next one must not be copied from it.
          previousRow = nullptr;
          continue;
        }
      }
      // The pointer is moved by the origin, so row[x] takes x in device units.
      uint32_t* row = reinterpret_cast<uint32_t*>(d.Row(y + dest.origin.y)) + dest.origin.x;
      // When a copy is stretched in height, several rows show the same source row. The rows of a
      // band share their spans, so the row above already holds the finished pixels in the same
      // columns.
      const bool repeat = copy && previousRow && sy == previousSy;
      for (const Span& span : band.spans) {
        int x0 = span.x0, x1 = span.x1;
        if (source) {
          // Cutting the span to the columns with a source inside the surface spares the loops
          // below a test for each pixel.
          x0 = std::max(x0, dx0 + inside.first);
          x1 = std::min(x1, dx0 + inside.second);
        }
        const int n = x1 - x0;
        if (n <= 0) continue;
        if (repeat) {
          std::memcpy(row + x0, previousRow + x0, size_t(n) * sizeof(uint32_t));
          continue;
        }
        const uint32_t* s = sources.data();
        if (source) {
          const size_t i0 = size_t(x0 - dx0);
          const uint32_t* sourceRow = reinterpret_cast<const uint32_t*>(source->Row(sy));
          // A copy gathers straight into the destination.
          uint32_t* gathered = copy ? row + x0 : sources.data();
          if (direct && unitStep) {
            // Nothing is gathered here: the operation reads straight from the source row, for a
            // copy too.
            s = sourceRow + xs.first[i0];
          } else if (direct) {
            for (int k = 0; k < n; ++k) gathered[k] = sourceRow[xs.first[i0 + size_t(k)]];
            // Gathering has already written the destination, so there is no operation left to run.
            if (copy) continue;
          } else {
            for (int k = 0; k < n; ++k) gathered[k] = (*convert)(source->Get(xs.first[i0 + size_t(k)], sy));
            if (copy) continue;
          }
        }
        if (pattern && !solidPattern) {
          for (int k = 0; k < n; ++k) {
            uint32_t p = 0;
            pattern->Sample(x0 + k, y, p);
            patterns[size_t(k)] = p;
          }
        }
        // The destination row is both an operand and the place of the result.
        ApplyRop3Row(rop3, row + x0, s, patterns.data(), n);
      }
      previousRow = row;
      previousSy = sy;
    }
  }
}

}  // namespace

// Either rectangle may run backwards; a reversed extent on just one side mirrors the picture.
// Control goes from recording or deferring to clipping, then to the axis maps, and last to one of
// three ways of moving pixels: whole spans, 32-bit rows, or one pixel at a time.
void TransferPixels(Dc& dest, RECT destRect, const BlitSource* src, RECT srcRect, uint8_t rop3, int stretchMode) {
  if (!dest.Drawable()) return;
  int dw = destRect.right - destRect.left, dh = destRect.bottom - destRect.top;
  if (dw == 0 || dh == 0) return;
  const bool recorded = RecordTransfer(dest, destRect, src ? src->surface : nullptr, srcRect, rop3);
  // Painted later, from the item's copy of the source.
  const size_t item = dest.pageItems.size() - 1;
  const bool copied = src != nullptr;
  // The closure may run after this call has returned, so it captures values and the item's index,
  // not the caller's source. It then comes back through this same function with the kept pixels.
  if (DeferPainting(dest, recorded, [destRect, srcRect, rop3, stretchMode, item, copied](Dc& target) {
        if (!copied) return TransferPixels(target, destRect, nullptr, srcRect, rop3, stretchMode);
        const win::detail::PageItem& kept = target.pageItems[item];
        const Surface pixels = ItemPixels(kept);
        const BlitSource source{&pixels, RGB(255, 255, 255), false};
        TransferPixels(target, destRect, &source, {0, 0, kept.imageWidth, kept.imageHeight}, rop3, stretchMode);
      }))
    return;
  Surface* d = dest.Target();
  if (!d) return;
  VectorScope scope(dest, recorded);
  NotePixels(dest);
  // A negative extent runs back from its starting pixel, which it includes.
  int dx0 = dw < 0 ? destRect.left + dw + 1 : destRect.left;
  // For example, top 10 and bottom 6 give a height of -4 and dy0 = 7, which covers rows 7 to 10.
  int dy0 = dh < 0 ? destRect.top + dh + 1 : destRect.top;
  int adw = std::abs(dw), adh = std::abs(dh);
  RegionData area = dest.DrawableArea(RegionData::Rect(dx0, dy0, dx0 + adw, dy0 + adh));
  if (area.Empty()) return;

  BrushSampler pattern(dest, *d, dest.state.brush.get(), true);
  bool usesPattern = RopUsesPattern(rop3);
  // An operation that ignores the source skips all of its set-up, even when the caller passed one.
  bool usesSource = src && RopUsesSource(rop3);

  Surface source;
  std::vector<uint8_t> copy;
  AxisMap xs, ys;
  std::optional<Converter> convert;
  bool combine = false;
  if (usesSource) {
    // This copies the surface's description, so pointing its bits elsewhere below leaves the
    // caller's surface as it was.
    source = *src->surface;
    if (source.bits == d->bits) {
      // The same pixels on both sides: read from a copy.
      copy.assign(source.bits, source.bits + size_t(source.stride) * size_t(source.height));
      source.bits = copy.data();
    }
    int sw = srcRect.right - srcRect.left, sh = srcRect.bottom - srcRect.top;
    if (sw == 0 || sh == 0) return;
    int sx0 = sw < 0 ? srcRect.left + sw + 1 : srcRect.left;
    int sy0 = sh < 0 ? srcRect.top + sh + 1 : srcRect.top;
    combine = stretchMode != COLORONCOLOR;
    // Two reversed extents cancel out, so only a difference in direction mirrors. COLORONCOLOR
    // drops surplus pixels when shrinking; the other modes combine them.
    xs = MapAxis(adw, sx0, std::abs(sw), (dw < 0) != (sw < 0), combine);
    ys = MapAxis(adh, sy0, std::abs(sh), (dh < 0) != (sh < 0), combine);
    // The converter keeps a reference to the local source, which lives to the end of the function;
    // the BlitSource around it is needed only during construction.
    convert.emplace(dest, *d, BlitSource{&source, src->sourceBk, src->matchBackground});
  }
  // Operations work on 32 bits, so an inversion also sets bits above the pixel's format; the mask
  // removes them before the value is stored.
  uint32_t mask = d->RawMask();
  // Plain copies between equal byte-sized formats at one scale move whole spans.
  int srcX0 = usesSource ? xs.first[0] : 0, srcY0 = usesSource ? ys.first[0] : 0;
  // Comparing the last index with the first rules out mirrored maps: four mirrored pixels run from
  // 3 to 0, not from 3 to 6.
  bool straight = usesSource && rop3 == 0xCC && d->bpp >= 8 && source.SameFormat(*d) &&
                  std::abs(srcRect.right - srcRect.left) == adw && std::abs(srcRect.bottom - srcRect.top) == adh &&
                  xs.first.back() == srcX0 + adw - 1 && ys.first.back() == srcY0 + adh - 1;
  // Ranges are longer than one index only when an axis shrinks with combining. In all other cases
  // the first index is enough, and it is the only one TransferRows32 reads.
  bool oneSample = !usesSource || !combine ||
                   (std::abs(srcRect.right - srcRect.left) <= adw && std::abs(srcRect.bottom - srcRect.top) <= adh);
  if (d->bpp == 32 && !straight && oneSample) {
    TransferRows32(dest, *d, area, dx0, dy0, usesSource ? &source : nullptr, xs, ys, usesSource ? &*convert : nullptr,
                   usesPattern && !pattern.Hollow() ? &pattern : nullptr, rop3);
    return;
  }
  int bytes = d->bpp / 8;
  for (const Band& band : area.Bands()) {
    for (int y = band.y0; y < band.y1; ++y) {
      for (const Span& span : band.spans) {
        if (straight) {
          int sx = srcX0 + (span.x0 - dx0), sy = srcY0 + (y - dy0);
          int n = span.x1 - span.x0;
          // Clip the run to the source; pixels outside it are left alone.
          int skip = std::max(0, -sx);
          // With sx = -3, a span of 10 and a source 5 wide, skip is 3 and n is min(10, 8) - 3 = 5:
          // the whole source row, placed 3 pixels into the span.
          n = std::min(n, source.width - sx) - skip;
          if (sy < 0 || sy >= source.height || n <= 0) continue;
          std::memmove(d->Row(y + dest.origin.y) + size_t(span.x0 + skip + dest.origin.x) * bytes,
                       source.Row(sy) + size_t(sx + skip) * bytes, size_t(n) * bytes);
          continue;
        }
        for (int x = span.x0; x < span.x1; ++x) {
          uint32_t p = 0, s = 0;
          if (usesPattern && !pattern.Hollow()) pattern.Sample(x, y, p);
          if (usesSource) {
            size_t i = size_t(x - dx0), j = size_t(y - dy0);
            int x0 = xs.first[i], x1 = xs.last[i], y0 = ys.first[j], y1 = ys.last[j];
            // A range that is only partly inside the source is passed over whole, so no pixel is
            // made from an incomplete set.
            if (x0 < 0 || y0 < 0 || x1 > source.width || y1 > source.height) continue;
            if (x1 - x0 == 1 && y1 - y0 == 1) {
              s = (*convert)(source.Get(x0, y0));
            } else if (stretchMode == HALFTONE) {
              // Raw values may be palette indexes, which have no meaningful average, so the
              // channels are summed as colours in the destination's format. The division rounds
              // down: 10 and 13 give 11.
              int r = 0, g = 0, b = 0, n = 0;
              for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx, ++n) {
                  COLORREF c = d->ToColor((*convert)(source.Get(sx, sy)));
                  r += GetRValue(c);
                  g += GetGValue(c);
                  b += GetBValue(c);
                }
              s = d->FromColor(RGB(r / n, g / n, b / n));
            } else {
              // BLACKONWHITE keeps 0 bits (AND), WHITEONBLACK keeps 1 bits (OR).
              bool andScans = stretchMode == BLACKONWHITE;
              // Each start value is neutral for its operation, all ones for AND and 0 for OR, so
              // the first pixel comes through unchanged.
              uint32_t acc = andScans ? ~0u : 0u;
              for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                  // Bits are combined in the source's format and converted once afterwards: 1100
                  // and 1010 give 1000 with AND, 1110 with OR.
                  uint32_t v = source.Get(sx, sy);
                  acc = andScans ? (acc & v) : (acc | v);
                }
              s = (*convert)(acc & source.RawMask());
            }
          }
          int px = x + dest.origin.x, py = y + dest.origin.y;
          uint32_t dv = d->Get(px, py);
          d->Set(px, py, ApplyRop3(rop3, p, s, dv) & mask);
        }
      }
    }
  }
}

}  // namespace win::gdi

using namespace win::gdi;

namespace {

BOOL Blit(HDC destHandle, int x, int y, int w, int h, HDC srcHandle, int xs, int ys, int ws, int hs, DWORD rop) {
  ZYL_GDI_LOCK;
  auto dest = FindDc(destHandle);
  if (!dest) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The operation's index is in bits 16 to 23: SRCCOPY, 0x00CC0020, gives 0xCC. Flags above them
  // are dropped.
  uint8_t rop3 = uint8_t(rop >> 16);
  // The corners are not put in order, because a reversed rectangle is how TransferPixels learns of
  // a flipped axis.
  POINT d0 = ToDevice(dest->state, {x, y}), d1 = ToDevice(dest->state, {x + w, y + h});
  RECT destRect{d0.x, d0.y, d1.x, d1.y};
  // The source handle is not looked up for an operation that needs no source, so it may be null
  // there.
  if (!RopUsesSource(rop3)) {
    TransferPixels(*dest, destRect, nullptr, {}, rop3, dest->state.stretchMode);
    return TRUE;
  }
  auto src = FindDc(srcHandle);
  if (!src || !src->Target()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  POINT s0 = ToDevice(src->state, {xs, ys}), s1 = ToDevice(src->state, {xs + ws, ys + hs});
  // The source origin is added here, while destRect stays in device units: TransferPixels adds the
  // destination's origin itself when it reaches the pixels.
  RECT srcRect{s0.x + src->origin.x, s0.y + src->origin.y, s1.x + src->origin.x, s1.y + src->origin.y};
  // The background colour comes from the source context, since a transfer from colour to
  // monochrome compares source pixels with it.
  BlitSource source{src->Target(), ResolveColor(*src, src->state.bkColor)};
  TransferPixels(*dest, destRect, &source, srcRect, rop3, dest->state.stretchMode);
  return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
  // Both sides get the same logical size, but the pixels are still stretched if the two contexts
  // map units differently.
  return Blit(dest, x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                DWORD rop) {
  return Blit(dest, x, y, width, height, src, xSrc, ySrc, srcWidth, srcHeight, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  // There is no source to offer here, so an operation that needs one is refused before the handle
  // is looked at.
  if (RopUsesSource(uint8_t(rop >> 16))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return Blit(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}
