// The framework's thrown error codes: unsigned 32-bit values from 61440 upward. Code
// that fails throws one of these (`throw YException(kEndOfData)`); the command layer
// catches them and shows their message with `ReportException`.
#pragma once

#include <cstdint>

typedef uint32_t YException;

inline constexpr YException kGenericError = 61440;         // a failure without a more precise code
inline constexpr YException kChunkNotFound = 61441;        // a chunk that the reader expects is missing
inline constexpr YException kFileNotFound = 61442;
inline constexpr YException kPathNotFound = 61443;
inline constexpr YException kEndOfData = 61444;            // a read past the end of the data
inline constexpr YException kDamagedData = 61445;          // a stored container whose headers do not fit
inline constexpr YException kAccessDenied = 61446;
inline constexpr YException kFileError = 61447;            // any other failure of a file call
inline constexpr YException kDiskFull = 61448;
inline constexpr YException kDamagedCollection = 61449;
inline constexpr YException kSharingViolation = 61451;
inline constexpr YException kResourceNotFound = 61453;
inline constexpr YException kUnknownException = 61454;     // an exception that carries no code
inline constexpr YException kUnsupportedFormat = 61455;
inline constexpr YException kOldDataVersion = 61456;
inline constexpr YException kMemoryError = 61457;
inline constexpr YException kPrintingCancelled = 61470;
