/*
 * Drives the common controls month calendar by sending it MCM messages; the control itself keeps
 * all the state. Most date operations come as a pair of overloads: the COleDateTime one converts
 * and calls the SYSTEMTIME one, which sends the message. Messages about two days take a single
 * pointer to an array of two SYSTEMTIMEs, so these methods pack and unpack such an array. Days
 * read back as COleDateTime are set to midnight.
 */
#include "mfc/CMonthCalCtrl.h"

IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)

namespace {

// Fails for a date whose status is not valid; the callers decide what that means for the control.
bool ToSystemTime(const COleDateTime& day, SYSTEMTIME& time) { return day.GetAsSystemTime(time) != FALSE; }

// The calendar's days carry no time of day.
COleDateTime DayOf(const SYSTEMTIME& time) { return COleDateTime(time.wYear, time.wMonth, time.wDay, 0, 0, 0); }

}  // namespace

BOOL CMonthCalCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(MONTHCAL_CLASS, nullptr, style, rect, parent, id);
}

// Makes the control at its natural size. That size depends on the control's own font and style, so
// the window is first created empty at the point, then measured, then resized in place.
BOOL CMonthCalCtrl::Create(DWORD style, const POINT& point, CWnd* parent, UINT id) {
  const RECT empty = {point.x, point.y, point.x, point.y};
  if (!Create(style, empty, parent, id)) return FALSE;
  RECT size{};
  if (!GetMinReqRect(&size)) return FALSE;
  SetWindowPos(nullptr, point.x, point.y, size.right - size.left, size.bottom - size.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

BOOL CMonthCalCtrl::GetMinReqRect(RECT* rect) const {
  return static_cast<BOOL>(SendMessage(MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(rect)));
}

// Returns the previous step. Zero goes back to the default, which scrolls by the number of months
// on display.
int CMonthCalCtrl::SetMonthDelta(int months) {
  return static_cast<int>(SendMessage(MCM_SETMONTHDELTA, static_cast<WPARAM>(months)));
}

int CMonthCalCtrl::GetMonthDelta() const { return static_cast<int>(SendMessage(MCM_GETMONTHDELTA)); }

BOOL CMonthCalCtrl::SetFirstDayOfWeek(int day, int* oldDay) {
  // The answer packs two values: the low word is the previous first day, with 0 for Monday and 6
  // for Sunday, and the high word tells whether it differed from the locale's. For 0x00010006,
  // oldDay gets 6 and the result is TRUE.
  const DWORD previous = static_cast<DWORD>(SendMessage(MCM_SETFIRSTDAYOFWEEK, 0, static_cast<LPARAM>(day)));
  if (oldDay != nullptr) *oldDay = static_cast<int>(LOWORD(previous));
  return HIWORD(previous) != 0;
}

int CMonthCalCtrl::GetFirstDayOfWeek(BOOL* localeDefault) const {
  const DWORD value = static_cast<DWORD>(SendMessage(MCM_GETFIRSTDAYOFWEEK));
  // The high word is nonzero when the day is not the locale's, hence the reversed test.
  if (localeDefault != nullptr) *localeDefault = HIWORD(value) == 0;
  return static_cast<int>(LOWORD(value));
}

COLORREF CMonthCalCtrl::GetColor(int part) const {
  return static_cast<COLORREF>(SendMessage(MCM_GETCOLOR, static_cast<WPARAM>(part)));
}

COLORREF CMonthCalCtrl::SetColor(int part, COLORREF color) {
  return static_cast<COLORREF>(SendMessage(MCM_SETCOLOR, static_cast<WPARAM>(part), static_cast<LPARAM>(color)));
}

void CMonthCalCtrl::SetToday(const COleDateTime& day) {
  SYSTEMTIME time{};
  // A date that cannot be converted is sent as null, which makes the control follow the system
  // date again.
  SetToday(ToSystemTime(day, time) ? &time : nullptr);
}

void CMonthCalCtrl::SetToday(const SYSTEMTIME* day) { SendMessage(MCM_SETTODAY, 0, reinterpret_cast<LPARAM>(day)); }

// On failure day keeps its old value, as in the other reading overloads that return BOOL.
BOOL CMonthCalCtrl::GetToday(COleDateTime& day) const {
  SYSTEMTIME time{};
  if (!GetToday(&time)) return FALSE;
  day = DayOf(time);
  return TRUE;
}

BOOL CMonthCalCtrl::GetToday(SYSTEMTIME* day) const {
  return static_cast<BOOL>(SendMessage(MCM_GETTODAY, 0, reinterpret_cast<LPARAM>(day)));
}

BOOL CMonthCalCtrl::GetCurSel(COleDateTime& day) const {
  SYSTEMTIME time{};
  if (!GetCurSel(&time)) return FALSE;
  day = DayOf(time);
  return TRUE;
}

// Meant for single selection: the control refuses this message under MCS_MULTISELECT, where
// GetSelRange applies instead.
BOOL CMonthCalCtrl::GetCurSel(SYSTEMTIME* day) const {
  return static_cast<BOOL>(SendMessage(MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(day)));
}

BOOL CMonthCalCtrl::SetCurSel(const COleDateTime& day) {
  SYSTEMTIME time{};
  return ToSystemTime(day, time) && SetCurSel(&time);
}

BOOL CMonthCalCtrl::SetCurSel(const SYSTEMTIME* day) {
  return static_cast<BOOL>(SendMessage(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(day)));
}

// Takes effect only in a control with the MCS_MULTISELECT style.
BOOL CMonthCalCtrl::SetMaxSelCount(int days) {
  return static_cast<BOOL>(SendMessage(MCM_SETMAXSELCOUNT, static_cast<WPARAM>(days)));
}

int CMonthCalCtrl::GetMaxSelCount() const { return static_cast<int>(SendMessage(MCM_GETMAXSELCOUNT)); }

BOOL CMonthCalCtrl::SetSelRange(const COleDateTime& first, const COleDateTime& last) {
  SYSTEMTIME times[2] = {};
  // Both days are converted before anything is sent, so one bad date leaves the selection
  // untouched.
  return ToSystemTime(first, times[0]) && ToSystemTime(last, times[1]) && SetSelRange(&times[0], &times[1]);
}

BOOL CMonthCalCtrl::SetSelRange(const SYSTEMTIME* first, const SYSTEMTIME* last) {
  if (first == nullptr || last == nullptr) return FALSE;
  // The caller's two days may lie anywhere in memory, but the message needs them side by side.
  SYSTEMTIME times[2] = {*first, *last};
  return static_cast<BOOL>(SendMessage(MCM_SETSELRANGE, 0, reinterpret_cast<LPARAM>(times)));
}

BOOL CMonthCalCtrl::GetSelRange(COleDateTime& first, COleDateTime& last) const {
  SYSTEMTIME times[2] = {};
  if (!GetSelRange(&times[0], &times[1])) return FALSE;
  first = DayOf(times[0]);
  last = DayOf(times[1]);
  return TRUE;
}

BOOL CMonthCalCtrl::GetSelRange(SYSTEMTIME* first, SYSTEMTIME* last) const {
  SYSTEMTIME times[2] = {};
  if (!SendMessage(MCM_GETSELRANGE, 0, reinterpret_cast<LPARAM>(times))) return FALSE;
  if (first != nullptr) *first = times[0];
  if (last != nullptr) *last = times[1];
  return TRUE;
}

// A null pointer means no limit on that side. A date that is given but cannot be converted fails
// the whole call, so it is never mistaken for a missing limit.
BOOL CMonthCalCtrl::SetRange(const COleDateTime* minimum, const COleDateTime* maximum) {
  SYSTEMTIME times[2] = {};
  if (minimum != nullptr && !ToSystemTime(*minimum, times[0])) return FALSE;
  if (maximum != nullptr && !ToSystemTime(*maximum, times[1])) return FALSE;
  return SetRange(minimum != nullptr ? &times[0] : nullptr, maximum != nullptr ? &times[1] : nullptr);
}

BOOL CMonthCalCtrl::SetRange(const SYSTEMTIME* minimum, const SYSTEMTIME* maximum) {
  SYSTEMTIME times[2] = {};
  // Tells the control which array entries to read. With only a maximum, times[1] is filled and
  // which is GDTR_MAX, so the zeroed times[0] is ignored.
  WPARAM which = 0;
  if (minimum != nullptr) {
    times[0] = *minimum;
    which |= GDTR_MIN;
  }
  if (maximum != nullptr) {
    times[1] = *maximum;
    which |= GDTR_MAX;
  }
  return static_cast<BOOL>(SendMessage(MCM_SETRANGE, which, reinterpret_cast<LPARAM>(times)));
}

// A limit that is not set leaves its output unchanged, so callers must test the returned GDTR bits
// before using the dates.
DWORD CMonthCalCtrl::GetRange(COleDateTime* minimum, COleDateTime* maximum) const {
  SYSTEMTIME times[2] = {};
  const DWORD which = GetRange(&times[0], &times[1]);
  if (minimum != nullptr && (which & GDTR_MIN)) *minimum = DayOf(times[0]);
  if (maximum != nullptr && (which & GDTR_MAX)) *maximum = DayOf(times[1]);
  return which;
}

DWORD CMonthCalCtrl::GetRange(SYSTEMTIME* minimum, SYSTEMTIME* maximum) const {
  SYSTEMTIME times[2] = {};
  const DWORD which = static_cast<DWORD>(SendMessage(MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(times)));
  if (minimum != nullptr && (which & GDTR_MIN)) *minimum = times[0];
  if (maximum != nullptr && (which & GDTR_MAX)) *maximum = times[1];
  return which;
}

int CMonthCalCtrl::GetMonthRange(COleDateTime& first, COleDateTime& last, DWORD flags) const {
  SYSTEMTIME times[2] = {};
  const int months = GetMonthRange(&times[0], &times[1], flags);
  first = DayOf(times[0]);
  last = DayOf(times[1]);
  return months;
}

// GMR_VISIBLE in flags covers only the months shown in full; GMR_DAYSTATE adds the partly shown
// ones before and after. The result is the number of months covered.
int CMonthCalCtrl::GetMonthRange(SYSTEMTIME* first, SYSTEMTIME* last, DWORD flags) const {
  SYSTEMTIME times[2] = {};
  const int months = static_cast<int>(SendMessage(MCM_GETMONTHRANGE, flags, reinterpret_cast<LPARAM>(times)));
  if (first != nullptr) *first = times[0];
  if (last != nullptr) *last = times[1];
  return months;
}

// Needs one entry for each month that GetMonthRange counts with GMR_DAYSTATE. Bit 0 stands for day
// 1, so 0x5 makes days 1 and 3 bold.
BOOL CMonthCalCtrl::SetDayState(int months, LPMONTHDAYSTATE states) {
  return static_cast<BOOL>(SendMessage(MCM_SETDAYSTATE, static_cast<WPARAM>(months), reinterpret_cast<LPARAM>(states)));
}

// The caller fills in cbSize and the point, in client coordinates; the control writes what lies
// there into the same structure.
DWORD CMonthCalCtrl::HitTest(PMCHITTESTINFO hit) {
  return static_cast<DWORD>(SendMessage(MCM_HITTEST, 0, reinterpret_cast<LPARAM>(hit)));
}
