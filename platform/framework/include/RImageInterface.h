// The picture interface (id 80) of the picture component views: get, set, load,
// export and convert a component's picture. The order of the operations is a contract
// between separately built modules.
#pragma once

#include <cstdint>
#include <memory>

#include "RImage.h"
#include "RImageLibrary.h"
#include "RInterface.h"
#include "RMBCString.h"

class RArchive;

class RImageInterface : public RInterface {
 public:
  // The stored picture imported anew, without the edits; a bitmap carries the
  // component's clipping path in its own coordinates. Null without a picture.
  virtual std::unique_ptr<RImage> GetEditableImage() = 0;
  // The component's picture with the edits applied (the component keeps it); null
  // without one.
  virtual RImage* GetImage() = 0;
  // A copy of `image` becomes the picture; `resize` fits the component to it,
  // `keepPath` keeps the source path.
  virtual void SetImage(const RImage& image, bool resize, bool keepPath) = 0;
  virtual bool ExportImage(const RMBCString& path, EImageFormat format) = 0;
  // The whole file; false with the picture error code in `errorCode`.
  virtual bool LoadImageFile(const RMBCString& path, uint32_t& errorCode) = 0;
  // `length` bytes of picture data from the archive; `referencePath` (or null) is where
  // a photo lives in its collection.
  virtual bool SetImageReference(RArchive& archive, uint32_t length, uint32_t& errorCode,
                                 const RMBCString* referencePath) = 0;
  // A reduced copy of the file at `pixelSize`; a failure throws the picture error code.
  virtual bool ReplaceImageFile(const RMBCString& path, const RIntSize& pixelSize, uint32_t unused) = 0;
  // True while only a reduced copy is loaded.
  virtual bool IsPreviewImage() = 0;
  virtual RMBCString GetImagePath() = 0;
  // False for a vector picture.
  virtual bool IsBitmapImage() = 0;
  // Turns a vector picture into a bitmap; true at once for a bitmap.
  virtual bool ConvertToBitmap() = 0;
};
