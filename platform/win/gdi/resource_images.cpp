// Bitmaps, icons and cursors from a module's resources.
//
// Icon and cursor groups (RT_GROUP_ICON, RT_GROUP_CURSOR), little-endian:
//   0  u16 reserved (0), 2 u16 type (1 icon, 2 cursor), 4 u16 count,
//   6  count entries of 14 bytes:
//      icon:   u8 width, u8 height (0 = 256), u8 colours, u8 reserved, u16 planes,
//              u16 bit count, u32 bytes, u16 resource id
//      cursor: u16 width, u16 height (twice the picture), u16 planes, u16 bit count,
//              u32 bytes, u16 resource id
// An RT_ICON holds a DIB whose height counts the colour rows and the 1-bit AND mask
// rows that follow them, or a PNG file; an RT_CURSOR holds u16 hot spot x, u16 hot
// spot y, then that DIB.
#include <algorithm>
#include <cstring>

#include "icon_internal.h"
#include "win/detail/cursor.h"
#include "win/image_codecs.h"
#include "win/resource.h"
#include "win/resource_readers.h"

namespace win::gdi {

namespace {

namespace res = zyl::win::resource;

// Turns bitmap, icon and cursor resources into registered GDI handles. A bitmap from a resource or
// a file is first read into a res::Bitmap, and MakeBitmap then scales and recolours it into a new
// surface. Icons and cursors go through LoadIconResource, which picks one group entry, fetches its
// picture by id and has DecodeIconImage build the colour and mask surfaces. The helpers take no
// lock themselves: the exported functions and LoadCursorResource hold ZYL_GDI_LOCK around them.
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

COLORREF ToColor(const res::Rgb& c) { return RGB(c.red, c.green, c.blue); }

// The colour replacements of LoadImage's flags.
COLORREF MapLoadColor(COLORREF c, UINT flags, COLORREF transparent, bool isFirst) {
  bool map3d = flags & LR_LOADMAP3DCOLORS;
  if ((flags & LR_LOADTRANSPARENT) && isFirst) return GetSysColor(map3d ? COLOR_3DFACE : COLOR_WINDOW);
  // Tested before the 3-D greys, so with both flags a transparent RGB(128, 128, 128) becomes
  // COLOR_3DFACE, not COLOR_3DSHADOW.
  if ((flags & LR_LOADTRANSPARENT) && c == transparent) return GetSysColor(map3d ? COLOR_3DFACE : COLOR_WINDOW);
  if (map3d) {
    if (c == RGB(128, 128, 128)) return GetSysColor(COLOR_3DSHADOW);
    if (c == RGB(192, 192, 192)) return GetSysColor(COLOR_3DFACE);
    if (c == RGB(223, 223, 223)) return GetSysColor(COLOR_3DLIGHT);
  }
  return c;
}

// The palette order counts: with white first the answer is false, and LoadBitmapA then builds a
// 32-bit bitmap instead of a monochrome one.
bool IsBlackAndWhite(const res::Bitmap& b) {
  return b.bit_count == 1 && b.palette.size() == 2 && ToColor(b.palette[0]) == RGB(0, 0, 0) &&
         ToColor(b.palette[1]) == RGB(255, 255, 255);
}

// Scales by nearest neighbour; a width or height of zero or less means the picture's own. `map`
// runs over the palette when the result keeps a colour table, otherwise over each pixel it
// samples.
template <class MapColor>
HBITMAP MakeBitmap(const res::Bitmap& b, int width, int height, bool dibSection, bool mono, MapColor map) {
  if (width <= 0) width = b.width;
  if (height <= 0) height = b.height;
  std::shared_ptr<Bitmap> bitmap;
  if (dibSection && b.bit_count <= 8 && !mono) {
    bitmap = NewBitmap(width, height, b.bit_count);
    // NewBitmap has filled in a default table, which must go before the picture's own colours are
    // appended.
    bitmap->surface.colors.clear();
    for (const res::Rgb& c : b.palette) bitmap->surface.colors.push_back(ToQuad(map(ToColor(c))));
    // A short palette is padded with black so that each index of this depth has an entry, 16 of
    // them at 4 bits.
    bitmap->surface.colors.resize(size_t(1) << b.bit_count, RGBQUAD{0, 0, 0, 0});
    bitmap->surface.monoDdb = false;
  } else {
    bitmap = NewBitmap(width, height, mono ? 1 : (dibSection ? 24 : 32));
  }
  Surface& s = bitmap->surface;
  bool indexed = s.bpp <= 8 && !mono;
  for (int y = 0; y < height; ++y) {
    // Truncation keeps sy below b.height: shrinking 4 rows to 2 takes rows 0 and 2, doubling 2
    // rows to 4 takes 0, 0, 1, 1.
    int sy = y * b.height / height;
    for (int x = 0; x < width; ++x) {
      int sx = x * b.width / width;
      // Indices are copied as they are because the table already holds the mapped colours. In the
      // mono case FromColor picks the nearer of black and white.
      s.Set(x, y, indexed ? b.index(sx, sy) : s.FromColor(map(ToColor(b.pixel(sx, sy)))));
    }
  }
  return HBITMAP(Register(bitmap));
}

std::optional<res::Bitmap> ReadBitmapResource(HINSTANCE instance, LPCSTR name) {
  auto bytes = res::resource_bytes(instance, name, RT_BITMAP);
  if (!bytes) return std::nullopt;
  return res::read_bitmap(*bytes);
}

// A DIB picture of an icon or cursor resource (height counting both images), or PNG.
std::shared_ptr<Icon> DecodeIconImage(const uint8_t* data, size_t size) {
  if (size >= 8 && std::memcmp(data, "\x89PNG", 4) == 0) {
    win::image::Dib dib;
    if (image::ReadPng(data, size, dib) != image::Status::ok) return nullptr;
    auto icon = NewIcon(dib.Width(), dib.Height());
    icon->hasAlpha = dib.BitCount() == 32;
    for (int y = 0; y < dib.Height(); ++y)
      for (int x = 0; x < dib.Width(); ++x) {
        const uint8_t* p = dib.Row(y) + (dib.BitCount() / 8) * x;
        // Without an alpha channel each pixel counts as opaque, so no mask bit gets set below.
        uint32_t a = dib.BitCount() == 32 ? p[3] : 255;
        icon->color->surface.Set(x, y, a << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
        icon->mask->surface.Set(x, y, a == 0);
      }
    return icon;
  }
  if (size < sizeof(BITMAPINFOHEADER)) return nullptr;
  // Parsing needs a header with a changed height, so the work is done on a copy. It has to outlive
  // `mask`, whose bits point into it.
  std::vector<uint8_t> copy(data, data + size);
  BITMAPINFOHEADER h;
  std::memcpy(&h, copy.data(), sizeof h);
  // The stated height covers both images, so it must be even: a 32 x 32 icon says 64, and 32 is
  // written back before parsing so that `f` describes the colour rows alone.
  if (h.biSize < sizeof h || h.biHeight <= 0 || h.biHeight % 2) return nullptr;
  h.biHeight /= 2;
  std::memcpy(copy.data(), &h, sizeof h);
  DibFormat f;
  if (!ParseDibHeader(reinterpret_cast<const BITMAPINFO*>(copy.data()), DIB_RGB_COLORS, nullptr, f, copy.size()) ||
      f.compression != BI_RGB) {
    return nullptr;
  }
  size_t colorBytes = size_t(f.stride) * size_t(f.height);
  int maskStride = StrideFor(f.width, 1, 4);
  size_t maskBytes = size_t(maskStride) * size_t(f.height);
  // At 32 x 32 and 4 bits the colour rows take 16 * 32 = 512 bytes and the mask rows 4 * 32 = 128,
  // so 640 bytes must follow the header and colour table.
  if (f.headerBytes + colorBytes + maskBytes > size) return nullptr;
  std::vector<uint8_t> scratch;
  Surface colors, mask;
  if (!DibSurface(f, copy.data() + f.headerBytes, colorBytes, scratch, colors)) return nullptr;
  // The copy carries over the size and row order of the colour image; only depth, stride and start
  // differ for the mask.
  mask = colors;
  mask.bpp = 1;
  mask.stride = maskStride;
  mask.bits = copy.data() + f.headerBytes + colorBytes;
  auto icon = NewIcon(f.width, f.height);
  // A 32-bit picture whose top bytes are all zero is taken to have no alpha; reading them as alpha
  // would make the whole icon invisible. One non-zero byte is enough to use them.
  bool alpha = false;
  for (int y = 0; y < f.height && f.bpp == 32; ++y)
    for (int x = 0; x < f.width && !alpha; ++x) alpha = (colors.Get(x, y) >> 24) != 0;
  icon->hasAlpha = alpha;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      uint32_t raw = colors.Get(x, y);
      COLORREF c = colors.ToColor(raw);
      uint32_t a = alpha ? raw >> 24 : 255;
      icon->color->surface.Set(x, y,
                               a << 24 | uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c));
      icon->mask->surface.Set(x, y, mask.Get(x, y));
    }
  return icon;
}

}  // namespace

HICON LoadIconResource(HINSTANCE instance, LPCSTR name, bool cursor, int width, int height) {
  auto group = res::resource_bytes(instance, name, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON);
  if (!group || group->size() < 6) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const uint8_t* g = group->data();
  // The stated count is capped by what the bytes can hold: 34 bytes give (34 - 6) / 14 = 2 entries
  // even if the header says 5.
  size_t count = std::min<size_t>(Le16(g + 4), (group->size() - 6) / 14);
  int wantW = width > 0 ? width : 32, wantH = height > 0 ? height : 32;
  int best = -1, bestScore = 1 << 30;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = g + 6 + 14 * i;
    int w = cursor ? Le16(e) : (e[0] ? e[0] : 256);
    int h = cursor ? Le16(e + 2) / 2 : (e[1] ? e[1] : 256);
    int bits = Le16(e + 6);
    // Nearest size first, then the most colours.
    int score = (std::abs(w - wantW) + std::abs(h - wantH)) * 64 - bits;
    // For a wanted 32 x 32, an entry of that size scores -4 at 4 bits and -8 at 8 bits, so the
    // latter wins; 48 x 48 at 32 bits scores 32 * 64 - 32 = 2016. On a tie the earlier entry
    // stays.
    if (score < bestScore) {
      bestScore = score;
      best = int(i);
    }
  }
  if (best < 0) return nullptr;
  WORD id = Le16(g + 6 + 14 * size_t(best) + 12);
  auto data = res::resource_bytes(instance, MAKEINTRESOURCEA(id), cursor ? RT_CURSOR : RT_ICON);
  if (!data) return nullptr;
  const uint8_t* p = data->data();
  size_t size = data->size();
  POINT hotSpot{0, 0};
  // The hot spot is stripped here because DecodeIconImage expects the picture to start at its
  // first byte.
  if (cursor) {
    if (size < 4) return nullptr;
    hotSpot = {Le16(p), Le16(p + 2)};
    p += 4;
    size -= 4;
  }
  auto icon = DecodeIconImage(p, size);
  if (!icon) return nullptr;
  icon->isIcon = !cursor;
  icon->hotSpot = hotSpot;
  // Loaded icons are shared: DestroyIcon leaves them valid.
  icon->stock = true;
  return HICON(Register(icon));
}

namespace {

HCURSOR LoadCursorResource(HINSTANCE instance, LPCSTR name) {
  ZYL_GDI_LOCK;
  return LoadIconResource(instance, name, true, 0, 0);
}

// The constructor runs during static initialisation and hands the loader over, so the cursor code
// can reach it through the hook without naming it.
struct CursorLoaderInstaller {
  CursorLoaderInstaller() { detail::SetCursorLoader(LoadCursorResource); }
} cursorLoaderInstaller;

}  // namespace

}  // namespace win::gdi

using namespace win::gdi;

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) {
  ZYL_GDI_LOCK;
  auto b = ReadBitmapResource(instance, name);
  if (!b) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return MakeBitmap(*b, 0, 0, false, IsBlackAndWhite(*b), [](COLORREF c) { return c; });
}

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags) {
  ZYL_GDI_LOCK;
  if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
    if (flags & LR_LOADFROMFILE) {
      SetLastError(ERROR_NOT_SUPPORTED);
      return nullptr;
    }
    // With no module there is no group to search: icons are left to LoadIconA, and a cursor
    // request returns null.
    if (!instance) return type == IMAGE_ICON ? LoadIconA(nullptr, name) : nullptr;
    if (flags & LR_DEFAULTSIZE) width = height = 32;
    return LoadIconResource(instance, name, type == IMAGE_CURSOR, width, height);
  }
  if (type != IMAGE_BITMAP) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::optional<zyl::win::resource::Bitmap> b;
  if (flags & LR_LOADFROMFILE) {
    win::image::Dib dib;
    if (win::image::ReadImageFile(name, dib) != win::image::Status::ok) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return nullptr;
    }
    // Through the bitmap reader, so both sources give the same picture form.
    std::vector<uint8_t> packed = dib.Packed();
    b = zyl::win::resource::read_bitmap(packed);
  } else {
    b = ReadBitmapResource(instance, name);
  }
  if (!b) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // Rows count from the top here, so in a bottom-up bitmap the pixel stored first is in row height
  // - 1. Its colour is the one LR_LOADTRANSPARENT replaces.
  COLORREF first = ToColor(b->pixel(0, b->top_down ? 0 : b->height - 1));
  bool mono = (flags & LR_MONOCHROME) != 0;
  return MakeBitmap(*b, width, height, (flags & LR_CREATEDIBSECTION) != 0, mono,
                    [&](COLORREF c) { return MapLoadColor(c, flags, first, false); });
}

HBITMAP CreateMappedBitmap(HINSTANCE instance, INT_PTR id, UINT, LPCOLORMAP colorMap, int mapCount) {
  ZYL_GDI_LOCK;
  auto b = ReadBitmapResource(instance, MAKEINTRESOURCEA(id));
  if (!b) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const COLORMAP defaults[] = {{RGB(0, 0, 0), GetSysColor(COLOR_BTNTEXT)},
                               {RGB(128, 128, 128), GetSysColor(COLOR_BTNSHADOW)},
                               {RGB(192, 192, 192), GetSysColor(COLOR_BTNFACE)},
                               {RGB(255, 255, 255), GetSysColor(COLOR_BTNHIGHLIGHT)}};
  // A null or empty map selects the four defaults. The cast only fits the pointer type; the table
  // is just read.
  if (!colorMap || mapCount <= 0) {
    colorMap = const_cast<LPCOLORMAP>(defaults);
    mapCount = 4;
  }
  // The first matching entry wins and its result is not looked up again, so a map of A to B and B
  // to C turns A into B. The masks drop the top byte of both colours.
  return MakeBitmap(*b, 0, 0, false, false, [&](COLORREF c) {
    for (int i = 0; i < mapCount; ++i)
      if ((colorMap[i].from & 0xFFFFFF) == c) return colorMap[i].to & 0xFFFFFF;
    return c;
  });
}
