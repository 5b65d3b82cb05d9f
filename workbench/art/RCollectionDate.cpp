/*
 * Packs a header's date digits into one sortable number: "03151998" gives 1998 × 65536 + 3 × 256 +
 * 15 = 130941711.
 */
#include "RCollectionDate.h"

#include <cstdio>

RCollectionDate RCollectionDate::FromDateText(const char* text) {
  int month = 0, day = 0, year = 0;
  if (std::sscanf(text, "%2d%2d%4d", &month, &day, &year) != 3) return RCollectionDate();
  // Month and day get 8 bits each; a larger or negative value would spill into its neighbours.
  if (month < 0 || day < 0 || year < 0 || month > 255 || day > 255) return RCollectionDate();
  return RCollectionDate(static_cast<uint32_t>(year) << 16 | static_cast<uint32_t>(month) << 8 |
                         static_cast<uint32_t>(day));
}
