#include "FileErrors.h"

#include <cerrno>

namespace framework {

YException ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return kAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    case EBUSY:
    case ETXTBSY: return kSharingViolation;
    case ENOMEM: return kMemoryError;
    default: return kFileError;
  }
}

}  // namespace framework
