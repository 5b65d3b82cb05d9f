/*
 * Keeps a picture as encoded bytes in m_ImageData and derives the decoded m_pImage from them, so
 * edits are applied afresh instead of piling up on pixels. SetImage, LoadImageFile, SetImageData
 * and ReplaceImageFile share one course: decode the new bytes, hand both to TakeImageData, clear
 * the old edits with ResetEdits, then let ReloadImage build the final picture. A failure before
 * TakeImageData leaves the old picture in place. Readers go through GetImage, which decodes first
 * when m_fReload is set.
 */
#include "RImageDocument.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "FrameworkErrors.h"
#include "ImageStrings.h"
#include "RAlert.h"
#include "RArchive.h"
#include "RConfiguration.h"
#include "RImageView.h"
#include "ROffscreenDrawingSurface.h"
#include "RWaitCursor.h"
#include "win/clipboard.h"

namespace {

// Pictures larger than this in data ask the user before a vector picture becomes a bitmap.
constexpr uint64_t kConvertWithoutAsking = 0x100000;
// Pieces in which picture data is read, so that a damaged length runs into the end
// of the data before it makes a huge block (as RBuffer reads).
constexpr uint32_t kReadPiece = 1u << 16;

// A preference that is not stored counts as off.
bool ReadHiResPreference() {
  RCalimorUserPreferences preferences(RCalimorUserPreferences::kReadOnly);
  int32_t value = 0;
  return preferences.GetLongValue(RCalimorUserPreferences::kHiResPhoto, value) && value != 0;
}

RBuffer ReadPieces(RArchive& archive, uint32_t length) {
  RBuffer data;
  for (uint32_t done = 0; done < length;) {
    // A length of 150000 is read as 65536, 65536 and 18928 bytes. Since `done` stays below
    // `length` here, the subtraction cannot wrap.
    const uint32_t piece = std::min(length - done, kReadPiece);
    data.Resize(done + piece);
    archive.Read(piece, data.GetBuffer() + done);
    done += piece;
  }
  return data;
}

// The picture's bytes as the document stores them: a bitmap as a BMP file (it is made
// PNG or JPEG when the document is written), a vector picture in format 9.
RBuffer Encode(const RImage& image) {
  RBuffer data;
  const bool bitmap = dynamic_cast<const RBitmapImage*>(&image) != nullptr;
  if (!RImageLibrary::ExportImage(image, data, bitmap ? kImageFormatBMP : kImageFormatVector))
    throw YException(RImageLibrary::GetLastException());
  return data;
}

}  // namespace

RImageDocument::RImageDocument(RApplication* application, const RComponentAttributes& attributes,
                               const RMBCString& type, uint8_t flag)
    : RComponentDocument(application, attributes, type, flag) {
  try {
    m_Placeholder.Initialize(kImagePlaceholderBitmapId);
  } catch (YException) {
    // Without the program's resources the placeholder is a plain grey square.
    m_Placeholder.Initialize(8, 8, 8);
    for (int32_t y = 0; y < 8; ++y)
      for (int32_t x = 0; x < 8; ++x) m_Placeholder.SetPixelColor(x, y, RSolidColor(192, 192, 192));
  }
  ClearRenderCache();
  ResetEdits();
  m_fHiResPhoto = ReadHiResPreference();
}

RImageDocument::~RImageDocument() = default;

RComponentView* RImageDocument::CreateView(const RVectorRect<float>& bounds, RView* parent) {
  return new (std::nothrow) RImageView(bounds, this, parent);
}

// Must run whenever m_pImage is replaced or dropped, because the cached pixels were made from it.
void RImageDocument::ClearRenderCache() {
  m_CachedSize = RRealSize(0, 0);
  m_CachedTransform.MakeIdentity();
  m_CachedTint = kNoTint;
  m_CachedImage.Uninitialize();
  m_CachedMask.Uninitialize();
}

RImage* RImageDocument::GetImage() {
  if (m_fReload) {
    try {
      ReloadImage(nullptr);
    } catch (YException) {
      // Bytes that failed once are not decoded again on every call; the result is then null, which
      // callers have to expect.
      m_fReload = false;
    }
  }
  return m_pImage.get();
}

// Gives the picture as the bytes hold it, without the edits, which ReloadImage puts on afterwards.
// It never returns null: a failed import is thrown.
std::unique_ptr<RImage> RImageDocument::Decode(const RBuffer& data) const {
  std::unique_ptr<RImage> decoded = RImageLibrary::ImportPicture(data, kImportWithClippingPath);
  if (decoded == nullptr) throw YException(RImageLibrary::GetLastException());
  return decoded;
}

// The point of no return for a new picture. Callers decode first, so nothing is replaced by bytes
// that cannot be read. Clearing m_fReload keeps the next GetImage from decoding a second time.
void RImageDocument::TakeImageData(RBuffer&& data, std::unique_ptr<RImage> decoded) {
  m_ImageData = std::move(data);
  m_pImage = std::move(decoded);
  ClearRenderCache();
  m_fReload = false;
}

void RImageDocument::SetImage(const RImage& image, bool resize, bool keepPath) {
  // The bytes and the clipping path are copied out of `image` before TakeImageData frees the old
  // picture, so a caller may pass the document's own picture.
  RBuffer data = Encode(image);
  const auto* bitmap = dynamic_cast<const RBitmapImage*>(&image);
  std::unique_ptr<RClippingPath> path;
  if (bitmap != nullptr && bitmap->GetRPath() != nullptr && bitmap->GetRPath()->IsDefined())
    path = std::make_unique<RClippingPath>(*bitmap->GetRPath());
  std::unique_ptr<RImage> decoded = Decode(data);
  TakeImageData(std::move(data), std::move(decoded));
  // Has to come between TakeImageData and ReloadImage: it must act on the new bitmap, and the old
  // picture's edits must be gone before the reload applies what the record holds.
  ResetEdits();
  ReloadImage(path.get());
  if (resize) ResizeActiveView(m_pImage->GetSizeInLogicalUnits(), true);
  m_fReducedImport = false;
  if (!keepPath) m_SourcePath.Empty();
  InvalidateAllViews(true);
}

bool RImageDocument::ExportImage(const RMBCString& path, EImageFormat format) {
  // What is written is the decoded picture with its edits, not the stored bytes.
  const RImage* image = GetImage();
  return image != nullptr && RImageLibrary::ExportImage(*image, path.GetBuffer(), format);
}

bool RImageDocument::LoadImageFile(const RMBCString& path, uint32_t& errorCode) {
  try {
    const EImageFormat format = RImageLibrary::GetImageFormat(path.GetBuffer());
    // These two formats are not kept as file bytes: SetImage encodes the decoded picture anew and
    // empties the source path. Files of other formats are stored byte for byte below, and their
    // path is remembered.
    if (format == kImageFormatFlashPix || format == kImageFormatDiscPhoto) {
      std::unique_ptr<RImage> imported = RImageLibrary::ImportPicture(path.GetBuffer(), kImportWithClippingPath);
      if (imported == nullptr) throw YException(RImageLibrary::GetLastException());
      SetImage(*imported, true, false);
      return true;
    }
    RBuffer data;
    if (!RImageLibrary::ReadImageFile(path.GetBuffer(), data)) throw YException(RImageLibrary::GetLastException());
    std::unique_ptr<RImage> decoded = Decode(data);
    TakeImageData(std::move(data), std::move(decoded));
    ResetEdits();
    ReloadImage(nullptr);
    ResizeActiveView(m_pImage->GetSizeInLogicalUnits(), true);
    m_fReducedImport = false;
    m_SourcePath = path;
    InvalidateAllViews(true);
    return true;
  } catch (YException code) {
    errorCode = code;
    return false;
  }
}

bool RImageDocument::SetImageData(RArchive& archive, uint32_t length, uint32_t& errorCode, const RMBCString*,
                                  bool resize) {
  try {
    RBuffer data = ReadPieces(archive, length);
    std::unique_ptr<RImage> decoded = Decode(data);
    TakeImageData(std::move(data), std::move(decoded));
    ResetEdits();
    ReloadImage(nullptr);
    if (resize) ResizeActiveView(m_pImage->GetSizeInLogicalUnits(), true);
    m_fReducedImport = false;
    m_SourcePath.Empty();
    InvalidateAllViews(true);
    return true;
  } catch (YException code) {
    errorCode = code;
    return false;
  }
}

bool RImageDocument::ReplaceImageFile(const RMBCString& path, const RIntSize& pixelSize, uint32_t) {
  std::unique_ptr<RImage> reduced;
  // Vector pictures are taken whole, and `pixelSize` applies to bitmaps alone. Unlike
  // LoadImageFile, a failure here is thrown to the caller.
  if (RImageLibrary::GetImageFormat(path.GetBuffer()) == kImageFormatVector)
    reduced = RImageLibrary::ImportPicture(path.GetBuffer(), 0);
  else
    reduced = RImageLibrary::ImportPreviewImage(path.GetBuffer(), pixelSize);
  if (reduced == nullptr) throw YException(RImageLibrary::GetLastException());
  RBuffer data = Encode(*reduced);
  std::unique_ptr<RImage> decoded = Decode(data);
  TakeImageData(std::move(data), std::move(decoded));
  m_SourcePath = path;
  ResetEdits();
  ReloadImage(nullptr);
  ResizeActiveView(m_pImage->GetSizeInLogicalUnits(), false);
  m_fReducedImport = true;
  InvalidateAllViews(true);
  return true;
}

// Set by ReplaceImageFile, whose stored bytes are not those of the file at m_SourcePath; SetImage,
// LoadImageFile and SetImageData clear it.
bool RImageDocument::IsImageChanged() const { return m_fReducedImport; }

RMBCString RImageDocument::GetImagePath() const { return m_SourcePath; }

// Also true when there is no picture at all, so ConvertToBitmap then succeeds without doing
// anything.
bool RImageDocument::IsBitmapImage() { return GetVector() == nullptr; }

bool RImageDocument::ConvertToBitmap() {
  RVectorImage* vector = GetVector();
  if (vector == nullptr) return true;
  const int32_t width = std::max(1, int32_t(std::lround(vector->GetWidthInInches() * 96)));
  const int32_t height = std::max(1, int32_t(std::lround(vector->GetHeightInInches() * 96)));
  // Rows of 24-bit pixels are padded to four bytes. A picture of 8 by 6 inches becomes 768 by 576
  // pixels, 2304 bytes a row and 1327104 in all, which is over the limit of 1048576, so the user
  // is asked.
  const uint64_t bytes = uint64_t((width * 24 + 31) / 32 * 4) * uint64_t(height);
  if (bytes > kConvertWithoutAsking && RAlert().QueryUser(kConvertNeedsMemoryStringId) != kAlertYes) return false;
  // SetImage frees the picture that `vector` points to, so the way back after a failure needs a
  // copy of its own.
  const RVectorImage original = *vector;
  try {
    RWaitCursor waiting;
    RBitmapImage bitmap;
    bitmap.Initialize(width, height, 24);
    ROffscreenDrawingSurface surface;
    surface.SetImage(&bitmap);
    // A 24-bit bitmap has no transparency, so whatever the vector picture leaves unpainted comes
    // out white.
    surface.SetFillColor(RSolidColor(kWhite));
    surface.SetPenColor(RSolidColor(kWhite));
    surface.FillRectangle(RIntRect(0, 0, width, height));
    vector->Render(surface, RIntRect(0, 0, width, height));
    surface.ReleaseImage();
    // The view keeps its size, and the source path is dropped because the bitmap is no longer the
    // picture of that file.
    SetImage(bitmap, false, false);
    return true;
  } catch (YException code) {
    RAlert().AlertUser(code == kErrDiskFull ? kEditNoDiskStringId
                       : code == kErrMemory ? kEditNoMemoryStringId
                                            : kEditFailedStringId);
    try {
      // Putting the old picture back can fail too; that error is swallowed, as the user has been
      // told already and the result is false either way.
      SetImage(original, true, false);
    } catch (YException) {
    }
    return false;
  }
}

// Only prepares the reduced bytes: the picture on show changes with the next ReloadImage, and the
// same holds for EndPreview. m_ImageData is untouched, and on failure an earlier preview stays as
// it was.
bool RImageDocument::MakePreview(const RIntSize& pixelSize) {
  std::unique_ptr<RBitmapImage> reduced = RImageLibrary::ImportPreviewImage(m_ImageData, pixelSize);
  if (reduced == nullptr) return false;
  RBuffer preview;
  if (!RImageLibrary::ExportImage(*reduced, preview, kImageFormatBMP)) return false;
  m_PreviewData = std::move(preview);
  m_fPreview = true;
  return true;
}

void RImageDocument::EndPreview() {
  m_fPreview = false;
  m_PreviewData.Empty();
}

RImageEditRecord* RImageDocument::GetEditRecord() { return &m_Edits; }

// Changes the record alone; the decoded picture follows at the next ReloadImage.
void RImageDocument::SetEditRecord(const RImageEditRecord& record) { m_Edits = record; }

void RImageDocument::ResetEdits() {
  // The path is deleted so that ReloadImage does not take it for one to keep. This comes before
  // the record is cleared, because asking for the bitmap can decode a waiting picture, and that
  // can write a crop into m_Edits.
  if (RBitmapImage* bitmap = GetBitmap()) bitmap->DeleteRPath();
  m_Edits = RImageEditRecord();
}

void RImageDocument::ReloadImage(const RPath* clippingPath) {
  // Cleared before anything else, since GetBitmap below goes through GetImage, which would call
  // this method again while the flag is set.
  m_fReload = false;
  std::unique_ptr<RClippingPath> kept;
  bool keptFromImport = false;
  if (clippingPath == nullptr) {
    // Decoding makes a new bitmap, so without a given path the current one is copied here and put
    // back at the end.
    if (RBitmapImage* bitmap = GetBitmap(); bitmap != nullptr && bitmap->GetRPath() && bitmap->GetRPath()->IsDefined()) {
      kept = std::make_unique<RClippingPath>(*bitmap->GetRPath());
      keptFromImport = bitmap->PathFromImport();
    }
  }
  // Frees the old picture before the new one is decoded, so both are not held at once. If Decode
  // throws, the document is left without a picture.
  m_pImage.reset();
  ClearRenderCache();
  m_pImage = Decode(m_fPreview ? m_PreviewData : m_ImageData);
  if (RBitmapImage* bitmap = GetBitmap()) {
    // A path that comes with the decoded bytes wins over the given one. Either sets the crop in
    // m_Edits and is moved to the cropped picture's origin, so `cropped` must be worked out after
    // this.
    if (bitmap->GetRPath() != nullptr) {
      RClippingPath imported(*bitmap->GetRPath());
      SetCropFromPath(&imported, true);
      bitmap->SetRPath(imported, true);
    } else if (clippingPath != nullptr) {
      RClippingPath given(*clippingPath);
      SetCropFromPath(&given, true);
      bitmap->SetRPath(given);
    }
    // Brightness 0, contrast 100 and sharpness 0 count as no change. With a filter on, an 8-bit or
    // 32-bit picture becomes 24-bit; with a crop alone, 8-bit becomes 24-bit but 32-bit stays;
    // with neither, a 4-bit picture becomes 8-bit.
    const bool filters = m_Edits.brightness != 0 || m_Edits.contrast != 100 || m_Edits.sharpness != 0;
    const bool cropped =
        m_Edits.cropLeft != 0 || m_Edits.cropTop != 0 || m_Edits.cropWidth != 1 || m_Edits.cropHeight != 1;
    const int depth = bitmap->GetBitDepth();
    // A crop of a palette picture needs the true-colour form as the filters do.
    if ((filters && depth != 24) || (cropped && depth != 24 && depth != 32)) RImageLibrary::ChangeBitDepth(*bitmap, 24);
    else if (depth < 8) RImageLibrary::ChangeBitDepth(*bitmap, 8);
    if (bitmap->GetBitDepth() == 24 && filters) {
      RImageLibrary::Brighten(*bitmap, m_Edits.brightness);
      RImageLibrary::Contrast(*bitmap, m_Edits.contrast);
      RImageLibrary::Sharpen(*bitmap, m_Edits.sharpness);
    }
    if (cropped) RImageLibrary::Crop(*bitmap, m_Edits.cropLeft, m_Edits.cropTop, m_Edits.cropWidth, m_Edits.cropHeight);
    // Put back as it was, without SetCropFromPath: a path set by an earlier reload is already
    // measured from the cropped picture's origin, and m_Edits still holds its crop.
    if (kept != nullptr) bitmap->SetRPath(*kept, keptFromImport);
  }
  m_fReload = false;
}

void RImageDocument::SetCropFromPath(RPath* path, bool apply) {
  if (path == nullptr) {
    RBitmapImage* bitmap = GetBitmap();
    if (bitmap == nullptr || !bitmap->PathFromImport()) {
      m_Edits.cropLeft = m_Edits.cropTop = 0;
      m_Edits.cropWidth = m_Edits.cropHeight = 1;
    }
    return;
  }
  const RRealRect exact = path->CalcBoundingRect();
  const RIntRect bounds(RoundToLong(exact.left), RoundToLong(exact.top), RoundToLong(exact.right),
                        RoundToLong(exact.bottom));
  // Measured on the stored bytes even during a preview. The crop is held as fractions of this
  // size, so one record serves the full and the reduced picture. If no size can be found, crop and
  // path stay unchanged.
  const RIntSize full = RImageLibrary::GetImageDimensions(m_ImageData);
  if (full.width <= 0 || full.height <= 0) return;
  const float width = float(full.width), height = float(full.height);
  const float left = float(std::max(0, bounds.left)), bottom = float(std::max(0, bounds.top));
  // The path's y grows upwards while cropTop counts from the upper edge. In a picture of 400 by
  // 200, a path over x 100 to 300 and y 50 to 100 gives left 0.25, top (200 - 50 - 50) / 200 =
  // 0.5, width 0.5 and height 0.25. With `apply` it then moves by -100, -50 and gets the size 200
  // by 50.
  m_Edits.cropLeft = left / width;
  m_Edits.cropTop = std::max(0.0f, (height - float(bounds.bottom - bounds.top) - float(bounds.top)) / height);
  m_Edits.cropWidth = std::min(1.0f, float(bounds.right - bounds.left) / width);
  m_Edits.cropHeight = std::min(1.0f, float(bounds.bottom - bounds.top) / height);
  if (apply) {
    path->ApplyTransform(R2dTransform::Translation(-left, -bottom));
    path->SetPathSize(RRealSize(std::floor(width * m_Edits.cropWidth), std::floor(height * m_Edits.cropHeight)));
  }
}

void RImageDocument::ResizeActiveView(const RRealSize& size, bool fit) {
  auto* view = dynamic_cast<RComponentView*>(GetActiveView());
  if (view == nullptr || size.width <= 0 || size.height <= 0) return;
  RRealSize target = size;
  if (fit && view->GetParentView() != nullptr) {
    const RRealSize parent = view->GetParentView()->GetUseableSize();
    if ((size.width > parent.width || size.height > parent.height) && parent.width > 0 && parent.height > 0) {
      // The tighter side sets the factor, so the proportions stay. A size of 12000 by 4000 in a
      // parent of 6000 by 4000 is halved to 6000 by 2000. A picture that fits already is not
      // enlarged.
      const float factor = parent.width / parent.height > size.width / size.height ? parent.height / size.height
                                                                                    : parent.width / size.width;
      target = RRealSize(size.width * factor, size.height * factor);
    }
  }
  view->Resize(target);
}

bool RImageDocument::Paste(YDataFormat format, RDataTransferSource& source) {
  RBuffer data;
  if (!source.GetData(format, data)) return false;
  if (format == CF_DIB) {
    // The clipboard data is read into a local picture, so a throw while reading it leaves the
    // document as it was.
    RBitmapImage bitmap;
    bitmap.Paste(data.GetBuffer(), data.GetBufferSize());
    SetImage(bitmap, true, false);
    return true;
  }
  if (format == CF_METAFILEPICT || format == CF_ENHMETAFILE) {
    RVectorImage picture;
    picture.Paste(format, data.GetBuffer(), data.GetBufferSize());
    SetImage(picture, true, false);
    return true;
  }
  return false;
}

void RImageDocument::ResetToDefaultSize(RDocument*) {
  if (RImage* image = GetImage()) ResizeActiveView(image->GetSizeInLogicalUnits(), true);
}

// Gives up what can be made again: the stored bytes and the edits stay, and the flag makes the
// next GetImage decode them.
void RImageDocument::ReleaseResources() {
  ClearRenderCache();
  m_pImage.reset();
  m_fReload = true;
}
