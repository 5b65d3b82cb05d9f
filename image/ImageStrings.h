// Resource ids the picture plug-in uses.
#pragma once

#include <cstdint>

inline constexpr uint32_t kImagePlaceholderBitmapId = 13005;
inline constexpr uint32_t kPhotoNotFoundStringId = 10351;
inline constexpr uint32_t kPhotoWithoutReferenceStringId = 10352;
inline constexpr uint32_t kConvertNeedsMemoryStringId = 10638;
inline constexpr uint32_t kEditNoMemoryStringId = 13020;
inline constexpr uint32_t kEditNoDiskStringId = 13021;
inline constexpr uint32_t kEditFailedStringId = 13022;
