// Resource ids the picture plug-in uses.
#pragma once

#include <cstdint>

#include "StringIds.h"

// Names the resources that the picture code asks for. The messages are aliases of ids from
// StringIds.h, so a change there carries over; the placeholder bitmap has its number here.
inline constexpr uint32_t kImagePlaceholderBitmapId = 13005;
inline constexpr uint32_t kPhotoNotFoundStringId = kStrPictureFileMissing;
inline constexpr uint32_t kPhotoWithoutReferenceStringId = kStrPhotoWithoutReference;
inline constexpr uint32_t kConvertNeedsMemoryStringId = kStrConvertNeedsMemory;
inline constexpr uint32_t kEditNoMemoryStringId = kStrEditNoMemory;
inline constexpr uint32_t kEditNoDiskStringId = kStrEditNoDisk;
inline constexpr uint32_t kEditFailedStringId = kStrEditFailed;
