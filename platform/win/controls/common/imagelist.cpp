// Image lists keep each image as 0x00RRGGBB pixels with a transparency mask, and
// draw with two 32-bit DIB transfers (mask with SRCAND, image with SRCPAINT) so
// that any destination format works.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "common_internal.h"

// Keeps images in plain memory and touches GDI only to read bitmaps in, draw icons, and draw
// images out. Incoming bitmaps are converted to top-down 32-bit pixels, cut into cells of cx by
// cy, and each pixel is marked opaque or transparent as it is stored. Drawing works on a copy of
// the stored pixels. The two strip bitmaps are a cache of all images, built on the first request
// for image information, so code that changes the images or the cell size must drop them.
struct ZylImageList {
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
  // CLR_NONE means no fill colour: a drawing call that asks for the default background then leaves
  // the destination visible through transparent pixels.
  COLORREF background = CLR_NONE;
  struct Image {
    std::vector<uint32_t> pixels;  // cx * cy, rows top-down
    std::vector<uint8_t> transparent;
  };
  std::vector<Image> images;
  HBITMAP stripImage = nullptr;  // made for ImageList_GetImageInfo
  HBITMAP stripMask = nullptr;
};

namespace {

bool Valid(HIMAGELIST list) { return list != nullptr; }

// The negative height makes the DIB top-down, so row 0 is the top and a pixel is at y * width + x.
// At 32 bits a row needs no padding, which lets a plain vector serve as the buffer.
BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// The bitmap's pixels as 0x00RRGGBB, top-down; false when it is no bitmap.
bool ReadPixels(HBITMAP bitmap, std::vector<uint32_t>& pixels, int& width, int& height) {
  BITMAP header{};
  if (!bitmap || !GetObjectA(bitmap, sizeof(header), &header)) return false;
  width = header.bmWidth;
  height = header.bmHeight;
  if (width <= 0 || height <= 0) return false;
  // The cast comes before the multiplication so that the product is computed in size_t and not in
  // int.
  pixels.assign(static_cast<size_t>(width) * height, 0);
  BITMAPINFO info = TopDown32(width, height);
  HDC dc = CreateCompatibleDC(nullptr);
  int lines = GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  // The fourth byte is not colour. Clearing it lets colour keys be compared with a plain ==.
  for (auto& p : pixels) p &= 0x00FFFFFF;
  return lines > 0;
}

// COLORREF holds red in the low byte, the stored pixels hold blue there, so red and blue change
// places: RGB(255, 128, 0) is 0x000080FF and becomes 0x00FF8000. CLR_NONE would come out as white,
// so callers must test for it themselves.
uint32_t Pixel(COLORREF c) { return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c); }

// Cuts a strip into images; `isTransparent` decides per pixel (x, y of the strip).
template <class Pred>
int AddStrip(HIMAGELIST list, const std::vector<uint32_t>& pixels, int width, int height, Pred isTransparent,
             int replaceAt = -1) {
  // Columns left over at the right are dropped: a strip 70 wide with cx 32 gives 2 images and
  // ignores 6 columns. A strip narrower than one cell still gives one image, with its missing
  // columns left black and opaque.
  int count = std::max(1, width / list->cx);
  // A replacement takes the first cell only, however wide the strip is.
  if (replaceAt >= 0) count = 1;
  int first = replaceAt >= 0 ? replaceAt : static_cast<int>(list->images.size());
  for (int i = 0; i < count; ++i) {
    ZylImageList::Image image;
    image.pixels.assign(static_cast<size_t>(list->cx) * list->cy, 0);
    image.transparent.assign(image.pixels.size(), 0);
    // Rows that a short bitmap lacks keep the zeros assigned above, so they are black and opaque.
    for (int y = 0; y < list->cy && y < height; ++y)
      for (int x = 0; x < list->cx; ++x) {
        int sx = i * list->cx + x;
        if (sx >= width) break;
        size_t at = static_cast<size_t>(y) * list->cx + x;
        image.pixels[at] = pixels[static_cast<size_t>(y) * width + sx];
        image.transparent[at] = isTransparent(sx, y, image.pixels[at]) ? 1 : 0;
      }
    if (replaceAt >= 0)
      list->images[static_cast<size_t>(replaceAt)] = std::move(image);
    else
      list->images.push_back(std::move(image));
  }
  return first;
}

// Deletes the cached bitmaps, which also ends the life of handles given out earlier by
// ImageList_GetImageInfo. Setting both to null makes the next request rebuild them and lets this
// be called repeatedly.
void DropStrips(HIMAGELIST list) {
  if (list->stripImage) DeleteObject(list->stripImage);
  if (list->stripMask) DeleteObject(list->stripMask);
  list->stripImage = list->stripMask = nullptr;
}

int AddBitmaps(HIMAGELIST list, HBITMAP image, HBITMAP mask, int replaceAt) {
  std::vector<uint32_t> pixels, maskPixels;
  int width = 0, height = 0, mw = 0, mh = 0;
  // Fails before anything is changed, so an unreadable bitmap leaves both the images and the
  // cached strips as they were.
  if (!ReadPixels(image, pixels, width, height)) return -1;
  // Without ILC_MASK, or when the mask is absent or unreadable, the images are still added, with
  // each pixel opaque.
  bool haveMask = (list->flags & ILC_MASK) && mask && ReadPixels(mask, maskPixels, mw, mh);
  DropStrips(list);
  return AddStrip(
      list, pixels, width, height,
      [&](int x, int y, uint32_t) {
        // A non-zero mask pixel means transparent. Pixels outside a mask smaller than the image
        // count as opaque.
        return haveMask && x < mw && y < mh && maskPixels[static_cast<size_t>(y) * mw + x] != 0;
      },
      replaceAt);
}

}  // namespace

// The caller owns the list and frees it with ImageList_Destroy. The initial count only reserves
// room, so a new list has no images, and the last parameter is ignored because the vector grows by
// itself.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int) {
  if (cx <= 0 || cy <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* list = new ZylImageList();
  list->cx = cx;
  list->cy = cy;
  list->flags = flags;
  list->images.reserve(static_cast<size_t>(std::max(0, initial)));
  return list;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  if (!Valid(list)) return FALSE;
  // The vectors free themselves with the list, but the GDI bitmaps do not, so they must go first.
  DropStrips(list);
  delete list;
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) { return Valid(list) ? static_cast<int>(list->images.size()) : 0; }

// Shrinking drops images from the end; growing appends black, opaque ones, to be filled through
// ImageList_Replace or ImageList_ReplaceIcon.
BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count) {
  if (!Valid(list)) return FALSE;
  ZylImageList::Image blank;
  blank.pixels.assign(static_cast<size_t>(list->cx) * list->cy, 0);
  blank.transparent.assign(blank.pixels.size(), 0);
  list->images.resize(count, blank);
  DropStrips(list);
  return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  if (!Valid(list) || !cx || !cy) return FALSE;
  *cx = list->cx;
  *cy = list->cy;
  return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy) {
  if (!Valid(list) || cx <= 0 || cy <= 0) return FALSE;
  list->cx = cx;
  list->cy = cy;
  // Stored images hold exactly cx * cy pixels of the old size, and drawing indexes them by the
  // current size, so they cannot outlive the change.
  list->images.clear();
  DropStrips(list);
  return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
  return Valid(list) ? AddBitmaps(list, image, mask, -1) : -1;
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask) {
  // The index is checked here because AddStrip writes to that slot without a check.
  if (!Valid(list) || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  return AddBitmaps(list, image, mask, index) >= 0;
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor) {
  if (!Valid(list)) return -1;
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  if (!ReadPixels(image, pixels, width, height)) return -1;
  DropStrips(list);
  uint32_t key = Pixel(maskColor);
  // CLR_NONE needs its own test, as its key would equal white and make white pixels transparent.
  bool masked = (list->flags & ILC_MASK) && maskColor != CLR_NONE;
  return AddStrip(list, pixels, width, height, [&](int, int, uint32_t p) { return masked && p == key; });
}

// Index -1 appends and any other index replaces, which matches the replaceAt convention of
// AddStrip. Returns the index of the image, or -1 on failure.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
  if (!Valid(list) || !icon || index < -1 || index >= static_cast<int>(list->images.size())) return -1;
  // The icon drawn on black and on white: pixels that differ are transparent.
  std::vector<uint32_t> onBlack, onWhite;
  for (COLORREF ground : {RGB(0, 0, 0), RGB(255, 255, 255)}) {
    BITMAPINFO info = TopDown32(list->cx, list->cy);
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    RECT all{0, 0, list->cx, list->cy};
    win::commctrl::FillSolid(dc, all, ground);
    DrawIconEx(dc, 0, 0, icon, list->cx, list->cy, 0, nullptr, DI_NORMAL);
    // GDI may batch drawing calls, so they must be finished before the bits are read directly
    // through the pointer.
    GdiFlush();
    auto* p = static_cast<uint32_t*>(bits);
    (ground ? onWhite : onBlack).assign(p, p + static_cast<size_t>(list->cx) * list->cy);
    // The bitmap must be out of the DC before it is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(target);
  }
  DropStrips(list);
  auto transparent = [&](int x, int y, uint32_t) {
    size_t at = static_cast<size_t>(y) * list->cx + x;
    // An opaque pixel covers both grounds and looks the same on each. A half-transparent one lets
    // some ground through, so it differs too and becomes fully transparent.
    return (onBlack[at] & 0xFFFFFF) != (onWhite[at] & 0xFFFFFF);
  };
  for (auto& p : onBlack) p &= 0xFFFFFF;
  return AddStrip(list, onBlack, list->cx, list->cy, transparent, index);
}

// Index -1 removes all images. Removing a single one moves the later images down, so their indexes
// fall by one.
BOOL ImageList_Remove(HIMAGELIST list, int index) {
  if (!Valid(list)) return FALSE;
  DropStrips(list);
  if (index == -1) {
    list->images.clear();
    return TRUE;
  }
  if (index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  list->images.erase(list->images.begin() + index);
  return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color) {
  if (!Valid(list)) return CLR_NONE;
  COLORREF old = list->background;
  list->background = color;
  return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST list) { return Valid(list) ? list->background : CLR_NONE; }

// The returned bitmaps still belong to the list and stay valid only until the next change to its
// images or size. Both strips hold all images side by side, so calls for other indexes reuse them
// and only rcImage differs.
BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info) {
  if (!Valid(list) || !info || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  if (!list->stripImage) {
    int count = static_cast<int>(list->images.size());
    std::vector<uint32_t> image(static_cast<size_t>(list->cx) * count * list->cy);
    std::vector<uint32_t> mask(image.size());
    for (int i = 0; i < count; ++i)
      for (int y = 0; y < list->cy; ++y)
        for (int x = 0; x < list->cx; ++x) {
          size_t from = static_cast<size_t>(y) * list->cx + x;
          // The strip is cx * count wide. With cx 16 and 3 images, pixel (2, 1) of image 1 goes
          // from 18 to 1 * 48 + 16 + 2 = 66.
          size_t to = static_cast<size_t>(y) * list->cx * count + static_cast<size_t>(i) * list->cx + x;
          image[to] = list->images[static_cast<size_t>(i)].pixels[from];
          mask[to] = list->images[static_cast<size_t>(i)].transparent[from] ? 0xFFFFFF : 0;
        }
    BITMAPINFO bi = TopDown32(list->cx * count, list->cy);
    void* bits = nullptr;
    list->stripImage = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bits) std::copy(image.begin(), image.end(), static_cast<uint32_t*>(bits));
    list->stripMask = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bits) std::copy(mask.begin(), mask.end(), static_cast<uint32_t*>(bits));
  }
  info->hbmImage = list->stripImage;
  info->hbmMask = list->stripMask;
  info->Unused1 = info->Unused2 = 0;
  SetRect(&info->rcImage, index * list->cx, 0, (index + 1) * list->cx, list->cy);
  return TRUE;
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style) {
  if (!Valid(list) || !dc || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  const auto& image = list->images[static_cast<size_t>(index)];
  // Zero or negative sizes mean the full image and larger ones are cut to it, so an image is never
  // stretched.
  int w = dx > 0 ? std::min(dx, list->cx) : list->cx;
  int h = dy > 0 ? std::min(dy, list->cy) : list->cy;
  if (background == CLR_DEFAULT) background = list->background;
  // ILD_TRANSPARENT wins over a background colour. When a masked list gets false here, the
  // background is a real colour and can be painted into the transparent pixels.
  bool masked = (list->flags & ILC_MASK) && (background == CLR_NONE || (style & ILD_TRANSPARENT));
  BITMAPINFO info = TopDown32(list->cx, list->cy);
  std::vector<uint32_t> pixels = image.pixels;
  bool blend = (style & (ILD_BLEND25 | ILD_BLEND50)) != 0;
  uint32_t tint = Pixel(foreground == CLR_DEFAULT || foreground == CLR_NONE ? GetSysColor(COLOR_HIGHLIGHT)
                                                                             : foreground);
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (image.transparent[i] && !masked && (list->flags & ILC_MASK)) pixels[i] = Pixel(background);
    // Clearing the top bit of each byte after the shift removes the bit that slid in from the next
    // channel. Two halves add up to at most 0xFE, so no channel carries into another. ILD_BLEND25
    // gets the same even mix as ILD_BLEND50.
    if (blend) {
      // Half of the pixel, half of the highlight colour, channel by channel.
      pixels[i] = ((pixels[i] >> 1) & 0x7F7F7F) + ((tint >> 1) & 0x7F7F7F);
    }
  }
  if (style & ILD_MASK) {
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = image.transparent[i] ? 0xFFFFFF : 0;
    return StretchDIBits(dc, x, y, w, h, 0, 0, w, h, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY) != 0;
  }
  if (!masked)
    return StretchDIBits(dc, x, y, w, h, 0, 0, w, h, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY) != 0;
  std::vector<uint32_t> mask(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    mask[i] = image.transparent[i] ? 0xFFFFFF : 0;
    // The SRCPAINT step ORs these pixels onto the destination, so transparent ones must be zero to
    // leave it unchanged.
    if (image.transparent[i]) pixels[i] = 0;
  }
  // This must come first: AND with white keeps the destination, and AND with black clears a hole
  // for the opaque pixels that the next transfer fills in.
  StretchDIBits(dc, x, y, w, h, 0, 0, w, h, mask.data(), &info, DIB_RGB_COLORS, SRCAND);
  return StretchDIBits(dc, x, y, w, h, 0, 0, w, h, pixels.data(), &info, DIB_RGB_COLORS, SRCPAINT) != 0;
}

// Sizes of 0 select the whole image, and CLR_DEFAULT selects the list's own background and the
// highlight tint.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
  return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

// The bitmap's height becomes the image height and cx cuts it into cells. The caller owns the
// returned list.
HIMAGELIST ImageList_LoadImageA(HINSTANCE instance, LPCSTR name, int cx, int grow, COLORREF maskColor, UINT type,
                                UINT flags) {
  if (type != IMAGE_BITMAP) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto bitmap = static_cast<HBITMAP>(LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, flags));
  if (!bitmap) return nullptr;
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  if (!ReadPixels(bitmap, pixels, width, height) || cx <= 0) {
    DeleteObject(bitmap);
    return nullptr;
  }
  UINT listFlags = maskColor == CLR_NONE ? ILC_COLOR32 : (ILC_COLOR32 | ILC_MASK);
  HIMAGELIST list = ImageList_Create(cx, height, listFlags, width / cx, grow);
  // CLR_DEFAULT takes the top-left pixel as the transparent colour, which is pixels[0] because the
  // rows are top-down.
  uint32_t key = maskColor == CLR_DEFAULT ? pixels[0] : Pixel(maskColor);
  AddStrip(list, pixels, width, height, [&](int, int, uint32_t p) { return maskColor != CLR_NONE && p == key; });
  DeleteObject(bitmap);
  return list;
}
