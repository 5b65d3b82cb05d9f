/*
 * Builds the whole record in memory before touching the disk, then hands the bytes to the safe
 * save and turns its system error number into a framework exception.
 */
#include "LabelDefinitionFile.h"

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "FrameworkErrors.h"
#include "RBufferStream.h"
#include "RProjectListInfo.h"
#include "RProjectParams.h"
#include "RStorage.h"
#include "win/detail/safe_save.h"

namespace {

YException ErrorOfSave(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return kErrDiskFull;
    case ENOENT:
    case ENOTDIR:
      return kErrPathNotFound;
    case ENAMETOOLONG:
      return kErrPathInvalid;
    default:
      return kErrFileOpen;
  }
}

}  // namespace

void WriteLabelDefinitionFile(const RProjectParams& params, const std::string& path) {
  RBufferStream bytes;
  {
    // The block ends the storage before the buffer is read, so nothing it might still hold back is
    // missed.
    RStorage storage(&bytes);
    RProjectParams record = params;
    record.Write(storage);
  }
  const std::string_view content(reinterpret_cast<const char*>(bytes.GetBuffer()), bytes.GetSize());
  if (const int error = win::detail::SafeSave(path, content)) throw YException(ErrorOfSave(error));
}

std::string UserLabelFolder() {
  const std::string folder = LabelFolders().back();
  // A folder that cannot be made is not reported here; the path is returned all the same.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}
