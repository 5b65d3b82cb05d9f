// The library graphic interface (id 92) of graphic component views: opens a graphic
// library file, lists its graphics and gives the component one of them, or a graphic
// built from raw data. The caller deletes the object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "RInterface.h"
#include "RMBCString.h"

class __attribute__((visibility("default"))) RZyl3GraphicInterface : public RInterface {
 public:
  // False for a file that is missing, short or not a graphic library.
  virtual bool OpenLibrary(const RMBCString& path) = 0;
  // The names of the open library's graphics, in its order; null (and `count` left
  // alone) when no library is open.
  virtual const std::vector<std::string>* GetGraphicNames(int16_t& count) = 0;
  // False when no library is open or no graphic has the name (or its data does not
  // load); the component's graphic is then unchanged.
  virtual bool LoadGraphicByName(const RMBCString& name) = 0;
  // A graphic of `graphicType` from `length` bytes of its data; false, the component
  // unchanged, for an unknown type or data that does not load.
  virtual bool LoadGraphicFromData(const uint8_t* data, uint32_t length, bool monochrome, int32_t graphicType) = 0;
};
