// Pens and brushes, and brushes realised on a surface.
#include <algorithm>
#include <cstring>

#include "gdi_internal.h"

namespace win::gdi {

namespace {

// Hatch rows, top to bottom; a set bit is drawn in the brush colour.
const uint8_t kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // HS_HORIZONTAL
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08},  // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
};

// The remainder in C++ takes the sign of a, so -3 % 8 is -3 and becomes 5 here. This keeps
// patterns continuous to the left of and above the brush origin. b must be positive.
int Mod(int a, int b) {
  int m = a % b;
  return m < 0 ? m + b : m;
}

HBRUSH RegisterBrush(std::shared_ptr<Brush> brush) { return HBRUSH(Register(std::move(brush))); }

// Copies pixel by pixel through Get and Set, so the two surfaces need not share a stride or row
// order. The colour table and masks go along because raw values mean nothing without them.
std::shared_ptr<Bitmap> CopyBitmap(const Bitmap& source) {
  auto copy = NewBitmap(source.surface.width, source.surface.height, source.surface.bpp);
  Surface& s = copy->surface;
  s.colors = source.surface.colors;
  s.monoDdb = source.surface.monoDdb;
  std::memcpy(s.masks, source.surface.masks, sizeof s.masks);
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) s.Set(x, y, source.surface.Get(x, y));
  }
  return copy;
}

}  // namespace

// Turns the brush's colours into raw values of the destination once, so that sampling need not
// look them up per pixel. The sampler keeps pointers to the surface and to the brush's pattern,
// and both must outlive it. A null or BS_NULL brush leaves it hollow.
BrushSampler::BrushSampler(const Dc& dc, const Surface& s, const Brush* brush, bool forceOpaque)
    : dest_(&s), org_(dc.state.brushOrg) {
  if (!brush || brush->style == BS_NULL) return;
  hollow_ = false;
  style_ = int(brush->style);
  switch (brush->style) {
    case BS_HATCHED:
      std::memcpy(hatch_, kHatches[brush->hatch >= 0 && brush->hatch < 6 ? brush->hatch : 0], 8);
      fore_ = RawColor(dc, s, brush->color);
      back_ = RawColor(dc, s, dc.state.bkColor);
      // Gaps between hatch lines stay unpainted only in transparent background mode, and only if
      // the caller does not force them opaque.
      transparentBack_ = !forceOpaque && dc.state.bkMode == TRANSPARENT;
      break;
    case BS_PATTERN:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT:
      // Both sizes must be positive because Mod divides by them when sampling.
      if (!brush->pattern || brush->pattern->surface.width <= 0 || brush->pattern->surface.height <= 0) {
        hollow_ = true;
        return;
      }
      pattern_ = &brush->pattern->surface;
      fore_ = RawColor(dc, s, dc.state.textColor);
      back_ = RawColor(dc, s, dc.state.bkColor);
      break;
    default:
      // Any other style is treated as solid. Normalising it here matters, since the default branch
      // of Sample and SampleRow reads pattern_.
      style_ = BS_SOLID;
      solid_ = RawColor(dc, s, brush->color);
      break;
  }
}

// Gives the raw pen value for one device pixel, or false when that pixel must keep what it has;
// raw is then left unset.
bool BrushSampler::Sample(int x, int y, uint32_t& raw) const {
  switch (style_) {
    case BS_SOLID: raw = solid_; return true;
    case BS_HATCHED: {
      // The high bit is the leftmost column: at the origin the shift is 7, and one pixel to the
      // left Mod gives 7 and the shift is 0.
      bool on = (hatch_[Mod(y - org_.y, 8)] >> (7 - Mod(x - org_.x, 8))) & 1;
      if (!on && transparentBack_) return false;
      raw = on ? fore_ : back_;
      return true;
    }
    case BS_NULL: return false;
    default: {
      int px = Mod(x - org_.x, pattern_->width);
      int py = Mod(y - org_.y, pattern_->height);
      uint32_t v = pattern_->Get(px, py);
      // A monochrome device bitmap has no colours of its own: set bits take the background colour
      // and clear bits the text colour. Other patterns pass raw values through if the formats
      // match and are converted through a colour if not.
      if (pattern_->monoDdb) {
        raw = v ? back_ : fore_;
      } else if (pattern_->SameFormat(*dest_)) {
        raw = v;
      } else {
        raw = dest_->FromColor(pattern_->ToColor(v));
      }
      return true;
    }
  }
}

// Takes a value already in the surface's format, so no colour is resolved. The origin is not set,
// as solid sampling does not read it.
BrushSampler BrushSampler::OfRaw(const Surface& s, uint32_t raw) {
  BrushSampler b;
  b.dest_ = &s;
  b.hollow_ = false;
  b.style_ = BS_SOLID;
  b.solid_ = raw;
  return b;
}

// Gives the same pixels as n calls to Sample, but finds the pattern row and starting column once.
// Both arrays need room for n items. The caller must check painted before using raw, which a null
// brush leaves unwritten.
void BrushSampler::SampleRow(int x, int y, int n, uint32_t* raw, uint8_t* painted) const {
  switch (style_) {
    case BS_SOLID:
      std::fill_n(raw, n, solid_);
      std::fill_n(painted, n, uint8_t(1));
      return;
    case BS_HATCHED: {
      const uint8_t bits = hatch_[Mod(y - org_.y, 8)];
      for (int i = 0, px = Mod(x - org_.x, 8); i < n; ++i, px = (px + 1) & 7) {
        const bool on = (bits >> (7 - px)) & 1;
        raw[i] = on ? fore_ : back_;
        painted[i] = on || !transparentBack_;
      }
      return;
    }
    case BS_NULL: std::fill_n(painted, n, uint8_t(0)); return;
    default: {
      const int py = Mod(y - org_.y, pattern_->height);
      const bool same = !pattern_->monoDdb && pattern_->SameFormat(*dest_);
      for (int i = 0, px = Mod(x - org_.x, pattern_->width); i < n; ++i) {
        const uint32_t v = pattern_->Get(px, py);
        raw[i] = pattern_->monoDdb ? (v ? back_ : fore_) : same ? v : dest_->FromColor(pattern_->ToColor(v));
        painted[i] = 1;
        // Wraps by comparison, since a pattern's width need not be a power of two as the hatch's 8
        // is.
        if (++px == pattern_->width) px = 0;
      }
      return;
    }
  }
}

}  // namespace win::gdi

using namespace win::gdi;

HPEN CreatePen(int style, int width, COLORREF color) {
  if ((style & PS_STYLE_MASK) > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto pen = std::make_shared<Pen>();
  pen->style = DWORD(style);
  // Zero and negative widths become 1, so a dashed pen of width 0 stays dashed while one of width
  // 3 turns solid below.
  pen->width = width < 1 ? 1 : width;
  // Styled lines are one pixel wide; wider ones are drawn solid.
  if (pen->width > 1 && pen->Kind() >= PS_DASH && pen->Kind() <= PS_DASHDOTDOT) pen->style = PS_SOLID;
  pen->color = color;
  return HPEN(Register(pen));
}

// Only the x part of the width is used.
HPEN CreatePenIndirect(const LOGPEN* lp) {
  if (!lp) return nullptr;
  return CreatePen(int(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor);
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles) {
  if (!brush || (styleCount && !styles)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto pen = std::make_shared<Pen>();
  pen->style = style;
  // Only geometric pens keep the requested width; cosmetic ones are one unit wide. Unlike
  // CreatePen, a wide dashed pen keeps its style here.
  pen->width = (style & PS_TYPE_MASK) == PS_GEOMETRIC ? int(width) : 1;
  if (pen->width < 1) pen->width = 1;
  pen->color = brush->lbStyle == BS_NULL ? 0 : brush->lbColor;
  // Replaces just the line style bits, so the pen type, end cap and join flags survive.
  if (brush->lbStyle == BS_NULL) pen->style = (style & ~DWORD(PS_STYLE_MASK)) | PS_NULL;
  pen->userStyle.assign(styles, styles + styleCount);
  return HPEN(Register(pen));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto b = std::make_shared<Brush>();
  b->color = color;
  return RegisterBrush(b);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto b = std::make_shared<Brush>();
  b->style = BS_HATCHED;
  b->hatch = hatch;
  b->color = color;
  return RegisterBrush(b);
}

HBRUSH CreatePatternBrush(HBITMAP handle) {
  ZYL_GDI_LOCK;
  auto bitmap = FindAs<Bitmap>(handle, OBJ_BITMAP);
  if (!bitmap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto b = std::make_shared<Brush>();
  b->style = BS_PATTERN;
  // The brush owns a copy, so drawing into the caller's bitmap or deleting it later does not alter
  // the brush.
  b->pattern = CopyBitmap(*bitmap);
  b->hatch = 0;
  return RegisterBrush(b);
}

// The meaning of lbHatch depends on the style: a hatch index, a bitmap handle or a pointer to a
// packed DIB. In the last case lbColor carries the colour table usage instead of a colour.
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return nullptr;
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_HATCHED: return CreateHatchBrush(int(lb->lbHatch), lb->lbColor);
    case BS_NULL: {
      auto b = std::make_shared<Brush>();
      b->style = BS_NULL;
      return RegisterBrush(b);
    }
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    case BS_DIBPATTERNPT: return CreateDIBPatternBrushPt(reinterpret_cast<const void*>(lb->lbHatch), lb->lbColor);
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

// Reads a packed DIB, where the header, colour table and pixels follow one another in memory. The
// pixels are copied into a bitmap of the brush's own, so the caller's block is not needed after
// the call.
HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage) {
  ZYL_GDI_LOCK;
  if (!packedDib) return nullptr;
  auto info = static_cast<const BITMAPINFO*>(packedDib);
  DibFormat f;
  if (!ParseDibHeader(info, usage, nullptr, f) || f.compression != BI_RGB) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Table entries are 2-byte palette indexes or 4-byte colours. A 40-byte header with 16 colours
  // puts the pixels at 40 + 64 = 104.
  size_t headerBytes = info->bmiHeader.biSize + (f.compression == BI_BITFIELDS ? 12 : 0) +
                       f.colors.size() * (usage == DIB_PAL_COLORS ? 2 : 4);
  const uint8_t* bits = static_cast<const uint8_t*>(packedDib) + headerBytes;
  std::vector<uint8_t> scratch;
  Surface src;
  if (!DibSurface(f, bits, size_t(f.stride) * f.height, scratch, src)) return nullptr;
  auto pattern = NewBitmap(f.width, f.height, f.bpp);
  pattern->surface.colors = src.colors;
  std::memcpy(pattern->surface.masks, src.masks, sizeof src.masks);
  // Makes a one-bit DIB use its own colour table; otherwise the samplers would draw it in the
  // context's text and background colours.
  pattern->surface.monoDdb = false;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) pattern->surface.Set(x, y, src.Get(x, y));
  auto b = std::make_shared<Brush>();
  b->style = BS_DIBPATTERNPT;
  b->pattern = pattern;
  return RegisterBrush(b);
}
