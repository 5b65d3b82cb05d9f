/*
 * Turns a date into the fields the month and year dialogs edit and back again, and holds the
 * pointer to the object that shows those dialogs. Day and month are stored counting from 0, so the
 * constructors take 1 off and ToDateTime adds it again.
 */
#include "RCalendarStartDate.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

RCalendarDateDialogs* gDialogs = nullptr;

void SetYearText(char (&text)[8], int32_t year) { std::snprintf(text, sizeof text, "%d", year); }

}  // namespace

RCalendarDateDialogs* RCalendarDateDialogs::GetDialogs() { return gDialogs; }
void RCalendarDateDialogs::SetDialogs(RCalendarDateDialogs* dialogs) { gDialogs = dialogs; }

RCalendarStartDate::RCalendarStartDate() {
  const RDate today = RDate::CurrentDate();
  SetYearText(fYearText, today.GetYear());
  fDay = static_cast<uint16_t>(today.GetDay() - 1);
  fMonth = static_cast<uint16_t>(today.GetMonth() - 1);
}

RCalendarStartDate::RCalendarStartDate(const RDateTime& dateTime) : RCalendarStartDate() {
  const RDate& date = dateTime.GetDate();
  SetYearText(fYearText, date.GetYear());
  fDay = static_cast<uint16_t>(date.GetDay() - 1);
  fMonth = static_cast<uint16_t>(date.GetMonth() - 1);
  fHour = static_cast<uint16_t>(dateTime.GetTime().GetHour());
  fFirstTimeChoice = dateTime.GetTime().Is24Hour() ? 0 : 1;
  // The second choice is 1 exactly for a 24-hour time, and ToDateTime hands it on to the new time.
  fSecondTimeChoice = 1 - fFirstTimeChoice;
}

RDateTime RCalendarStartDate::ToDateTime() const {
  int32_t year = 0;
  for (size_t i = 0; i < sizeof fYearText && std::isdigit(static_cast<unsigned char>(fYearText[i])); ++i)
    year = year * 10 + (fYearText[i] - '0');
  // A day past the chosen month's end (31 March moved to April) becomes its last day.
  const int32_t month = fMonth + 1;
  // The year has to be parsed by now because February's length depends on it; a month outside 1 to
  // 12 gets 31 as its cap.
  const int32_t days = month >= 1 && month <= 12 ? RDate::GetDaysInMonth(month, year) : 31;
  const RDate date(month, std::min<int32_t>(fDay + 1, days), year);
  return RDateTime(date, RTime(fHour % 24, 0, 0, fSecondTimeChoice != 0));
}
