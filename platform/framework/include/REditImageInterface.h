// The picture edit interface (id 81) of the picture component views: the working
// preview, the edit record and the clipping path. The order of the operations is a
// contract between separately built modules.
#pragma once

#include <cstdint>

#include "RInterface.h"
#include "RPath.h"
#include "RPoint.h"

// Brightness (0 unchanged), contrast (100 unchanged), sharpness (0 unchanged), then the
// crop as fractions of the picture: left, top, width, height.
struct RImageEditRecord {
  int16_t brightness = 0;
  int16_t contrast = 100;
  int16_t sharpness = 0;
  float cropLeft = 0.0f;
  float cropTop = 0.0f;
  float cropWidth = 1.0f;
  float cropHeight = 1.0f;

  bool operator==(const RImageEditRecord& other) const = default;
};

class REditImageInterface : public RInterface {
 public:
  // Decodes from a reduced copy at `pixelSize` until EndPreview.
  virtual bool MakePreview(const RIntSize& pixelSize) = 0;
  virtual void EndPreview() = 0;
  // The component's record; it stays the component's.
  virtual RImageEditRecord* GetEditRecord() = 0;
  // Copies the record into the component (the picture is not decoded again).
  virtual void SetEditRecord(const RImageEditRecord& record) = 0;
  virtual void ResetEdits() = 0;
  // Decodes the picture again and sizes the component's active view in proportion to
  // what the crop kept; 0 when there is no picture or no active view.
  virtual uint32_t FitCropToView() = 0;
  // With a path (in picture pixels, y growing upwards): it becomes the clipping path
  // and the crop. With null: removes the clipping path, unless it came with the file
  // (then non-zero at once).
  virtual uint32_t SetClippingPath(const RPath* path) = 0;
  // The clipping path in the whole picture's coordinates; false (the path undefined)
  // when the picture is no bitmap or has none.
  virtual bool GetClippingPath(RPath& path) = 0;
};
