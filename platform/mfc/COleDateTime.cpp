/*
 * Implements dates stored as an OLE DATE, and spans stored as a number of days, each with a status
 * beside the value. Calendar fields enter through SetDateTime and leave through PartsOf, with the
 * conversions done by the helpers of ole_date_parts.h. Arithmetic and comparison first turn the
 * DATE into a linear day count. A status other than valid carries over into the results of
 * arithmetic, so a caller can check once at the end.
 */
#include "mfc/COleDateTime.h"

#include <cmath>

#include "ole_date_parts.h"

using zyl::mfc::DateFromLinear;
using zyl::mfc::DateFromParts;
using zyl::mfc::DateParts;
using zyl::mfc::IsDateInRange;
using zyl::mfc::LinearFromDate;
using zyl::mfc::PartsFromDate;

namespace {

constexpr int kError = -1;

DateParts PartsOf(const COleDateTime& value, bool& ok) {
  DateParts parts;
  // The parts may be used only when ok is true; a null or invalid date is not converted at all.
  ok = value.GetStatus() == COleDateTime::valid && PartsFromDate(value.m_dt, parts);
  return parts;
}

int PartOf(const COleDateTime& value, int DateParts::*member) {
  bool ok = false;
  const DateParts parts = PartsOf(value, ok);
  return ok ? parts.*member : kError;
}

// Before 30 December 1899 a DATE is not linear, because its fraction still counts forward from
// midnight: -1.25 is 6:00 on 29 December, which is -0.75 in linear days. Sums are therefore made
// in linear form and converted back here.
COleDateTime FromLinear(double linear) { return COleDateTime(DateFromLinear(linear)); }

// Rounding to whole seconds before splitting keeps a tiny floating-point error from turning a full
// minute into 59 seconds.
long RoundedSeconds(double days) { return static_cast<long>(std::lround(days * 24 * 60 * 60)); }

}  // namespace

COleDateTime PASCAL COleDateTime::GetCurrentTime() { return COleDateTime(std::time(nullptr)); }

COleDateTime::COleDateTime(DATE date) { *this = date; }

COleDateTime::COleDateTime(time_t moment) {
  std::tm local{};
  // The value -1 is how std::time reports failure, so it gives an invalid date, not a moment in
  // 1969.
  if (moment == static_cast<time_t>(-1) || localtime_r(&moment, &local) == nullptr) {
    m_status = invalid;
    return;
  }
  // The fields are local time. tm counts years from 1900 and months from 0, so 124 and 0 become
  // January 2024.
  SetDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

COleDateTime::COleDateTime(const SYSTEMTIME& time) { *this = time; }

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
  SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime& COleDateTime::operator=(DATE date) {
  m_dt = date;
  m_status = IsDateInRange(date) ? valid : invalid;
  return *this;
}

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& time) {
  SetDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
  return *this;
}

// Returns 0 on success and 1 on failure, the reverse of a BOOL. A failed call also resets the
// value to 0, so no earlier date remains behind the invalid status.
int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
  DateParts parts;
  parts.year = year;
  parts.month = month;
  parts.day = day;
  parts.hour = hour;
  parts.minute = minute;
  parts.second = second;
  if (!DateFromParts(parts, m_dt)) {
    m_dt = 0;
    m_status = invalid;
    return 1;
  }
  m_status = valid;
  return 0;
}

int COleDateTime::SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }

// 30 December 1899 is day zero of a DATE, so only the fraction remains: 6:00 is stored as 0.25.
int COleDateTime::SetTime(int hour, int minute, int second) { return SetDateTime(1899, 12, 30, hour, minute, second); }

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& time) const {
  bool ok = false;
  const DateParts parts = PartsOf(*this, ok);
  if (!ok) return FALSE;
  time.wYear = static_cast<WORD>(parts.year);
  time.wMonth = static_cast<WORD>(parts.month);
  time.wDayOfWeek = static_cast<WORD>(parts.dayOfWeek);
  time.wDay = static_cast<WORD>(parts.day);
  time.wHour = static_cast<WORD>(parts.hour);
  time.wMinute = static_cast<WORD>(parts.minute);
  time.wSecond = static_cast<WORD>(parts.second);
  time.wMilliseconds = 0;
  return TRUE;
}

int COleDateTime::GetYear() const { return PartOf(*this, &DateParts::year); }
int COleDateTime::GetMonth() const { return PartOf(*this, &DateParts::month); }
int COleDateTime::GetDay() const { return PartOf(*this, &DateParts::day); }
int COleDateTime::GetHour() const { return PartOf(*this, &DateParts::hour); }
int COleDateTime::GetMinute() const { return PartOf(*this, &DateParts::minute); }
int COleDateTime::GetSecond() const { return PartOf(*this, &DateParts::second); }
int COleDateTime::GetDayOfYear() const { return PartOf(*this, &DateParts::dayOfYear); }

int COleDateTime::GetDayOfWeek() const {
  const int day = PartOf(*this, &DateParts::dayOfWeek);
  // The parts count from 0 for Sunday, as SYSTEMTIME does, while this method counts from 1. The
  // error value is kept apart, since adding 1 would turn it into 0.
  return day == kError ? kError : day + 1;
}

bool COleDateTime::operator==(const COleDateTime& other) const {
  if (m_status != other.m_status) return false;
  // Two dates that are both null, or both invalid, are equal whatever values they hold.
  return m_status != valid || LinearFromDate(m_dt) == LinearFromDate(other.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& other) const {
  return LinearFromDate(m_dt) < LinearFromDate(other.m_dt);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
  if (m_status != valid || span.GetStatus() != COleDateTimeSpan::valid) {
    COleDateTime result;
    // Null takes precedence over invalid when both occur.
    result.m_status = m_status == null || span.GetStatus() == COleDateTimeSpan::null ? null : invalid;
    return result;
  }
  // The new date passes through the DATE constructor, so a sum outside the supported range comes
  // out invalid.
  return FromLinear(LinearFromDate(m_dt) + span.m_span);
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const { return *this + (-span); }

COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }

COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
  COleDateTimeSpan span;
  if (m_status != valid || other.m_status != valid) {
    span.m_status = m_status == null || other.m_status == null ? COleDateTimeSpan::null : COleDateTimeSpan::invalid;
    return span;
  }
  // From 6:00 on 29 December 1899 to 6:00 on the 30th this gives 0.25 - (-0.75) = 1 day; the raw
  // DATE values would give 1.5.
  span.m_span = LinearFromDate(m_dt) - LinearFromDate(other.m_dt);
  return span;
}

COleDateTimeSpan::COleDateTimeSpan(double days) : m_span(days) {
  // Infinity and NaN are caught here, which also covers sums that overflow, since operator+ builds
  // its result this way.
  if (!std::isfinite(days)) m_status = invalid;
}

COleDateTimeSpan::COleDateTimeSpan(long days, int hours, int minutes, int seconds) {
  SetDateTimeSpan(days, hours, minutes, seconds);
}

void COleDateTimeSpan::SetDateTimeSpan(long days, int hours, int minutes, int seconds) {
  // Parts need not stay within their usual ranges: 90 minutes become 1.5 hours, or 0.0625 days.
  // Dividing by 60.0 keeps the fractions that integer division would lose.
  m_span = days + (hours + (minutes + seconds / 60.0) / 60.0) / 24.0;
  m_status = valid;
}

// The four getters split one rounded total. For 1 day, 6 hours and 30 minutes it is 109800
// seconds: 1 day, 30 % 24 = 6 hours, 1830 % 60 = 30 minutes. Division truncates toward zero, so a
// negative span gives negative parts: -1.25 is -1 day and -6 hours.
long COleDateTimeSpan::GetDays() const { return RoundedSeconds(m_span) / 86400; }

long COleDateTimeSpan::GetHours() const { return RoundedSeconds(m_span) / 3600 % 24; }

long COleDateTimeSpan::GetMinutes() const { return RoundedSeconds(m_span) / 60 % 60; }

long COleDateTimeSpan::GetSeconds() const { return RoundedSeconds(m_span) % 60; }

bool COleDateTimeSpan::operator==(const COleDateTimeSpan& other) const {
  return m_status == other.m_status && (m_status != valid || m_span == other.m_span);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const {
  COleDateTimeSpan result(m_span + other.m_span);
  // Unlike adding a span to a date, a null operand here makes the result invalid, not null.
  if (m_status != valid || other.m_status != valid) result.m_status = invalid;
  return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const { return *this + (-other); }

COleDateTimeSpan COleDateTimeSpan::operator-() const {
  COleDateTimeSpan result(-m_span);
  // Copied so that subtraction, which negates its right operand first, still sees that operand's
  // status.
  result.m_status = m_status;
  return result;
}

COleDateTimeSpan& COleDateTimeSpan::operator+=(const COleDateTimeSpan& other) { return *this = *this + other; }

COleDateTimeSpan& COleDateTimeSpan::operator-=(const COleDateTimeSpan& other) { return *this = *this - other; }
