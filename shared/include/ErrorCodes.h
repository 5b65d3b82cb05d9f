// Error codes thrown as unsigned 32-bit values by the object-oriented code and reported
// by the command layer through the framework's alerts. Codes from kFirstErrorCode to
// kLastErrorCode pass unchanged through the text engine.
//
// Resource scripts see the same values as plain macros (the resource compiler defines
// RC_INVOKED); C++ sees typed constants, so that `throw kErrChunkNotFound` throws a
// uint32_t and not an int. Keep both lists in step.
#pragma once

#ifdef RC_INVOKED

#define kFirstErrorCode 61440
#define kErrChunkNotFound 61441
#define kErrPathInvalid 61442
#define kErrPathNotFound 61443
#define kErrEndOfData 61444
#define kErrFileOpen 61446
#define kErrDiskFull 61448
#define kErrDamagedFile 61449
#define kErrFileRead 61451
#define kErrResourceNotFound 61453
#define kErrUnknownException 61454
#define kErrUnsupportedFormat 61455
#define kErrDataVersionTooOld 61456
#define kErrMemory 61457
#define kErrGraphicDataInvalid 61460
#define kErrPasteFailed 61463
#define kErrUnsupportedCompression 61464
#define kErrSilentFailure 61465
#define kErrPasteTargetFailed 61466
#define kErrOnlineStepFailed 61469
#define kErrPrintingCancelled 61470
#define kLastErrorCode 122880

#else

#include <cstdint>

inline constexpr uint32_t kFirstErrorCode = 61440;
inline constexpr uint32_t kErrChunkNotFound = 61441;       // an expected chunk is missing
inline constexpr uint32_t kErrPathInvalid = 61442;         // reported as "path invalid or not found"
inline constexpr uint32_t kErrPathNotFound = 61443;        // reported as "path invalid or not found"
inline constexpr uint32_t kErrEndOfData = 61444;           // a storage was read past its end
inline constexpr uint32_t kErrFileOpen = 61446;            // reported as "cannot access the file"
inline constexpr uint32_t kErrDiskFull = 61448;
inline constexpr uint32_t kErrDamagedFile = 61449;         // a damaged collection file or record
inline constexpr uint32_t kErrFileRead = 61451;            // reported as "cannot access the file"
inline constexpr uint32_t kErrResourceNotFound = 61453;    // also a failed GDI step or bitmap copy
inline constexpr uint32_t kErrUnknownException = 61454;    // any exception that carries no code
inline constexpr uint32_t kErrUnsupportedFormat = 61455;   // also a missing 'REDY' or 'TVie' chunk
inline constexpr uint32_t kErrDataVersionTooOld = 61456;   // a chunk older than its reader accepts
inline constexpr uint32_t kErrMemory = 61457;              // out of memory, also a forced one
inline constexpr uint32_t kErrGraphicDataInvalid = 61460;  // pasted graphic data that does not load
inline constexpr uint32_t kErrPasteFailed = 61463;
inline constexpr uint32_t kErrUnsupportedCompression = 61464;  // a TIF compression we do not read
inline constexpr uint32_t kErrSilentFailure = 61465;       // a failure that shows no alert
inline constexpr uint32_t kErrPasteTargetFailed = 61466;   // a drop that the target could not take
inline constexpr uint32_t kErrOnlineStepFailed = 61469;
inline constexpr uint32_t kErrPrintingCancelled = 61470;   // the user cancelled; never reported
inline constexpr uint32_t kLastErrorCode = 122880;

#endif
