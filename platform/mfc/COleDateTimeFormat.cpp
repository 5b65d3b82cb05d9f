// Writing and reading COleDateTime values as text.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "mfc/COleDateTime.h"
#include "ole_date_parts.h"

using zyl::mfc::DateFromParts;
using zyl::mfc::DateParts;
using zyl::mfc::PartsFromDate;

namespace {

// Italian words in a single-byte ANSI code page, where \xEC is the accented i, so formatted text
// is not UTF-8. Index 0 is Sunday, matching dayOfWeek.
const char* const kDayNames[7] = {"domenica", "luned\xEC", "marted\xEC", "mercoled\xEC",
                                  "gioved\xEC", "venerd\xEC", "sabato"};
const char* const kDayAbbreviations[7] = {"dom", "lun", "mar", "mer", "gio", "ven", "sab"};
const char* const kMonthNames[12] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                     "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
const char* const kMonthAbbreviations[12] = {"gen", "feb", "mar", "apr", "mag", "giu",
                                             "lug", "ago", "set", "ott", "nov", "dic"};

// With dropZeros the minimum width falls to 1, so 5 at width 2 gives "05" or "5". The width is
// only a minimum: a longer value is written whole.
std::string Number(long value, int width, bool dropZeros) {
  char text[32];
  std::snprintf(text, sizeof(text), "%0*ld", dropZeros ? 1 : width, value);
  return text;
}

// Week of the year with weeks starting on `firstDay` (0 Sunday, 1 Monday); days
// before the first such day are in week 0.
int WeekOfYear(const DateParts& parts, int firstDay) {
  // Counts from 0, then rounds to whole weeks. If 1 January is a Wednesday and weeks start on
  // Sunday, that day gives (0 + 7 - 3) / 7 = 0, and Sunday the 5th gives (4 + 7 - 0) / 7 = 1.
  const int dayIndex = parts.dayOfYear - 1;
  const int weekday = (parts.dayOfWeek - firstDay + 7) % 7;
  return (dayIndex + 7 - weekday) / 7;
}

// Declared early because AppendCode and AppendFormatted call each other.
void AppendFormatted(std::string& out, const DateParts& parts, const char* format);

// Month must be 1 to 12 and dayOfWeek 0 to 6, since both index the name tables directly. The
// composite codes c, x and X go back through AppendFormatted with formats that hold none of those
// three, so the recursion stops after one level.
void AppendCode(std::string& out, const DateParts& parts, char code, bool alternate) {
  switch (code) {
    case 'a': out += kDayAbbreviations[parts.dayOfWeek]; break;
    case 'A': out += kDayNames[parts.dayOfWeek]; break;
    case 'b': out += kMonthAbbreviations[parts.month - 1]; break;
    case 'B': out += kMonthNames[parts.month - 1]; break;
    case 'c': AppendFormatted(out, parts, alternate ? "%A %#d %B %Y %H:%M:%S" : "%d/%m/%Y %H:%M:%S"); break;
    case 'x': AppendFormatted(out, parts, alternate ? "%A %#d %B %Y" : "%d/%m/%Y"); break;
    case 'X': AppendFormatted(out, parts, "%H:%M:%S"); break;
    case 'd': out += Number(parts.day, 2, alternate); break;
    case 'H': out += Number(parts.hour, 2, alternate); break;
    // Twelve-hour clock: hours 0 and 12 both give 12, and 13 gives 1.
    case 'I': out += Number(parts.hour % 12 == 0 ? 12 : parts.hour % 12, 2, alternate); break;
    case 'j': out += Number(parts.dayOfYear, 3, alternate); break;
    case 'm': out += Number(parts.month, 2, alternate); break;
    case 'M': out += Number(parts.minute, 2, alternate); break;
    case 'p': out += parts.hour < 12 ? "AM" : "PM"; break;
    case 'S': out += Number(parts.second, 2, alternate); break;
    case 'U': out += Number(WeekOfYear(parts, 0), 2, alternate); break;
    case 'W': out += Number(WeekOfYear(parts, 1), 2, alternate); break;
    case 'w': out += Number(parts.dayOfWeek, 1, alternate); break;
    case 'y': out += Number(parts.year % 100, 2, alternate); break;
    case 'Y': out += Number(parts.year, 4, alternate); break;
    case '%': out += '%'; break;
    default:  // not a code: kept as written
      out += '%';
      out += code;
      break;
  }
}

void AppendFormatted(std::string& out, const DateParts& parts, const char* format) {
  for (const char* p = format; *p != '\0'; ++p) {
    // A percent sign that ends the format has no code after it and is copied as text.
    if (*p != '%' || p[1] == '\0') {
      out += *p;
      continue;
    }
    ++p;
    // The # counts as a modifier only if a code follows it. A format ending in "%#" passes # on as
    // an unknown code, so p never steps past the terminator.
    const bool alternate = *p == '#' && p[1] != '\0';
    if (alternate) ++p;
    AppendCode(out, parts, *p, alternate);
  }
}

// A reader over the text with the separators the numeric forms use.
class Scanner {
 public:
  // Keeps a pointer into the caller's text, which must outlive the scanner.
  explicit Scanner(const char* text) : m_p(text) {}
  void SkipSpaces() {
    while (std::isspace(static_cast<unsigned char>(*m_p))) ++m_p;
  }
  bool AtEnd() {
    SkipSpaces();
    return *m_p == '\0';
  }
  // Digits, at most `maxDigits`; `digits` tells how many were read.
  bool Number(int& value, int& digits, int maxDigits) {
    // Digits beyond maxDigits make the read fail instead of being left for the next field: "123"
    // with a limit of 2 is refused, not split into 12 and 3. The position stays advanced after a
    // failure, so a caller that wants another attempt has to rewind.
    value = 0;
    digits = 0;
    while (std::isdigit(static_cast<unsigned char>(*m_p)) && digits < maxDigits) {
      value = value * 10 + (*m_p++ - '0');
      ++digits;
    }
    return digits > 0 && !std::isdigit(static_cast<unsigned char>(*m_p));
  }
  bool Take(char ch) {
    if (*m_p != ch) return false;
    ++m_p;
    return true;
  }
  char Peek() const { return *m_p; }
  const char* Position() const { return m_p; }
  void Rewind(const char* position) { m_p = position; }

 private:
  const char* m_p;
};

// One or two digits fall in the window 1930 to 2029: 29 gives 2029 and 30 gives 1930. Three or
// more digits are taken as written.
int FullYear(int year, int digits) {
  if (digits > 2) return year;
  return year < 30 ? 2000 + year : 1900 + year;
}

// "d/m/y", "d-m-y", "d.m.y" or "yyyy-m-d".
bool ReadDate(Scanner& in, DateParts& parts) {
  int first = 0;
  int second = 0;
  int third = 0;
  int firstDigits = 0;
  int secondDigits = 0;
  int thirdDigits = 0;
  if (!in.Number(first, firstDigits, 4)) return false;
  // The first separator found must also be the second, so "5/3-2024" is refused.
  const char separator = in.Peek();
  if (separator != '/' && separator != '-' && separator != '.') return false;
  in.Take(separator);
  if (!in.Number(second, secondDigits, 2) || !in.Take(separator)) return false;
  if (!in.Number(third, thirdDigits, 4)) return false;
  // More than two digits in front mean the year comes first: "2024-3-5" and "5/3/24" both give 5
  // March 2024. Month and day ranges are not checked here; ParseDateTime hands the numbers to
  // SetDateTime.
  if (firstDigits > 2) {
    if (thirdDigits > 2) return false;
    parts.year = first;
    parts.month = second;
    parts.day = third;
  } else {
    parts.day = first;
    parts.month = second;
    parts.year = FullYear(third, thirdDigits);
  }
  return true;
}

// "H:MM" or "H:MM:SS".
bool ReadTime(Scanner& in, DateParts& parts) {
  int digits = 0;
  if (!in.Number(parts.hour, digits, 2) || !in.Take(':')) return false;
  // The hour may have one digit, but minutes and seconds need exactly two: "9:05" is read and
  // "9:5" is refused.
  if (!in.Number(parts.minute, digits, 2) || digits != 2) return false;
  parts.second = 0;
  // Seconds are optional, but once a second colon has been taken they must follow.
  if (in.Take(':') && (!in.Number(parts.second, digits, 2) || digits != 2)) return false;
  return true;
}

bool ReadDateTime(const char* text, DateParts& parts) {
  Scanner in(text);
  in.SkipSpaces();
  const char* start = in.Position();
  DateParts time;
  time.hour = time.minute = time.second = 0;
  // A time alone is tried first, into a separate object, so a failed attempt leaves nothing in
  // parts. "5/3/24" fails here at the missing colon.
  if (ReadTime(in, time) && in.AtEnd()) {
    parts = DateParts();
    parts.hour = time.hour;
    parts.minute = time.minute;
    parts.second = time.second;
    return true;
  }
  // The failed time attempt has already consumed digits that belong to the date.
  in.Rewind(start);
  if (!ReadDate(in, parts)) return false;
  parts.hour = parts.minute = parts.second = 0;
  if (in.AtEnd()) return true;
  // The AtEnd call above has skipped the spaces between date and time, so ReadTime starts on the
  // hour.
  return ReadTime(in, parts) && in.AtEnd();
}

}  // namespace

// Null or unreadable text resets the value to 0 and marks it invalid. The locale argument is
// ignored.
bool COleDateTime::ParseDateTime(LPCSTR text, DWORD flags, LCID) {
  DateParts parts;
  if (text == nullptr || !ReadDateTime(text, parts)) {
    m_dt = 0;
    m_status = invalid;
    return false;
  }
  if (flags & VAR_DATEVALUEONLY) parts.hour = parts.minute = parts.second = 0;
  // 30 December 1899 is day zero of an OLE date, so only the fraction of the day remains: "10:30"
  // becomes 0.4375.
  if (flags & VAR_TIMEVALUEONLY) {
    parts.year = 1899;
    parts.month = 12;
    parts.day = 30;
  }
  // SetDateTime answers 0 for success, which is turned into true here.
  return SetDateTime(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second) == 0;
}

CString COleDateTime::Format(DWORD flags, LCID) const {
  DateParts parts;
  if (m_status != valid || !PartsFromDate(m_dt, parts)) return CString();
  const bool midnight = parts.hour == 0 && parts.minute == 0 && parts.second == 0;
  const bool noDate = parts.year == 1899 && parts.month == 12 && parts.day == 30;
  // Day zero means "no date" unless the time is midnight too, so that something is still printed:
  // 0.5 gives "12:00:00", while 0 gives "30/12/1899". Any other day at midnight shows its date
  // alone.
  bool showDate = !noDate || midnight;
  bool showTime = !midnight;
  // The date flag wins if both flags are set.
  if (flags & VAR_DATEVALUEONLY) {
    showDate = true;
    showTime = false;
  } else if (flags & VAR_TIMEVALUEONLY) {
    showDate = false;
    showTime = true;
  }
  std::string out;
  if (showDate) AppendFormatted(out, parts, "%d/%m/%Y");
  if (showDate && showTime) out += ' ';
  if (showTime) AppendFormatted(out, parts, "%H:%M:%S");
  return CString(out.c_str());
}

// A null format, or a value that is not valid, gives an empty string.
CString COleDateTime::Format(LPCSTR format) const {
  DateParts parts;
  if (format == nullptr || m_status != valid || !PartsFromDate(m_dt, parts)) return CString();
  std::string out;
  AppendFormatted(out, parts, format);
  return CString(out.c_str());
}

CString COleDateTimeSpan::Format(LPCSTR format) const {
  if (format == nullptr || m_status != valid) return CString();
  std::string out;
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%' || p[1] == '\0') {
      out += *p;
      continue;
    }
    switch (*++p) {
      case 'D': out += Number(GetDays(), 1, true); break;
      // Hours, minutes and seconds are written without a sign, so only %D can show a minus.
      case 'H': out += Number(std::labs(GetHours()), 2, false); break;
      case 'M': out += Number(std::labs(GetMinutes()), 2, false); break;
      case 'S': out += Number(std::labs(GetSeconds()), 2, false); break;
      case '%': out += '%'; break;
      default:
        out += '%';
        out += *p;
        break;
    }
  }
  return CString(out.c_str());
}
