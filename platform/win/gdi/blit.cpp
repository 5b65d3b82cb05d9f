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
      sourceBk_ = s_.FromColor(src.sourceBk & 0xFFFFFF);
    } else if (s_.SameFormat(d_)) {
      mode_ = Mode::same;
    }
  }

  uint32_t operator()(uint32_t raw) const {
    switch (mode_) {
      case Mode::same: return raw;
      case Mode::monoToColor: return raw ? back_ : fore_;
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
  std::vector<int> first, last;
};

AxisMap MapAxis(int destLength, int srcStart, int srcLength, bool mirror, bool combine) {
  AxisMap m;
  m.first.resize(size_t(destLength));
  m.last.resize(size_t(destLength));
  for (int i = 0; i < destLength; ++i) {
    int k = mirror ? destLength - 1 - i : i;
    if (combine && srcLength > destLength) {
      int a = int(int64_t(k) * srcLength / destLength);
      int b = int(int64_t(k + 1) * srcLength / destLength);
      m.first[size_t(i)] = srcStart + a;
      m.last[size_t(i)] = srcStart + std::max(b, a + 1);
    } else {
      int a = int((int64_t(2 * k + 1) * srcLength) / (2 * int64_t(destLength)));
      m.first[size_t(i)] = srcStart + a;
      m.last[size_t(i)] = srcStart + a + 1;
    }
  }
  return m;
}

}  // namespace

void TransferPixels(Dc& dest, RECT destRect, const BlitSource* src, RECT srcRect, uint8_t rop3, int stretchMode) {
  Surface* d = dest.Target();
  if (!d) return;
  int dw = destRect.right - destRect.left, dh = destRect.bottom - destRect.top;
  if (dw == 0 || dh == 0) return;
  VectorScope scope(dest, RecordTransfer(dest, destRect, src ? src->surface : nullptr, srcRect, rop3));
  NotePixels(dest);
  // A negative extent runs back from its starting pixel, which it includes.
  int dx0 = dw < 0 ? destRect.left + dw + 1 : destRect.left;
  int dy0 = dh < 0 ? destRect.top + dh + 1 : destRect.top;
  int adw = std::abs(dw), adh = std::abs(dh);
  RegionData area = RegionData::Rect(dx0, dy0, dx0 + adw, dy0 + adh).Intersect(dest.DrawableArea());
  if (area.Empty()) return;

  BrushSampler pattern(dest, *d, dest.state.brush.get(), true);
  bool usesPattern = RopUsesPattern(rop3);
  bool usesSource = src && RopUsesSource(rop3);

  Surface source;
  std::vector<uint8_t> copy;
  AxisMap xs, ys;
  std::optional<Converter> convert;
  bool combine = false;
  if (usesSource) {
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
    xs = MapAxis(adw, sx0, std::abs(sw), (dw < 0) != (sw < 0), combine);
    ys = MapAxis(adh, sy0, std::abs(sh), (dh < 0) != (sh < 0), combine);
    convert.emplace(dest, *d, BlitSource{&source, src->sourceBk, src->matchBackground});
  }
  uint32_t mask = d->RawMask();
  // Plain copies between equal byte-sized formats at one scale move whole spans.
  int srcX0 = usesSource ? xs.first[0] : 0, srcY0 = usesSource ? ys.first[0] : 0;
  bool straight = usesSource && rop3 == 0xCC && d->bpp >= 8 && source.SameFormat(*d) &&
                  std::abs(srcRect.right - srcRect.left) == adw && std::abs(srcRect.bottom - srcRect.top) == adh &&
                  xs.first.back() == srcX0 + adw - 1 && ys.first.back() == srcY0 + adh - 1;
  int bytes = d->bpp / 8;
  for (const Band& band : area.Bands()) {
    for (int y = band.y0; y < band.y1; ++y) {
      for (const Span& span : band.spans) {
        if (straight) {
          int sx = srcX0 + (span.x0 - dx0), sy = srcY0 + (y - dy0);
          int n = span.x1 - span.x0;
          // Clip the run to the source; pixels outside it are left alone.
          int skip = std::max(0, -sx);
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
            if (x0 < 0 || y0 < 0 || x1 > source.width || y1 > source.height) continue;
            if (x1 - x0 == 1 && y1 - y0 == 1) {
              s = (*convert)(source.Get(x0, y0));
            } else if (stretchMode == HALFTONE) {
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
              uint32_t acc = andScans ? ~0u : 0u;
              for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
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
  uint8_t rop3 = uint8_t(rop >> 16);
  POINT d0 = ToDevice(dest->state, {x, y}), d1 = ToDevice(dest->state, {x + w, y + h});
  RECT destRect{d0.x, d0.y, d1.x, d1.y};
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
  RECT srcRect{s0.x + src->origin.x, s0.y + src->origin.y, s1.x + src->origin.x, s1.y + src->origin.y};
  BlitSource source{src->Target(), ResolveColor(*src, src->state.bkColor)};
  TransferPixels(*dest, destRect, &source, srcRect, rop3, dest->state.stretchMode);
  return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
  return Blit(dest, x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                DWORD rop) {
  return Blit(dest, x, y, width, height, src, xSrc, ySrc, srcWidth, srcHeight, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  if (RopUsesSource(uint8_t(rop >> 16))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return Blit(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}
