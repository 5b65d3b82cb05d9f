/*
 * Builds the label font from a face name and a size kept as string resources, with the size in
 * tenths of a point.
 */
#include "RLabelFont.h"

#include <cstdlib>

#include "RResourceManager.h"
#include "StringIds.h"

namespace framework {

namespace {

constexpr int kFallbackTenths = 120;

}  // namespace

int LabelFontSize() {
  const int size = std::atoi(RResourceManager::GetResourceManager().GetResourceString(kStrLabelSize).GetBuffer());
  // Text without a leading number gives 0 and falls back to 120, which is 12 points.
  return size > 0 ? size : kFallbackTenths;
}

bool CreateLabelFont(CFont& font) {
  const RMBCString face = RResourceManager::GetResourceManager().GetResourceString(kStrLabelFace);
  return !face.IsEmpty() && font.CreatePointFont(LabelFontSize(), face.GetBuffer());
}

}  // namespace framework
