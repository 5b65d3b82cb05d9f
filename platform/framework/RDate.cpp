/*
 * Holds a date as a signed count of days from 1 January 1900 and a time as hour, minute and
 * second, and joins both for formatting with percent tokens. Year, month and day are not stored:
 * DaysFromCivil makes the count and CivilFromDays takes it apart again on request. Month and day
 * names are Italian. Values from an archive are range-checked and rejected with an exception, and
 * they must be read in the order in which they were written.
 */
#include "RDate.h"

#include <ctime>
#include <string>

#include "FrameworkErrors.h"
#include "RArchive.h"

namespace {

// Days from 1 March of year 0 (proleptic Gregorian) to the date; the base is 1 Jan 1900.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  // January and February count as the end of the previous year. The leap day then comes last in
  // its year and shifts no later month.
  year -= month <= 2;
  // Division truncates towards zero, so negative years are first lowered by 399 to round down:
  // year -1 gives -400 / 400 = -1, not 0.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 0 for March, 31
  // for April, 61 for May and 306 for January.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

void CivilFromDays(int64_t days, int32_t& year, int32_t& month, int32_t& day) {
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  // Takes the leap days out before dividing by 365. On the last day of a 400-year era, 146096 -
  // 100 + 4 - 1 = 145999, which gives year 399; without the last term it would be 400, one past
  // the era.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Inverts the month formula of DaysFromCivil: day 306 gives 1532 / 153 = 10, which is January,
  // and 306 - 306 + 1 makes it the 1st.
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  day = static_cast<int32_t>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  month = static_cast<int32_t>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  // Uses the month set just above, so it has to come after it: January and February get back the
  // year that the March-based count took away.
  year = static_cast<int32_t>(yearOfEra + era * 400 + (month <= 2));
}

// Works out to 693901; subtracting it makes 1 January 1900 day 0.
const int64_t kBase = DaysFromCivil(1900, 1, 1);
// A stored date lies in the years 1 to 9999; from there every step a calendar takes
// stays far inside the day count's range.
const int64_t kFirstStoredDay = DaysFromCivil(1, 1, 1) - kBase;
const int64_t kLastStoredDay = DaysFromCivil(9999, 12, 31) - kBase;

const char* const kDayNames[7] = {"domenica", "luned\xEC", "marted\xEC", "mercoled\xEC",
                                  "gioved\xEC", "venerd\xEC", "sabato"};
const char* const kMonthNames[12] = {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno",
                                     "luglio", "agosto", "settembre", "ottobre", "novembre", "dicembre"};

// The shortest beginning of names[which] that no other of the `count` names starts with.
int32_t DistinctLength(const char* const* names, int count, int which) {
  const std::string name = names[which];
  // "marzo" shares "m" and "ma" with "maggio", so its result is 3, while "gennaio" parts from
  // "giugno" at 2. If no shorter beginning is unique, the full length is returned.
  for (size_t length = 1; length < name.size(); ++length) {
    bool shared = false;
    for (int other = 0; other < count && !shared; ++other)
      shared = other != which && std::string(names[other]).compare(0, length, name, 0, length) == 0;
    if (!shared) return static_cast<int32_t>(length);
  }
  return static_cast<int32_t>(name.size());
}

RMBCString Styled(const char* const* names, int count, int which, RDate::ENameStyle style) {
  RMBCString text(names[which]);
  switch (style) {
    case RDate::kDistinctInitial: text = text.Left(static_cast<uint32_t>(DistinctLength(names, count, which))); break;
    case RDate::kAbbreviation: text = text.Left(3); break;
    case RDate::kShortName: text = text.Left(2); break;
    case RDate::kInitial: text = text.Left(1); break;
    case RDate::kFullName: break;
  }
  // The tables are in lower case; the capital is put on after the cut, so it applies to every
  // style.
  if (!text.IsEmpty()) text = RMBCString(text[0].ToUpper()) + text.Mid(1);
  return text;
}

}  // namespace

RDate::RDate(int32_t month, int32_t day, int32_t year) : fDays(GetDaysSinceBase(month, day, year)) {}

RDate RDate::CurrentDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts months from 0 and years from 1900.
  return RDate(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
}

int32_t RDate::GetDaysSinceBase(int32_t month, int32_t day, int32_t year) {
  // Months beyond 1..12 move the year; days are counted on from the first.
  int64_t m = month - 1;
  // The -11 rounds down for months before January: month 0 gives m = -1, so -12 / 12 = -1 and the
  // result is December of the year before. Month 13 is January of the next year, and 30 February
  // 2023 becomes 2 March.
  int64_t y = year + (m >= 0 ? m / 12 : (m - 11) / 12);
  m = ((m % 12) + 12) % 12 + 1;
  return static_cast<int32_t>(DaysFromCivil(y, m, 1) + (static_cast<int64_t>(day) - 1) - kBase);
}

RDate RDate::FromDaysSinceBase(int32_t days) {
  RDate date;
  date.fDays = days;
  return date;
}

int32_t RDate::GetYear() const {
  int32_t year, month, day;
  CivilFromDays(fDays + kBase, year, month, day);
  return year;
}

int32_t RDate::GetMonth() const {
  int32_t year, month, day;
  CivilFromDays(fDays + kBase, year, month, day);
  return month;
}

int32_t RDate::GetDay() const {
  int32_t year, month, day;
  CivilFromDays(fDays + kBase, year, month, day);
  return day;
}

// Sunday is 1. Day 0 was a Monday: (0 + 1) % 7 + 1 = 2. Adding 7 handles days before the base, so
// day -2 gives 6 + 1 = 7, a Saturday.
int32_t RDate::GetDayOfWeek() const { return static_cast<int32_t>(((int64_t(fDays) + 1) % 7 + 7) % 7 + 1); }

// Monday, in the numbering of GetDayOfWeek.
int32_t RDate::GetFirstDayOfWeek() { return 2; }

bool RDate::IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t RDate::GetDaysInMonth(int32_t month, int32_t year) {
  static const int32_t kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // An invalid month yields 0 instead of being wrapped as in GetDaysSinceBase.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kLengths[month - 1];
}

RMBCString RDate::GetDayName(int32_t dayOfWeek, ENameStyle style) {
  if (dayOfWeek < 1 || dayOfWeek > 7) return RMBCString();
  return Styled(kDayNames, 7, dayOfWeek - 1, style);
}

RMBCString RDate::GetMonthName(int32_t month, ENameStyle style) {
  if (month < 1 || month > 12) return RMBCString();
  return Styled(kMonthNames, 12, month - 1, style);
}

void RDate::Write(RArchive& archive) const { archive << fDays; }

void RDate::Read(RArchive& archive) {
  int32_t days = 0;
  archive >> days;
  // Checked before the assignment, so a rejected value leaves the date as it was.
  if (days < kFirstStoredDay || days > kLastStoredDay) throw YException(kErrDamagedFile);
  fDays = days;
}

// ---- RTime --------------------------------------------------------------------------

RTime::RTime(int32_t hour, int32_t minute, int32_t second, bool twentyFourHour)
    : fHour(((hour % 24) + 24) % 24),
      fMinute(((minute % 60) + 60) % 60),
      fSecond(((second % 60) + 60) % 60),
      fTwentyFourHour(twentyFourHour) {}

RTime RTime::CurrentTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return RTime(local.tm_hour, local.tm_min, local.tm_sec);
}

RTime RTime::operator+(int32_t minutes) const {
  // Wraps within one day and drops the change of date: 23:50 plus 20 minutes is 1450 % 1440 = 10,
  // so 0:10. Negative minutes wrap backwards, and the seconds are kept.
  const int32_t total = ((GetMinutesSinceMidnight() + minutes) % 1440 + 1440) % 1440;
  return RTime(total / 60, total % 60, fSecond, fTwentyFourHour);
}

RMBCString RTime::Format(bool twentyFourHour, RMBCString* ampm) const {
  int32_t hour = fHour;
  if (!twentyFourHour) {
    if (ampm) *ampm = fHour < 12 ? "am" : "pm";
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    hour = fHour % 12 == 0 ? 12 : fHour % 12;
  } else if (ampm) {
    // Emptied so that no marker from an earlier call remains; %tP therefore produces nothing for a
    // 24-hour time.
    ampm->Empty();
  }
  RMBCString text;
  text.Format("%d:%02d", hour, fMinute);
  return text;
}

bool RTime::operator==(const RTime& other) const {
  // The display mode counts too: the same moment in 12-hour and 24-hour form is unequal.
  return fHour == other.fHour && fMinute == other.fMinute && fSecond == other.fSecond &&
         fTwentyFourHour == other.fTwentyFourHour;
}

void RTime::Write(RArchive& archive) const {
  archive << static_cast<uint16_t>(fHour) << static_cast<uint16_t>(fMinute) << static_cast<uint16_t>(fSecond)
          << static_cast<uint8_t>(fTwentyFourHour ? 1 : 0);
}

void RTime::Read(RArchive& archive) {
  uint16_t hour, minute, second;
  uint8_t flag;
  archive >> hour >> minute >> second >> flag;
  // The constructor would silently wrap a bad value, turning hour 25 into 1, so the check must
  // come first.
  if (hour > 23 || minute > 59 || second > 59) throw YException(kErrUnsupportedFormat);
  *this = RTime(hour, minute, second, flag != 0);
}

// ---- RDateTime ----------------------------------------------------------------------

RMBCString RDateTime::FormatString(const RMBCString& format) const {
  struct Token {
    const char* text;
    int kind;
  };
  // No token is the beginning of another, so their order does not affect the match. The number
  // selects the case in the switch below.
  static const Token kTokens[] = {{"%dad", 0}, {"%dY", 1}, {"%dy", 2}, {"%dM", 3}, {"%dm", 4},
                                  {"%dD", 5},  {"%dd", 6}, {"%tH", 7}, {"%tP", 8}, {"%%", 9}};
  const std::string& in = format.GetStdString();
  RMBCString out;
  size_t i = 0;
  while (i < in.size()) {
    const Token* match = nullptr;
    for (const Token& token : kTokens) {
      if (in.compare(i, std::char_traits<char>::length(token.text), token.text) == 0) {
        match = &token;
        break;
      }
    }
    if (!match) {
      // Text that matches no token, including an unknown one such as "%x", is copied one character
      // at a time.
      out += RCharacter(in[i++]);
      continue;
    }
    i += std::char_traits<char>::length(match->text);
    RMBCString piece;
    switch (match->kind) {
      case 0: piece.Format("%d", fDate.GetDay()); break;
      case 1: piece.Format("%04d", fDate.GetYear()); break;
      // The second modulo keeps the result from 0 to 99 for negative years; 2005 gives "05".
      case 2: piece.Format("%02d", ((fDate.GetYear() % 100) + 100) % 100); break;
      case 3: piece = RDate::GetMonthName(fDate.GetMonth(), RDate::kFullName); break;
      case 4: piece.Format("%d", fDate.GetMonth()); break;
      case 5: piece = fDate.GetName(RDate::kFullName); break;
      case 6: piece = fDate.GetName(RDate::kAbbreviation); break;
      case 7: piece = fTime.Format(fTime.Is24Hour()); break;
      // Only the am/pm marker is wanted here, so the formatted time is discarded.
      case 8: fTime.Format(fTime.Is24Hour(), &piece); break;
      case 9: piece = "%"; break;
    }
    out += piece;
  }
  return out;
}

void RDateTime::Write(RArchive& archive) const {
  fDate.Write(archive);
  fTime.Write(archive);
}

void RDateTime::Read(RArchive& archive) {
  fDate.Read(archive);
  fTime.Read(archive);
}
