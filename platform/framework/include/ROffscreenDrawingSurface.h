// Surfaces that draw into a bitmap image or record into a vector picture, and the
// copy between surfaces.
#pragma once

#include "RBitmapImage.h"
#include "RDrawingSurface.h"
#include "RVectorImage.h"

// Draws into the image set on it. The surface never owns the image: SetImage lends
// it, ReleaseImage hands it back (and any drawing state selected into it is undone).
// Its resolution is that of the reference surface, or the screen's without one.
class ROffscreenDrawingSurface : public RDrawingSurface {
 public:
  ROffscreenDrawingSurface(bool isPrinting = false, bool useDeviceDependentBitmap = false,
                           const RDrawingSurface* reference = nullptr);
  ~ROffscreenDrawingSurface() override;

  // Replaces the image drawn into (the previous one is released); null releases only.
  void SetImage(RBitmapImage* image);
  // Records into the picture instead (see RDrawingSurface::GetRecordingImage): device
  // units become its frame units, 1440 to the inch at this surface's resolution.
  // Recording appends to what the picture holds. A picture whose frame has no width
  // (or height) gets the right (or bottom) edge of what it holds when it is released.
  void SetImage(RVectorImage* image);
  // The bitmap or picture set last, handed back; null when none is set.
  RImage* ReleaseImage();
  RBitmapImage* GetImage() const { return fImage; }
  RVectorImage* GetVectorImage() const { return fVector; }
  RIntSize GetDPI() const override;

 private:
  HDC fMemoryDC;
  HGDIOBJ fOriginalBitmap = nullptr;
  RBitmapImage* fImage = nullptr;
  RVectorImage* fVector = nullptr;
  const RDrawingSurface* fReference;
};

// A reusable off-screen buffer for flicker-free drawing onto a target surface.
// Prepare copies the target's pixels under the rectangle into the buffer; drawing on
// this surface then uses the target's device coordinates; Release copies the buffer
// back. The destructor releases a prepared buffer.
class RAutoDrawingSurface : public ROffscreenDrawingSurface {
 public:
  RAutoDrawingSurface() = default;
  ~RAutoDrawingSurface() override;

  // False when the rectangle is empty or the buffer cannot be made; the caller then
  // draws straight onto the target.
  bool Prepare(RDrawingSurface* target, const R2dTransform& transform, const RIntRect& deviceRect);
  void Release();
  bool IsPrepared() const { return fTarget != nullptr; }

 private:
  RBitmapImage fBuffer;
  RDrawingSurface* fTarget = nullptr;
  RIntRect fRect;
};

// Copies `sourceRect` of one surface onto `destRect` of another (stretched when the
// sizes differ) with a ternary raster operation. False when a surface has no context.
bool BlitDrawingSurface(const RDrawingSurface& source, const RIntRect& sourceRect, RDrawingSurface& destination,
                        const RIntRect& destRect, DWORD rasterOperation = SRCCOPY);
