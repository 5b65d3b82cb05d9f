// The month calendar as a window object; each member is its message. Dates pass
// as SYSTEMTIME or COleDateTime; the calendar keeps whole days only.
#pragma once

#include "mfc/COleDateTime.h"
#include "mfc/CWnd.h"
#include "win/commctrl/month_calendar.h"

class CMonthCalCtrl : public CWnd {
  DECLARE_DYNAMIC(CMonthCalCtrl)
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // At `point`, at the smallest size that shows one whole month.
  BOOL Create(DWORD style, const POINT& point, CWnd* parent, UINT id);

  BOOL GetMinReqRect(RECT* rect) const;
  int SetMonthDelta(int months);  // returns the previous step
  int GetMonthDelta() const;
  // day 0 Monday to 6 Sunday. Returns the previous first day.
  BOOL SetFirstDayOfWeek(int day, int* oldDay = nullptr);
  int GetFirstDayOfWeek(BOOL* localeDefault = nullptr) const;
  COLORREF GetColor(int part) const;  // MCSC_ part
  COLORREF SetColor(int part, COLORREF color);

  // Today's mark; a null or invalid date restores the real day.
  void SetToday(const COleDateTime& day);
  void SetToday(const SYSTEMTIME* day);
  BOOL GetToday(COleDateTime& day) const;
  BOOL GetToday(SYSTEMTIME* day) const;

  // FALSE for a date outside the range, or one that is not valid.
  BOOL GetCurSel(COleDateTime& day) const;
  BOOL GetCurSel(SYSTEMTIME* day) const;
  BOOL SetCurSel(const COleDateTime& day);
  BOOL SetCurSel(const SYSTEMTIME* day);
  BOOL SetMaxSelCount(int days);
  int GetMaxSelCount() const;
  BOOL SetSelRange(const COleDateTime& first, const COleDateTime& last);
  BOOL SetSelRange(const SYSTEMTIME* first, const SYSTEMTIME* last);
  BOOL GetSelRange(COleDateTime& first, COleDateTime& last) const;
  BOOL GetSelRange(SYSTEMTIME* first, SYSTEMTIME* last) const;

  // The dates that may be shown and chosen; a null bound is open. FALSE when a
  // given bound is not a valid date.
  BOOL SetRange(const COleDateTime* minimum, const COleDateTime* maximum);
  BOOL SetRange(const SYSTEMTIME* minimum, const SYSTEMTIME* maximum);
  // GDTR_MIN and GDTR_MAX for the bounds that are set; the others are left alone.
  DWORD GetRange(COleDateTime* minimum, COleDateTime* maximum) const;
  DWORD GetRange(SYSTEMTIME* minimum, SYSTEMTIME* maximum) const;
  // The months shown (GMR_VISIBLE) or the days drawn (GMR_DAYSTATE); returns the
  // number of months.
  int GetMonthRange(COleDateTime& first, COleDateTime& last, DWORD flags) const;
  int GetMonthRange(SYSTEMTIME* first, SYSTEMTIME* last, DWORD flags) const;
  BOOL SetDayState(int months, LPMONTHDAYSTATE states);
  DWORD HitTest(PMCHITTESTINFO hit);
};
