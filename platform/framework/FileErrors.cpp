/*
 * Sorts the errno of a failed file call into a few framework error codes, several values sharing
 * one code.
 */
#include "FileErrors.h"

#include <cerrno>

namespace framework {

YException ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT: return kErrPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kErrPathInvalid;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return kErrFileOpen;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kErrDiskFull;
    case EBUSY:
    case ETXTBSY: return kErrFileOpen;
    case ENOMEM: return kErrMemory;
    // Values not listed, such as EIO, count as a read failure.
    default: return kErrFileRead;
  }
}

}  // namespace framework
