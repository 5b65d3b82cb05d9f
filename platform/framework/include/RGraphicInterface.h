// The graphic data interface (id 60) that graphic component views hand out: snapshots
// of the graphic, and graphics loaded from art collection items. The caller deletes
// the object.
#pragma once

#include <cstdint>

#include "RComponentDataInterface.h"

class RStorage;

// A snapshot of a graphic component's graphic and its monochrome colour.
class __attribute__((visibility("default"))) RGraphicHolder : public RComponentDataHolder {};

class __attribute__((visibility("default"))) RGraphicInterface : public RComponentDataInterface {
 public:
  // A holder with the component's graphic, or null when it has none. With `detach`
  // the holder takes the graphic itself and the component is left empty; otherwise
  // it gets a copy.
  virtual RComponentDataHolder* CreateDataHolderDetached(bool detach) = 0;
  // Loads the graphic of the art collection item at the storage's position (its
  // 28-byte header, then the data) as a graphic of `graphicType`; false, the
  // component unchanged, when the data does not load.
  virtual bool LoadGraphic(RStorage& storage, int32_t graphicType) = 0;
};
