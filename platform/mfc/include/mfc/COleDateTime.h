// Dates and times as days since midnight of 30 December 1899 in a double (DATE):
// the whole part counts days, the fraction is the time of day. Before that day
// the whole part is negative and the fraction still runs forward, so -1.25 is
// 29 December 1899 at 06:00. Valid dates run from 1 January 100 to
// 31 December 9999; a value outside, or made from impossible parts, has the
// status `invalid`, and its parts read as -1. Time zones play no part: a value
// is a local date and time.
#pragma once

#include <ctime>

#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "win/base.h"

typedef double DATE;

#ifndef VAR_TIMEVALUEONLY
#define VAR_TIMEVALUEONLY ((DWORD)0x00000001)
#endif
#ifndef VAR_DATEVALUEONLY
#define VAR_DATEVALUEONLY ((DWORD)0x00000002)
#endif

class COleDateTimeSpan;

class COleDateTime {
 public:
  enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

  // Now, to the second, in local time.
  static COleDateTime PASCAL GetCurrentTime();

  COleDateTime() = default;  // 30 December 1899, 00:00, valid
  COleDateTime(DATE date);   // NOLINT: converts implicitly, as callers expect
  // Local time of the moment; -1 and moments outside the range are invalid.
  explicit COleDateTime(time_t moment);
  explicit COleDateTime(const SYSTEMTIME& time);
  COleDateTime(int year, int month, int day, int hour, int minute, int second);

  COleDateTime& operator=(DATE date);
  COleDateTime& operator=(const SYSTEMTIME& time);

  DATE m_dt = 0;
  DateTimeStatus m_status = valid;

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }
  operator DATE() const { return m_dt; }

  // Each returns 0, or 1 with the status `invalid` when a part is out of range.
  int SetDateTime(int year, int month, int day, int hour, int minute, int second);
  int SetDate(int year, int month, int day);  // time 00:00:00
  int SetTime(int hour, int minute, int second);  // on 30 December 1899

  // FALSE for a value that is not valid.
  BOOL GetAsSystemTime(SYSTEMTIME& time) const;

  int GetYear() const;
  int GetMonth() const;      // 1 to 12
  int GetDay() const;        // 1 to 31
  int GetHour() const;       // 0 to 23
  int GetMinute() const;     // 0 to 59
  int GetSecond() const;     // 0 to 59
  int GetDayOfWeek() const;  // 1 Sunday to 7 Saturday
  int GetDayOfYear() const;  // 1 for 1 January

  // Comparisons go by the moment, so they hold across the negative values.
  bool operator==(const COleDateTime& other) const;
  bool operator!=(const COleDateTime& other) const { return !(*this == other); }
  bool operator<(const COleDateTime& other) const;
  bool operator>(const COleDateTime& other) const { return other < *this; }
  bool operator<=(const COleDateTime& other) const { return !(other < *this); }
  bool operator>=(const COleDateTime& other) const { return !(*this < other); }

  // A result outside the range, or from a value that is not valid, is invalid.
  COleDateTime operator+(const COleDateTimeSpan& span) const;
  COleDateTime operator-(const COleDateTimeSpan& span) const;
  COleDateTime& operator+=(const COleDateTimeSpan& span);
  COleDateTime& operator-=(const COleDateTimeSpan& span);
  COleDateTimeSpan operator-(const COleDateTime& other) const;

  // Numeric dates: "17/12/2026", "17-12-26", "2026-12-17", each optionally
  // followed by "14:05" or "14:05:30", or a time alone. Two-digit years 00-29 are
  // 2000-2029, 30-99 are 1930-1999. VAR_DATEVALUEONLY drops the time and
  // VAR_TIMEVALUEONLY the date. FALSE, with the status `invalid`, for anything
  // else.
  bool ParseDateTime(LPCSTR text, DWORD flags = 0, LCID locale = 0);

  // The day as "17/12/2026 14:05:30": the time is left out at midnight and the
  // date on 30 December 1899, or as VAR_DATEVALUEONLY and VAR_TIMEVALUEONLY ask.
  CString Format(DWORD flags = 0, LCID locale = 0) const;
  // strftime codes (%a %A %b %B %c %d %H %I %j %m %M %p %S %U %w %W %x %X %y %Y
  // %%), names in Italian; "%#d" and the like drop leading zeros, "%#c" and "%#x"
  // write the long date. A value that is not valid formats as an empty string.
  CString Format(LPCSTR format) const;
};

// A length of time in days (fractions for the time of day); may be negative.
class COleDateTimeSpan {
 public:
  enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTimeSpan() = default;
  COleDateTimeSpan(double days);  // NOLINT: converts implicitly, as callers expect
  COleDateTimeSpan(long days, int hours, int minutes, int seconds);

  double m_span = 0;
  DateTimeSpanStatus m_status = valid;

  DateTimeSpanStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeSpanStatus status) { m_status = status; }
  void SetDateTimeSpan(long days, int hours, int minutes, int seconds);
  operator double() const { return m_span; }

  // The parts, rounded to the second, with the sign of the span.
  long GetDays() const;
  long GetHours() const;    // -23 to 23
  long GetMinutes() const;  // -59 to 59
  long GetSeconds() const;  // -59 to 59
  double GetTotalDays() const { return m_span; }
  double GetTotalHours() const { return m_span * 24; }
  double GetTotalMinutes() const { return m_span * 24 * 60; }
  double GetTotalSeconds() const { return m_span * 24 * 60 * 60; }

  bool operator==(const COleDateTimeSpan& other) const;
  bool operator!=(const COleDateTimeSpan& other) const { return !(*this == other); }
  bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }
  bool operator>(const COleDateTimeSpan& other) const { return other.m_span < m_span; }
  bool operator<=(const COleDateTimeSpan& other) const { return !(other.m_span < m_span); }
  bool operator>=(const COleDateTimeSpan& other) const { return !(m_span < other.m_span); }

  COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
  COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
  COleDateTimeSpan operator-() const;
  COleDateTimeSpan& operator+=(const COleDateTimeSpan& other);
  COleDateTimeSpan& operator-=(const COleDateTimeSpan& other);

  // %D days, %H hours, %M minutes, %S seconds (two digits each but days), %%.
  CString Format(LPCSTR format) const;
};
