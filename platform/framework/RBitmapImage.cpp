/*
 * Holds an image in a DIB section, so that GDI can draw the same memory that the pixel methods
 * read and write. The public Initialize overloads check their input, release the old image and end
 * in Create, which allocates the section; resource and packed data pass through a Dib on the way.
 * Callers count rows from the top while the section stores the bottom row first, so every access
 * by row flips y. Rendering stretches the bitmap onto a surface or, when the surface is recording,
 * adds it to the recorded image.
 */
#include "RBitmapImage.h"

#include <cmath>
#include <cstring>

#include "FrameworkErrors.h"
#include "RDrawingSurface.h"
#include "RImageLibrary.h"
#include "RResourceManager.h"
#include "RVectorImage.h"
#include "UnitConversions.h"
#include "win/image_codecs.h"
#include "win/resource.h"

namespace {

// Equals 16,777,216 pixels, for instance 4096 by 4096, which is still accepted.
constexpr int64_t kMaximumPixels = int64_t(1) << 24;

bool DepthAccepted(int depth) { return depth == 1 || depth == 4 || depth == 8 || depth == 24 || depth == 32; }

std::vector<RGBQUAD> GreyRamp(int depth) {
  const int count = 1 << depth;
  std::vector<RGBQUAD> table(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Spreads the levels evenly from black to white: depth 1 gives 0 and 255, depth 4 gives steps
    // of 17, depth 8 gives steps of 1.
    const BYTE level = static_cast<BYTE>(i * 255 / (count - 1));
    table[static_cast<size_t>(i)] = RGBQUAD{level, level, level, 0};
  }
  return table;
}

// Index of the table entry nearest to the colour.
int NearestIndex(const std::vector<RGBQUAD>& table, const RSolidColor& color) {
  int best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < table.size(); ++i) {
    const long dr = table[i].rgbRed - color.GetRed(), dg = table[i].rgbGreen - color.GetGreen(),
               db = table[i].rgbBlue - color.GetBlue();
    const long distance = dr * dr + dg * dg + db * db;
    // A negative distance marks that nothing has been compared yet. On a tie the lower index wins,
    // and an empty table yields 0.
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Resolutions convert at 0.0254 metres to the inch: 96 pixels per inch is stored as 3780 per metre
// and reads back as about 96.01. Zero means unknown in both directions.
float PixelsPerInch(LONG pelsPerMeter) { return pelsPerMeter > 0 ? static_cast<float>(pelsPerMeter * 0.0254) : 0.0f; }

LONG PelsPerMeter(float pixelsPerInch) {
  return pixelsPerInch > 0 ? static_cast<LONG>(std::lround(pixelsPerInch / 0.0254)) : 0;
}

}  // namespace

RBitmapImage::~RBitmapImage() { Uninitialize(); }

RBitmapImage::RBitmapImage(const RBitmapImage& other) : RImage() { *this = other; }

RBitmapImage& RBitmapImage::operator=(const RBitmapImage& other) {
  if (this == &other) return *this;
  Uninitialize();
  if (other.IsInitialized()) {
    const std::vector<RGBQUAD> table = other.fColorTable;
    // Builds a separate section of the same size and depth, so that the two images never share
    // pixels and each destructor frees its own bitmap. Equal width and depth give equal rows,
    // which lets the pixels be copied in one block.
    Create(other.fWidth, other.fHeight, other.fBitDepth, table.data(), static_cast<int>(table.size()));
    std::memcpy(fBits, other.fBits, GetImageDataSize());
  }
  CopyPaths(other);
  // Has to come after Uninitialize, which clears the resolution.
  fResolution = other.fResolution;
  return *this;
}

// Clones the path objects, so later changes to one image's paths do not reach the other. Paths
// missing in the source are removed here.
void RBitmapImage::CopyPaths(const RBitmapImage& other) {
  if (this == &other) return;
  fClippingPath = other.fClippingPath ? std::make_unique<RClippingPath>(*other.fClippingPath) : nullptr;
  fPathFromImport = other.fPathFromImport;
  fFramePath = other.fFramePath ? std::make_unique<RPath>(*other.fFramePath) : nullptr;
}

void RBitmapImage::Initialize(int32_t width, int32_t height, int bitDepth) {
  // Indexed depths get a grey table by default. An unsupported depth gets an empty one and is
  // rejected by the overload called here.
  Initialize(width, height, bitDepth, bitDepth <= 8 && DepthAccepted(bitDepth) ? GreyRamp(bitDepth) : std::vector<RGBQUAD>());
}

void RBitmapImage::Initialize(int32_t width, int32_t height, int bitDepth, const std::vector<RGBQUAD>& colors) {
  // The product is taken in 64 bits, since two large 32-bit sides would overflow. The checks come
  // before Uninitialize, so refused dimensions leave the current image intact.
  if (width <= 0 || height <= 0 || int64_t(width) * height > kMaximumPixels || !DepthAccepted(bitDepth))
    throw YException(kErrMemory);
  Uninitialize();
  Create(width, height, bitDepth, colors.data(), static_cast<int>(colors.size()));
}

void RBitmapImage::Initialize(const void* packedDib, size_t size) {
  win::image::Dib dib;
  if (!win::image::Dib::FromPacked(packedDib, size, dib)) throw YException(kErrGraphicDataInvalid);
  Initialize(dib);
}

void RBitmapImage::Initialize(const win::image::Dib& dib) {
  if (dib.Empty()) throw YException(kErrGraphicDataInvalid);
  win::image::Dib source = dib;
  std::vector<RGBQUAD> table(source.Colors(), source.Colors() + source.ColorCount());
  // A negative height in a DIB header marks rows stored from the top down; the image itself keeps
  // only the positive size.
  const int height = source.Height() < 0 ? -source.Height() : source.Height();
  Initialize(source.Width(), height, source.BitCount(), table);
  // The shorter of the two row lengths keeps the copy within both buffers.
  const int32_t rowBytes = std::min<int32_t>(fRowBytes, source.Stride());
  // Row y of the source goes to row fHeight - 1 - y: in an image 10 rows high, row 0 lands in row
  // 9 of the section.
  for (int32_t y = 0; y < fHeight; ++y)
    std::memcpy(fBits + size_t(fHeight - 1 - y) * size_t(fRowBytes), source.Row(y), size_t(rowBytes));
  const BITMAPINFOHEADER& header = source.Header();
  // Set last, because the Initialize call above resets the resolution to unknown.
  fResolution = RRealSize(PixelsPerInch(header.biXPelsPerMeter), PixelsPerInch(header.biYPelsPerMeter));
}

// Overwrites the handle without freeing it, so any earlier bitmap must be released by Uninitialize
// first. The positive height passed to GDI is what makes the section run from the bottom up.
void RBitmapImage::Create(int32_t width, int32_t height, int bitDepth, const RGBQUAD* colors, int colorCount) {
  const int tableSize = bitDepth <= 8 ? 1 << bitDepth : 0;
  // The extra entry keeps the buffer at least as large as a BITMAPINFO, which includes one colour
  // even when the depth needs no table.
  std::vector<uint8_t> infoBytes(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * size_t(tableSize + 1), 0);
  auto* info = reinterpret_cast<BITMAPINFO*>(infoBytes.data());
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = width;
  info->bmiHeader.biHeight = height;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = static_cast<WORD>(bitDepth);
  info->bmiHeader.biCompression = BI_RGB;
  info->bmiHeader.biClrUsed = static_cast<DWORD>(tableSize);
  fColorTable.clear();
  for (int i = 0; i < tableSize; ++i) {
    // Short tables are filled up with black and surplus colours are ignored, so the table has
    // exactly 1 << bitDepth entries and any index read from a pixel is valid.
    info->bmiColors[i] = i < colorCount ? colors[i] : RGBQUAD{0, 0, 0, 0};
    fColorTable.push_back(info->bmiColors[i]);
  }
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) throw YException(kErrMemory);
  fBitmap = bitmap;
  fBits = static_cast<uint8_t*>(bits);
  fWidth = width;
  fHeight = height;
  fBitDepth = bitDepth;
  // Rows are padded to a multiple of 4 bytes: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32
  // is 8, and 8 * 4 gives 32 bytes for 30 bytes of data.
  fRowBytes = ((width * bitDepth + 31) / 32) * 4;  // a new section's pixels are zero
}

void RBitmapImage::SetRPath(const RPath& path, bool fromImport) {
  fClippingPath = std::make_unique<RClippingPath>(path);
  fPathFromImport = fromImport;
}

// A path that came with the imported image is kept, and false tells the caller so. Having no path
// at all counts as success.
bool RBitmapImage::DeleteRPath() {
  if (PathFromImport()) return false;
  fClippingPath.reset();
  return true;
}

void RBitmapImage::Uninitialize() {
  fClippingPath.reset();
  fPathFromImport = false;
  fFramePath.reset();
  // Deleting the section also frees the memory behind fBits, so that pointer has to be cleared
  // along with the handle.
  if (fBitmap) DeleteObject(fBitmap);
  fBitmap = nullptr;
  fBits = nullptr;
  fWidth = fHeight = fRowBytes = 0;
  fColorTable.clear();
  fBitDepth = 0;
  fResolution = RRealSize();
}

RSolidColor RBitmapImage::GetPixelColor(int32_t x, int32_t y) const {
  // Positions outside the image, or an image without pixels, give a default colour instead of an
  // error.
  if (!fBits || x < 0 || y < 0 || x >= fWidth || y >= fHeight) return RSolidColor();
  const uint8_t* row = fBits + size_t(fHeight - 1 - y) * size_t(fRowBytes);
  // GDI stores the channels as blue, green, red, hence the reversed offsets. At 32 bits the fourth
  // byte is not read.
  if (fBitDepth == 24) return RSolidColor(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
  if (fBitDepth == 32) return RSolidColor(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
  const int bit = x * fBitDepth;
  // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 2 starts at bit 8, so
  // byte 1 is shifted right by 4; x = 3 starts at bit 12 and takes the low half of the same byte
  // with a shift of 0.
  const int index = (row[bit >> 3] >> (8 - fBitDepth - (bit & 7))) & ((1 << fBitDepth) - 1);
  const RGBQUAD& q = fColorTable[static_cast<size_t>(index)];
  return RSolidColor(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

void RBitmapImage::SetPixelColor(int32_t x, int32_t y, const RSolidColor& color) {
  if (!fBits || x < 0 || y < 0 || x >= fWidth || y >= fHeight) return;
  uint8_t* row = fBits + size_t(fHeight - 1 - y) * size_t(fRowBytes);
  if (fBitDepth >= 24) {
    uint8_t* p = row + (fBitDepth / 8) * x;
    p[0] = color.GetBlue();
    p[1] = color.GetGreen();
    p[2] = color.GetRed();
    return;
  }
  // An indexed image cannot take a new colour, so the pixel gets the closest entry of its table
  // and may read back differently from what was set.
  const int index = NearestIndex(GetColorTable(), color);
  const int bit = x * fBitDepth;
  const int shift = 8 - fBitDepth - (bit & 7);
  // Clears only this pixel's bits and leaves its neighbours in the byte alone. At 1 bit, x = 10
  // gives byte 1, shift 5 and mask 0x20.
  const int mask = ((1 << fBitDepth) - 1) << shift;
  row[bit >> 3] = static_cast<uint8_t>((row[bit >> 3] & ~mask) | (index << shift));
}

win::image::Dib RBitmapImage::ToDib() const {
  if (!fBits) return win::image::Dib();
  win::image::Dib dib = win::image::Dib::Create(fWidth, fHeight, fBitDepth, GetColorTable());
  // Turns the rows round again, the reverse of Initialize. Copying whole padded rows relies on the
  // Dib having the same row length for this width and depth.
  for (int32_t y = 0; y < fHeight; ++y)
    std::memcpy(dib.Row(y), fBits + size_t(fHeight - 1 - y) * size_t(fRowBytes), size_t(fRowBytes));
  dib.SetPelsPerMeter(PelsPerMeter(fResolution.width), PelsPerMeter(fResolution.height));
  return dib;
}

// Logical units are 1440 to the inch: 48 pixels at 96 per inch give 720. Each axis falls back to
// the screen's resolution when the image has none of its own.
RRealSize RBitmapImage::GetSizeInLogicalUnits() const {
  const RRealSize screen = GetScreenDPI();
  const float perInchX = fResolution.width > 0 ? fResolution.width : screen.width;
  const float perInchY = fResolution.height > 0 ? fResolution.height : screen.height;
  return RRealSize(static_cast<float>(fWidth) * 1440.0f / perInchX, static_cast<float>(fHeight) * 1440.0f / perInchY);
}

void RBitmapImage::Render(RDrawingSurface& surface, const RRect<int32_t>& destination) {
  Render(surface, destination, SRCCOPY);
}

void RBitmapImage::Render(RDrawingSurface& surface, const RRect<int32_t>& destination, DWORD rasterOperation) const {
  if (!fBitmap) return;
  // A recording surface keeps the bitmap and its operation for later playback, so nothing is drawn
  // now and no device context is needed.
  if (RVectorImage* recording = surface.GetRecordingImage()) {
    recording->AddBitmap(*this, surface.RecordedRect(destination), rasterOperation);
    return;
  }
  HDC target = surface.GetSurfaceDC();
  if (!target) return;
  HDC source = CreateCompatibleDC(target);
  HGDIOBJ old = SelectObject(source, fBitmap);
  // When shrinking, this mode drops surplus rows and columns instead of combining them, which
  // would distort the colours.
  SetStretchBltMode(target, COLORONCOLOR);
  StretchBlt(target, destination.left, destination.top, destination.Width(), destination.Height(), source, 0, 0,
             fWidth, fHeight, rasterOperation);
  // The bitmap must be deselected before the context goes, since GDI does not delete a bitmap that
  // is still selected into one.
  SelectObject(source, old);
  DeleteDC(source);
}

void RBitmapImage::Initialize(uint32_t resourceId) {
  const RResourceManager& manager = RResourceManager::GetResourceManager();
  const void* data = manager.GetResourceBitmap(resourceId);
  const uint32_t size = manager.GetResourceSize(RT_BITMAP, resourceId);
  // Checked here so that a missing resource is reported as such and not as invalid graphic data.
  if (!data || size == 0) throw YException(kErrResourceNotFound);
  Initialize(data, size);
}

void RBitmapImage::RenderWithMask(RDrawingSurface& surface, const RRect<int32_t>& destination,
                                  const RBitmapImage& mask) {
  if (!fBitmap || !mask.fBitmap) return;
  // (D ^ S) & M ^ S: the image where the mask is 0, the surface where it is 1.
  Render(surface, destination, SRCINVERT);
  // White in the mask keeps the first result, black clears it. With surface 0x0F and image 0x35
  // the first step gives 0x3A; under white the last step returns 0x0F, under black it gives 0x35.
  mask.Render(surface, destination, SRCAND);
  Render(surface, destination, SRCINVERT);
}

void RBitmapImage::RenderTransparent(RDrawingSurface& surface, const RRect<int32_t>& destination,
                                     const RSolidColor& transparentColor) {
  if (!fBitmap) return;
  RBitmapImage mask;
  // Entry 0 is black and entry 1 white. New pixels are zero, so the mask starts out showing the
  // whole image, and only pixels that match the transparent colour exactly are turned white.
  mask.Initialize(fWidth, fHeight, 1, std::vector<RGBQUAD>{{0, 0, 0, 0}, {255, 255, 255, 0}});
  for (int32_t y = 0; y < fHeight; ++y)
    for (int32_t x = 0; x < fWidth; ++x)
      if (GetPixelColor(x, y) == transparentColor) mask.SetPixelColor(x, y, RSolidColor(kWhite));
  RenderWithMask(surface, destination, mask);
}

void RBitmapImage::RenderAsObject(RDrawingSurface& surface, const R2dTransform& transform, const RPath& clip) {
  HDC target = surface.GetSurfaceDC();
  if (!fBitmap || !target) return;
  // The path's y grows upwards: flip it into the image's rows first.
  R2dTransform pathToDevice = R2dTransform(1, 0, 0, -1, 0, static_cast<float>(fHeight)) * transform;
  // The saved state is what removes the clip again afterwards; without it, later drawing on this
  // surface would stay clipped.
  const int saved = SaveDC(target);
  clip.ClipSurface(surface, pathToDevice);
  RRealPoint topLeft = RRealPoint(0, 0) * transform, bottomRight = RRealPoint(float(fWidth), float(fHeight)) * transform;
  Render(surface, RRect<int32_t>(RIntPoint(topLeft), RIntPoint(bottomRight)));
  RestoreDC(target, saved);
}

void RBitmapImage::RenderAsObject(RDrawingSurface& surface, const RRect<int32_t>& destination, const RBitmapImage* mask,
                                  const RPath& clip, const R2dTransform& pathToDevice) {
  HDC target = surface.GetSurfaceDC();
  if (!fBitmap || !target) return;
  const int saved = SaveDC(target);
  clip.ClipSurface(surface, pathToDevice);
  // A missing or empty mask means the image is drawn whole, limited only by the clip.
  if (mask != nullptr && mask->IsInitialized()) RenderWithMask(surface, destination, *mask);
  else Render(surface, destination);
  RestoreDC(target, saved);
}

void RDeviceDependentBitmapImage::Initialize(const RDrawingSurface&, int32_t width, int32_t height) {
  // The surface is not consulted: the image always gets 24 bits per pixel, whatever the device
  // uses.
  RBitmapImage::Initialize(width, height, 24);
}

// Returns null for a missing resource, where the Initialize that takes a resource id throws.
HBITMAP Load256Bitmap(uint32_t resourceId) {
  const RResourceManager& manager = RResourceManager::GetResourceManager();
  const void* data = manager.GetResourceBitmap(resourceId);
  const uint32_t size = manager.GetResourceSize(RT_BITMAP, resourceId);
  return data != nullptr && size != 0 ? Load256Bitmap(data, size) : nullptr;
}

// The caller owns the returned bitmap and must delete it. Failures raised as YException, such as
// invalid data, become null here, so callers check the handle instead of catching.
HBITMAP Load256Bitmap(const void* data, uint32_t size) {
  try {
    RBitmapImage image;
    image.Initialize(data, size);
    // Images of other depths are converted first, so a bitmap that is returned has 8 bits per
    // pixel.
    if (image.GetBitDepth() != 8 && !RImageLibrary::ChangeBitDepth(image, 8)) return nullptr;
    const win::image::Dib dib = image.ToDib();
    void* bits = nullptr;
    // A second section is needed because the local image deletes its own on return. The Dib
    // supplies the header and colour table in the form GDI expects.
    HBITMAP bitmap = CreateDIBSection(nullptr, dib.Info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) std::memcpy(bits, dib.Bits(), image.GetImageDataSize());
    return bitmap;
  } catch (YException) {
    return nullptr;
  }
}
