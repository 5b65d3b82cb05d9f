// Every error-code name, for comparing the resource-script list with the C++ one.
#pragma once

// Expands X once per name with nothing between the entries, so X must bring its own comma or
// semicolon. The names take their meaning where the list is expanded, which lets one list read
// both forms of ErrorCodes.h. A code not added here is not compared.
#define ZYL_FOR_EACH_ERROR_CODE(X) \
  X(kFirstErrorCode)               \
  X(kErrChunkNotFound)             \
  X(kErrPathInvalid)               \
  X(kErrPathNotFound)              \
  X(kErrEndOfData)                 \
  X(kErrFileOpen)                  \
  X(kErrDiskFull)                  \
  X(kErrDamagedFile)               \
  X(kErrFileRead)                  \
  X(kErrResourceNotFound)          \
  X(kErrUnknownException)          \
  X(kErrUnsupportedFormat)         \
  X(kErrDataVersionTooOld)         \
  X(kErrMemory)                    \
  X(kErrGraphicDataInvalid)        \
  X(kErrPasteFailed)               \
  X(kErrUnsupportedCompression)    \
  X(kErrSilentFailure)             \
  X(kErrPasteTargetFailed)         \
  X(kErrOnlineStepFailed)          \
  X(kErrPrintingCancelled)         \
  X(kLastErrorCode)
