// Calendar dates (proleptic Gregorian), counted in days from the base, 1 January 1900
// (day 0, a Monday): a date's weekday is ((days since base + 1) mod 7) + 1, 1 for Sunday.
#pragma once

#include <cstdint>

#include "RMBCString.h"

class RArchive;

class RDate {
 public:
  // Name styles of GetName, GetDayName and GetMonthName: "lunedì", "lun", "lu", "L";
  // style 4 is the shortest beginning that no other name of the kind shares ("Ma",
  // "Me" for martedì and mercoledì, "L" for lunedì; "Mar", "Mag" for marzo, maggio).
  enum ENameStyle { kFullName = 0, kAbbreviation = 1, kShortName = 2, kInitial = 3, kDistinctInitial = 4 };

  RDate() = default;  // the base date
  // Month 1 to 12, day 1 to the month's length; other values are brought into range.
  RDate(int32_t month, int32_t day, int32_t year);
  static RDate CurrentDate();  // today, local time

  static int32_t GetDaysSinceBase(int32_t month, int32_t day, int32_t year);
  int32_t GetDaysSinceBase() const { return fDays; }
  static RDate FromDaysSinceBase(int32_t days);

  int32_t GetYear() const;
  int32_t GetMonth() const;
  int32_t GetDay() const;
  // 1 Sunday to 7 Saturday.
  int32_t GetDayOfWeek() const;
  // The first day of a week in calendars, numbered as GetDayOfWeek (Monday, 2).
  static int32_t GetFirstDayOfWeek();
  static bool IsLeapYear(int32_t year);
  static int32_t GetDaysInMonth(int32_t month, int32_t year);

  // This date's weekday name.
  RMBCString GetName(ENameStyle style) const { return GetDayName(GetDayOfWeek(), style); }
  static RMBCString GetDayName(int32_t dayOfWeek, ENameStyle style);
  static RMBCString GetMonthName(int32_t month, ENameStyle style);

  RDate operator+(int32_t days) const { return FromDaysSinceBase(fDays + days); }
  RDate operator-(int32_t days) const { return FromDaysSinceBase(fDays - days); }
  int32_t operator-(const RDate& other) const { return fDays - other.fDays; }
  bool operator==(const RDate& other) const { return fDays == other.fDays; }
  bool operator!=(const RDate& other) const { return fDays != other.fDays; }
  bool operator<(const RDate& other) const { return fDays < other.fDays; }

  // Stored form: the days since the base as a little-endian int32.
  void Write(RArchive& archive) const;
  void Read(RArchive& archive);

 private:
  int32_t fDays = 0;
};

// A time of day with the clock it is shown on (24 hours or 12 with am/pm).
class RTime {
 public:
  RTime() = default;  // midnight, 24-hour clock
  RTime(int32_t hour, int32_t minute, int32_t second = 0, bool twentyFourHour = true);
  static RTime CurrentTime();

  int32_t GetHour() const { return fHour; }
  int32_t GetMinute() const { return fMinute; }
  int32_t GetSecond() const { return fSecond; }
  int32_t GetMinutesSinceMidnight() const { return fHour * 60 + fMinute; }
  bool Is24Hour() const { return fTwentyFourHour; }
  void Set24Hour(bool twentyFourHour) { fTwentyFourHour = twentyFourHour; }
  // Moves by `minutes` (negative back), wrapping around midnight.
  RTime operator+(int32_t minutes) const;
  void Zero() { *this = RTime(); }

  // The hour text ("8:30", "13:00"; "1:00" for 13:00 on a 12-hour clock) and, on a
  // 12-hour clock, "am" or "pm" into `ampm` (empty on a 24-hour clock).
  RMBCString Format(bool twentyFourHour, RMBCString* ampm = nullptr) const;

  bool operator==(const RTime& other) const;

  // Stored form: hour, minute, second as little-endian uint16, then the 24-hour flag as
  // one byte. Values out of range are refused with kErrUnsupportedFormat.
  void Write(RArchive& archive) const;
  void Read(RArchive& archive);

 private:
  int32_t fHour = 0;
  int32_t fMinute = 0;
  int32_t fSecond = 0;
  bool fTwentyFourHour = true;
};

class RDateTime {
 public:
  RDateTime() : fDate(RDate::CurrentDate()) {}
  RDateTime(const RDate& date, const RTime& time) : fDate(date), fTime(time) {}

  const RDate& GetDate() const { return fDate; }
  const RTime& GetTime() const { return fTime; }
  void SetDate(const RDate& date) { fDate = date; }
  void SetTime(const RTime& time) { fTime = time; }

  // Replaces the tokens of `format`: %dY year (four digits), %dy year (two digits),
  // %dM month name, %dm month number, %dad day of the month, %dD weekday name,
  // %dd weekday abbreviation, %tH hour and minute on the time's clock, %tP am/pm,
  // %% a percent sign. Other text is kept as it stands.
  RMBCString FormatString(const RMBCString& format) const;

  bool operator==(const RDateTime& other) const { return fDate == other.fDate && fTime == other.fTime; }

  // Stored form: the date, then the time.
  void Write(RArchive& archive) const;
  void Read(RArchive& archive);

 private:
  RDate fDate;
  RTime fTime;
};
