// RImageLibrary: picture files to and from bitmap images, and the filters the
// documents apply to them. Paths are 8-bit system text (Windows-1252), as the file
// dialogs give them. Calls that fail answer null or false and leave their code
// for GetLastException (kNoImageError, 0xF000, after a call that succeeded).
//
// Format numbers (EImageFormat): 1 BMP, 2 PNG, 3 the thumbnail store (PNG), 4 JPEG,
// 5 TIFF and 7 GIF are read and written (GIF in 256 colours at most, a transparent
// colour where the picture has alpha). 9 is the stored form of RVectorImage
// (ImportPicture and ExportImage of an RImage read and write it). 10 (Windows
// metafiles) is written from an RVectorImage as a placeable metafile, never read. 6
// (FlashPix) and 11 (disc photo files) have no reader or writer here. What is not
// supported is reported kErrUnsupportedFormat.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "RBitmapImage.h"
#include "RBuffer.h"
#include "RImage.h"
#include "RPath.h"

enum EImageFormat : int32_t {
  kImageFormatUnknown = 0,
  kImageFormatBMP = 1,
  kImageFormatPNG = 2,
  kImageFormatThumbnail = 3,
  kImageFormatJPEG = 4,
  kImageFormatTIFF = 5,
  kImageFormatFlashPix = 6,
  kImageFormatGIF = 7,
  kImageFormatVector = 9,
  kImageFormatMetafile = 10,
  kImageFormatDiscPhoto = 11
};

inline constexpr uint32_t kNoImageError = 0xF000;

// Import option bits.
inline constexpr int32_t kImportWithClippingPath = 1;  // a JPEG's saved path becomes the clipping path

class RImageLibrary {
 public:
  // A new bitmap the caller owns, or null. `path` is 8-bit system text.
  static std::unique_ptr<RBitmapImage> ImportImage(const char* path, int32_t options = kImportWithClippingPath);
  static std::unique_ptr<RBitmapImage> ImportImage(const RBuffer& buffer, int32_t options = kImportWithClippingPath);
  static std::unique_ptr<RBitmapImage> ImportImage(const uint8_t* data, size_t size, int32_t options);
  // Any picture: a bitmap as ImportImage reads it, or a vector picture from format 9.
  static std::unique_ptr<RImage> ImportPicture(const RBuffer& buffer, int32_t options = kImportWithClippingPath);
  static std::unique_ptr<RImage> ImportPicture(const char* path, int32_t options = kImportWithClippingPath);
  // The picture scaled down (never up) to fit `maximum` pixels, keeping its shape.
  static std::unique_ptr<RBitmapImage> ImportPreviewImage(const RBuffer& buffer, const RIntSize& maximum);
  static std::unique_ptr<RBitmapImage> ImportPreviewImage(const char* path, const RIntSize& maximum);

  static bool ExportImage(const RBitmapImage& image, const char* path, EImageFormat format);
  static bool ExportImage(const RBitmapImage& image, RBuffer& buffer, EImageFormat format);
  // A bitmap in the formats above; a vector picture in formats 9 and 10. A file that
  // cannot be written whole keeps what it held.
  static bool ExportImage(const RImage& image, RBuffer& buffer, EImageFormat format);
  static bool ExportImage(const RImage& image, const char* path, EImageFormat format);
  // The file's bytes as they are, for a document that keeps a picture's own data;
  // false with kErrPathNotFound (also for a folder), kErrMemory (above 4 GiB),
  // kErrFileOpen or kErrFileRead.
  static bool ReadImageFile(const char* path, RBuffer& buffer);
  // Whether bitmaps are written in the format (not 10, which only vector pictures are).
  static bool IsFormatSupported(EImageFormat format);

  // By the data's signature; kImageFormatUnknown for anything else.
  static EImageFormat GetImageFormat(const uint8_t* data, size_t size);
  static EImageFormat GetImageFormat(const RBuffer& buffer);
  static EImageFormat GetImageFormat(const char* path);
  static bool IsFileSupported(const char* path);
  static bool IsGifFile(const RBuffer& buffer) { return GetImageFormat(buffer) == kImageFormatGIF; }
  // Pixel size; (0, 0) when the data is no picture.
  static RIntSize GetImageDimensions(const RBuffer& buffer);
  static RIntSize GetImageDimensions(const char* path);

  // A saved path of a JPEG's APP13 image resources (ids 2000 to 2997; `index` 0 is the
  // first, the clipping path, 1 the second, the frame path) in image pixels with y
  // growing upwards; false when there is none or it is damaged.
  static bool ReadJpegClippingPath(const uint8_t* data, size_t size, int32_t width, int32_t height, RPath& path,
                                   int index = 0);

  // Filters. They work on 24-bit images (others are converted first) in place.
  static bool ChangeBitDepth(RBitmapImage& image, int bitDepth);
  // `destination` gets the source turned by `angle` radians (positive counterclockwise
  // on screen) on a white ground, sized to hold it; `mask` a 1-bit image of the same
  // size, black where the picture is and white around it.
  static bool Rotate(const RBitmapImage& source, RBitmapImage& destination, RBitmapImage& mask, float angle);
  // `destination` gets the source mapped by the linear part of `transform` (pixels, y
  // down), on a white ground sized to hold it, and `mask` as for Rotate.
  static bool Transform(const RBitmapImage& source, RBitmapImage& destination, RBitmapImage& mask,
                        const R2dTransform& transform);
  // Keeps the part given as fractions of the width and height (left, top, width, height).
  static bool Crop(RBitmapImage& image, float left, float top, float width, float height);
  // 100 leaves the picture, 0 makes it white.
  static bool Tint(RBitmapImage& image, int32_t tint);
  // -100 (black) to 100 (white); 0 leaves the picture.
  static bool Brighten(RBitmapImage& image, int32_t amount);
  // Percent: 100 leaves the picture, 0 makes it mid grey, above 100 spreads the tones.
  static bool Contrast(RBitmapImage& image, int32_t percent);
  // Unsharp masking by `amount` quarters; negative amounts soften.
  static bool Sharpen(RBitmapImage& image, int32_t amount);
  // Box blur of `radius` pixels, repeated `passes` times (2 is close to a Gaussian).
  static bool Blur(const RBitmapImage& source, RBitmapImage& destination, int32_t radius, int32_t passes);
  // Lays a colour (or the pixels of `source`) over `target` through an 8-bit mask whose
  // levels are the opacity (255 opaque); the mask's top-left lies at `offset`.
  static bool AlphaBlend(RBitmapImage& target, const RSolidColor& color, const RBitmapImage& mask,
                         const RIntPoint& offset);
  static bool AlphaBlend(RBitmapImage& target, const RBitmapImage& source, const RBitmapImage& mask,
                         const RIntPoint& offset);

  // The image's 256 colours as a palette file: 256 entries of blue, green, red, 0. A
  // picture of more colours is reduced to the 8-bit table first.
  static bool WritePlttData(const RBitmapImage& image, const char* path);

  static uint32_t GetLastException();
};
