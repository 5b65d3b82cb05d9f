// Clocks, dates and waiting.
#pragma once

#include "win/base.h"

#ifndef INFINITE
#define INFINITE 0xFFFFFFFF
#endif

// Milliseconds of the monotonic clock, wrapping as a 32-bit count.
DWORD GetTickCount();
// The 32-bit count wraps after 2^32 ms, about 49.7 days; this one suits longer spans.
ULONGLONG GetTickCount64();
void Sleep(DWORD milliseconds);

void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);
void GetSystemTimeAsFileTime(LPFILETIME time);
// FILETIME counts 100 ns units since 1601, so one second is 10,000,000.
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime);
LONG CompareFileTime(const FILETIME* a, const FILETIME* b);

BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
// Counts per second: divide a difference of two counter readings by it.
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
