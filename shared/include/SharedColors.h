// The two solid colours compiled in beside the component-type names: the framework's
// colour constants 0 and 1, as 0x00BBGGRR values (the COLORREF layout).
#pragma once

#ifndef RC_INVOKED

#include <cstdint>

inline constexpr uint32_t kBlackSolidColor = 0x00000000;  // colour constant 0: lines, guides, outlines
inline constexpr uint32_t kWhiteSolidColor = 0x00FFFFFF;  // colour constant 1: paper and thumbnail background

#endif
