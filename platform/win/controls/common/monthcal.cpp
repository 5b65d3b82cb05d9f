// Month calendar: one month at a time, a title with the month and year between
// two scroll buttons, a row of day names, six weeks of days and a "today" line.
// Dates are kept as day numbers (days since 1 January 1601) so that stepping and
// range checks are plain arithmetic.
#include <algorithm>
#include <cstdio>
#include <string>

#include "common_internal.h"
#include "win/system.h"

namespace win::commctrl {
namespace {

// The calendar keeps a per-window state of day numbers, and window messages read or change it.
// Clicks, keys and setter messages end in a few helpers that clamp to the allowed range, store the
// selection, switch the visible month and invalidate the window. Painting and hit testing each
// recompute the same geometry from the client size, font and style, so what is drawn and what is
// clicked agree without cached rectangles. SYSTEMTIME appears only at the edges: messages,
// notifications, the clock and the text of a date. Programmatic changes repaint silently, while
// user changes also notify.
constexpr int kMinYear = 1601;
// The last day of this year is about day number 10.7 million, so every valid date fits a 32-bit
// long.
constexpr int kMaxYear = 30827;

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, because it indexes the table directly.
int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && Leap(y) ? 29 : days[m - 1];
}

// The month is tested before DaysInMonth is called, and the short circuit keeps a bad month from
// indexing outside its table. Time fields and wDayOfWeek are ignored.
bool ValidDate(const SYSTEMTIME& st) {
  return st.wYear >= kMinYear && st.wYear <= kMaxYear && st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 &&
         st.wDay <= DaysInMonth(st.wYear, st.wMonth);
}

// Days since 1 January 1601 (a Monday).
long DayNumber(int y, int m, int d) {
  long days = 0;
  int years = y - kMinYear;
  // Counts the leap days of the years already completed. Plain division works because 1600 is a
  // multiple of 400, so the cycle starts afresh in 1601. Example: 1 March 1604 has 3 full years,
  // giving 1095 days and no leap day yet, then 31 + 29 for January and February, so the result is
  // 1155.
  days += 365L * years + years / 4 - years / 100 + years / 400;
  for (int i = 1; i < m; ++i) days += DaysInMonth(y, i);
  return days + d - 1;
}

SYSTEMTIME FromDayNumber(long n) {
  SYSTEMTIME st{};
  // No year is longer than 366 days, so this estimate is never too late and the loop below only
  // has to step forward. Example: 1155 / 366 is 3, giving 1604; 1605 starts at day 1461, so the
  // year stays, and the month loop stops at March.
  int y = kMinYear + static_cast<int>(n / 366);
  while (DayNumber(y + 1, 1, 1) <= n) ++y;
  int m = 1;
  while (m < 12 && DayNumber(y, m + 1, 1) <= n) ++m;
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(m);
  st.wDay = static_cast<WORD>(n - DayNumber(y, m, 1) + 1);
  // Day 0 is a Monday, which SYSTEMTIME numbers 1, hence the added 1. The grid counts from Monday
  // instead, so the two weekday numberings must not be mixed.
  st.wDayOfWeek = static_cast<WORD>((n + 1) % 7);  // 0 = Sunday
  return st;
}

long DayNumber(const SYSTEMTIME& st) { return DayNumber(st.wYear, st.wMonth, st.wDay); }

// Month index counted from January 1601.
int MonthIndex(int y, int m) { return (y - kMinYear) * 12 + (m - 1); }

// State of one calendar window. The selection and the allowed range both include their two end
// days, minDay never exceeds maxDay, and a single selected day has selection equal to
// selectionEnd.
struct Calendar {
  HWND hwnd = nullptr;
  long selection = 0, selectionEnd = 0;
  // Set when the window is created and by MCM_SETTODAY.
  long today = 0;
  bool todaySet = false;
  int shownMonth = 0;  // MonthIndex of the month displayed
  long minDay = 0, maxDay = DayNumber(kMaxYear, 12, 31);
  // Records which limits the caller really set, so MCM_GETRANGE can tell them from the default
  // limits held in minDay and maxDay.
  DWORD rangeFlags = 0;
  int delta = 0;  // 0: one page (the visible months)
  int firstDay = 0;  // 0 = Monday ... 6 = Sunday
  int maxSelCount = 7;
  // CLR_DEFAULT marks an entry with no override; Color then asks the system. The index is the
  // MCSC_ constant.
  COLORREF colors[6] = {CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT};
  // Handle received through WM_SETFONT. The calendar selects it but never deletes it, so the
  // sender keeps ownership.
  HFONT font = nullptr;
  MONTHDAYSTATE dayState[3] = {};
};

// The low ten bits of a language identifier hold the primary language, so every regional variant
// of Italian matches.
bool Italian() { return (GetUserDefaultLangID() & 0x3FF) == 0x10; }

const char* MonthName(int m) {
  static const char* italian[] = {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno",
                                  "luglio", "agosto", "settembre", "ottobre", "novembre", "dicembre"};
  static const char* english[] = {"January", "February", "March", "April", "May", "June",
                                  "July", "August", "September", "October", "November", "December"};
  return (Italian() ? italian : english)[m - 1];
}

// Day initials from Monday.
const char* DayInitial(int fromMonday) {
  static const char* italian[] = {"L", "M", "M", "G", "V", "S", "D"};
  static const char* english[] = {"M", "T", "W", "T", "F", "S", "S"};
  return (Italian() ? italian : english)[fromMonday];
}

// The system colour is looked up on each call rather than stored, so a changed colour scheme shows
// at the next paint. The default branch serves the trailing text colour.
COLORREF Color(const Calendar& c, int which) {
  if (c.colors[which] != CLR_DEFAULT) return c.colors[which];
  switch (which) {
    case MCSC_BACKGROUND: return GetSysColor(COLOR_BTNFACE);
    case MCSC_TEXT: return GetSysColor(COLOR_WINDOWTEXT);
    case MCSC_TITLEBK: return GetSysColor(COLOR_ACTIVECAPTION);
    case MCSC_TITLETEXT: return GetSysColor(COLOR_CAPTIONTEXT);
    case MCSC_MONTHBK: return GetSysColor(COLOR_WINDOW);
    default: return GetSysColor(COLOR_GRAYTEXT);
  }
}

struct Layout {
  RECT title, prev, next, month, year, days, grid, today;
  int cellWidth, cellHeight;
};

// Derives every rectangle from the client area and line height. With a line of 16 and a client of
// 224 by 200, the title ends at 28, day names run from 30 to 48, the grid from 49 to 180 and the
// today line fills the last 20. Cells are then 32 by 21.
Layout Measure(const Calendar& c) {
  Layout l{};
  RECT client;
  GetClientRect(c.hwnd, &client);
  HDC dc = GetDC(c.hwnd);
  HGDIOBJ old = SelectObject(dc, FontOrDefault(c.font));
  int line = LineHeight(dc);
  int y = c.shownMonth / 12 + kMinYear, m = c.shownMonth % 12 + 1;
  std::string monthText = MonthName(m), yearText = std::to_string(y);
  SIZE monthSize{}, yearSize{}, space{};
  GetTextExtentPoint32A(dc, monthText.c_str(), static_cast<int>(monthText.size()), &monthSize);
  GetTextExtentPoint32A(dc, yearText.c_str(), static_cast<int>(yearText.size()), &yearSize);
  GetTextExtentPoint32A(dc, " ", 1, &space);
  // The previous font goes back before the DC is released, so the DC does not keep the calendar's
  // font selected.
  SelectObject(dc, old);
  ReleaseDC(c.hwnd, dc);
  int width = client.right - client.left;
  l.title = {client.left, client.top, client.right, client.top + line * 3 / 2 + 4};
  int button = l.title.bottom - l.title.top - 4;
  l.prev = {client.left + 4, l.title.top + 2, client.left + 4 + button, l.title.bottom - 2};
  l.next = {client.right - 4 - button, l.title.top + 2, client.right - 4, l.title.bottom - 2};
  // Month, space and year are centred as one run, as Paint centres the whole title string, so the
  // two clickable areas fall on the drawn words.
  int textWidth = monthSize.cx + space.cx + yearSize.cx;
  int x = client.left + (width - textWidth) / 2;
  l.month = {x, l.title.top, x + monthSize.cx, l.title.bottom};
  l.year = {l.month.right + space.cx, l.title.top, l.month.right + space.cx + yearSize.cx, l.title.bottom};
  l.days = {client.left, l.title.bottom + 2, client.right, l.title.bottom + 2 + line + 2};
  int todayHeight = (StyleOf(c.hwnd) & MCS_NOTODAY) ? 0 : line + 4;
  l.grid = {client.left, l.days.bottom + 1, client.right, client.bottom - todayHeight};
  l.today = {client.left, l.grid.bottom, client.right, client.bottom};
  // A minimum of one pixel keeps HitTest from dividing by zero in a tiny window.
  l.cellWidth = std::max(1, width / 7);
  l.cellHeight = std::max(1, static_cast<int>((l.grid.bottom - l.grid.top) / 6));
  return l;
}

// Day number shown in grid cell (row, column).
long CellDay(const Calendar& c, int row, int column) {
  int y = c.shownMonth / 12 + kMinYear, m = c.shownMonth % 12 + 1;
  long first = DayNumber(y, m, 1);
  int weekday = static_cast<int>(first % 7);  // 0 = Monday, since day 0 was a Monday
  // Counts the days shown before the first of the month. If the month starts on Wednesday (2) and
  // weeks start on Sunday (6), (2 - 6 + 7) % 7 is 3: Sunday, Monday and Tuesday come first. The
  // result is 1 to 7 after the next line, and 7 + 31 is below 42, so the whole month fits and some
  // days of the next one follow.
  int lead = (weekday - c.firstDay + 7) % 7;
  if (lead == 0) lead = 7;  // always show a few days of the month before
  return first - lead + row * 7 + column;
}

// Limits the view to the months holding minDay and maxDay, and repaints only when the month really
// changes. Callers that alter anything else must invalidate the window themselves.
void ShowMonth(Calendar& c, int monthIndex) {
  SYSTEMTIME lo = FromDayNumber(c.minDay), hi = FromDayNumber(c.maxDay);
  monthIndex = std::clamp(monthIndex, MonthIndex(lo.wYear, lo.wMonth), MonthIndex(hi.wYear, hi.wMonth));
  if (monthIndex != c.shownMonth) {
    c.shownMonth = monthIndex;
    InvalidateRect(c.hwnd, nullptr, TRUE);
  }
}

// Reads the selection from the state, so it must be updated before this is called. The time fields
// of both dates are zero.
void Notify(Calendar& c, UINT code) {
  NMSELCHANGE note{};
  note.stSelStart = FromDayNumber(c.selection);
  note.stSelEnd = FromDayNumber(c.selectionEnd);
  SendNotify(c.hwnd, code, &note.nmhdr);
}

// Collapses any range to one day, clamped to the limits, and brings its month into view. Pass
// byUser as false for changes requested by the program, which must not trigger MCN_SELCHANGE.
void SelectDay(Calendar& c, long day, bool byUser) {
  day = std::clamp(day, c.minDay, c.maxDay);
  // Compared before the fields are overwritten. Both ends are checked, so reducing a range to its
  // own first day still counts as a change.
  bool changed = day != c.selection || c.selectionEnd != day;
  c.selection = c.selectionEnd = day;
  SYSTEMTIME st = FromDayNumber(day);
  ShowMonth(c, MonthIndex(st.wYear, st.wMonth));
  // Needed even when ShowMonth has nothing to do, since the highlight can move within the same
  // month.
  InvalidateRect(c.hwnd, nullptr, TRUE);
  if (byUser && changed) Notify(c, MCN_SELCHANGE);
}

// Scrolls by `months`; the selection keeps its day of the month where it can.
void Scroll(Calendar& c, int months) {
  int target = c.shownMonth + months;
  SYSTEMTIME sel = FromDayNumber(c.selection);
  int selMonth = MonthIndex(sel.wYear, sel.wMonth) + months;
  int y = selMonth / 12 + kMinYear, m = selMonth % 12 + 1;
  ShowMonth(c, target);
  if (y < kMinYear || y > kMaxYear) return;
  // Shortens the day to fit the target month: from 31 January, one month on gives 28 or 29
  // February. The original day is not remembered, so another step from 28 February gives 28 March.
  long day = DayNumber(y, m, std::min<int>(sel.wDay, DaysInMonth(y, m)));
  // SelectDay also clamps the day and shows its month, so the selection has the last word on which
  // month is visible.
  SelectDay(c, day, true);
}

// Months moved per scroll step. Zero or a negative stored value means one month, the number this
// control displays.
int Delta(const Calendar& c) { return c.delta > 0 ? c.delta : 1; }

// The buttons, month and year lie inside the title, so they must be tested before it. The date is
// written only when the point falls on a day cell; otherwise the caller's value is left as it was.
UINT HitTest(const Calendar& c, POINT pt, SYSTEMTIME* date) {
  Layout l = Measure(c);
  if (PtInRect(&l.prev, pt)) return MCHT_TITLEBTNPREV;
  if (PtInRect(&l.next, pt)) return MCHT_TITLEBTNNEXT;
  if (PtInRect(&l.month, pt)) return MCHT_TITLEMONTH;
  if (PtInRect(&l.year, pt)) return MCHT_TITLEYEAR;
  if (PtInRect(&l.title, pt)) return MCHT_TITLEBK;
  if (PtInRect(&l.days, pt)) return MCHT_CALENDARDAY;
  if (PtInRect(&l.grid, pt)) {
    int row = (pt.y - l.grid.top) / l.cellHeight, column = (pt.x - l.grid.left) / l.cellWidth;
    // Integer division leaves spare pixels at the right and bottom. In a grid 131 high with cells
    // of 21, the rows cover 126, so a point at 128 gives row 6 and belongs to no day.
    if (row > 5 || column > 6) return MCHT_CALENDARBK;
    long day = CellDay(c, row, column);
    SYSTEMTIME st = FromDayNumber(day);
    if (date) *date = st;
    int month = MonthIndex(st.wYear, st.wMonth);
    if (month < c.shownMonth) return MCHT_CALENDARDATEPREV;
    if (month > c.shownMonth) return MCHT_CALENDARDATENEXT;
    return MCHT_CALENDARDATE;
  }
  if (PtInRect(&l.today, pt)) return MCHT_TODAYLINK;
  return MCHT_NOWHERE;
}

void Paint(Calendar& c) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(c.hwnd, &ps);
  Layout l = Measure(c);
  RECT client;
  GetClientRect(c.hwnd, &client);
  // Covers the whole client area, because WM_ERASEBKGND erases nothing.
  FillSolid(dc, client, Color(c, MCSC_MONTHBK));
  HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(c.font));
  SetBkMode(dc, TRANSPARENT);
  FillSolid(dc, l.title, Color(c, MCSC_TITLEBK));
  SetTextColor(dc, Color(c, MCSC_TITLETEXT));
  int y = c.shownMonth / 12 + kMinYear, m = c.shownMonth % 12 + 1;
  std::string title = std::string(MonthName(m)) + " " + std::to_string(y);
  RECT titleText = l.title;
  DrawTextA(dc, title.c_str(), static_cast<int>(title.size()), &titleText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  for (RECT* b : {&l.prev, &l.next}) {
    RECT edge = *b;
    FillRect(dc, &edge, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    int cx = (b->left + b->right) / 2, cy = (b->top + b->bottom) / 2;
    bool left = b == &l.prev;
    // Builds the arrow from four one-pixel columns with heights 1, 3, 5 and 7. The left arrow
    // grows rightwards from its tip and the right arrow mirrors it.
    for (int i = 0; i < 4; ++i) {
      RECT line = left ? RECT{cx - 2 + i, cy - i, cx - 1 + i, cy + i + 1} : RECT{cx + 2 - i, cy - i, cx + 3 - i, cy + i + 1};
      FillRect(dc, &line, GetSysColorBrush(COLOR_BTNTEXT));
    }
  }
  SetTextColor(dc, Color(c, MCSC_TITLEBK));
  for (int col = 0; col < 7; ++col) {
    RECT cell{l.days.left + col * l.cellWidth, l.days.top, l.days.left + (col + 1) * l.cellWidth, l.days.bottom};
    const char* name = DayInitial((c.firstDay + col) % 7);
    DrawTextA(dc, name, -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  RECT rule{l.days.left + 4, l.days.bottom, l.days.right - 4, l.days.bottom + 1};
  FillSolid(dc, rule, Color(c, MCSC_TEXT));
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 7; ++col) {
      long day = CellDay(c, row, col);
      SYSTEMTIME st = FromDayNumber(day);
      RECT cell{l.grid.left + col * l.cellWidth, l.grid.top + row * l.cellHeight,
                l.grid.left + (col + 1) * l.cellWidth, l.grid.top + (row + 1) * l.cellHeight};
      bool inMonth = MonthIndex(st.wYear, st.wMonth) == c.shownMonth;
      bool selected = day >= c.selection && day <= c.selectionEnd;
      bool outOfRange = day < c.minDay || day > c.maxDay;
      // Selected days of the neighbouring months are not highlighted; they keep the trailing text
      // colour, as do days outside the allowed range.
      if (selected && inMonth) {
        FillSolid(dc, cell, Color(c, MCSC_TITLEBK));
        SetTextColor(dc, Color(c, MCSC_TITLETEXT));
      } else {
        SetTextColor(dc, inMonth && !outOfRange ? Color(c, MCSC_TEXT) : Color(c, MCSC_TRAILINGTEXT));
      }
      std::string number = std::to_string(st.wDay);
      DrawTextA(dc, number.c_str(), static_cast<int>(number.size()), &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      // Drawn after the fill and the number so that the frame stays visible on a selected cell.
      if (day == c.today && !(StyleOf(c.hwnd) & MCS_NOTODAYCIRCLE)) {
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FrameRect(dc, &cell, red);
        DeleteObject(red);
      }
    }
  if (!(StyleOf(c.hwnd) & MCS_NOTODAY)) {
    SYSTEMTIME t = FromDayNumber(c.today);
    char text[64];
    snprintf(text, sizeof text, "%s %02u/%02u/%04u", Italian() ? "Oggi:" : "Today:", t.wDay, t.wMonth, t.wYear);
    SetTextColor(dc, Color(c, MCSC_TEXT));
    RECT r = l.today;
    DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  SelectObject(dc, oldFont);
  EndPaint(c.hwnd, &ps);
}

// Falls back to day 0 if the clock gives a date outside the supported years.
long Today() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return ValidDate(now) ? DayNumber(now) : 0;
}

LRESULT CALLBACK CalendarProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  Calendar* c = TrackState<Calendar>(hwnd, message);
  // Without a state for this window there is nothing to act on, so the message gets default
  // handling.
  if (!c) return DefWindowProcA(hwnd, message, wp, lp);
  switch (message) {
    case WM_CREATE: {
      c->today = Today();
      c->selection = c->selectionEnd = c->today;
      SYSTEMTIME t = FromDayNumber(c->today);
      c->shownMonth = MonthIndex(t.wYear, t.wMonth);
      return 0;
    }
    case MCM_GETCURSEL: {
      auto* st = reinterpret_cast<SYSTEMTIME*>(lp);
      if (!st) return FALSE;
      *st = FromDayNumber(c->selection);
      return TRUE;
    }
    case MCM_SETCURSEL: {
      auto* st = reinterpret_cast<const SYSTEMTIME*>(lp);
      if (!st || !ValidDate(*st)) return FALSE;
      long day = DayNumber(*st);
      // A day outside the range is refused here; SelectDay alone would silently move it to the
      // nearest limit.
      if (day < c->minDay || day > c->maxDay) return FALSE;
      SelectDay(*c, day, false);
      return TRUE;
    }
    case MCM_GETSELRANGE: {
      auto* st = reinterpret_cast<SYSTEMTIME*>(lp);
      if (!st) return FALSE;
      st[0] = FromDayNumber(c->selection);
      st[1] = FromDayNumber(c->selectionEnd);
      return TRUE;
    }
    case MCM_SETSELRANGE: {
      auto* st = reinterpret_cast<const SYSTEMTIME*>(lp);
      if (!st || !ValidDate(st[0]) || !ValidDate(st[1])) return FALSE;
      long a = DayNumber(st[0]), b = DayNumber(st[1]);
      if (a > b) std::swap(a, b);
      // Both ends count, so b - a must stay below the maximum. With 7, Monday to Sunday differs by
      // 6 and passes, while Monday to the next Monday differs by 7 and fails.
      if (!(StyleOf(hwnd) & MCS_MULTISELECT) || b - a >= c->maxSelCount || a < c->minDay || b > c->maxDay) return FALSE;
      c->selection = a;
      c->selectionEnd = b;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case MCM_GETMAXSELCOUNT: return (StyleOf(hwnd) & MCS_MULTISELECT) ? c->maxSelCount : 1;
    case MCM_SETMAXSELCOUNT:
      if (!(StyleOf(hwnd) & MCS_MULTISELECT) || static_cast<int>(wp) < 1) return FALSE;
      c->maxSelCount = static_cast<int>(wp);
      return TRUE;
    case MCM_SETRANGE: {
      auto* st = reinterpret_cast<const SYSTEMTIME*>(lp);
      if (!st) return FALSE;
      // Each limit starts from its default, so a flag left out removes that limit instead of
      // keeping the old one. Everything is checked before the state is touched, so a refused call
      // changes nothing.
      long lo = 0, hi = DayNumber(kMaxYear, 12, 31);
      if ((wp & GDTR_MIN) && !ValidDate(st[0])) return FALSE;
      if ((wp & GDTR_MAX) && !ValidDate(st[1])) return FALSE;
      if (wp & GDTR_MIN) lo = DayNumber(st[0]);
      if (wp & GDTR_MAX) hi = DayNumber(st[1]);
      if (lo > hi) return FALSE;
      c->minDay = lo;
      c->maxDay = hi;
      c->rangeFlags = static_cast<DWORD>(wp) & (GDTR_MIN | GDTR_MAX);
      // Starts from the first selected day, so a multiple selection becomes a single day after a
      // range change, without a notification.
      long sel = std::clamp(c->selection, lo, hi);
      SelectDay(*c, sel, false);
      ShowMonth(*c, c->shownMonth);
      return TRUE;
    }
    case MCM_GETRANGE: {
      auto* st = reinterpret_cast<SYSTEMTIME*>(lp);
      if (st) {
        // A limit that was never set is reported as an all-zero date, and the returned flags say
        // which entries are meaningful.
        st[0] = (c->rangeFlags & GDTR_MIN) ? FromDayNumber(c->minDay) : SYSTEMTIME{};
        st[1] = (c->rangeFlags & GDTR_MAX) ? FromDayNumber(c->maxDay) : SYSTEMTIME{};
      }
      return c->rangeFlags;
    }
    case MCM_GETMONTHDELTA: return Delta(*c);
    case MCM_SETMONTHDELTA: {
      // Reads the effective step, so a caller who never set one gets 1 rather than 0.
      int old = Delta(*c);
      c->delta = static_cast<int>(wp);
      return old;
    }
    case MCM_GETMONTHRANGE: {
      auto* st = reinterpret_cast<SYSTEMTIME*>(lp);
      int y = c->shownMonth / 12 + kMinYear, m = c->shownMonth % 12 + 1;
      if (wp == GMR_DAYSTATE) {
        if (st) {
          st[0] = FromDayNumber(CellDay(*c, 0, 0));
          st[1] = FromDayNumber(CellDay(*c, 5, 6));
        }
        // The grid shows at least one day of the previous month and four of the next, so it
        // touches three months.
        return 3;
      }
      if (st) {
        st[0] = FromDayNumber(DayNumber(y, m, 1));
        st[1] = FromDayNumber(DayNumber(y, m, DaysInMonth(y, m)));
      }
      return 1;
    }
    case MCM_SETDAYSTATE: {
      auto* states = reinterpret_cast<const MONTHDAYSTATE*>(lp);
      // The count is limited to the size of dayState, which keeps the copy inside the array.
      if (!states || wp > 3) return FALSE;
      std::copy(states, states + wp, c->dayState);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    // The height adds up the same parts as Measure and must change with it. For a line of 16 that
    // is 28 for the title, 21 for the day names with gaps and rule, 108 for six rows and 20 for
    // the today line, 177 in all. The today line is counted even with MCS_NOTODAY.
    case MCM_GETMINREQRECT: {
      auto* r = reinterpret_cast<RECT*>(lp);
      if (!r) return FALSE;
      HDC dc = GetDC(hwnd);
      HGDIOBJ old = SelectObject(dc, FontOrDefault(c->font));
      int line = LineHeight(dc);
      SIZE digits{};
      GetTextExtentPoint32A(dc, "30", 2, &digits);
      SelectObject(dc, old);
      ReleaseDC(hwnd, dc);
      *r = {0, 0, 7 * (digits.cx + 8), line * 3 / 2 + 4 + line + 5 + 6 * (line + 2) + line + 4};
      return TRUE;
    }
    case MCM_SETCOLOR: {
      if (wp > MCSC_TRAILINGTEXT) return -1;
      COLORREF old = c->colors[wp];
      c->colors[wp] = static_cast<COLORREF>(lp);
      InvalidateRect(hwnd, nullptr, TRUE);
      // An entry that had no override is reported as -1. MCM_GETCOLOR differs: it returns the
      // colour in effect, including the system default.
      return old == CLR_DEFAULT ? static_cast<LRESULT>(-1) : static_cast<LRESULT>(old);
    }
    case MCM_GETCOLOR: return wp <= MCSC_TRAILINGTEXT ? static_cast<LRESULT>(Color(*c, static_cast<int>(wp))) : -1;
    case MCM_SETTODAY: {
      auto* st = reinterpret_cast<const SYSTEMTIME*>(lp);
      // A null or invalid date returns the mark to the clock's current day.
      c->today = st && ValidDate(*st) ? DayNumber(*st) : Today();
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case MCM_GETTODAY: {
      auto* st = reinterpret_cast<SYSTEMTIME*>(lp);
      if (!st) return FALSE;
      *st = FromDayNumber(c->today);
      return TRUE;
    }
    case MCM_HITTEST: {
      auto* info = reinterpret_cast<MCHITTESTINFO*>(lp);
      // The structure size is checked before the result fields are written.
      if (!info || info->cbSize < sizeof(MCHITTESTINFO)) return -1;
      info->uHit = HitTest(*c, info->pt, &info->st);
      return info->uHit;
    }
    case MCM_SETFIRSTDAYOFWEEK: {
      LRESULT old = MAKELONG(c->firstDay, 0);
      c->firstDay = static_cast<int>(lp) % 7;
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case MCM_GETFIRSTDAYOFWEEK: return MAKELONG(c->firstDay, 0);
    case MCM_GETMAXTODAYWIDTH: return 100;
    case WM_SETFONT: c->font = reinterpret_cast<HFONT>(wp); if (lp) InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(c->font);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {  // quick clicks on a scroll button step again
      // Takes the keyboard focus so that the arrow and page keys reach this window after a click.
      SetFocus(hwnd);
      SYSTEMTIME st{};
      UINT hit = HitTest(*c, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, &st);
      if (hit == MCHT_TITLEBTNPREV) Scroll(*c, -Delta(*c));
      else if (hit == MCHT_TITLEBTNNEXT) Scroll(*c, Delta(*c));
      else if ((hit & MCHT_CALENDARDATE) == MCHT_CALENDARDATE) {
        // The codes for days of the previous and next month contain all the bits of
        // MCHT_CALENDARDATE, so the masked test accepts them too. Clicking such a day selects it
        // and SelectDay switches to its month.
        long day = DayNumber(st);
        if (day >= c->minDay && day <= c->maxDay) {
          SelectDay(*c, day, true);
          // Sent for every accepted click, even on the day already selected, and after any
          // MCN_SELCHANGE from SelectDay.
          Notify(*c, MCN_SELECT);
        }
      } else if (hit == MCHT_TODAYLINK) {
        // No range test is needed here, as SelectDay clamps; with today outside the limits, the
        // nearest allowed day is selected.
        SelectDay(*c, c->today, true);
        Notify(*c, MCN_SELECT);
      }
      return 0;
    }
    case WM_KEYDOWN: {
      long step = 0;
      switch (wp) {
        case VK_LEFT: step = -1; break;
        case VK_RIGHT: step = 1; break;
        case VK_UP: step = -7; break;
        case VK_DOWN: step = 7; break;
        case VK_PRIOR: Scroll(*c, -Delta(*c)); return 0;
        case VK_NEXT: Scroll(*c, Delta(*c)); return 0;
        default: return DefWindowProcA(hwnd, message, wp, lp);
      }
      // Moves from the first selected day and collapses a range. At a limit the clamp stops the
      // step, and keys send no MCN_SELECT.
      SelectDay(*c, c->selection + step, true);
      return 0;
    }
    // This is DLGC_WANTARROWS; without it a dialog would use the arrow keys to move between
    // controls.
    case WM_GETDLGCODE: return 0x0001;
    // Reports the background as done, since Paint fills it and a separate erase would only add
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(*c); return 0;
  }
  return DefWindowProcA(hwnd, message, wp, lp);
}

}  // namespace

void RegisterMonthCalendarClass() {
  WNDCLASSA wc{};
  // The layout scales with the client area, so the redraw styles repaint everything on a resize.
  // CS_DBLCLKS is what makes the double-click message handled above arrive.
  wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = CalendarProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = MONTHCAL_CLASSA;
  RegisterClassA(&wc);
}

}  // namespace win::commctrl
