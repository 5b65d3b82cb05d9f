/*
 * Makes a font from a face name and a size that are both read from string resources.
 */
#include "LabelFont.h"

#include <cstdlib>

#include "RResourceManager.h"
#include "StringIds.h"

namespace {

constexpr uint32_t kLabelFaceString = kStrLabelFace, kLabelSizeString = kStrLabelSize;

}  // namespace

bool CreateEditLabelFont(CFont& font) {
  const RResourceManager& resources = RResourceManager::GetResourceManager();
  const RMBCString face = resources.GetResourceString(kLabelFaceString);
  // Text that is not a number reads as 0, and zero or less falls back to 120, which is 12 points.
  const int size = std::atoi(resources.GetResourceString(kLabelSizeString).GetBuffer());
  return !face.IsEmpty() && font.CreatePointFont(size > 0 ? size : 120, face.GetBuffer());
}
