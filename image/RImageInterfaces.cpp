/*
 * Gives callers that hold only a component view access to its picture document. Each factory looks
 * up the document and returns a small object that refers to it, and most calls go straight
 * through. The real work here is in the clipping path and the crop: setting a path changes the
 * crop, reloads the picture and resizes the active view to suit. The bitmap keeps its path in
 * cropped pixels, while callers get it in pixels of the whole stored picture.
 */
#include "RImageInterfaces.h"

#include <new>

#include "FrameworkErrors.h"
#include "RImageDocument.h"
#include "RImageView.h"

namespace {

// A null view and a view of some other kind of document both give null, which the two factories
// pass on to their callers.
RImageDocument* DocumentOf(const RComponentView* view) {
  return view != nullptr ? dynamic_cast<RImageDocument*>(view->GetComponentDocument()) : nullptr;
}

}  // namespace

RImageInterfaceImp::~RImageInterfaceImp() = default;

RInterface* RImageInterfaceImp::CreateInterface(const RComponentView* view) {
  RImageDocument* document = DocumentOf(view);
  return document != nullptr ? new (std::nothrow) RImageInterfaceImp(*document) : nullptr;
}

// Decodes the stored bytes anew, so the caller owns the result and can change it without touching
// the picture on display.
std::unique_ptr<RImage> RImageInterfaceImp::GetEditableImage() {
  if (m_Document.GetImageData().GetBufferSize() == 0) return nullptr;
  std::unique_ptr<RImage> image = RImageLibrary::ImportPicture(m_Document.GetImageData(), kImportWithClippingPath);
  if (auto* bitmap = dynamic_cast<RBitmapImage*>(image.get())) {
    RPath path;
    // The fresh image is not cropped, so it needs the path in whole-picture coordinates, as
    // GetClippingPath returns it. The flag for an imported path is carried over with it.
    if (REditImageInterfaceImp(m_Document).GetClippingPath(path)) bitmap->SetRPath(path, bitmap->PathFromImport());
  }
  return image;
}

RImage* RImageInterfaceImp::GetImage() { return m_Document.GetImage(); }

void RImageInterfaceImp::SetImage(const RImage& image, bool resize, bool keepPath) {
  m_Document.SetImage(image, resize, keepPath);
}

bool RImageInterfaceImp::ExportImage(const RMBCString& path, EImageFormat format) {
  return m_Document.ExportImage(path, format);
}

bool RImageInterfaceImp::LoadImageFile(const RMBCString& path, uint32_t& errorCode) {
  return m_Document.LoadImageFile(path, errorCode);
}

bool RImageInterfaceImp::SetImageReference(RArchive& archive, uint32_t length, uint32_t& errorCode,
                                           const RMBCString* referencePath) {
  return m_Document.SetImageData(archive, length, errorCode, referencePath, true);
}

bool RImageInterfaceImp::ReplaceImageFile(const RMBCString& path, const RIntSize& pixelSize, uint32_t unused) {
  return m_Document.ReplaceImageFile(path, pixelSize, unused);
}

bool RImageInterfaceImp::IsPreviewImage() { return m_Document.IsImageChanged(); }

RMBCString RImageInterfaceImp::GetImagePath() { return m_Document.GetImagePath(); }

bool RImageInterfaceImp::IsBitmapImage() { return m_Document.IsBitmapImage(); }

bool RImageInterfaceImp::ConvertToBitmap() { return m_Document.ConvertToBitmap(); }

REditImageInterfaceImp::~REditImageInterfaceImp() = default;

RInterface* REditImageInterfaceImp::CreateInterface(const RComponentView* view) {
  RImageDocument* document = DocumentOf(view);
  return document != nullptr ? new (std::nothrow) REditImageInterfaceImp(*document) : nullptr;
}

bool REditImageInterfaceImp::MakePreview(const RIntSize& pixelSize) { return m_Document.MakePreview(pixelSize); }

void REditImageInterfaceImp::EndPreview() { m_Document.EndPreview(); }

RImageEditRecord* REditImageInterfaceImp::GetEditRecord() { return m_Document.GetEditRecord(); }

void REditImageInterfaceImp::SetEditRecord(const RImageEditRecord& record) { m_Document.SetEditRecord(record); }

void REditImageInterfaceImp::ResetEdits() { m_Document.ResetEdits(); }

// Reloads the picture with the present crop and resizes the view by the same ratio, so the picture
// keeps its scale on the page. A view 3000 units wide whose picture shrinks from 2000 to 1000
// becomes 1500 wide.
uint32_t REditImageInterfaceImp::FitCropToView() {
  auto* view = dynamic_cast<RComponentView*>(m_Document.GetActiveView());
  RImage* image = m_Document.GetImage();
  if (view == nullptr || image == nullptr) return 0;
  const RRealSize viewSize = view->GetSize();
  // Must be measured before the reload, which replaces the size it is compared with.
  const RRealSize before = image->GetSizeInLogicalUnits();
  try {
    m_Document.ReloadImage(nullptr);
  } catch (YException) {
    return 0;
  }
  // The reload may have replaced the image, so the earlier pointer must not be used any more.
  image = m_Document.GetImage();
  if (image == nullptr || before.width <= 0 || before.height <= 0) return 0;
  const RRealSize after = image->GetSizeInLogicalUnits();
  m_Document.ResizeActiveView(
      RRealSize(viewSize.width * after.width / before.width, viewSize.height * after.height / before.height), false);
  m_Document.InvalidateAllViews(true);
  return 1;
}

uint32_t REditImageInterfaceImp::SetClippingPath(const RPath* path) {
  auto* bitmap = dynamic_cast<RBitmapImage*>(m_Document.GetImage());
  if (bitmap == nullptr) return 0;
  if (path != nullptr) {
    RClippingPath copy(*path);
    // The crop is set from the copy before the bitmap takes it, so a change made to the copy there
    // reaches the bitmap too, while the caller's path stays as it is.
    m_Document.SetCropFromPath(&copy, true);
    bitmap->SetRPath(copy);
  } else {
    // A path that came with the picture file is not removed; the call still counts as done.
    if (bitmap->PathFromImport()) return 1;
    m_Document.SetCropFromPath(nullptr, false);
    bitmap->DeleteRPath();
  }
  // The new crop shows only after the reload in here. A result of 0 can therefore also mean that
  // the path is set but the view was not resized.
  return FitCropToView();
}

bool REditImageInterfaceImp::GetClippingPath(RPath& path) {
  // Done first, so that a caller who gets false never keeps an old path.
  path.Undefine();
  auto* bitmap = dynamic_cast<RBitmapImage*>(m_Document.GetImage());
  if (bitmap == nullptr || bitmap->GetRPath() == nullptr || !bitmap->GetRPath()->IsDefined()) return false;
  const RIntSize full = RImageLibrary::GetImageDimensions(m_Document.GetImageData());
  const RImageEditRecord& edits = *m_Document.GetEditRecord();
  const float left = edits.cropLeft * float(full.width), top = edits.cropTop * float(full.height);
  const float height = edits.cropHeight * float(full.height);
  path = *bitmap->GetRPath();
  // Crop values are fractions of the whole picture measured from its top, but path points count
  // upwards from the bottom. With 400 rows, cropTop 0.25 and cropHeight 0.5, the cropped part
  // begins 400 - 200 - 100 = 100 pixels above the bottom, so the path moves up by 100.
  path.ApplyTransform(R2dTransform::Translation(left, float(full.height) - height - top));
  path.SetPathSize(RRealSize(float(full.width), float(full.height)));
  return true;
}
