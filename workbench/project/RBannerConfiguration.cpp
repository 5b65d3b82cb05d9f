/*
 * Holds a banner's settings and moves them to and from chunk storage. The constructor starts from
 * the member defaults, rounds the margins and then lets power-user values override the heights.
 * The length limits are worked out on request, the maximum from a fresh power-user lookup each
 * time. Read and Write must handle the fields in the same order.
 */
#include "RBannerConfiguration.h"

#include <algorithm>
#include <cmath>

#include "FrameworkErrors.h"
#include "GeometryUnits.h"
#include "RChunkStorage.h"
#include "RConfiguration.h"

namespace {

constexpr int32_t kDefaultMaximumLength = 35;
// The user's measurement units: inches until the framework keeps another choice.
constexpr double kUserUnitsPerInch = 1.0;

bool IsSheetCount(int32_t value) { return value >= 1 && value <= RBannerConfiguration::kMaxSheets; }
// The range has both ends included, and NaN and infinities are rejected.
bool IsLength(float value, float lowest) {
  return std::isfinite(value) && value >= lowest && value <= RBannerConfiguration::kMaxLength;
}

}  // namespace

float NormalizeBannerMargin(float margin, double unitsPerInch) {
  // Truncates to whole inches first and to whole units after that. At 1 unit per inch 2000 becomes
  // 1440, and a margin under an inch becomes 0. At 2.54 units per inch 2880 is 2 inches, cut from
  // 5.08 to 5 units, or about 2834.6 before the final rounding.
  const double inches = std::trunc(static_cast<double>(std::trunc(margin)) / 1440.0);
  const double units = std::trunc(inches * unitsPerInch);
  return static_cast<float>(RoundToLong(static_cast<float>(units / unitsPerInch * 1440.0)));
}

RBannerConfiguration::RBannerConfiguration() {
  firstMargin = NormalizeBannerMargin(firstMargin, kUserUnitsPerInch);
  secondMargin = NormalizeBannerMargin(secondMargin, kUserUnitsPerInch);
  const RPowerUserConfiguration powerUser;
  int32_t value;
  if (powerUser.GetLongValue("BannerHeight", value)) heightInSheets = value;
  // The power-user value is in whole inches, hence the factor of 1440 to local units.
  if (powerUser.GetLongValue("BannerObjectHeight", value)) objectHeight = static_cast<float>(value) * 1440.0f;
}

int32_t RBannerConfiguration::GetMaximumLength(int32_t, int32_t, int32_t) const {
  const RPowerUserConfiguration powerUser;
  int32_t value = kDefaultMaximumLength;
  // The result is ignored because the default stands unless the lookup writes over it.
  powerUser.GetLongValue("MaxBannerLength", value);
  return value;
}

int32_t RBannerConfiguration::GetMinimumLength(int32_t margin1, int32_t margin2, int32_t paperLength) const {
  if (paperLength <= 0) return minimumLength;
  // The sum is done in 64 bits so that two large margins can't overflow, and the result is capped
  // before it is narrowed. Margins of 20000 each on paper 15840 long give 40001 / 15840 + 1 = 3
  // sheets; two of 1440 give 1, which minimumLength then raises.
  const int64_t needed = (static_cast<int64_t>(margin1) + margin2 + 1) / paperLength + 1;
  return static_cast<int32_t>(std::max<int64_t>(minimumLength, std::min<int64_t>(needed, INT32_MAX)));
}

void RBannerConfiguration::Read(RChunkStorage& storage) {
  // Values go into a copy that replaces the object only after every check passes, so an exception
  // leaves the old settings whole.
  RBannerConfiguration read = *this;
  storage >> read.minimumLength >> read.heightInSheets >> read.objectHeight >> read.firstMargin >>
      read.secondMargin >> read.customLengthFlag >> read.customLength;
  const bool valid = IsSheetCount(read.minimumLength) && IsSheetCount(read.heightInSheets) &&
                     IsLength(read.objectHeight, 1.0f) && IsLength(read.firstMargin, 0.0f) &&
                     IsLength(read.secondMargin, 0.0f) && read.customLengthFlag <= 1 &&
                     IsSheetCount(read.customLength);
  if (!valid) throw YException(kErrDamagedFile);
  *this = read;
}

void RBannerConfiguration::Write(RChunkStorage& storage) const {
  storage << minimumLength << heightInSheets << objectHeight << firstMargin << secondMargin << customLengthFlag
          << customLength;
}
