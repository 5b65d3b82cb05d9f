// The vector record of printer pages: what the PDF spool can draw as vectors instead
// of the page's pixels.
#include "font_internal.h"
#include "gdi_internal.h"
#include "win/codepage.h"

namespace win::gdi {

namespace {

constexpr uint8_t kSourceCopy = 0xCC;
constexpr uint8_t kPatternCopy = 0xF0;
constexpr uint8_t kBlackness = 0x00;
constexpr uint8_t kWhiteness = 0xFF;

// Kept calls painted later are in the record already.
bool Recording(const Dc& dc) { return dc.kind == DcKind::printer && dc.pageOpen && !dc.paintingDeferred; }

win::detail::PageItem NewItem(Dc& dc, win::detail::PageItem::Kind kind) {
  win::detail::PageItem item;
  item.kind = kind;
  // The clip is stored as rectangles at the time of the call, so later clip changes don't reach
  // items already recorded.
  item.clip = dc.DrawableArea().Rects();
  return item;
}

// False means a brush that is neither solid nor hollow, which the record cannot express. On true,
// hollow tells whether there is anything to fill at all; color is set only when it is false.
bool SolidBrushColor(const Dc& dc, const Brush* brush, COLORREF& color, bool& hollow) {
  hollow = !brush || brush->style == BS_NULL;
  if (hollow) return true;
  if (brush->style != BS_SOLID) return false;
  color = ResolveColor(dc, brush->color);
  return true;
}

void FillRectItem(Dc& dc, const RECT& r, COLORREF color) {
  auto item = NewItem(dc, win::detail::PageItem::Kind::fill);
  // The four corners run clockwise from the top left, as one closed polygon.
  item.points = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  item.counts = {4};
  item.color = color;
  dc.pageItems.push_back(std::move(item));
}

}  // namespace

void NotePixels(Dc& dc) {
  // Painting outside any vector scope has no counterpart in the record, so the page becomes a
  // picture and stays one until the next StartPage. From then on fills, strokes, images and
  // shadings are refused, and EndPage hands over the pixels.
  if (Recording(dc) && dc.vectorScopes == 0) dc.pagePicture = true;
}

bool RecordFill(Dc& dc, const std::vector<POINT>& device, const INT* counts, int polygons) {
  if (!Recording(dc) || dc.pagePicture) return false;
  COLORREF color = 0;
  bool hollow = false;
  if (!SolidBrushColor(dc, dc.state.brush.get(), color, hollow)) return false;
  // A hollow brush paints nothing under any raster operation, so the call counts as recorded
  // without an item. That is why this test stands before the one of rop2.
  if (hollow) return true;
  if (dc.state.rop2 != R2_COPYPEN) return false;
  auto item = NewItem(dc, win::detail::PageItem::Kind::fill);
  item.points = device;
  item.counts.assign(counts, counts + polygons);
  item.winding = dc.state.polyFillMode == WINDING;
  item.color = color;
  dc.pageItems.push_back(std::move(item));
  return true;
}

// Takes solid and inside-frame pens that simply copy their colour; dashed pens and other raster
// operations return false. A null pen returns true with no item, as there is nothing to draw.
bool RecordStroke(Dc& dc, const std::vector<POINT>& device, bool closed, int width) {
  if (!Recording(dc) || dc.pagePicture || !dc.state.pen) return false;
  const int kind = dc.state.pen->Kind();
  if (kind == PS_NULL) return true;
  if ((kind != PS_SOLID && kind != PS_INSIDEFRAME) || dc.state.rop2 != R2_COPYPEN) return false;
  auto item = NewItem(dc, win::detail::PageItem::Kind::stroke);
  item.points = device;
  item.closed = closed;
  // A width below one becomes one, so the thinnest line still has a pixel's thickness.
  item.width = width < 1 ? 1 : width;
  item.color = ResolveColor(dc, dc.state.pen->color);
  dc.pageItems.push_back(std::move(item));
  return true;
}

bool RecordTransfer(Dc& dest, RECT destRect, const Surface* source, RECT srcRect, uint8_t rop3) {
  if (!Recording(dest) || dest.pagePicture) return false;
  if (destRect.right <= destRect.left || destRect.bottom <= destRect.top) return false;
  // Without a source the operation can only be a plain fill: blackness and whiteness bring their
  // own colour, a pattern copy takes the solid brush's. A hollow or patterned brush is refused.
  if (!source) {
    COLORREF color = 0;
    bool hollow = false;
    if (rop3 == kBlackness || rop3 == kWhiteness) {
      color = rop3 == kBlackness ? RGB(0, 0, 0) : RGB(255, 255, 255);
    } else if (rop3 != kPatternCopy || !SolidBrushColor(dest, dest.state.brush.get(), color, hollow) || hollow) {
      return false;
    }
    FillRectItem(dest, destRect, color);
    return true;
  }
  const int w = srcRect.right - srcRect.left, h = srcRect.bottom - srcRect.top;
  // A source must be copied unchanged and lie wholly inside its surface, since the loop below
  // reads each pixel of srcRect without a further check. Stretching is allowed: the item keeps the
  // source size and the destination apart.
  if (rop3 != kSourceCopy || w <= 0 || h <= 0 || destRect.right <= destRect.left || destRect.bottom <= destRect.top ||
      srcRect.left < 0 || srcRect.top < 0 || srcRect.right > source->width || srcRect.bottom > source->height) {
    return false;
  }
  auto item = NewItem(dest, win::detail::PageItem::Kind::image);
  item.imageWidth = w;
  item.imageHeight = h;
  item.destination = destRect;
  item.pixels.resize(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const COLORREF c = source->ToColor(source->Get(srcRect.left + x, srcRect.top + y));
      // COLORREF has red in its low byte, the item has it above green and blue: red 0x12, green
      // 0x34, blue 0x56 become 0x123456. The top byte stays zero.
      item.pixels[size_t(y) * size_t(w) + size_t(x)] =
          uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
    }
  }
  dest.pageItems.push_back(std::move(item));
  return true;
}

bool RecordBlend(Dc& dest, RECT destRect, const std::vector<uint32_t>& pixels, int width, int height) {
  if (!Recording(dest) || dest.pagePicture || width <= 0 || height <= 0) return false;
  if (destRect.right <= destRect.left || destRect.bottom <= destRect.top) return false;
  auto item = NewItem(dest, win::detail::PageItem::Kind::image);
  item.imageWidth = width;
  item.imageHeight = height;
  item.destination = destRect;
  // The pixels are taken as they come, top byte included, and the alpha flag sets the item apart
  // from the opaque images of RecordTransfer.
  item.pixels = pixels;
  item.alpha = true;
  dest.pageItems.push_back(std::move(item));
  return true;
}

bool RecordShading(Dc& dc, const std::vector<POINT>& device, const INT* counts, int polygons, bool winding,
                   const win::Shading& shading) {
  if (!Recording(dc) || dc.pagePicture) return false;
  auto item = NewItem(dc, win::detail::PageItem::Kind::shading);
  item.points = device;
  // One point count for each polygon, in the order in which their points follow one another in
  // device.
  item.counts.assign(counts, counts + polygons);
  item.winding = winding;
  item.shading = shading;
  dc.pageItems.push_back(std::move(item));
  return true;
}

Surface ItemPixels(const win::detail::PageItem& item) {
  Surface s;
  // The surface only borrows the item's pixels: it must not outlive the item or a resize of its
  // pixels, and it is for reading, as the const is cast away merely to fit the field.
  s.bits = reinterpret_cast<uint8_t*>(const_cast<uint32_t*>(item.pixels.data()));
  s.width = item.imageWidth;
  s.height = item.imageHeight;
  s.stride = item.imageWidth * 4;
  s.bpp = 32;
  SetDefaultMasks(s);
  return s;
}

// Unlike the other recorders this one adds its item on picture pages too. The result tells whether
// the item alone is enough to show the text.
bool RecordText(Dc& dc, const FontFace& font, int x, int baseline, int width, const char* text, int length,
                const int* advances) {
  // Symbol fonts draw their 8-bit codes from private glyph slots that no text can name.
  if (!Recording(dc) || font.symbol) return false;
  auto item = NewItem(dc, win::detail::PageItem::Kind::text);
  item.utf8 = win::Utf8FromAnsi(std::string_view(text, size_t(length)));
  item.family = font.family;
  item.bold = font.boldSynthetic || font.metrics.tmWeight >= FW_SEMIBOLD;
  item.italic = font.italicSynthetic || font.metrics.tmItalic;
  item.x = x;
  item.baseline = baseline;
  item.size = font.ppem;
  item.width = width;
  if (dc.state.font) item.escapement = dc.state.font->logFont.lfEscapement;
  // There is one advance for each byte of the ANSI text, so their number follows length and not
  // the size of utf8.
  if (advances) item.advances.assign(advances, advances + length);
  item.color = ResolveColor(dc, dc.state.textColor);
  dc.pageItems.push_back(std::move(item));
  // Underlined or struck-out text, and text on a page that is a picture already, is
  // drawn from the pixels; the item stays as the page's text layer.
  return !dc.pagePicture && !font.underline && !font.strikeOut;
}

}  // namespace win::gdi
