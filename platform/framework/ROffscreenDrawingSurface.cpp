/*
 * Draws into a memory DC backed by a bitmap, or records into a vector image, and copies finished
 * pixels between surfaces. Images are borrowed: SetImage attaches one and ReleaseImage detaches it
 * and hands it back. The buffered variant copies the target's pixels in during Prepare, and
 * Release copies the result back.
 */
#include "ROffscreenDrawingSurface.h"

#include <algorithm>

#include "RDcDrawingSurface.h"

ROffscreenDrawingSurface::ROffscreenDrawingSurface(bool isPrinting, bool, const RDrawingSurface* reference)
    : RDrawingSurface(isPrinting), fMemoryDC(CreateCompatibleDC(nullptr)), fReference(reference) {}

ROffscreenDrawingSurface::~ROffscreenDrawingSurface() {
  ReleaseImage();
  if (fMemoryDC) DeleteDC(fMemoryDC);
}

void ROffscreenDrawingSurface::SetImage(RBitmapImage* image) {
  ReleaseImage();
  if (!image || !image->IsInitialized() || !fMemoryDC) return;
  fImage = image;
  // GDI needs the DC's first bitmap selected back before this one can be deleted, so it is kept
  // for ReleaseImage.
  fOriginalBitmap = SelectObject(fMemoryDC, image->GetSystemHandle());
  SetSurfaceDC(fMemoryDC);
}

void ROffscreenDrawingSurface::SetImage(RVectorImage* image) {
  ReleaseImage();
  if (!image || !fMemoryDC) return;
  fVector = image;
  SetSurfaceDC(fMemoryDC);
  const RIntSize dpi = GetDPI();
  // The scale is 1440 units to the inch over the DPI: 96 DPI gives 15 units a pixel. The max keeps
  // a zero DPI from dividing.
  SetRecordingImage(image, RRealSize(1440.0f / float(std::max(1, dpi.width)), 1440.0f / float(std::max(1, dpi.height))));
}

RImage* ROffscreenDrawingSurface::ReleaseImage() {
  RImage* image = fImage;
  if (fImage) {
    SetSurfaceDC(nullptr);
    SelectObject(fMemoryDC, fOriginalBitmap);
  } else if (fVector) {
    image = fVector;
    SetRecordingImage(nullptr, RRealSize(1, 1));
    SetSurfaceDC(nullptr);
    RRealSize frame = fVector->GetFrameSize();
    const RRealRect bounds = fVector->GetContentBounds();
    // An image without a frame size takes the right and bottom edges of its content, measured from
    // the origin.
    if (frame.width <= 0) frame.width = std::max(0.0f, bounds.right);
    if (frame.height <= 0) frame.height = std::max(0.0f, bounds.bottom);
    fVector->SetFrameSize(frame);
  }
  if (image) {
    SelectClipRgn(fMemoryDC, nullptr);
    SetViewportOrgEx(fMemoryDC, 0, 0, nullptr);
    MoveToEx(fMemoryDC, 0, 0, nullptr);
    GdiFlush();
  }
  fImage = nullptr;
  fVector = nullptr;
  fOriginalBitmap = nullptr;
  return image;
}

RIntSize ROffscreenDrawingSurface::GetDPI() const {
  if (fReference) return fReference->GetDPI();
  return RDefaultDrawingSurface().GetDPI();
}

// The buffered drawing reaches the target here at the latest, so the target must outlive this
// object.
RAutoDrawingSurface::~RAutoDrawingSurface() { Release(); }

bool RAutoDrawingSurface::Prepare(RDrawingSurface* target, const R2dTransform&, const RIntRect& deviceRect) {
  Release();
  if (!target || !target->GetSurfaceDC() || deviceRect.IsEmpty()) return false;
  try {
    // The buffer is replaced when either side is too small and otherwise reused, so it can be
    // larger than the rectangle.
    if (fBuffer.GetWidthInPixels() < deviceRect.Width() || fBuffer.GetHeightInPixels() < deviceRect.Height())
      fBuffer.Initialize(deviceRect.Width(), deviceRect.Height(), 24);
  } catch (...) {
    // Without memory for the buffer the caller draws straight to the target.
    return false;
  }
  SetImage(&fBuffer);
  fTarget = target;
  fRect = deviceRect;
  BitBlt(GetSurfaceDC(), 0, 0, deviceRect.Width(), deviceRect.Height(), target->GetSurfaceDC(), deviceRect.left,
         deviceRect.top, SRCCOPY);
  // Drawing keeps the target's device coordinates: with left at 100, x 100 lands in buffer column
  // 0.
  SetViewportOrgEx(GetSurfaceDC(), -deviceRect.left, -deviceRect.top, nullptr);
  SetClipRect(deviceRect);
  RestoreDefaults();
  return true;
}

void RAutoDrawingSurface::Release() {
  if (!fTarget) return;
  HDC dc = GetSurfaceDC();
  // The origin and clip go back first, because the copy below reads the buffer from 0, 0.
  SetViewportOrgEx(dc, 0, 0, nullptr);
  SelectClipRgn(dc, nullptr);
  BitBlt(fTarget->GetSurfaceDC(), fRect.left, fRect.top, fRect.Width(), fRect.Height(), dc, 0, 0, SRCCOPY);
  ReleaseImage();
  fTarget = nullptr;
}

bool BlitDrawingSurface(const RDrawingSurface& source, const RIntRect& sourceRect, RDrawingSurface& destination,
                        const RIntRect& destRect, DWORD rasterOperation) {
  HDC from = source.GetSurfaceDC(), to = destination.GetSurfaceDC();
  if (!from || !to) return false;
  if (sourceRect.GetSize() == destRect.GetSize())
    return BitBlt(to, destRect.left, destRect.top, destRect.Width(), destRect.Height(), from, sourceRect.left,
                  sourceRect.top, rasterOperation) != FALSE;
  SetStretchBltMode(to, COLORONCOLOR);
  return StretchBlt(to, destRect.left, destRect.top, destRect.Width(), destRect.Height(), from, sourceRect.left,
                    sourceRect.top, sourceRect.Width(), sourceRect.Height(), rasterOperation) != FALSE;
}
