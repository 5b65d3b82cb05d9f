// The sample graphics of the runnable tree, drawn from what they show: the pictures of
// the sample libraries in Graphics/, of the sample collections and of the 'PHDR'
// header resources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphic_writer.h"

namespace graphic_tool {

struct SampleGraphic {
  std::string name;
  uint32_t id = 0;
  int32_t type = 0;  // the graphic type that loads it
  bool monochrome = false;
  uint8_t subKind = 0xFF;
  Bytes data;
};

struct SampleLibrary {
  std::string file;  // in Graphics/
  std::string suffix;
  std::string title;
  std::vector<std::string> graphics;
};

struct SampleHeaderResource {
  uint16_t id;
  std::string suffix;
  uint16_t kindNumber;
  std::string graphic;
};

const std::vector<SampleGraphic>& SampleGraphics();
// Null for a name no sample has.
const SampleGraphic* FindSampleGraphic(const std::string& name);
const std::vector<SampleLibrary>& SampleLibraries();
const std::vector<SampleHeaderResource>& SampleHeaderResources();

Bytes SampleLibraryFile(const SampleLibrary& library);
Bytes SampleHeaderResourceFile(const SampleHeaderResource& resource);

}  // namespace graphic_tool
