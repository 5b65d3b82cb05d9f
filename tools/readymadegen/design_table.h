// The readable table of ready-made headline designs (readymade_designs.txt, whose
// head names the columns) turned into the records the resources hold.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "SoftEffects.h"
#include "YHeadlineData.h"

namespace readymade {

struct Design {
  uint16_t id = 0;
  std::string name;  // Windows-1252
  YHeadlineData data;
  RSoftShadowSettings shadow;
  RSoftGlowSettings glow;

  bool IsVertical() const { return data.face.orientation >= 4; }
  // "HEADLINE" or "VERT_HEADLINE".
  const char* ResourceType() const;
};

// Every design of the table, in its order. A line that does not read throws
// std::runtime_error naming the line.
std::vector<Design> ReadDesigns(std::istream& table);

}  // namespace readymade
