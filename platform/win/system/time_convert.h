// Conversions between Linux times and FILETIME (100 ns units since 1601-01-01 UTC).
#pragma once

#include <time.h>

#include <cstdint>

#include "win/base.h"

namespace win::system {

// Ticks from 1601 to 1970: 11644473600 seconds times 10000000. Adding it turns Unix ticks into
// FILETIME ticks.
constexpr int64_t kFileTimeUnixEpoch = 116444736000000000LL;

// Nanoseconds below 100 are dropped: 1 s and 250 ns give 10000002 ticks past the Unix epoch.
inline int64_t FileTimeTicksFromTimespec(const timespec& ts) {
  return kFileTimeUnixEpoch + static_cast<int64_t>(ts.tv_sec) * 10000000 + ts.tv_nsec / 100;
}

inline FILETIME FileTimeFromTicks(int64_t ticks) {
  const auto u = static_cast<uint64_t>(ticks);
  return FILETIME{static_cast<DWORD>(u & 0xFFFFFFFFu), static_cast<DWORD>(u >> 32)};
}

inline int64_t TicksFromFileTime(const FILETIME& ft) {
  // The high half is widened before the shift, since moving a 32-bit value by 32 is undefined.
  return static_cast<int64_t>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
}

inline FILETIME FileTimeFromTimespec(const timespec& ts) { return FileTimeFromTicks(FileTimeTicksFromTimespec(ts)); }

inline time_t UnixTimeFromFileTime(const FILETIME& ft) {
  return static_cast<time_t>((TicksFromFileTime(ft) - kFileTimeUnixEpoch) / 10000000);
}

}  // namespace win::system
