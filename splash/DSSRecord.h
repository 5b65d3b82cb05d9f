// A splash screen as the store describes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dss {

// Ids of splashes and programs: texts of up to 15 characters.
constexpr size_t id_length = 15;
constexpr int region_slots = 32;

// A clickable polygon of the image, in image pixels with the origin top left.
struct DSSRegion {
  int16_t x[region_slots] = {};
  int16_t y[region_slots] = {};
  int16_t count = 0;  // Always 0 to region_slots.
};

struct DSSHotspotRecord {
  std::string url;
  DSSRegion region;
};

}  // namespace dss

struct DSSRecord {
  uint16_t version = 0;
  bool isDefault = false;
  uint16_t notRetrievingImage = 0;
  uint16_t neverDisplay = 0;
  std::string id;
  uint32_t duration = 0;  // Milliseconds.
  uint32_t maxViews = 0;
  uint32_t startDate = 0;  // year × 10000 + month × 100 + day
  uint32_t stopDate = 0;
  std::vector<std::string> showList;
  std::vector<std::string> skipList;
  std::string imagePath;
  std::vector<dss::DSSHotspotRecord> hotspots;
  uint16_t numPieces = 0;
  uint16_t nextPiece = 0;
};
