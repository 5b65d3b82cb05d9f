/*
 * Recognises pictures by their leading bytes, decodes them into bitmap or vector images, encodes
 * them again, and edits bitmaps in memory. Import runs from file to bytes to format check to
 * decoder; export runs the other way, encoding into a buffer before a file is written. The editing
 * half changes colour depth, rotates, crops, filters and blends, largely on 24-bit pixels, so a
 * picture of another depth is usually converted first. Pixel rows lie bottom-up in memory, while
 * the geometric code counts y from the top. Failures show as false, null or an empty value, with
 * the reason kept in a per-thread code.
 */
#include "RImageLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "FrameworkErrors.h"
#include "RBufferStream.h"
#include "RStorage.h"
#include "RVectorImage.h"
#include "SafeSave.h"
#include "VectorMetafile.h"
#include "win/codepage.h"
#include "win/image_codecs.h"

namespace {

// Each thread has its own code, so work on one thread does not overwrite the result another is
// about to read. Byte-based format detection and ReadJpegClippingPath leave it as it was.
thread_local uint32_t gLastException = kNoImageError;

// Returning false lets a bool function record the reason and leave in one statement; functions
// that return pointers call it and then return null.
bool Fail(uint32_t code) {
  gLastException = code;
  return false;
}

bool Succeed() {
  gLastException = kNoImageError;
  return true;
}

// A status without a case of its own is reported as an unsupported format.
uint32_t CodeFor(win::image::Status status) {
  switch (status) {
    case win::image::Status::ok: return kNoImageError;
    case win::image::Status::damaged: return kErrDamagedFile;
    case win::image::Status::ioError: return kErrFileOpen;
    case win::image::Status::outOfMemory: return kErrMemory;
    default: return kErrUnsupportedFormat;
  }
}

// The name on the disk (UTF-8) of a path in 8-bit system text.
std::string DiskPath(const char* path) { return path ? win::Utf8FromAnsi(path) : std::string(); }

// The whole file; false (with the code set) when it cannot be read. A buffer holds at
// most 4 GiB.
bool ReadFile(const char* path, std::vector<uint8_t>& bytes) {
  // Only a regular file passes, so a folder or a missing file gives "path not found" and a file
  // that exists but cannot be opened gives kErrFileOpen. Success does not reset the code here: the
  // callers finish with their own Succeed or Fail.
  struct stat info;
  if (!path || stat(DiskPath(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return Fail(kErrPathNotFound);
  // Checked before reading, because callers later cast the byte count to uint32_t for an RBuffer.
  if (uint64_t(info.st_size) > 0xFFFFFFFFu) return Fail(kErrMemory);
  std::ifstream file(DiskPath(path), std::ios::binary);
  if (!file) return Fail(kErrFileOpen);
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file.bad()) return Fail(kErrFileRead);
  return true;
}

uint16_t BigEndian16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
uint32_t BigEndian32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
// Signed fixed point with 24 fraction bits: 0x00800000 gives 0.5 and 0xFF800000 gives -0.5. The
// cast to int32_t keeps the sign, which matters for points outside the picture.
double Fixed824(const uint8_t* p) { return static_cast<int32_t>(BigEndian32(p)) / 16777216.0; }

// A 24-bit copy of any image (the same image when it already is one).
bool To24(RBitmapImage& image) {
  // The image is changed in place. If the conversion fails it stays as it was, since
  // ChangeBitDepth assigns its result last.
  if (!image.IsInitialized()) return Fail(kErrGraphicDataInvalid);
  if (image.GetBitDepth() == 24) return true;
  return RImageLibrary::ChangeBitDepth(image, 24);
}

// Needs a 24-bit image, so callers run To24 first. The operation sees one colour byte at a time
// without its position, so the bottom-up row order does not matter, and padding after the last
// pixel of a row is not touched.
template <class Operation>
void ForEachPixel(RBitmapImage& image, Operation operation) {
  for (int32_t y = 0; y < image.GetHeightInPixels(); ++y) {
    uint8_t* row = image.GetRawData() + size_t(y) * size_t(image.GetRowBytes());
    for (int32_t x = 0; x < image.GetWidthInPixels(); ++x)
      for (int c = 0; c < 3; ++c) row[3 * x + c] = operation(row[3 * x + c]);
  }
}

// Rounds to nearest before limiting, so 254.6 becomes 255 and -3.2 becomes 0. Without the limit
// the cast to a byte would wrap round.
uint8_t Clamp255(double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

// Picks one source pixel for each target pixel, without averaging. Going from 25 to 10 columns, x
// = 3 reads column 3 * 25 / 10 = 7. The product is taken in 64 bits so that large sides do not
// overflow, and since x stays below width the result stays below the source width. Only colours
// are carried over, not paths or resolution.
std::unique_ptr<RBitmapImage> Scaled(const RBitmapImage& source, int32_t width, int32_t height) {
  auto scaled = std::make_unique<RBitmapImage>();
  scaled->Initialize(width, height, 24);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      scaled->SetPixelColor(x, y, source.GetPixelColor(int32_t(int64_t(x) * source.GetWidthInPixels() / width),
                                                       int32_t(int64_t(y) * source.GetHeightInPixels() / height)));
  return scaled;
}

}  // namespace

// Reading the code does not clear it; it stands until another call on the same thread sets it.
uint32_t RImageLibrary::GetLastException() { return gLastException; }

EImageFormat RImageLibrary::GetImageFormat(const uint8_t* data, size_t size) {
  // The four-byte minimum covers the short signatures below; the longer ones check the size
  // themselves before comparing.
  if (!data || size < 4) return kImageFormatUnknown;
  if (data[0] == 'B' && data[1] == 'M') return kImageFormatBMP;
  if (data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return kImageFormatJPEG;
  // memcmp with an explicit length is used because several of the signatures contain zero bytes,
  // at which a string comparison would stop.
  if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) return kImageFormatPNG;
  if (size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0)) return kImageFormatGIF;
  // TIFF exists in two byte orders, "II" for little-endian and "MM" for big-endian, so the same
  // header number appears in two layouts.
  if (std::memcmp(data, "II*\0", 4) == 0 || std::memcmp(data, "MM\0*", 4) == 0) return kImageFormatTIFF;
  if (size >= 8 && std::memcmp(data, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0) return kImageFormatFlashPix;
  if (RVectorImage::IsStoredForm(data, size)) return kImageFormatVector;
  if (std::memcmp(data, "\xD7\xCD\xC6\x9A", 4) == 0 || std::memcmp(data, "\x01\0\x09\0", 4) == 0)
    return kImageFormatMetafile;
  return kImageFormatUnknown;
}

EImageFormat RImageLibrary::GetImageFormat(const RBuffer& buffer) {
  return GetImageFormat(buffer.GetBuffer(), buffer.GetBufferSize());
}

EImageFormat RImageLibrary::GetImageFormat(const char* path) {
  std::vector<uint8_t> bytes;
  // An unreadable file and an unrecognised one both return kImageFormatUnknown; only the
  // unreadable one sets the error code.
  if (!ReadFile(path, bytes)) return kImageFormatUnknown;
  return GetImageFormat(bytes.data(), bytes.size());
}

// Judges by content, not by file extension. Vector, metafile and FlashPix files are recognised but
// answer false, as ImportImage does not decode them.
bool RImageLibrary::IsFileSupported(const char* path) {
  switch (GetImageFormat(path)) {
    case kImageFormatBMP:
    case kImageFormatPNG:
    case kImageFormatJPEG:
    case kImageFormatGIF:
    case kImageFormatTIFF: return true;
    default: return false;
  }
}

// Lists the formats the bitmap export accepts. kImageFormatThumbnail is among them although
// GetImageFormat does not return it; ExportImage writes it as PNG.
bool RImageLibrary::IsFormatSupported(EImageFormat format) {
  return format == kImageFormatBMP || format == kImageFormatPNG || format == kImageFormatThumbnail ||
         format == kImageFormatJPEG || format == kImageFormatTIFF || format == kImageFormatGIF;
}

std::unique_ptr<RBitmapImage> RImageLibrary::ImportImage(const uint8_t* data, size_t size, int32_t options) {
  const EImageFormat format = GetImageFormat(data, size);
  // These are turned away before the decoder runs. Vector data has its own way in through
  // ImportPicture.
  if (format == kImageFormatUnknown || format == kImageFormatFlashPix || format == kImageFormatMetafile ||
      format == kImageFormatVector) {
    Fail(kErrUnsupportedFormat);
    return nullptr;
  }
  win::image::Dib dib;
  const win::image::Status status = win::image::ReadImage(data, size, dib);
  if (status != win::image::Status::ok) {
    Fail(CodeFor(status));
    return nullptr;
  }
  auto image = std::make_unique<RBitmapImage>();
  // Initialize reports failure by throwing a code; it is turned into the null-and-code convention
  // here so that the exception does not reach the caller.
  try {
    image->Initialize(dib);
  } catch (YException code) {
    Fail(code);
    return nullptr;
  }
  // The first saved path in the file becomes the clipping path and the second, index 1, the frame
  // path. A JPEG without them, or with damaged ones, still imports successfully.
  if ((options & kImportWithClippingPath) && format == kImageFormatJPEG) {
    RPath path;
    if (ReadJpegClippingPath(data, size, image->GetWidthInPixels(), image->GetHeightInPixels(), path))
      image->SetRPath(path, true);
    RPath frame;
    if (ReadJpegClippingPath(data, size, image->GetWidthInPixels(), image->GetHeightInPixels(), frame, 1))
      image->SetFramePath(frame);
  }
  Succeed();
  return image;
}

std::unique_ptr<RBitmapImage> RImageLibrary::ImportImage(const RBuffer& buffer, int32_t options) {
  return ImportImage(buffer.GetBuffer(), buffer.GetBufferSize(), options);
}

std::unique_ptr<RBitmapImage> RImageLibrary::ImportImage(const char* path, int32_t options) {
  std::vector<uint8_t> bytes;
  if (!ReadFile(path, bytes)) return nullptr;
  return ImportImage(bytes.data(), bytes.size(), options);
}

// Vector data is read through a stream and storage laid over the buffer; everything else goes to
// ImportImage, so the caller gets either kind of picture behind one pointer type.
std::unique_ptr<RImage> RImageLibrary::ImportPicture(const RBuffer& buffer, int32_t options) {
  if (GetImageFormat(buffer) != kImageFormatVector) return ImportImage(buffer, options);
  RBufferStream stream(buffer.GetBuffer(), buffer.GetBufferSize());
  RStorage storage(&stream);
  auto picture = std::make_unique<RVectorImage>();
  try {
    picture->Read(storage);
  } catch (YException code) {
    // Running out of data in the middle of a stored picture means that the file is cut short, so
    // it is reported as damage.
    Fail(code == kErrEndOfData ? kErrDamagedFile : code);
    return nullptr;
  }
  Succeed();
  return picture;
}

std::unique_ptr<RImage> RImageLibrary::ImportPicture(const char* path, int32_t options) {
  RBuffer buffer;
  if (!ReadImageFile(path, buffer)) return nullptr;
  return ImportPicture(buffer, options);
}

bool RImageLibrary::ReadImageFile(const char* path, RBuffer& buffer) {
  std::vector<uint8_t> bytes;
  if (!ReadFile(path, bytes)) return false;
  // ReadFile has already refused sizes above 0xFFFFFFFF, so the cast loses nothing. The caller's
  // buffer is replaced only after the whole file has been read.
  buffer = RBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return Succeed();
}

bool RImageLibrary::ExportImage(const RImage& image, RBuffer& buffer, EImageFormat format) {
  // The actual type of the image decides. A bitmap goes to the overload taking RBitmapImage, which
  // is a different function, so this is not a recursion.
  if (const auto* bitmap = dynamic_cast<const RBitmapImage*>(&image)) return ExportImage(*bitmap, buffer, format);
  const auto* vector = dynamic_cast<const RVectorImage*>(&image);
  // A vector image is not rasterised here: it can be written only in its own stored form or as a
  // metafile.
  if (vector == nullptr || (format != kImageFormatVector && format != kImageFormatMetafile))
    return Fail(kErrUnsupportedFormat);
  if (format == kImageFormatMetafile) {
    std::vector<uint8_t> bytes;
    // WriteMetafile returns a code, and any value other than 0 counts as failure.
    if (YException error = framework::detail::WriteMetafile(*vector, bytes)) return Fail(error);
    buffer = RBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return Succeed();
  }
  RBufferStream stream;
  RStorage storage(&stream);
  vector->Write(storage);
  buffer = RBuffer(stream.GetBuffer(), stream.GetSize());
  return Succeed();
}

std::unique_ptr<RBitmapImage> RImageLibrary::ImportPreviewImage(const RBuffer& buffer, const RIntSize& maximum) {
  auto image = ImportImage(buffer, 0);
  // A limit with a zero or negative side means no limit, and the picture comes back at full size.
  if (!image || maximum.width <= 0 || maximum.height <= 0) return image;
  // The smaller ratio wins, which keeps the proportions: 400 x 200 into 100 x 100 gives ratios
  // 0.25 and 0.5, so the result is 100 x 50. The 1.0 in the list prevents enlargement.
  const double scale = std::min({1.0, double(maximum.width) / image->GetWidthInPixels(),
                                 double(maximum.height) / image->GetHeightInPixels()});
  if (scale >= 1.0) return image;
  // Truncation could bring a thin side to 0: 1000 x 2 into 100 x 100 has scale 0.1 and 2 * 0.1
  // becomes 0. At least one pixel is kept on each side.
  return Scaled(*image, std::max<int32_t>(1, int32_t(image->GetWidthInPixels() * scale)),
                std::max<int32_t>(1, int32_t(image->GetHeightInPixels() * scale)));
}

std::unique_ptr<RBitmapImage> RImageLibrary::ImportPreviewImage(const char* path, const RIntSize& maximum) {
  RBuffer buffer;
  if (!ReadImageFile(path, buffer)) return nullptr;
  return ImportPreviewImage(buffer, maximum);
}

RIntSize RImageLibrary::GetImageDimensions(const RBuffer& buffer) {
  win::image::Dib dib;
  // The whole picture is decoded to learn its size, so this costs about as much as an import.
  const win::image::Status status = win::image::ReadImage(buffer.GetBuffer(), buffer.GetBufferSize(), dib);
  if (status != win::image::Status::ok) {
    Fail(CodeFor(status));
    return RIntSize();
  }
  Succeed();
  // A DIB may give its height as a negative number to mark top-down rows, hence the absolute
  // value.
  return RIntSize(dib.Width(), std::abs(dib.Height()));
}

RIntSize RImageLibrary::GetImageDimensions(const char* path) {
  RBuffer buffer;
  if (!ReadImageFile(path, buffer)) return RIntSize();
  return GetImageDimensions(buffer);
}

bool RImageLibrary::ExportImage(const RBitmapImage& image, RBuffer& buffer, EImageFormat format) {
  if (!image.IsInitialized()) return Fail(kErrGraphicDataInvalid);
  if (!IsFormatSupported(format)) return Fail(kErrUnsupportedFormat);
  std::vector<uint8_t> bytes;
  win::image::Status status;
  if (format == kImageFormatBMP) {
    status = win::image::WriteBmp(image.ToDib(), bytes);
  } else if (format == kImageFormatJPEG) {
    // The conversion works on a copy, because the caller's image is const and must keep its depth.
    RBitmapImage colour = image;
    if (colour.GetBitDepth() != 24 && !ChangeBitDepth(colour, 24)) return false;
    status = win::image::WriteJpeg(colour.ToDib(), 90, bytes);
  } else if (format == kImageFormatTIFF) {
    status = win::image::WriteTiff(image.ToDib(), bytes);
  } else if (format == kImageFormatGIF) {
    // The last branch below serves both PNG and kImageFormatThumbnail; the other formats accepted
    // by IsFormatSupported have been dealt with by then.
    status = win::image::WriteGif(image.ToDib(), bytes);
  } else {
    status = win::image::WritePng(image.ToDib(), bytes);
  }
  if (status != win::image::Status::ok) return Fail(CodeFor(status));
  // Assigned only after a successful encoding, so a failed export leaves the caller's buffer
  // unchanged.
  buffer = RBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return Succeed();
}

bool RImageLibrary::ExportImage(const RBitmapImage& image, const char* path, EImageFormat format) {
  // The cast selects the overload for RImage, which holds the file writing; it finds the bitmap
  // type again when it encodes into its buffer.
  return ExportImage(static_cast<const RImage&>(image), path, format);
}

bool RImageLibrary::ExportImage(const RImage& image, const char* path, EImageFormat format) {
  RBuffer buffer;
  // The picture is encoded completely in memory first, so an encoding failure happens before the
  // file on disk is touched.
  if (!ExportImage(image, buffer, format)) return false;
  if (YException error = framework::detail::SaveFile(DiskPath(path), buffer.GetBuffer(), buffer.GetBufferSize()))
    return Fail(error);
  return Succeed();
}

// JPEG segments: FF marker, then a big-endian length that counts itself. APP13 (FFED)
// begins "Photoshop 3.0\0", then image resource blocks: "8BIM", uint16 id, a Pascal
// name padded to an even size, uint32 data size, data padded to an even size. A saved
// path (ids 2000 to 2997) is a list of 26-byte records: uint16 selector, then for
// selectors 0 and 3 (closed, open subpath) a uint16 knot count, for 1, 2 (closed knots)
// and 4, 5 (open knots) three points (control before, anchor, control after), each as
// vertical then horizontal signed 8.24 fractions of the height and width.
bool RImageLibrary::ReadJpegClippingPath(const uint8_t* data, size_t size, int32_t width, int32_t height,
                                         RPath& path, int index) {
  // Counts the saved paths still to be passed over; index 0 takes the first. The count carries on
  // across blocks and segments. A false result does not set the error code, so ImportImage can
  // treat a missing path as normal.
  int skip = index;
  if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
  size_t at = 2;
  // Four bytes must remain for the marker and its length. Anything other than FF here ends the
  // search.
  while (at + 4 <= size && data[at] == 0xFF) {
    const uint8_t marker = data[at + 1];
    if (marker == 0xDA || marker == 0xD9) break;  // image data: no more headers
    const size_t length = BigEndian16(data + at + 2);
    // The length includes its own two bytes; a smaller value would make length - 2 wrap to a huge
    // size. A segment running past the data ends the search as well.
    if (length < 2 || at + 2 + length > size) return false;
    const uint8_t* segment = data + at + 4;
    const size_t segmentSize = length - 2;
    // Moved on before the segment is examined, so that the continue below goes to the next segment
    // instead of looping on this one.
    at += 2 + length;
    static const char kSignature[] = "Photoshop 3.0";
    if (marker != 0xED || segmentSize < sizeof kSignature || std::memcmp(segment, kSignature, sizeof kSignature) != 0)
      continue;
    // sizeof counts the closing zero, which is part of the signature in the file, so the blocks
    // start at byte 14.
    size_t block = sizeof kSignature;
    // Twelve bytes is the smallest block: 4 for "8BIM", 2 for the id, 2 for an empty name with its
    // padding and 4 for the data size.
    while (block + 12 <= segmentSize && std::memcmp(segment + block, "8BIM", 4) == 0) {
      const uint16_t id = BigEndian16(segment + block + 4);
      size_t name = block + 6;
      // The length byte plus the name, rounded up to even: a name of 0 characters takes 2 bytes, 3
      // take 4 and 4 take 6.
      const size_t nameSize = (1 + size_t(segment[name]) + 1) & ~size_t(1);
      if (name + nameSize + 4 > segmentSize) return false;
      const uint32_t dataSize = BigEndian32(segment + name + nameSize);
      const size_t start = name + nameSize + 4;
      // Compared with what is left rather than by adding to start, so a huge dataSize cannot
      // overflow the sum. The check on the name above ensures that start does not exceed
      // segmentSize.
      if (dataSize > segmentSize - start) return false;
      // The id is tested first, so skip falls only for path blocks. With index 1 the first path
      // sees 1 and is passed over; the second sees 0 and falls through to be parsed.
      if (id >= 2000 && id <= 2997 && skip-- > 0) {
        block = start + ((size_t(dataSize) + 1) & ~size_t(1));
        continue;
      }
      if (id >= 2000 && id <= 2997) {
        std::vector<EPathOperator> ops;
        std::vector<RRealPoint> points;
        const uint8_t* records = segment + start;
        // Turns a record's vertical-then-horizontal pair into x and y, and flips the vertical so
        // that y grows upwards from the bottom edge. With a 300 x 200 picture, vertical 0.25 and
        // horizontal 0.5 give x = 150 and y = 150.
        auto point = [&](const uint8_t* p) {
          return RRealPoint(static_cast<float>(Fixed824(p + 4) * width),
                            static_cast<float>((1.0 - Fixed824(p)) * height));
        };
        for (size_t r = 0; r + 26 <= dataSize;) {
          const uint16_t selector = BigEndian16(records + r);
          // Records that do not open a subpath are passed over one at a time; knots are consumed
          // by the loop below together with their opening record.
          if (selector != 0 && selector != 3) {
            r += 26;
            continue;
          }
          const bool closed = selector == 0;
          const uint16_t knots = BigEndian16(records + r + 2);
          r += 26;
          // The knot count comes from the file, so it is checked against the remaining data before
          // any knot is read. Zero is refused because anchor[0] is used below.
          if (knots == 0 || r + size_t(knots) * 26 > dataSize) return false;
          std::vector<RRealPoint> before, anchor, after;
          for (uint16_t k = 0; k < knots; ++k, r += 26) {
            const uint16_t kind = BigEndian16(records + r);
            // Knots must match their subpath: kinds 1 and 2 in a closed one, 4 and 5 in an open
            // one. A mismatch gives up the whole path.
            if (kind != (closed ? 1 : 4) && kind != (closed ? 2 : 5)) return false;
            before.push_back(point(records + r + 2));
            anchor.push_back(point(records + r + 10));
            after.push_back(point(records + r + 18));
          }
          ops.push_back(kMoveTo);
          points.push_back(anchor[0]);
          // A closed subpath has one more curve than an open one, the curve from the last knot
          // back to the first.
          const int segments = closed ? knots : knots - 1;
          if (segments > 0) {
            ops.push_back(kBezier);
            // The operator list holds the number of curves directly after kBezier, stored as an
            // operator value. A closed subpath of 4 knots gives kMoveTo, kBezier, 4, kClose and 1
            // + 4 * 3 = 13 points, so the two lists must be built in step.
            ops.push_back(static_cast<EPathOperator>(segments));
            for (int s = 0; s < segments; ++s) {
              // The remainder brings the last curve of a closed subpath back to knot 0. In an open
              // one next stays below knots, so it has no effect.
              const int next = (s + 1) % knots;
              points.push_back(after[size_t(s)]);
              points.push_back(before[size_t(next)]);
              points.push_back(anchor[size_t(next)]);
            }
          }
          if (closed) ops.push_back(kClose);
        }
        ops.push_back(kEnd);
        // A path block without any subpath counts as not found.
        if (points.empty() || !path.Define(ops, points)) return false;
        // Records the size in pixels to which the fractions were scaled, so that the points can be
        // related to the picture.
        path.SetPathSize(RRealSize(static_cast<float>(width), static_cast<float>(height)));
        return true;
      }
      // Data is padded to an even size. The step may pass the segment's end by one byte, which the
      // loop condition then catches.
      block = start + ((size_t(dataSize) + 1) & ~size_t(1));
    }
  }
  return false;
}

// Rebuilds the picture at the new depth by copying colours one by one. The work is done in a
// separate image assigned at the end, so the caller's image is unchanged on failure.
bool RImageLibrary::ChangeBitDepth(RBitmapImage& image, int bitDepth) {
  if (!image.IsInitialized()) return Fail(kErrGraphicDataInvalid);
  if (image.GetBitDepth() == bitDepth) return Succeed();
  RBitmapImage converted;
  try {
    if (bitDepth == 8) {
      // A 6 × 6 × 6 colour cube, then greys.
      std::vector<RGBQUAD> table;
      // Steps of 51 run from 0 to 255 exactly, 5 * 51 = 255. The colour with steps r, g, b is
      // entry 36 * r + 6 * g + b.
      for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
          for (int b = 0; b < 6; ++b) table.push_back(RGBQUAD{BYTE(b * 51), BYTE(g * 51), BYTE(r * 51), 0});
      // The cube takes 216 entries, and 40 greys fill the table up to 256. Level i * 255 / 39
      // starts at 0 and reaches 255 at i = 39.
      for (int i = 0; i < 40; ++i) {
        const BYTE level = BYTE(i * 255 / 39);
        table.push_back(RGBQUAD{level, level, level, 0});
      }
      converted.Initialize(image.GetWidthInPixels(), image.GetHeightInPixels(), 8, table);
    } else if (bitDepth == 1) {
      converted.Initialize(image.GetWidthInPixels(), image.GetHeightInPixels(), 1,
                           std::vector<RGBQUAD>{{0, 0, 0, 0}, {255, 255, 255, 0}});
    } else {
      // Any other depth is left to Initialize, which throws if it refuses it.
      converted.Initialize(image.GetWidthInPixels(), image.GetHeightInPixels(), bitDepth);
    }
  } catch (YException code) {
    return Fail(code);
  }
  for (int32_t y = 0; y < image.GetHeightInPixels(); ++y)
    for (int32_t x = 0; x < image.GetWidthInPixels(); ++x) converted.SetPixelColor(x, y, image.GetPixelColor(x, y));
  // Only pixels have been copied so far; paths and resolution must follow before image is
  // overwritten, or they would be lost.
  converted.CopyPaths(image);
  converted.SetResolution(image.GetResolution());
  image = converted;
  return Succeed();
}

namespace {

// A whole number of quarter turns (0 to 3, counterclockwise on screen) when the angle
// is one, else -1.
int QuarterTurns(float angle) {
  // asin(1) is a quarter turn in radians.
  const double quarter = std::asin(1.0);
  const double turns = std::round(double(angle) / quarter);
  // The angle arrives as a float, which cannot hold a quarter turn exactly: it is off by about
  // 0.00000004. An exact comparison would therefore miss it.
  if (std::fabs(double(angle) - turns * quarter) > 1e-6) return -1;
  // The remainder of a negative number is negative in C++, hence the added 4: -1 turn becomes 3
  // and 5 turns become 1.
  return int(((long long)(turns) % 4 + 4) % 4);
}

}  // namespace

// Exact quarter turns of 24-bit pictures are copied pixel by pixel, and all other cases go to
// Transform. Source is still read after destination and mask have been initialised, so neither may
// be the same object as source.
bool RImageLibrary::Rotate(const RBitmapImage& source, RBitmapImage& destination, RBitmapImage& mask, float angle) {
  // Screen sense: +angle turns counterclockwise with y down.
  const int quarters = QuarterTurns(angle);
  if (quarters < 0 || !source.IsInitialized() || source.GetBitDepth() != 24)
    return Transform(source, destination, mask, R2dTransform::Rotation(angle));
  // Quarter turns move whole pixels: each is copied, none sampled; the mask is all
  // picture.
  const int32_t w = source.GetWidthInPixels(), h = source.GetHeightInPixels();
  // An odd number of quarter turns swaps the sides.
  const int32_t width = quarters % 2 ? h : w, height = quarters % 2 ? w : h;
  try {
    destination.Initialize(width, height, 24);
    mask.Initialize(width, height, 1, std::vector<RGBQUAD>{{0, 0, 0, 0}, {255, 255, 255, 0}});
  } catch (YException code) {
    return Fail(code);
  }
  const uint8_t* bits = source.GetRawData();
  const size_t rowBytes = size_t(source.GetRowBytes());
  // Rows are stored bottom-up: pixel (x, y) from the top.
  auto at = [&](int32_t x, int32_t y) { return bits + size_t(h - 1 - y) * rowBytes + size_t(x) * 3; };
  // In tiles, so that the source rows a quarter turn reads down a column stay cached.
  constexpr int32_t kTile = 32;
  for (int32_t top = 0; top < height; top += kTile) {
    const int32_t bottom = std::min(height, top + kTile);
    for (int32_t left = 0; left < width; left += kTile) {
      const int32_t right = std::min(width, left + kTile);
      for (int32_t y = top; y < bottom; ++y) {
        uint8_t* row = destination.GetRawData() + size_t(height - 1 - y) * size_t(destination.GetRowBytes());
        for (int32_t x = left; x < right; ++x) {
          // Finds the source pixel that lands on (x, y). With one turn of a 3 x 2 picture, target
          // (0, 0) reads source (2, 0): the top right corner moves to the top left, which is
          // counterclockwise. With three turns it reads (0, 1), the bottom left corner.
          const uint8_t* pixel = quarters == 0   ? at(x, y)
                                 : quarters == 1 ? at(w - 1 - y, x)
                                 : quarters == 2 ? at(w - 1 - x, h - 1 - y)
                                                 : at(y, h - 1 - x);
          row[3 * x] = pixel[0];
          row[3 * x + 1] = pixel[1];
          row[3 * x + 2] = pixel[2];
        }
      }
    }
  }
  return Succeed();
}

namespace {

// Reads colour and opacity of source pixels straight from the rows (24 or 32 bits).
class PixelReader {
 public:
  explicit PixelReader(const RBitmapImage& image)
      : fImage(image), fBytes(image.GetBitDepth() / 8), fHasAlpha(image.GetBitDepth() == 32 && AnyAlpha(image)) {}
  // At does no range check, so a position that may lie outside must be tested here first.
  bool Inside(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < fImage.GetWidthInPixels() && y < fImage.GetHeightInPixels();
  }
  // Blue, green, red, opacity of pixel (x, y) from the top.
  const uint8_t* At(int32_t x, int32_t y) const {
    return fImage.GetRawData() + size_t(fImage.GetHeightInPixels() - 1 - y) * size_t(fImage.GetRowBytes()) +
           size_t(x) * size_t(fBytes);
  }
  // Pictures without alpha count as fully opaque, so Transform can weight pixels of both depths in
  // the same way.
  uint8_t Opacity(const uint8_t* pixel) const { return fHasAlpha ? pixel[3] : 255; }

 private:
  // A 32-bit picture whose alpha bytes are all 0 carries no alpha (plain 32-bit rows).
  static bool AnyAlpha(const RBitmapImage& image) {
    for (int32_t y = 0; y < image.GetHeightInPixels(); ++y) {
      const uint8_t* row = image.GetRawData() + size_t(y) * size_t(image.GetRowBytes());
      for (int32_t x = 0; x < image.GetWidthInPixels(); ++x)
        if (row[4 * x + 3] != 0) return true;
    }
    return false;
  }
  // A reference, not a copy: the image must outlive the reader and keep its pixels in place.
  const RBitmapImage& fImage;
  int fBytes;
  // Settled once in the constructor, as finding out may mean scanning the whole picture.
  bool fHasAlpha;
};

// The leftmost pixel of a byte is its highest bit: x = 10 is in byte 1 with bit 0x80 >> 2 = 0x20.
// The bit is written for both colours, so earlier contents do not matter.
void SetMaskBit(RBitmapImage& mask, int32_t x, int32_t y, bool white) {
  uint8_t* row = mask.GetRawData() + size_t(mask.GetHeightInPixels() - 1 - y) * size_t(mask.GetRowBytes());
  const uint8_t bit = uint8_t(0x80 >> (x & 7));
  if (white) row[x >> 3] |= bit;
  else row[x >> 3] &= uint8_t(~bit);
}

}  // namespace

bool RImageLibrary::Transform(const RBitmapImage& source, RBitmapImage& destination, RBitmapImage& mask,
                              const R2dTransform& transform) {
  // The method walks over the target pixels and maps each back through the inverse, which leaves
  // no holes as mapping source pixels forward could. The target is as large as the box around the
  // transformed picture.
  if (!source.IsInitialized()) return Fail(kErrGraphicDataInvalid);
  R2dTransform linear = transform;
  // The target starts at the corner of that box, so a shift would move box and picture together
  // and change nothing.
  linear.SetTranslation(0, 0);
  // A half turn leaves matrix entries near 0.0000001 instead of 0. Clearing them lets such a
  // transform take the branch without rotation below, which tests for exact zeros.
  auto snap = [](float v) { return std::fabs(v) < 1e-6f ? 0.0f : v; };
  linear = R2dTransform(snap(linear.m0), snap(linear.m1), snap(linear.m2), snap(linear.m3), 0, 0);
  R2dTransform inverse = linear;
  // A transform that flattens the picture to a line or point has no inverse and is refused.
  if (!inverse.Invert()) return Fail(kErrGraphicDataInvalid);
  const float w = float(source.GetWidthInPixels()), h = float(source.GetHeightInPixels());
  // Starts as the single point of corner (0, 0) and grows to take in the other three corners.
  RRealRect bounds(RRealPoint(0, 0) * linear, RRealPoint(0, 0) * linear);
  for (const RRealPoint& corner : {RRealPoint(w, 0), RRealPoint(0, h), RRealPoint(w, h)}) bounds.AddPoint(corner * linear);
  const int32_t width = std::max<int32_t>(1, RoundToLong(bounds.Width()));
  const int32_t height = std::max<int32_t>(1, RoundToLong(bounds.Height()));
  // The limit is 16,777,216 pixels, so 4096 x 4096 still passes. The product is taken in 64 bits
  // because two 32-bit sides could overflow.
  if (int64_t(width) * height > (int64_t(1) << 24)) return Fail(kErrMemory);
  RBitmapImage converted;
  const RBitmapImage* pixels = &source;
  // The reader handles 3 or 4 bytes per pixel, so other depths are converted in a copy. 32-bit
  // sources are kept to preserve their alpha.
  if (source.GetBitDepth() != 24 && source.GetBitDepth() != 32) {
    converted = source;
    if (!ChangeBitDepth(converted, 24)) return false;
    pixels = &converted;
  }
  try {
    destination.Initialize(width, height, 24);
    mask.Initialize(width, height, 1, std::vector<RGBQUAD>{{0, 0, 0, 0}, {255, 255, 255, 0}});
  } catch (YException code) {
    return Fail(code);
  }
  destination.SetResolution(source.GetResolution());
  const PixelReader reader(*pixels);
  // When the picture shrinks, each destination pixel averages a 2 x 2 grid of samples
  // spread over the source pixels it covers (enough against the moiré of picking one
  // pixel, and as cheap as a bilinear filter).
  const double stepX = std::hypot(inverse.m0, inverse.m1), stepY = std::hypot(inverse.m2, inverse.m3);
  // A step is the distance in the source between neighbouring target pixels: at half size it is 2,
  // so two samples are taken. The margin in 1.001 keeps rounding at full size from doubling the
  // work.
  const int samplesX = stepX > 1.001 ? 2 : 1, samplesY = stepY > 1.001 ? 2 : 1;
  const uint32_t samples = uint32_t(samplesX * samplesY);
  // The opacity total when all samples hit opaque pixels, 4 * 255 = 1020 for a 2 x 2 grid. Samples
  // outside the picture add nothing and so count as transparent.
  const uint32_t full = samples * 255;
  auto store = [&](uint8_t* pixel, int32_t x, int32_t y, const uint32_t sum[3], uint32_t opacity) {
    // Covered for at least half its area: the picture; its colour on white where it
    // is partly transparent.
    const bool inside = opacity * 2 >= full;
    // The missing opacity is filled with white, and full / 2 rounds to nearest. With two samples,
    // one opaque of value 100 and one outside, this gives (25500 + 65025 + 255) / 510 = 178, the
    // mean of 100 and 255 rounded up.
    for (int c = 0; c < 3; ++c) pixel[c] = inside ? uint8_t((sum[c] + (full - opacity) * 255 + full / 2) / full) : 255;
    // White marks the area outside the picture and black the picture itself.
    SetMaskBit(mask, x, y, !inside);
  };
  if (inverse.m1 == 0 && inverse.m2 == 0) {
    // Without rotation the sample columns and rows are the same for every row and
    // column: look them up (-1 outside the picture).
    std::vector<int32_t> columns(size_t(width) * size_t(samplesX));
    std::vector<int32_t> rows(static_cast<size_t>(samplesY));
    for (int32_t x = 0; x < width; ++x)
      for (int sx = 0; sx < samplesX; ++sx) {
        // Samples sit at the middle of their share of the pixel, at 0.5 for one and at 0.25 and
        // 0.75 for two. At half size with the box starting at 0, x = 3 gives 6.5 and 7.5, so
        // columns 6 and 7 are averaged. floor is needed because a plain cast would turn -0.3 into
        // column 0.
        const auto ix = int32_t(std::floor((bounds.left + x + (sx + 0.5f) / samplesX) * inverse.m0 + inverse.m4));
        columns[size_t(x) * size_t(samplesX) + size_t(sx)] = ix >= 0 && ix < source.GetWidthInPixels() ? ix : -1;
      }
    for (int32_t y = 0; y < height; ++y) {
      uint8_t* row = destination.GetRawData() + size_t(height - 1 - y) * size_t(destination.GetRowBytes());
      for (int sy = 0; sy < samplesY; ++sy) {
        const auto iy = int32_t(std::floor((bounds.top + y + (sy + 0.5f) / samplesY) * inverse.m3 + inverse.m5));
        rows[size_t(sy)] = iy >= 0 && iy < source.GetHeightInPixels() ? iy : -1;
      }
      for (int32_t x = 0; x < width; ++x) {
        uint32_t sum[3] = {0, 0, 0}, opacity = 0;
        for (int sy = 0; sy < samplesY; ++sy) {
          if (rows[size_t(sy)] < 0) continue;
          for (int sx = 0; sx < samplesX; ++sx) {
            const int32_t ix = columns[size_t(x) * size_t(samplesX) + size_t(sx)];
            if (ix < 0) continue;
            const uint8_t* pixel = reader.At(ix, rows[size_t(sy)]);
            const uint32_t alpha = reader.Opacity(pixel);
            // Weighting by alpha keeps the hidden colour of transparent pixels out of the average.
            for (int c = 0; c < 3; ++c) sum[c] += pixel[c] * alpha;
            opacity += alpha;
          }
        }
        store(row + 3 * x, x, y, sum, opacity);
      }
    }
    return Succeed();
  }
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = destination.GetRawData() + size_t(height - 1 - y) * size_t(destination.GetRowBytes());
    // The sample points of the row's first pixel; each next pixel is one column of
    // the inverse further.
    RRealPoint starts[4];
    for (int sy = 0; sy < samplesY; ++sy)
      for (int sx = 0; sx < samplesX; ++sx)
        starts[sy * samplesX + sx] =
            RRealPoint(bounds.left + (sx + 0.5f) / samplesX, bounds.top + y + (sy + 0.5f) / samplesY) * inverse;
    for (int32_t x = 0; x < width; ++x) {
      uint32_t sum[3] = {0, 0, 0}, opacity = 0;
      for (uint32_t k = 0; k < samples; ++k) {
        // Computed from the row's start each time instead of by repeated adding, so rounding
        // errors do not build up along a wide row.
        const float fx = starts[k].x + x * inverse.m0, fy = starts[k].y + x * inverse.m1;
        const auto ix = int32_t(std::floor(fx)), iy = int32_t(std::floor(fy));
        if (!reader.Inside(ix, iy)) continue;
        const uint8_t* pixel = reader.At(ix, iy);
        const uint32_t alpha = reader.Opacity(pixel);
        for (int c = 0; c < 3; ++c) sum[c] += pixel[c] * alpha;
        opacity += alpha;
      }
      store(row + 3 * x, x, y, sum, opacity);
    }
  }
  return Succeed();
}

// The rectangle is given in fractions of the picture, with top measured from the upper edge: for a
// width of 200, left 0.25 and width 0.5 keep columns 50 to 149.
bool RImageLibrary::Crop(RBitmapImage& image, float left, float top, float width, float height) {
  // 32-bit pictures keep their alpha; every other depth becomes 24 bits.
  if (image.IsInitialized() && image.GetBitDepth() != 32 && !To24(image)) return false;
  if (!image.IsInitialized()) return Fail(kErrGraphicDataInvalid);
  const int32_t w = image.GetWidthInPixels(), h = image.GetHeightInPixels();
  // Held to w - 1 so that at least one column remains; the range 1 to w - x0 used for the width
  // below is then never empty. The rows follow the same rule.
  const int32_t x0 = std::clamp(int32_t(std::lround(left * w)), 0, w - 1);
  const int32_t y0 = std::clamp(int32_t(std::lround(top * h)), 0, h - 1);
  const int32_t cw = std::clamp(int32_t(std::lround(width * w)), 1, w - x0);
  const int32_t ch = std::clamp(int32_t(std::lround(height * h)), 1, h - y0);
  // Nothing to cut away. The picture may still have been converted to 24 bits above.
  if (x0 == 0 && y0 == 0 && cw == w && ch == h) return Succeed();
  const int bytes = image.GetBitDepth() / 8;
  RBitmapImage cropped;
  try {
    cropped.Initialize(cw, ch, image.GetBitDepth());
  } catch (YException code) {
    return Fail(code);
  }
  // Rows are stored bottom-up: row y from the top is row h - 1 - y.
  for (int32_t y = 0; y < ch; ++y)
    std::memcpy(cropped.GetRawData() + size_t(ch - 1 - y) * size_t(cropped.GetRowBytes()),
                image.GetRawData() + size_t(h - 1 - (y0 + y)) * size_t(image.GetRowBytes()) + size_t(x0) * size_t(bytes),
                size_t(cw) * size_t(bytes));
  cropped.CopyPaths(image);
  cropped.SetResolution(image.GetResolution());
  image = cropped;
  return Succeed();
}

// Mixes the picture with white: 100 keeps the colours and 0 gives plain white. At 50 a value of 55
// becomes 255 - 200 * 0.5 = 155.
bool RImageLibrary::Tint(RBitmapImage& image, int32_t tint) {
  if (!To24(image)) return false;
  const double t = std::clamp(tint, 0, 100) / 100.0;
  ForEachPixel(image, [t](uint8_t v) { return Clamp255(255 - (255 - v) * t); });
  return Succeed();
}

bool RImageLibrary::Brighten(RBitmapImage& image, int32_t amount) {
  if (!To24(image)) return false;
  // The amount is a percentage of the full range, so 20 adds 51 to each colour byte and -100 makes
  // the picture black.
  const double add = std::clamp(amount, -100, 100) * 255 / 100.0;
  ForEachPixel(image, [add](uint8_t v) { return Clamp255(v + add); });
  return Succeed();
}

bool RImageLibrary::Contrast(RBitmapImage& image, int32_t percent) {
  if (!To24(image)) return false;
  // Scales the distance from the middle value 128: 100 changes nothing, 0 gives even grey, and 50
  // turns 228 into 178. There is no upper bound; Clamp255 limits the results.
  const double factor = std::max(0, percent) / 100.0;
  ForEachPixel(image, [factor](uint8_t v) { return Clamp255((v - 128) * factor + 128); });
  return Succeed();
}

bool RImageLibrary::Blur(const RBitmapImage& source, RBitmapImage& destination, int32_t radius, int32_t passes) {
  if (!source.IsInitialized()) return Fail(kErrGraphicDataInvalid);
  // Working on a copy leaves source unchanged and allows source and destination to be the same
  // object.
  RBitmapImage work = source;
  if (!To24(work)) return false;
  const int32_t w = work.GetWidthInPixels(), h = work.GetHeightInPixels();
  std::vector<uint8_t> line;
  // Each pass averages along the rows and then along the columns, which together equal a square
  // window. Fewer than one pass counts as one; a radius of 0 or less only yields the 24-bit copy.
  for (int32_t pass = 0; pass < std::max(1, passes) && radius > 0; ++pass) {
    for (int axis = 0; axis < 2; ++axis) {
      const int32_t length = axis == 0 ? w : h, lines = axis == 0 ? h : w;
      for (int32_t l = 0; l < lines; ++l) {
        auto at = [&](int32_t i) {
          return work.GetRawData() + size_t(axis == 0 ? l : i) * size_t(work.GetRowBytes()) +
                 3 * size_t(axis == 0 ? i : l);
        };
        // The line is copied out first because results overwrite the picture while later windows
        // still need the original values.
        line.assign(size_t(length) * 3, 0);
        for (int32_t i = 0; i < length; ++i) std::memcpy(&line[size_t(i) * 3], at(i), 3);
        // A running sum over the window; the edges repeat.
        const auto value = [&](int32_t i, int c) {
          return int64_t(line[size_t(std::clamp(i, 0, length - 1)) * 3 + size_t(c)]);
        };
        int64_t sum[3] = {0, 0, 0};
        // The last position of the first window that really lies on the line; what reaches beyond
        // it repeats the end pixel.
        const int32_t inside = std::min(radius, length - 1);
        for (int c = 0; c < 3; ++c) {
          // Sets up the window for i = 0 with 2 * radius + 1 values. With length 3 and radius 5,
          // inside is 2: 5 repeats of the first pixel, 3 of the last and the 3 real ones make 11.
          sum[c] = int64_t(radius) * value(0, c) + int64_t(radius - inside) * value(length - 1, c);
          for (int32_t k = 0; k <= inside; ++k) sum[c] += value(k, c);
        }
        for (int32_t i = 0; i < length; ++i) {
          for (int c = 0; c < 3; ++c) at(i)[c] = Clamp255(double(sum[c]) / (2.0 * radius + 1));
          // Slides the window to i + 1 by adding the value that enters and dropping the one that
          // leaves, so the cost per pixel does not depend on the radius. Whole numbers keep the
          // sum exact.
          for (int c = 0; c < 3; ++c) sum[c] += value(i + radius + 1, c) - value(i - radius, c);
        }
      }
    }
  }
  destination = work;
  return Succeed();
}

bool RImageLibrary::Sharpen(RBitmapImage& image, int32_t amount) {
  if (!To24(image)) return false;
  RBitmapImage soft;
  if (!Blur(image, soft, 1, 1)) return false;
  // Pushes each value away from its blurred neighbourhood. Amount 4 gives k = 1, so a value of 120
  // over a blurred 100 becomes 140; 0 leaves the values alone and a negative amount softens.
  const double k = amount / 4.0;
  for (int32_t y = 0; y < image.GetHeightInPixels(); ++y) {
    uint8_t* row = image.GetRawData() + size_t(y) * size_t(image.GetRowBytes());
    const uint8_t* blurred = soft.GetRawData() + size_t(y) * size_t(soft.GetRowBytes());
    for (int32_t i = 0; i < image.GetWidthInPixels() * 3; ++i) row[i] = Clamp255(row[i] + k * (row[i] - blurred[i]));
  }
  return Succeed();
}

bool RImageLibrary::WritePlttData(const RBitmapImage& image, const char* path) {
  if (!image.IsInitialized()) return Fail(kErrGraphicDataInvalid);
  RBitmapImage reduced = image;
  // An 8-bit picture keeps its own colour table; any other depth gets the fixed table from
  // ChangeBitDepth.
  if (reduced.GetBitDepth() != 8 && !ChangeBitDepth(reduced, 8)) return false;
  std::string bytes;
  for (const RGBQUAD& entry : reduced.GetColorTable()) {
    bytes.push_back(char(entry.rgbBlue));
    bytes.push_back(char(entry.rgbGreen));
    bytes.push_back(char(entry.rgbRed));
    bytes.push_back(0);
  }
  // The data is always 256 entries of 4 bytes; a shorter table is filled up with zeros, which is
  // black.
  bytes.resize(1024, 0);
  if (YException error = framework::detail::SaveFile(DiskPath(path), bytes.data(), bytes.size()))
    return Fail(error);
  return Succeed();
}

namespace {

// Walks over the mask and mixes a colour into the target pixel beneath each mask pixel. colorAt
// receives target coordinates, not mask coordinates.
template <class ColorAt>
bool BlendThroughMask(RBitmapImage& target, const RBitmapImage& mask, const RIntPoint& offset, ColorAt colorAt) {
  if (!target.IsInitialized() || !mask.IsInitialized()) return Fail(kErrGraphicDataInvalid);
  if (target.GetBitDepth() != 24 && !RImageLibrary::ChangeBitDepth(target, 24)) return false;
  for (int32_t my = 0; my < mask.GetHeightInPixels(); ++my) {
    for (int32_t mx = 0; mx < mask.GetWidthInPixels(); ++mx) {
      const int32_t x = mx + offset.x, y = my + offset.y;
      // The offset may be negative or push the mask past the edge; the parts that miss the target
      // are skipped.
      if (x < 0 || y < 0 || x >= target.GetWidthInPixels() || y >= target.GetHeightInPixels()) continue;
      // The green value alone serves as opacity, which suits grey masks: white replaces the target
      // colour, black leaves it, and 128 mixes about half.
      const double opacity = mask.GetPixelColor(mx, my).GetGreen() / 255.0;
      if (opacity <= 0) continue;
      target.SetPixelColor(x, y, target.GetPixelColor(x, y).Blend(colorAt(x, y), opacity));
    }
  }
  gLastException = kNoImageError;
  return true;
}

}  // namespace

bool RImageLibrary::AlphaBlend(RBitmapImage& target, const RSolidColor& color, const RBitmapImage& mask,
                               const RIntPoint& offset) {
  return BlendThroughMask(target, mask, offset, [&](int32_t, int32_t) { return color; });
}

bool RImageLibrary::AlphaBlend(RBitmapImage& target, const RBitmapImage& source, const RBitmapImage& mask,
                               const RIntPoint& offset) {
  if (!source.IsInitialized()) return Fail(kErrGraphicDataInvalid);
  // Pixel (x, y) of source goes onto pixel (x, y) of target. The offset moves only the mask, so
  // the two pictures are expected to line up.
  return BlendThroughMask(target, mask, offset, [&](int32_t x, int32_t y) { return source.GetPixelColor(x, y); });
}
