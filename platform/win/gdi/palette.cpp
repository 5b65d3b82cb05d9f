// Logical palettes. The screen is true-colour, so realising a palette changes no
// screen colours; it only tells the caller how many entries were newly mapped.
#include <algorithm>

#include "gdi_internal.h"

namespace win::gdi {

// Picks the smallest squared RGB distance. The largest possible is 3 * 255 * 255 = 195075, so the
// starting value loses to any entry. The strict comparison lets the first of equal entries win,
// and an empty palette gives 0.
UINT Palette::Nearest(COLORREF color) const {
  UINT best = 0;
  int bestDistance = 1 << 30;
  for (size_t i = 0; i < entries.size(); ++i) {
    int dr = entries[i].peRed - GetRValue(color);
    int dg = entries[i].peGreen - GetGValue(color);
    int db = entries[i].peBlue - GetBValue(color);
    int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = UINT(i);
    }
  }
  return best;
}

}  // namespace win::gdi

using namespace win::gdi;

HPALETTE CreatePalette(const LOGPALETTE* lp) {
  // Refusing an empty palette means the index Nearest returns for a palette made here names a real
  // entry.
  if (!lp || lp->palVersion != 0x300 || lp->palNumEntries == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto p = std::make_shared<Palette>();
  p->entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
  return HPALETTE(Register(p));
}

HPALETTE CreateHalftonePalette(HDC) {
  auto p = std::make_shared<Palette>();
  for (const RGBQUAD& q : DefaultColorTable(8)) p->entries.push_back({q.rgbRed, q.rgbGreen, q.rgbBlue, 0});
  return HPALETTE(Register(p));
}

// Only changes the selection and returns the earlier handle; the last argument is ignored.
// RealizePalette is the separate step that counts entries.
HPALETTE SelectPalette(HDC dcHandle, HPALETTE handle, BOOL) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(dcHandle);
  auto p = FindAs<Palette>(handle, OBJ_PAL);
  if (!dc || !p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HPALETTE previous = dc->state.palette ? HPALETTE(dc->state.palette->handle) : nullptr;
  dc->state.palette = p;
  return previous;
}

// Reports the entry count when the palette differs from the one last realised in this context, and
// 0 on a repeat. Selecting and realising A, B, then A again therefore gives a count each time.
// Stock palettes count as nothing new.
UINT RealizePalette(HDC dcHandle) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(dcHandle);
  if (!dc) return GDI_ERROR;
  auto& p = dc->state.palette;
  if (!p || p->stock || p == dc->realizedPalette) return 0;
  dc->realizedPalette = p;
  return UINT(p->entries.size());
}

COLORREF GetNearestColor(HDC dcHandle, COLORREF color) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(dcHandle);
  if (!dc) return CLR_INVALID;
  COLORREF c = ResolveColor(*dc, color);
  // A top byte of 0x02 marks a palette-relative RGB value, which is matched against the selected
  // palette.
  if ((color >> 24) == 0x02 && dc->state.palette && !dc->state.palette->stock) {
    const PALETTEENTRY& e = dc->state.palette->entries[dc->state.palette->Nearest(c)];
    return RGB(e.peRed, e.peGreen, e.peBlue);
  }
  Surface* s = dc->Target();
  // The round trip through the surface's pixel format returns the colour as it would really be
  // stored.
  return s ? s->ToColor(s->FromColor(c)) : c;
}

UINT GetNearestPaletteIndex(HPALETTE handle, COLORREF color) {
  ZYL_GDI_LOCK;
  auto p = FindAs<Palette>(handle, OBJ_PAL);
  // Failure cannot be 0, because 0 is a valid index.
  if (!p) return CLR_INVALID;
  return p->Nearest(color & 0xFFFFFF);
}

// Without a buffer the result is the total count. Otherwise the range is cut at the end: with 16
// entries, start 12 and count 10 copy 4.
UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, LPPALETTEENTRY entries) {
  ZYL_GDI_LOCK;
  auto p = FindAs<Palette>(handle, OBJ_PAL);
  if (!p) return 0;
  if (!entries) return UINT(p->entries.size());
  UINT n = 0;
  for (; n < count && start + n < p->entries.size(); ++n) entries[n] = p->entries[start + n];
  return n;
}

// Writes in place, so contexts that hold this palette see the new colours at once. Stock palettes
// are shared and stay unchanged; the range is cut as in GetPaletteEntries, and the palette does
// not grow.
UINT SetPaletteEntries(HPALETTE handle, UINT start, UINT count, const PALETTEENTRY* entries) {
  ZYL_GDI_LOCK;
  auto p = FindAs<Palette>(handle, OBJ_PAL);
  if (!p || p->stock || !entries) return 0;
  UINT n = 0;
  for (; n < count && start + n < p->entries.size(); ++n) p->entries[start + n] = entries[n];
  return n;
}

UINT GetSystemPaletteEntries(HDC, UINT, UINT, LPPALETTEENTRY) {
  // A true-colour screen has no system palette.
  return 0;
}
