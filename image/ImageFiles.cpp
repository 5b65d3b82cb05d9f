/*
 * Moves picture bytes between disc and RBuffer, and answers two size questions: how large a
 * picture is and whether a path belongs to it. Reading reports trouble by throwing a framework
 * error code, while writing reports it through its return value.
 */
#include "ImageFiles.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <vector>

#include "FrameworkErrors.h"
#include "RBitmapImage.h"
#include "RVectorImage.h"

namespace pictures {

RRealSize PictureSizeInUnits(const RImage& image) { return image.GetSizeInLogicalUnits(); }

RBuffer ReadImageFile(const RMBCString& path) {
  struct stat info;
  if (stat(path.GetBuffer(), &info) != 0 || !S_ISREG(info.st_mode)) throw YException(kErrPathNotFound);
  // RBuffer counts its bytes in 32 bits, so a longer file is refused before it is read and the
  // cast below cannot cut its size.
  if (uint64_t(info.st_size) > 0xFFFFFFFFu) throw YException(kErrMemory);
  std::ifstream file(path.GetBuffer(), std::ios::binary);
  if (!file) throw YException(kErrFileOpen);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) throw YException(kErrFileRead);
  return RBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

bool PathFitsPicture(const RPath& path, const RIntSize& picture) {
  // A 640 by 480 picture allows coordinates up to 16 * 640 = 10240 either way; an empty picture
  // counts as one pixel and allows 16.
  const float reach = 16.0f * float(std::max({picture.width, picture.height, 1}));
  for (const RRealPoint& point : path.GetPoints())
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || std::fabs(point.x) > reach || std::fabs(point.y) > reach)
      return false;
  return true;
}

bool SaveImageData(const RMBCString& path, const RBuffer& data) {
  std::ofstream file(path.GetBuffer(), std::ios::binary | std::ios::trunc);
  if (data.GetBufferSize() > 0) file.write(reinterpret_cast<const char*>(data.GetBuffer()), data.GetBufferSize());
  // The stream remembers a failed open or write, so this one test covers them as well as the
  // flush.
  return bool(file.flush());
}

}  // namespace pictures
