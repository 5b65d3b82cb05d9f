/*
 * Implements the Win32 clock, sleep and time conversion calls on POSIX clocks. Elapsed time comes
 * from the monotonic clock, so setting the date doesn't disturb it, while the calendar calls read
 * the real-time clock. Conversions pass through one 64-bit count of 100 ns ticks, and
 * SystemTimeFromTm is the shared last step for filling a SYSTEMTIME. On a null pointer the
 * conversions and performance calls set an error, while the clock readers return quietly.
 */
#include "win/system/time.h"

#include <sched.h>
#include <time.h>

#include <cerrno>

#include "time_convert.h"

using win::system::FileTimeFromTicks;
using win::system::kFileTimeUnixEpoch;
using win::system::TicksFromFileTime;

namespace {

// A tm counts years from 1900 and months from 0, so 100 and 1 become 2000 and 2. Nanoseconds are
// cut, not rounded: 250999999 gives 250 ms.
SYSTEMTIME SystemTimeFromTm(const tm& t, long nanoseconds) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(t.tm_year + 1900);
  st.wMonth = static_cast<WORD>(t.tm_mon + 1);
  st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
  st.wDay = static_cast<WORD>(t.tm_mday);
  st.wHour = static_cast<WORD>(t.tm_hour);
  st.wMinute = static_cast<WORD>(t.tm_min);
  st.wSecond = static_cast<WORD>(t.tm_sec);
  st.wMilliseconds = static_cast<WORD>(nanoseconds / 1000000);
  return st;
}

// Seconds east of UTC of local time at `when` (daylight saving included).
long LocalOffset(time_t when) {
  tm local{};
  localtime_r(&when, &local);
  return local.tm_gmtoff;
}

}  // namespace

ULONGLONG GetTickCount64() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<ULONGLONG>(ts.tv_sec) * 1000 + static_cast<ULONGLONG>(ts.tv_nsec) / 1000000;
}

// Keeps the low 32 bits, so it wraps to 0 after about 49.7 days.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

void Sleep(DWORD milliseconds) {
  if (milliseconds == 0) {
    sched_yield();
    return;
  }
  // INFINITE must be caught before the conversion below, which would treat it as a finite number
  // of milliseconds.
  if (milliseconds == INFINITE) {
    for (;;) {
      timespec day{86400, 0};
      nanosleep(&day, nullptr);
    }
  }
  timespec rest{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000};
  // A signal ends nanosleep early and leaves the remaining time in rest, so each retry sleeps only
  // what is left.
  while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
  }
}

void GetLocalTime(LPSYSTEMTIME time) {
  if (!time) return;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm t{};
  localtime_r(&ts.tv_sec, &t);
  *time = SystemTimeFromTm(t, ts.tv_nsec);
}

void GetSystemTime(LPSYSTEMTIME time) {
  if (!time) return;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm t{};
  gmtime_r(&ts.tv_sec, &t);
  *time = SystemTimeFromTm(t, ts.tv_nsec);
}

void GetSystemTimeAsFileTime(LPFILETIME time) {
  if (!time) return;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  *time = win::system::FileTimeFromTimespec(ts);
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime) {
  if (!fileTime || !systemTime || (fileTime->dwHighDateTime & 0x80000000u)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int64_t ticks = TicksFromFileTime(*fileTime) - kFileTimeUnixEpoch;
  int64_t seconds = ticks / 10000000;
  int64_t rest = ticks % 10000000;
  // Division rounds toward zero, so times before 1970 need a borrow: -1 tick gives 0 and -1, which
  // become second -1 and 9999999, or 23:59:59.999 the day before.
  if (rest < 0) {
    rest += 10000000;
    --seconds;
  }
  const auto when = static_cast<time_t>(seconds);
  tm t{};
  if (!gmtime_r(&when, &t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *systemTime = SystemTimeFromTm(t, static_cast<long>(rest * 100));
  return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime) {
  if (!systemTime || !fileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const SYSTEMTIME& st = *systemTime;
  // February is listed with 29 days; the separate leap test rejects the 29th in other years. The
  // month is checked before it indexes this table.
  static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (st.wYear % 4 == 0 && st.wYear % 100 != 0) || st.wYear % 400 == 0;
  if (st.wYear < 1601 || st.wYear > 30827 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 ||
      st.wDay > kDays[st.wMonth - 1] || (st.wMonth == 2 && st.wDay == 29 && !leap) || st.wHour > 23 ||
      st.wMinute > 59 || st.wSecond > 59 || st.wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  tm t{};
  t.tm_year = st.wYear - 1900;
  t.tm_mon = st.wMonth - 1;
  t.tm_mday = st.wDay;
  t.tm_hour = st.wHour;
  t.tm_min = st.wMinute;
  t.tm_sec = st.wSecond;
  // timegm reads the fields as UTC whatever the time zone; wDayOfWeek is ignored.
  const time_t seconds = timegm(&t);
  *fileTime = FileTimeFromTicks(kFileTimeUnixEpoch + static_cast<int64_t>(seconds) * 10000000 +
                                static_cast<int64_t>(st.wMilliseconds) * 10000);
  return TRUE;
}

// The offset is the one in force at that instant, so summer and winter times can shift
// differently. At UTC+1, 36000000000 ticks are added.
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime) {
  if (!fileTime || !localFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int64_t ticks = TicksFromFileTime(*fileTime);
  const auto when = static_cast<time_t>((ticks - kFileTimeUnixEpoch) / 10000000);
  *localFileTime = FileTimeFromTicks(ticks + static_cast<int64_t>(LocalOffset(when)) * 10000000);
  return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime) {
  if (!localFileTime || !fileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int64_t ticks = TicksFromFileTime(*localFileTime);
  const auto approx = static_cast<time_t>((ticks - kFileTimeUnixEpoch) / 10000000);
  *fileTime = FileTimeFromTicks(ticks - static_cast<int64_t>(LocalOffset(approx)) * 10000000);
  return TRUE;
}

// Unsigned comparison puts values with the top bit set last. Neither pointer may be null.
LONG CompareFileTime(const FILETIME* a, const FILETIME* b) {
  const auto x = static_cast<uint64_t>(TicksFromFileTime(*a));
  const auto y = static_cast<uint64_t>(TicksFromFileTime(*b));
  return x < y ? -1 : x > y ? 1 : 0;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) {
    SetLastError(ERROR_NOACCESS);
    return FALSE;
  }
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Counts nanoseconds, which QueryPerformanceFrequency must match with 1000000000 per second.
  count->QuadPart = static_cast<LONGLONG>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) {
    SetLastError(ERROR_NOACCESS);
    return FALSE;
  }
  frequency->QuadPart = 1000000000;
  return TRUE;
}
